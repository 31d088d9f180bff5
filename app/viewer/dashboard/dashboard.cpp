/*
 * Lays out a rail of page buttons, a panel with the chosen page and the document views, either
 * side by side or with the panel over the views. Changes in documents, settings or language mark
 * pages as stale and start a short timer; when it fires, the available pages are worked out again
 * and the shown one is refilled if stale. The chosen page, the width and the mode live in the
 * settings, whereas being open is state of this object. Pages come in through AddPage once their
 * actions are registered.
 */
#include "app/viewer/dashboard/dashboard.h"

#include <QApplication>
#include <QBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QStackedWidget>

#include "app/model/workspace.h"
#include "app/ui/icons.h"
#include "app/ui/ribbon/ribbon_button.h"
#include "app/ui/theme.h"
#include "app/ui/widgets/parts.h"
#include "app/viewer/document_views.h"

namespace veldomark::app {
namespace {

constexpr int kRailWidth = 42;
constexpr int kSplitterWidth = 4;
constexpr int kSmallestPanel = 160;
constexpr int kSmallestViews = 160;
/// Lets the page be painted first, and a run of changes pass.
constexpr int kUpdateDelay = 40;

QToolButton* MakeToolButton(Icon icon, Msg hint, int icon_size) {
  auto* button = new QToolButton;
  button->setIcon(LoadIcon(icon));
  button->setIconSize({icon_size, icon_size});
  // Integer arithmetic: 16 gives 25 and 22 gives 34, which is exactly the rail's 42 less its two
  // margins of 4.
  button->setFixedSize(icon_size * 3 / 2 + 1, icon_size * 3 / 2 + 1);
  button->setAutoRaise(true);
  button->setFocusPolicy(Qt::TabFocus);
  SetHint(button, hint);
  return button;
}

QWidget* MakeTools(const ActionTable& actions, const ActionIds& ids) {
  QWidget* row = MakeRow({});
  row->setContentsMargins(8, 0, 8, 4);
  for (const std::string_view id : ids) {
    if (id == kMenuSeparator) row->layout()->addWidget(MakeDivider());
    // An id without an action gets no button and is not looked up again, so a page's actions must
    // exist before AddPage.
    if (QAction* action = actions.Find(id)) row->layout()->addWidget(new RibbonButton(action, ButtonStyle::kIconOnly));
  }
  row->layout()->setAlignment(Qt::AlignLeft);
  return row;
}

}  // namespace

Dashboard::Dashboard(const WindowParts& parts, DocumentViews& views)
    : parts_(parts), views_(views), rail_(new QWidget(this)), panel_(new QWidget(this)), splitter_(new QWidget(this)) {
  views_.setParent(this);
  // The views go to the bottom, or they would cover the panel when it overlays them.
  views_.lower();
  setFocusProxy(&views_);
  // A docked panel starts open, an overlaid one waits for the mouse to reach the rail.
  open_ = !Options().overlay;
  BuildRail();
  BuildPanel();
  FillWith(splitter_, kChromeRole);
  splitter_->setCursor(Qt::SplitHCursor);
  for (QObject* watched : std::initializer_list<QObject*>{rail_, splitter_, &views_, &parts_.window})
    watched->installEventFilter(this);
  update_timer_.setSingleShot(true);
  connect(&update_timer_, &QTimer::timeout, this, &Dashboard::UpdateDashboardState);
  FollowModel();
}

void Dashboard::BuildRail() {
  FillWith(rail_, kChromeRole);
  rail_layout_ = new QVBoxLayout(rail_);
  rail_layout_->setContentsMargins(4, 6, 4, 6);
  rail_layout_->setSpacing(4);
  // The stretch keeps the pin at the bottom; AddPage inserts its buttons above it.
  rail_layout_->addStretch(1);

  QToolButton* pin = MakeToolButton(Icon("overlay"), Msg("Tableau de bord ancré ou en recouvrement"), 16);
  pin->setCheckable(true);
  pin->setChecked(!Options().overlay);
  connect(pin, &QToolButton::toggled, this, [this](bool docked) {
    // Docking opens the panel, undocking leaves it as it is. This comes before the settings
    // change, whose signal leads to Arrange, which reads `open_`.
    open_ |= docked;
    ChangeOptions([&](DashboardSettings& options) { options.overlay = !docked; });
  });
  rail_layout_->addWidget(pin, 0, Qt::AlignHCenter);
}

void Dashboard::BuildPanel() {
  FillWith(panel_, QPalette::Window);
  title_ = MakeLabel();
  title_->setFont(ScaledFont(font(), 1.05, true));
  // Keeps a long title from forcing the panel wider.
  title_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  roll_button_ = MakeToolButton(Icon("settings"), Msg("Afficher ou masquer les outils"), 16);
  // The button is visible only while the shown page has a `rolled` setting, so neither the entry
  // nor the member pointer is null here.
  connect(roll_button_, &QToolButton::clicked, this, [this] {
    ChangeOptions(
        [rolled = ShownEntry()->page.rolled](DashboardSettings& options) { options.*rolled = !(options.*rolled); });
  });
  QToolButton* close = MakeToolButton(Icon("dashboard-close"), Msg("Fermer"), 16);
  connect(close, &QToolButton::clicked, this, [this] { SetOpen(false); });
  QWidget* header = MakeRow({title_, roll_button_, close});
  header->setContentsMargins(12, 6, 6, 4);

  stack_ = new QStackedWidget;
  auto* layout = new QVBoxLayout(panel_);
  layout->setContentsMargins({});
  layout->setSpacing(0);
  layout->addWidget(header);
  layout->addWidget(stack_, 1);
}

void Dashboard::FollowModel() {
  TDocsList& documents = parts_.workspace.documents;
  connect(&views_, &DocumentViews::ActiveChanged, this, &Dashboard::Invalidate);
  connect(&documents, &TDocsList::ContentChanged, this, &Dashboard::Invalidate);
  connect(&documents, &TDocsList::StateChanged, this, &Dashboard::Invalidate);
  connect(&Translator::Instance(), &Translator::LanguageChanged, this, &Dashboard::Invalidate);
  // A setting can alter both the geometry and the contents, such as the sort order of a list.
  connect(&parts_.workspace.settings, &SettingsStore::Changed, this, [this] {
    Arrange();
    Invalidate();
  });
  connect(&views_, &DocumentViews::Created, this, [this](PageView& view) {
    connect(&view, &PageView::PageChanged, this, [this] {
      // Other pages stay as they are. Each page change restarts the timer, so quick scrolling ends
      // in one update.
      for (auto& [id, entry] : entries_) entry.stale |= entry.page.follows_current_page;
      update_timer_.start(kUpdateDelay);
    });
  });
  connect(&views_, &DocumentViews::PageModeRequested, this, [this, &documents](PageMode mode) {
    // Selects the page that the mode asks for if it has something to show, but does not open a
    // closed dashboard.
    for (const auto& [id, entry] : entries_) {
      if (entry.page.page_mode != mode) continue;
      const auto& has_content = entry.page.has_content;
      if (!has_content || has_content(*documents.Active()))
        ChangeOptions([id = id](DashboardSettings& options) { options.page = id.number; });
    }
  });
}

void Dashboard::AddPage(DashboardPage page) {
  const DashboardPageId id = page.id;
  Entry entry{.button = MakeToolButton(page.icon, page.title, 22),
              .holder = new QWidget,
              .tools = MakeTools(parts_.actions, page.tools)};
  auto* layout = new QVBoxLayout(entry.holder);
  layout->setContentsMargins({});
  layout->setSpacing(0);
  layout->addWidget(entry.tools);
  layout->addWidget(page.content, 1);
  stack_->addWidget(entry.holder);
  entry.button->setCheckable(true);
  // A page with a content check stays unavailable until UpdateDashboardState has looked at a
  // document.
  entry.available = !page.has_content;
  entry.button->setVisible(false);
  // `on` is the state after the click. When docked, clicking the button of the shown page closes
  // the panel; in overlay mode it stays open.
  connect(entry.button, &QToolButton::clicked, this,
          [this, id](bool on) { on || Options().overlay ? ShowPage(id) : SetOpen(false); });

  entry.page = std::move(page);
  // The place in the sorted map is also the place on the rail: a page whose id falls between two
  // existing ones gets index 1. `page` has been moved from by now, so its id was copied at the
  // start.
  const auto position = entries_.emplace(id, std::move(entry)).first;
  rail_layout_->insertWidget(std::distance(entries_.begin(), position), position->second.button);
  UpdateShownPage();
}

void Dashboard::ShowPage(DashboardPageId id) {
  ChangeOptions([&](DashboardSettings& options) { options.page = id.number; });
  SetOpen(true);
}

void Dashboard::Invalidate() {
  for (auto& [id, entry] : entries_) entry.stale = true;
  update_timer_.start(kUpdateDelay);
}

// Updates at once rather than by the timer, so that a page gone stale while closed is filled as it
// opens.
void Dashboard::SetOpen(bool open) {
  open_ = open;
  Arrange();
  UpdateShownPage();
}

void Dashboard::Arrange() {
  const bool shown = !parts_.window.isFullScreen(), docked = shown && open_ && !Options().overlay;
  // The views keep their minimum first, then the panel's own minimum wins. At a width of 1000, a
  // setting of 900 gives 1000 - 42 - 160 = 798; at 300 the 98 left becomes 160.
  const int panel_width = std::max(std::min(Options().width, width() - kRailWidth - kSmallestViews), kSmallestPanel);
  // An overlaid panel takes no room from the views, which then start right after the rail, or at 0
  // in full screen.
  const int views_left = !shown ? 0 : docked ? kRailWidth + panel_width + kSplitterWidth : kRailWidth;
  rail_->setGeometry(0, 0, kRailWidth, height());
  panel_->setGeometry(kRailWidth, 0, panel_width, height());
  splitter_->setGeometry(kRailWidth + panel_width, 0, kSplitterWidth, height());
  views_.setGeometry(views_left, 0, width() - views_left, height());
  rail_->setVisible(shown);
  panel_->setVisible(shown && open_);
  splitter_->setVisible(docked);
}

void Dashboard::UpdateDashboardState() {
  const TDocItem* document = parts_.workspace.documents.Active();
  if (!document) return;
  // Behind a dialog, a command may be half-way through its change.
  if (QApplication::activeModalWidget()) return update_timer_.start(kUpdateDelay);
  for (auto& [id, entry] : entries_) {
    // With `automatic` off, every page is offered, even an empty one.
    entry.available = !Options().automatic || !entry.page.has_content || entry.page.has_content(*document);
  }
  UpdateShownPage();
}

void Dashboard::UpdateShownPage() {
  Entry* shown = ShownEntry();
  for (auto& [id, entry] : entries_) {
    entry.button->setVisible(entry.available);
    entry.button->setChecked(open_ && &entry == shown);
  }
  // Sent before the early return, so listeners also hear when no page is left to show.
  emit ShownPageChanged();
  if (!shown) return;
  const DashboardPage& page = shown->page;
  title_->setText(page.title.Text());
  roll_button_->setVisible(page.rolled);
  shown->tools->setVisible(page.rolled && !(Options().*page.rolled));
  stack_->setCurrentWidget(shown->holder);
  const TDocItem* document = parts_.workspace.documents.Active();
  // The exchange comes last in the condition, so the stale mark survives while the panel is closed
  // or no document is active, and the page is filled later.
  if (document && open_ && page.update && std::exchange(shown->stale, false)) page.update(*document);
}

Dashboard::Entry* Dashboard::ShownEntry() { return const_cast<Entry*>(std::as_const(*this).ShownEntry()); }

// Takes the available page with the highest number not above the setting, or else the lowest one,
// relying on ascending order. With 1, 3 and 5 available, a setting of 4 gives 3 and a setting of 0
// gives 1. The setting itself is kept, so the wanted page returns once it is available.
const Dashboard::Entry* Dashboard::ShownEntry() const {
  const Entry* best = nullptr;
  for (const auto& [id, entry] : entries_) {
    if (entry.available && (!best || id.number <= Options().page)) best = &entry;
  }
  return best;
}

bool Dashboard::Shows(DashboardPageId id) const {
  const Entry* shown = ShownEntry();
  // Full screen hides the panel while `open_` stays true, hence both checks.
  return open_ && !panel_->isHidden() && shown && shown->page.id == id;
}

const DashboardSettings& Dashboard::Options() const { return parts_.workspace.settings->dashboard; }

void Dashboard::ChangeOptions(const std::function<void(DashboardSettings&)>& edit) {
  parts_.workspace.settings.Change([&](Settings& settings) { edit(settings.dashboard); });
}

bool Dashboard::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (watched == &parts_.window && type == QEvent::WindowStateChange) Arrange();
  if (watched == splitter_ && type == QEvent::MouseMove) {
    const int x = mapFromGlobal(static_cast<QMouseEvent*>(event)->globalPosition().toPoint()).x();
    // Dragging to x = 300 gives 300 - 42 = 258. The upper limit is left to Arrange, as it depends
    // on the window's current width.
    ChangeOptions([&](DashboardSettings& options) { options.width = std::max(x - kRailWidth, kSmallestPanel); });
  }
  if (watched == splitter_ && type == QEvent::MouseButtonPress)
    return true;  // Makes it the widget that gets the moves.
  // In overlay mode the mouse drives the panel: reaching the rail opens it, and reaching the views
  // or a dialog blocking the window closes it.
  if (type == QEvent::Enter && watched == rail_ && Options().overlay) SetOpen(true);
  if (((type == QEvent::Enter && watched == &views_) || type == QEvent::WindowBlocked) && Options().overlay)
    SetOpen(false);
  return false;
}

}  // namespace veldomark::app
