/*
 * Sorts the editor's selection into annotations, whole fields and radio buttons, and tells whether
 * a field is among them. ActiveEditorPicks looks up each selected identifier in the page's object
 * list and leaves out those not found and objects of other kinds. While no page is read, the
 * result holds just the page number.
 */
#include "app/editor/editor_picks.h"

#include "app/editor/editor_surface.h"
#include "app/viewer/document_views.h"
#include "app/viewer/page_view.h"

namespace veldomark::app {

bool EditorPicks::PicksField(int field) const {
  if (fields.contains(field)) return true;
  // An empty state name sorts first, so this finds the group's first chosen button, if any: with
  // (3, A) and (5, B) chosen, field 4 lands on (5, B) and is not picked.
  const auto group = radio_buttons.lower_bound({field, QString()});
  return group != radio_buttons.end() && group->first == field;
}

std::optional<EditorPicks> ActiveEditorPicks(DocumentViews& views) {
  PageView* view = views.Active();
  const auto* surface = view ? dynamic_cast<const EditorSurface*>(&view->Interaction()) : nullptr;
  if (!surface) return std::nullopt;
  EditorPicks picks{.page = surface->Page()};
  if (!surface->Edited()) return picks;
  const PageObjectList& objects = surface->Edited()->objects;
  for (const std::string& id : surface->Selection()) {
    const std::optional<int> found = objects.FindById(id);
    if (!found) continue;
    const PageObject& object = objects.Objects()[*found];
    if (object.kind == ObjectKind::kAnnotation) picks.annotations.insert(object.index);
    if (object.kind != ObjectKind::kField) continue;
    // A radio button is a widget of its group; any other field is its own widget.
    if (object.sub_index > 0 && object.sub_index != object.index)
      picks.radio_buttons.insert({object.index, object.title});
    else
      picks.fields.insert(object.index);
  }
  return picks;
}

}  // namespace veldomark::app
