/*
 * Offers the commands for what is marked in a page view, through a context menu or through keys.
 * Open asks Place whether and where the menu may appear, then runs the chosen command after the
 * menu has closed; Key reaches Copy and Save without a menu. The commands take their subject from
 * view.Marked() without checking it, so whoever calls them must first see that something is
 * marked. Copy and Save share MarkedText for the words of a text or an area.
 */
#include "app/viewer/interaction/object_menu.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>

#include "app/editing/pointer_actions.h"
#include "app/model/commands/object_values.h"
#include "app/model/workspace.h"
#include "app/ui/icons.h"
#include "app/viewer/interaction/marked_commands.h"
#include "app/viewer/interaction/marked_object.h"
#include "app/viewer/interaction/pointer_objects.h"
#include "app/viewer/interaction/viewer_modes.h"
#include "app/viewer/page_view.h"

namespace veldomark::app {
namespace {

bool IsText(const MarkedObject& marked) { return marked.kind == ObjectKind::kText; }
// The object is part of the test because Copy and Save dereference it for an image.
bool IsImage(const MarkedObject& marked) { return marked.kind == ObjectKind::kImage && marked.object; }
bool IsArea(const MarkedObject& marked) { return marked.kind == ObjectKind::kArea; }
/// What the editor can take: texts, bookmarks, fields, comments, images and paths; not an area.
bool IsEditable(const MarkedObject& marked) { return marked.kind != ObjectKind::kArea; }

// The upright box around the corners; for a slanted area it is larger than the area itself.
QRectF BoundsOf(const Quad& area) {
  return QPolygonF({area.top_left, area.top_right, area.bottom_right, area.bottom_left}).boundingRect();
}

/// In the view's pixels, around all that is highlighted on the page of the first area.
QRectF ShownBounds(const PageView& view) {
  const std::vector<MarkedArea>& areas = view.Highlight().Areas();
  QRectF bounds;
  for (const MarkedArea& area : areas) {
    // Highlighted areas can lie on several pages. With none, the loop does not run, front() is not
    // reached and the result is empty.
    if (area.index == areas.front().index) {
      bounds |= view.TransformOf(area.index).ToImage(area.corners).boundingRect();
    }
  }
  return bounds;
}

}  // namespace

// `manage_bookmarks` may be empty; Edit then does nothing for a bookmark.
ObjectMenu::ObjectMenu(PointerObjects& objects, ViewerModes& modes, std::string editor_mode,
                       std::function<void()> manage_bookmarks)
    : objects_(objects),
      modes_(modes),
      editor_mode_(std::move(editor_mode)),
      manage_bookmarks_(std::move(manage_bookmarks)) {}

std::optional<QPoint> ObjectMenu::Place(const PageView& view, const QContextMenuEvent& event) {
  if (!view.Marked() || view.Highlight().Empty()) return std::nullopt;
  if (event.reason() != QContextMenuEvent::Keyboard) {
    // Tests the four-cornered shape and not its bounding box, so a click beside slanted text does
    // not count as on it.
    const auto under_pointer = [&](const MarkedArea& area) {
      return view.TransformOf(area.index).ToImage(area.corners).containsPoint(event.pos(), Qt::OddEvenFill);
    };
    if (std::ranges::none_of(view.Highlight().Areas(), under_pointer)) return std::nullopt;
    return event.globalPos();
  }
  // The keyboard's menu belongs to what is marked, wherever the pointer is, as long as some of it is in sight.
  const QRect in_sight = ShownBounds(view).toAlignedRect() & view.viewport()->rect();
  // Only the visible part counts: a highlight from -100 to 300 across the view puts the menu near
  // 150, not 100.
  if (in_sight.isEmpty()) return std::nullopt;
  return view.viewport()->mapToGlobal(in_sight.center());
}

bool ObjectMenu::Open(PageView& view, const QContextMenuEvent& event) {
  const std::optional<QPoint> place = Place(view, event);
  if (!place) return false;
  const MarkedObject& marked = *view.Marked();
  const bool may_copy = CanCopyContent(view.Document());
  QMenu menu(&view);
  // The command chosen runs once the menu is gone, since the editor's command replaces what opened it.
  void (ObjectMenu::*chosen)(PageView&) = nullptr;
  // Triggering an action only notes its command in `chosen`. `run` is captured by value because
  // each action outlives the call that added it.
  const auto add = [&](const char* icon, const QString& text, bool enabled, void (ObjectMenu::*run)(PageView&)) {
    QAction* action = menu.addAction(LoadIcon(Icon(icon)), text);
    action->setEnabled(enabled);
    QObject::connect(action, &QAction::triggered, &menu, [&chosen, run] { chosen = run; });
    return action;
  };
  if (IsText(marked) || IsArea(marked)) {
    add("copy", Tr("&Copier le texte"), may_copy, &ObjectMenu::Copy)->setShortcut(QKeySequence::Copy);
    add("save", Tr("&Enregistrer le texte ..."), may_copy, &ObjectMenu::Save)->setShortcut(Qt::CTRL | Qt::Key_B);
  } else if (IsImage(marked)) {
    add("copy", Tr("&Copier l'image"), may_copy, &ObjectMenu::Copy)->setShortcut(QKeySequence::Copy);
    add("save", Tr("&Enregistrer l'image ..."), may_copy, &ObjectMenu::Save)->setShortcut(Qt::CTRL | Qt::Key_B);
  }
  QAction* capture = menu.addAction(LoadIcon(Icon("image")), Tr("Ca&pturer la zone PDF"));
  capture->setEnabled(may_copy);
  // Runs at once instead of through `chosen`. The picture is rendered from the widget and not
  // taken off the screen, so the menu cannot appear in it.
  QObject::connect(capture, &QAction::triggered, &menu,
                   [&view] { QGuiApplication::clipboard()->setImage(Capture(view)); });
  if (IsText(marked) || IsArea(marked) || IsEditable(marked)) menu.addSeparator();
  if (IsText(marked) || IsArea(marked)) {
    // Depends on the right to annotate, not on the right to copy as the commands above do.
    add("annot-highlight", Tr("&Marquer la sélection (annotation) ..."), CanAnnotate(view.Document()),
        &ObjectMenu::MarkSelection);
  }
  if (IsEditable(marked))
    add("edit", Tr("E&diter l'objet"), true, &ObjectMenu::Edit)->setShortcut(Qt::CTRL | Qt::Key_E);
  menu.exec(*place);
  // Null when the menu was dismissed or the capture was picked. The result is true all the same,
  // since the menu was shown.
  if (chosen) (this->*chosen)(view);
  return true;
}

bool ObjectMenu::TakesShortcut(const PageView& view, const QKeyEvent& event) const {
  // The modifiers must match exactly, so Ctrl+Shift+B is left to others.
  const bool save = event.key() == Qt::Key_B && event.modifiers() == Qt::ControlModifier;
  return (event.matches(QKeySequence::Copy) || save) && view.Marked() && !view.Highlight().Empty();
}

bool ObjectMenu::Key(PageView& view, const QKeyEvent& event) {
  // A true result means the key is used up, even where copying is not allowed and nothing happens.
  if (!TakesShortcut(view, event)) return false;
  // As the menu's copy and save commands, which these stand for.
  if (!CanCopyContent(view.Document())) return true;
  // TakesShortcut lets through only this key and the platform's copy keys, of which there can be
  // several, so whatever is not B is a copy.
  if (event.key() == Qt::Key_B) {
    Save(view);
  } else {
    Copy(view);
  }
  return true;
}

void ObjectMenu::Copy(PageView& view) {
  const MarkedObject& marked = *view.Marked();
  // Kinds other than image, text and area fall through both branches and leave the clipboard
  // alone. So does an image that cannot be decoded.
  if (IsImage(marked)) {
    CopyObjectImage(view.Document(), *marked.object);
  } else if (IsText(marked) || IsArea(marked)) {
    QGuiApplication::clipboard()->setText(MarkedText(view, marked));
  }
}

void ObjectMenu::Save(PageView& view) {
  const MarkedObject& marked = *view.Marked();
  if (IsImage(marked)) {
    SaveObjectImage(objects_.Owner(), view.Document(), *marked.object);
  } else if (IsText(marked) || IsArea(marked)) {
    SaveObjectText(objects_.Owner(), MarkedText(view, marked));
  }
}

void ObjectMenu::MarkSelection(PageView& view) {
  const MarkedObject marked = *view.Marked();
  // Looked up by its id among the workspace's documents; nothing is marked if it is no longer
  // there.
  TDocItem* document = objects_.Owner().documents.Find(view.Document().Id());
  if (!document) return;
  const QRectF bounds = BoundsOf(marked.area);
  MarkupSelection(objects_.Owner(), *document, marked.page,
                  {bounds.left(), bounds.top(), bounds.right(), bounds.bottom()});
}

void ObjectMenu::Edit(PageView& view) {
  // A copy, which stays valid whatever closing the form or selecting a page does to the view's
  // mark.
  const MarkedObject marked = *view.Marked();
  // Bookmarks have a manager of their own and never reach the editor mode.
  if (marked.kind == ObjectKind::kBookmark) {
    if (manage_bookmarks_) manage_bookmarks_();
    return;
  }
  objects_.CloseObjectForm();
  // The editor selects what the view shows marked on its page.
  if (view.Page() != marked.page) view.SelectPage(marked.page);
  modes_.Choose(editor_mode_);
}

QString ObjectMenu::MarkedText(const PageView& view, const MarkedObject& marked) {
  if (IsText(marked)) return marked.object ? marked.object->title : QString();
  if (!IsArea(marked)) return {};
  // Comes before the lookup by area, because a selection that ends in the middle of a line has
  // bounds that also cover the rest of that line.
  if (marked.selected_text) return *marked.selected_text;
  return objects_.TextOn(view.Document(), marked.page).TextIn(BoundsOf(marked.area));
}

QImage ObjectMenu::Capture(const PageView& view) {
  if (view.Highlight().Empty()) return {};
  const QRect pixels = ShownBounds(view).toAlignedRect();
  // Cut to the viewport, so parts of the highlight scrolled out of sight are left out. The picture
  // has the view's current zoom.
  return view.viewport()->grab(pixels & view.viewport()->rect()).toImage();
}

}  // namespace veldomark::app
