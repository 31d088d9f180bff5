/*
 * Selects the page to edit in the engine, and changes form fields and finds fonts there. The
 * context opens the document's scope first and reads the page's frame only if that worked, so a
 * failure of either leaves the frame empty. The field setters share one loop over titles, and the
 * two font lookups one search of the summary.
 */
#include "app/editing/editor_context.h"

#include <algorithm>

#include "app/model/documents/doc_item.h"
#include "app/model/summaries/fonts.h"
#include "engine/api/zalto_pdf.h"

namespace veldomark::app {
namespace {

/// Calls `change` for every field titled `title`; gives the last result, 0 when none is.
template <typename Change>
int ForFieldsTitled(TZaltoPDF& engine, const QString& title, Change change) {
  const std::u16string wanted = title.toStdU16String();
  int result = 0;
  const int count = engine.FormFieldCount();
  for (int field = 1; field <= count; ++field) {
    // The loop goes on after a match, and a later result replaces an earlier one: 1 then 0 gives
    // 0.
    if (engine.GetFormFieldTitle(field) == wanted) result = change(field);
  }
  return result;
}

int FontIdOf(TZaltoPDF& engine, const FontsSummary& fonts, auto matches) {
  const auto it = std::find_if(fonts.fonts.begin(), fonts.fonts.end(), matches);
  if (it == fonts.fonts.end()) return 0;
  // The summary holds an index, not an engine ID, so the ID is asked for after FindFonts, and only
  // when a font matched.
  engine.FindFonts();
  return engine.GetFontID(it->index);
}

}  // namespace

std::optional<PageFrame> SelectEditorPage(TZaltoPDF& engine, int page, PageBox shown_box) {
  // Pages count from 1. The range is tested first, so a wrong number leaves the engine's selection
  // alone.
  if (page < 1 || page > engine.PageCount() || engine.SelectPage(page) != 1) return std::nullopt;
  return PageFrame::Read(engine, page, shown_box);
}

EditorContext::EditorContext(const TDocItem& document, int page) : scope_(document) {
  if (scope_) frame_ = SelectEditorPage(*scope_, page, document.Rendering().box);
}

int SetFieldDefaultValueByTitle(TZaltoPDF& engine, const QString& title, const QString& value) {
  return ForFieldsTitled(engine, title,
                         [&](int field) { return engine.SetFormFieldDefaultValue(field, value.toStdU16String()); });
}

int SetFieldChoicesByTitle(TZaltoPDF& engine, const QString& title, const QStringList& choices) {
  return ForFieldsTitled(engine, title, [&](int field) {
    int result = 0;
    bool changed = false;
    // Counts down because each removal shortens the list: counting up would step over items.
    for (int item = engine.GetFormFieldSubCount(field); item >= 1; --item) {
      result = engine.RemoveFormFieldChoiceSub(field, engine.GetFormFieldSubName(field, item));
      changed |= result == 1;
    }
    // Adding reports nothing, so what it did is seen in the count.
    const int before = engine.GetFormFieldSubCount(field);
    for (const QString& choice : choices) {
      const std::u16string name = choice.toStdU16String();
      engine.AddFormFieldChoiceSub(field, name, name);
    }
    // `before` was read after the removals, so replacing three choices by two still counts as a
    // change, from 0 to 2.
    changed |= engine.GetFormFieldSubCount(field) > before;
    return changed ? 1 : result;
  });
}

int SetFieldChoiceTypeByTitle(TZaltoPDF& engine, const QString& title, int choice_type) {
  return ForFieldsTitled(engine, title, [&](int field) { return engine.SetFormFieldChoiceType(field, choice_type); });
}

int SetFieldTextFlagsByTitle(TZaltoPDF& engine, const QString& title, FieldTextFlags flags) {
  return ForFieldsTitled(engine, title, [&](int field) {
    // Setting the flags clears the comb layout, which stays wherever a comb is still allowed: on a single line that
    // shows its characters.
    const bool comb = engine.GetFormFieldComb(field) == 1 && !flags.multiline && !flags.password;
    const int result = engine.SetFormFieldTextFlags(field, flags.multiline, flags.password, 0, flags.no_spell_check, 0);
    if (comb) engine.SetFormFieldComb(field, 1);
    return result;
  });
}

int FindFontIdByName(TZaltoPDF& engine, const FontsSummary& fonts, const QString& name) {
  return FontIdOf(engine, fonts, [&](const TFontNodeData& font) { return font.name == name; });
}

int FindFontIdByObjNumber(TZaltoPDF& engine, const FontsSummary& fonts, int object_number) {
  return FontIdOf(engine, fonts, [&](const TFontNodeData& font) { return font.object_number == object_number; });
}

void SelectFontByName(TZaltoPDF& engine, std::u16string_view name, int standard_font_id) {
  for (int index = 1, count = engine.FontCount(); index <= count; ++index) {
    // A font's name can be read only once it is selected, so the match is already current on
    // return.
    if (engine.SelectFont(engine.GetFontID(index)) == 1 && engine.FontName() == name) return;
  }
  engine.AddStandardFont(standard_font_id);
}

}  // namespace veldomark::app
