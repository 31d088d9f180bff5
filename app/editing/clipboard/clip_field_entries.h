// Form fields in the object clipboard: the entry that a field's widget is copied into, and the field made again
// from it by a paste.
#pragma once

#include <QSet>
#include <QString>
#include <map>
#include <optional>
#include <utility>

#include "app/editing/clipboard/clip_text.h"
#include "app/editing/content/page_object.h"
#include "app/editing/properties/object_properties.h"
#include "app/model/interaction.h"

class TZaltoPDF;

namespace veldomark::app {

/// The entry's field type: 1 text, 2 push button, 3 check box, 4 radio button, 5 list, 6 signature; none for a
/// widget that is not copied.
std::optional<int> ClipFieldType(ObjectSubType sub_type);

/// One widget, with what its field holds. A radio button's entry names its own state ("Title") and its group
/// ("Group").
void WriteClipField(TZaltoPDF& engine, ClipEntryWriter& w, const PageObject& object, const ObjectProperties& p);

/// What a paste keeps from one field to the next.
struct FieldPaste {
  /// The names of the document's fields, those pasted included.
  QSet<QString> names;
  /// The user's answer for every name that exists, once given.
  std::optional<Answer> to_all;
  bool cancelled = false;
  /// The radio groups that this paste made, by source document and group name: the buttons copied from one group
  /// come back in one group.
  std::map<std::pair<int, QString>, int> radio_groups;
};

/// Reads the names of the fields of the engine's document.
FieldPaste StartFieldPaste(TZaltoPDF& engine);

/// Makes the field of the entry again on `page` (the engine's selected page, origin at the top-left corner). A name
/// that a field has already is the user's to keep, which links the two, or to replace; cancelling stops the paste.
void PasteClipField(TZaltoPDF& engine, Prompts& prompts, int page, const ClipEntry& e, FieldPaste& paste);

}  // namespace veldomark::app
