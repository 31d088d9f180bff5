/*
 * Mirrors the list of open documents in a tab strip, in both directions: changes in the list edit
 * the strip, and clicks, drags and closings on the strip become calls on the list or commands.
 * editing_ breaks the loop between the two: EditStrip raises it, and the strip's handlers for a
 * new current tab and a moved tab ignore what arrives meanwhile. Tabs and documents are numbered
 * one apart because of the home tab.
 */
#include "app/shell/document_tabs.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QMenu>
#include <QToolButton>

#include "app/model/commands/close.h"
#include "app/ui/action_table.h"
#include "app/ui/hints.h"
#include "app/ui/icons.h"
#include "app/ui/theme.h"
#include "app/ui/widgets/parts.h"
#include "app/ui/widgets/tab_strip.h"
#include "platform/system/scope_guards.h"

namespace veldomark::app {
namespace {

// Encryption is tested first: an unencrypted document gets the plain icon whatever its rights are.
Icon TabIcon(const TDocItem& document) {
  if (!document.State().access.encrypted) return Icon("document");
  return document.HasOwnerRights() ? Icon("unlocked") : Icon("locked");
}

}  // namespace

DocumentTabs::DocumentTabs(const WindowParts& parts, std::function<QPixmap(DocumentId)> capture)
    : parts_(parts),
      documents_(parts.workspace.documents),
      capture_(std::move(capture)),
      strip_(new TabStrip),
      hint_(new TTabHintForm(this)) {
  FillWith(this, kChromeRole);
  // Added before FollowStrip connects anything, so it gets index 0 and its becoming current does
  // not reach SetActive.
  strip_->addTab(LoadIcon(Icon("home")), {});
  OnRetranslate(this, [this] { strip_->setTabText(0, Tr("Accueil")); });

  auto* add = new QToolButton;
  add->setIcon(LoadIcon(Icon("add")));
  add->setAutoRaise(true);
  add->setFocusPolicy(Qt::TabFocus);
  SetHint(add, Msg("Ouvrir des documents PDF"));
  connect(add, &QToolButton::clicked, this, [this] { parts_.actions.Run("DocOpen"); });

  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(4, 5, 4, 0);
  layout->setSpacing(2);
  layout->addWidget(strip_);
  layout->addWidget(add);
  layout->addStretch(1);

  FollowDocuments();
  FollowStrip();
  RegisterActions();
  for (QObject* watched : std::initializer_list<QObject*>{&parts_.window, strip_, this})
    watched->installEventFilter(this);
}

void DocumentTabs::FollowDocuments() {
  connect(&documents_, &TDocsList::Added, this, [this](const TDocItem& document) {
    // The new tab is appended, so the document must be the last in the list. It is marked busy
    // until an activation or a refresh of the actions clears the mark.
    EditStrip([&] { strip_->SetBusyTab(strip_->addTab({})); });
    Describe(document);
  });
  connect(&documents_, &TDocsList::Removed, this,
          [this](const TDocItem&, int index) { EditStrip([&] { strip_->removeTab(index + 1); }); });
  connect(&documents_, &TDocsList::Moved, this, [this](int from, int to) {
    // After a drag on the strip the tab has moved already when the list reports it. editing_ is up
    // then, and a second move is skipped.
    if (!editing_) EditStrip([&] { strip_->moveTab(from + 1, to + 1); });
  });
  connect(&documents_, &TDocsList::ActiveChanged, this, [this] { EditStrip([this] { strip_->SetBusyTab(-1); }); });
  connect(&documents_, &TDocsList::StateChanged, this, &DocumentTabs::Describe);
  connect(&parts_.actions, &ActionTable::Refreshed, this, [this] { strip_->SetBusyTab(-1); });
}

void DocumentTabs::FollowStrip() {
  Workspace& workspace = parts_.workspace;
  // In the middle of a drag the list still has its old order, so IdAt would name the wrong
  // document.
  connect(strip_, &QTabBar::currentChanged, this, [this](int tab) {
    // While a tab is dragged, the strip reports its new index before it reports the move.
    if (!editing_ && !strip_->IsMovingTab()) documents_.SetActive(IdAt(tab));
  });
  connect(strip_, &QTabBar::tabMoved, this, [this](int from, int to) {
    // Tab 3 dropped at 1 moves document 2 to 0.
    if (!editing_) EditStrip([&] { documents_.Move(from - 1, to - 1); });
  });
  connect(strip_, &QTabBar::tabCloseRequested, this, [&](int tab) { CloseDocuments(workspace, {IdAt(tab)}); });
  connect(strip_, &TabStrip::DraggedOut, this, [&](int tab) { MoveToNewInstance(workspace, IdAt(tab)); });
  connect(strip_, &TabStrip::IconClicked, this, [this] { parts_.actions.Run("DocOwnerLog"); });
  connect(strip_, &TabStrip::HoverChanged, this, &DocumentTabs::ShowHint);
  strip_->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(strip_, &QWidget::customContextMenuRequested, this, [this](QPoint at) { ShowMenu(strip_->mapToGlobal(at)); });
}

void DocumentTabs::RegisterActions() {
  const auto step = [this](int by) {
    // Adding count() keeps the sum from going negative: with four tabs, a step back from tab 0
    // gives (0 - 1 + 4) % 4 = 3, and a step on from tab 3 gives 0.
    return [this, by] { strip_->setCurrentIndex((strip_->currentIndex() + by + strip_->count()) % strip_->count()); };
  };
  parts_.actions.Add({.id = "TabNext", .shortcuts = "Ctrl+Tab", .run = step(1)});
  parts_.actions.Add({.id = "TabOpenDocInInstance",
                      .caption = Msg("Ouvrir le document courant dans une nouvelle fenêtre"),
                      .icon = Icon("open"),
                      .enabled =
                          [this] {
                            // The row is disabled for a lone document and for one with no file on
                            // disk.
                            const TDocItem* active = documents_.Active();
                            return active && documents_.Count() > 1 && QFileInfo::exists(active->FileName());
                          },
                      .selection = [this] { return documents_.Active() ? documents_.Active()->FileName() : QString(); },
                      .run =
                          [this] {
                            if (const TDocItem* active = documents_.Active())
                              MoveToNewInstance(parts_.workspace, active->Id());
                          }});
  parts_.actions.Add({.id = "TabPrior", .shortcuts = "Ctrl+Shift+Tab", .run = step(-1)});
}

void DocumentTabs::ShowMenu(QPoint position) {
  QMenu menu(this);
  parts_.actions.FillMenu(menu, {"ProOpen", "DocOpen", "DocCreateFromFiles", "TabOpenDocInInstance"});
  if (strip_->count() > 1) {
    menu.addSeparator();
    for (int tab = 0; tab < strip_->count(); ++tab) {
      // The tab's text has its ampersands doubled already, as a menu needs too.
      QAction* item = menu.addAction(strip_->tabIcon(tab), strip_->tabText(tab));
      const TDocItem* document = documents_.Find(IdAt(tab));
      item->setCheckable(true);
      item->setChecked(tab == strip_->currentIndex());
      item->setEnabled(tab == 0 || (document && QFileInfo::exists(document->FileName())));
      // Runs outside EditStrip, so the choice counts as the user's and activates the document.
      connect(item, &QAction::triggered, this, [this, tab] { strip_->setCurrentIndex(tab); });
    }
  }
  menu.exec(position);
}

void DocumentTabs::EditStrip(const std::function<void()>& edit) {
  const ScopedValue guard(editing_, true);
  hint_->HideHint();
  edit();
  // Still under the guard: the strip may have picked another current tab during the edit, and this
  // returns to the list's active document without calling SetActive.
  strip_->setCurrentIndex(documents_.Active() ? documents_.IndexOf(documents_.Active()->Id()) + 1 : 0);
}

// The document must be in the list. Line breaks and runs of spaces in the title become single
// spaces, and ampersands are doubled so that they are not read as access keys: "R&D  plan" becomes
// "R&&D plan".
void DocumentTabs::Describe(const TDocItem& document) {
  const int tab = documents_.IndexOf(document.Id()) + 1;
  strip_->setTabText(tab, document.Title().simplified().replace("&", "&&"));
  strip_->setTabIcon(tab, LoadIcon(TabIcon(document)));
  strip_->SetTabModified(tab, document.Modified());
}

void DocumentTabs::ShowHint(int tab) {
  if (tab < 0) return hint_->HideHint();
  const TDocItem* document = documents_.Find(IdAt(tab));
  const bool with_picture = document && parts_.workspace.settings->ui.capture_hint;
  // A tab scrolled partly out of view has a negative left edge, so the hint starts at 0 at the
  // least. The picture is taken only when the hint asks for it, and by id rather than by pointer,
  // since the document may be closed by then.
  hint_->ShowHint(strip_->mapToGlobal(QPoint(std::max(strip_->tabRect(tab).left(), 0), strip_->height())),
                  document ? document->Title() : Tr("Accueil"),
                  [this, with_picture, id = IdAt(tab)] { return with_picture ? capture_(id) : QPixmap(); });
}

// With three documents, tabs 1 to 3 give documents 0 to 2, while tabs -1, 0 and 4 give an empty
// id.
DocumentId DocumentTabs::IdAt(int tab) const {
  return tab > 0 && tab <= documents_.Count() ? documents_.At(tab - 1).Id() : DocumentId{};
}

bool DocumentTabs::eventFilter(QObject* watched, QEvent* event) {
  const bool full_screen = parts_.window.isFullScreen();
  if (watched == &parts_.window) {
    if (event->type() == QEvent::WindowStateChange) EditStrip([&] { strip_->setTabVisible(0, !full_screen); });
  } else if (event->type() == QEvent::MouseButtonDblClick && full_screen) {
    // The double click is swallowed only if Run returns true.
    return parts_.actions.Run("ViewerFullScreen");
  }
  return false;
}

}  // namespace veldomark::app
