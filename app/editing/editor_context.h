// The page that the editor works on, made current in the engine, and the small services that its edits share.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <string_view>

#include "app/editing/content/engine_objects.h"
#include "app/model/documents/engine_session.h"

namespace veldomark::app {

class TDocItem;
struct FontsSummary;

/// Selects `page` of the engine's current document, which must be in points from the bottom-left corner, and reads
/// its frame, whose views show `shown_box` (by default, what a new view shows). Empty when the page cannot be selected.
std::optional<PageFrame> SelectEditorPage(TZaltoPDF& engine, int page, PageBox shown_box = RenderChoice{}.box);

/// Makes the edited document current in the engine through the application's one scope, which knows whether it is
/// loaded (a document's engine ID means nothing once another has been loaded), and selects the edited page. Test it
/// before use: every edit does nothing when it is false.
class EditorContext {
 public:
  EditorContext(const TDocItem& document, int page);

  explicit operator bool() const { return frame_.has_value(); }
  TZaltoPDF& Engine() const { return *scope_; }
  EngineScope& Scope() { return scope_; }
  const PageFrame& Page() const { return *frame_; }

 private:
  EngineScope scope_;
  std::optional<PageFrame> frame_;
};

// Every field bearing a title is changed, not only the first. Each gives the last engine call's result, 0 when no
// field has the title. They work on the engine's current document.

int SetFieldDefaultValueByTitle(TZaltoPDF& engine, const QString& title, const QString& value);
/// Replaces the field's choices by `choices`, each both the exported and the shown name. 1 when any item was removed
/// or added.
int SetFieldChoicesByTitle(TZaltoPDF& engine, const QString& title, const QStringList& choices);
/// 1 list, 2 drop-down, 3 multiple-selection list, 4 editable drop-down.
int SetFieldChoiceTypeByTitle(TZaltoPDF& engine, const QString& title, int choice_type);

struct FieldTextFlags {
  bool multiline = false;
  bool password = false;
  bool no_spell_check = false;
};
int SetFieldTextFlagsByTitle(TZaltoPDF& engine, const QString& title, FieldTextFlags flags);

/// The engine ID of the document's first font of that name, or object number; 0 when none.
int FindFontIdByName(TZaltoPDF& engine, const FontsSummary& fonts, const QString& name);
int FindFontIdByObjNumber(TZaltoPDF& engine, const FontsSummary& fonts, int object_number);

/// Selects the document's font named `name`, else adds the standard font `standard_font_id`. A text about to be
/// written never takes the engine's current font, which is whatever it last read or wrote: in a real file, often a
/// subset that has none of the glyphs to write.
void SelectFontByName(TZaltoPDF& engine, std::u16string_view name, int standard_font_id);

}  // namespace veldomark::app
