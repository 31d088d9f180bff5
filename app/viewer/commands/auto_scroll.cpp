/*
 * Scrolls documents by themselves, driven by one timer, and adds the command that starts and stops
 * this and the one that opens its settings. playing_ remembers which views are scrolling, while
 * the timer serves only the active one; Toggle and Stop edit the set and then call Resume, which
 * brings the timer in line with it. The direction and the interval are shared by all views. A
 * change of interaction, a dialog that blocks the window or an edge takes a view out of the set,
 * whereas a change of active view only pauses it.
 */
#include <QComboBox>
#include <QMenu>
#include <QSlider>
#include <QVBoxLayout>
#include <QWidgetAction>
#include <set>

#include "app/ui/widgets/parts.h"
#include "app/viewer/commands/commands.h"

namespace veldomark::app {
namespace {

// The slider's range and the timer's interval run opposite ways: speed 500 gives 500 - 500 + 10 =
// 10 ms, speed 460 gives 50 ms, and speed 1 gives 509 ms.
constexpr int kHighestSpeed = 500;
constexpr int kShortestInterval = 10;
/// Until the speed is chosen for the first time in a run.
constexpr int kFirstInterval = 50;

// The settings panel fills its box in this order and direction_ indexes this table, so the box's
// index and the step stay matched.
constexpr std::pair<Msg, QPointF> kDirections[] = {
    {Msg("Vers le bas"), {0, 1}},
    {Msg("Vers le haut"), {0, -1}},
    {Msg("Vers la droite"), {1, 0}},
    {Msg("Vers la gauche"), {-1, 0}},
};

/// Moves the active view by a pixel at each tick, until it reaches an edge or the user turns to something else. Each
/// document keeps its own choice: leaving a document pauses its scrolling, and coming back to it goes on.
class AutoScroller : public QObject {
 public:
  // The views own the scroller as its QObject parent, so it lives as long as they do and the
  // actions can hold a plain pointer to it.
  explicit AutoScroller(const ViewerParts& parts) : QObject(&parts.views), parts_(parts) {
    timer_.setTimerType(Qt::PreciseTimer);
    timer_.setInterval(kFirstInterval);
    // CanMove comes first at each tick: it also covers the case of no active view, so Active() is
    // not null when the view scrolls.
    connect(&timer_, &QTimer::timeout, this, [this] { CanMove() ? parts_.views.Active()->ScrollBy(Step()) : Stop(); });
    connect(&parts.views, &DocumentViews::ActiveChanged, this, &AutoScroller::Resume);
    connect(&parts.views, &DocumentViews::Created, this, [this](PageView& view) {
      connect(&view, &PageView::InteractionChanged, this, [this, &view] { Stop(&view); });
      // Only the address is used, as the view is already being destroyed. Left in the set, it
      // could make a later view at the same address count as playing.
      connect(&view, &QObject::destroyed, this, [this, &view] { playing_.erase(&view); });
    });
    parts.window.installEventFilter(this);
  }

  bool IsPlaying() const { return parts_.views.Active() && playing_.contains(parts_.views.Active()); }
  bool CanMove() const { return parts_.views.Active() && parts_.views.Active()->CanScrollBy(Step()); }

  void Toggle() {
    if (IsPlaying()) return Stop();
    if (parts_.views.Active()) playing_.insert(parts_.views.Active());
    Resume();
  }

  QWidget* MakeSettingsPanel() {
    auto* direction = new QComboBox;
    for (const auto& [caption, step] : kDirections) direction->addItem(caption.Text());
    direction->setCurrentIndex(direction_);
    connect(direction, &QComboBox::activated, this, [this](int index) {
      // activated fires for the user's choice alone, not for setCurrentIndex above. The refresh is
      // needed because CanMove, which enables the play command, depends on the direction.
      direction_ = index;
      parts_.actions.Refresh();
    });
    auto* speed = new QSlider(Qt::Horizontal);
    speed->setRange(1, kHighestSpeed);
    // Set before the signal is connected, so opening the panel neither writes the settings nor
    // changes the interval.
    speed->setValue(parts_.workspace.settings->viewer.scroll_speed);
    speed->setMinimumWidth(200);
    connect(speed, &QSlider::valueChanged, this, [this](int value) {
      parts_.workspace.settings.Change([&](Settings& settings) { settings.viewer.scroll_speed = value; });
      timer_.setInterval(kHighestSpeed - value + kShortestInterval);
    });

    auto* panel = new QWidget;
    auto* layout = new QVBoxLayout(panel);
    layout->addWidget(MakeLabel(Tr("Sens de défilement")));
    layout->addWidget(direction);
    layout->addWidget(MakeLabel(Tr("Vitesse de défilement")));
    layout->addWidget(speed);
    return panel;
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    // Qt sends WindowBlocked when a modal dialog blocks the window. Returning false lets the event
    // go on to the window.
    if (event->type() == QEvent::WindowBlocked) Stop();
    return false;
  }

 private:
  QPointF Step() const { return kDirections[direction_].second; }

  /// Runs the timer exactly while the active document scrolls.
  void Resume() {
    // Going from one playing document to another leaves the timer running: starting it again would
    // restart its interval.
    if (IsPlaying() == timer_.isActive()) return;
    IsPlaying() ? timer_.start() : timer_.stop();
    parts_.actions.ScheduleRefresh();
  }

  /// Ends the scrolling of a document, the active one by default.
  void Stop(const PageView* view = nullptr) {
    // With no active view this erases a null pointer, which Toggle never inserts, so nothing
    // happens. Stopping a view in the background leaves the timer as it is.
    playing_.erase(view ? view : parts_.views.Active());
    Resume();
  }

  ViewerParts parts_;
  QTimer timer_;
  std::set<const PageView*> playing_;
  int direction_ = 0;
};

}  // namespace

void RegisterAutoScroll(const ViewerParts& parts) {
  auto* scroller = new AutoScroller(parts);
  parts.actions.Add({.id = "ViewerPlayScroll",
                     .caption = Msg("Lecture automatique"),
                     .icon = Icon("play"),
                     .places = {{kDisplayGroup, ButtonStyle::kSmall}},
                     .enabled = [scroller] { return scroller->CanMove(); },
                     .checked = [scroller] { return scroller->IsPlaying(); },
                     .run = [scroller] { scroller->Toggle(); }});
  parts.actions.Add({.id = "ViewerPlayScrollSettings",
                     .caption = Msg("Défilement"),
                     .hint = Msg("Paramètrer le défilement automatique"),
                     .icon = Icon("settings"),
                     .places = {{kDisplayGroup, ButtonStyle::kSmall}},
                     .fill_menu =
                         [scroller](QMenu& menu) {
                           auto* holder = new QWidgetAction(&menu);
                           // The action takes ownership of the panel and the menu owns the action,
                           // so a new panel, showing the current choices, is made each time the
                           // menu is filled.
                           holder->setDefaultWidget(scroller->MakeSettingsPanel());
                           menu.addAction(holder);
                         },
                     .enabled = parts.When()});
}

}  // namespace veldomark::app
