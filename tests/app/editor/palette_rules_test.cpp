/*
 * Checks which controls of the palette are enabled, and which page of styles opens, for a given
 * state of the editor. Each test builds a plain context, passes it to a function that takes
 * nothing else and compares the result, so no widget or document is needed. Three states matter:
 * an object being inserted, objects selected, and neither.
 */
#include "app/editor/palette/palette_rules.h"

#include <gmock/gmock.h>

#include "app/editing/insert_codes.h"

namespace veldomark::app {
namespace {

// An open document in the editing mode with a new object of this kind pending; tests change single
// members on top of it.
PaletteContext Inserting(int code, FillMode fill = FillMode::kBorderAndFill) {
  return {.document = true, .editor_mode = true, .insert_code = code, .new_object = true, .fill = fill};
}

TEST(PaletteRules, AnInsertionEnablesWhatItsKindCanTake) {
  struct Case {
    const char* what;
    PaletteContext context;
    PaletteEnabling expected;
  };
  // Members left out keep their defaults, which are not all false: `field_border_styles` is on
  // unless switched off, so the shapes and the text name it, while the list field gets it by
  // saying nothing. The whole structure is compared, so a control enabled by mistake fails a case
  // too.
  const Case cases[] = {
      {"a text is filled, coloured and aligned, and has no background",
       Inserting(insert_code::kText, FillMode::kFill),
       {.apply = true,
        .cancel = true,
        .fill = true,
        .text_color = true,
        .pen = true,
        .align = true,
        .text = true,
        .font = true,
        .style = true,
        .transparency = true,
        .keep_ratio = true,
        .field_border_styles = false}},
      {"a rectangle filled alone has no border colour, and solid or dashed borders only",
       Inserting(insert_code::kRectangle, FillMode::kFill),
       {.apply = true,
        .cancel = true,
        .fill = true,
        .brush_color = true,
        .pen = true,
        .transparency = true,
        .keep_ratio = true,
        .field_border_styles = false}},
      {"a line has a pen and no fill",
       Inserting(insert_code::kLine),
       {.apply = true,
        .cancel = true,
        .pen_color = true,
        .pen = true,
        .transparency = true,
        .keep_ratio = true,
        .field_border_styles = false}},
      {"a free-hand stroke waits for its first point",
       Inserting(insert_code::kFreeHand),
       {.cancel = true,
        .pen_color = true,
        .pen = true,
        .transparency = true,
        .smooth = true,
        .field_border_styles = false}},
      {"a list field offers its choices and every border style",
       Inserting(insert_code::kFieldListBox),
       {.apply = true,
        .cancel = true,
        .fill = true,
        .text_color = true,
        .pen_color = true,
        .brush_color = true,
        .pen = true,
        .align = true,
        .text = true,
        .font = true,
        .style = true,
        .choice = true,
        .keep_ratio = true}},
      {"a note takes its style",
       Inserting(insert_code::kNote),
       {.apply = true, .cancel = true, .style = true, .keep_ratio = true}},
  };
  for (const Case& c : cases) EXPECT_EQ(PaletteEnablingOf(c.context), c.expected) << c.what;

  PaletteContext barcode = Inserting(insert_code::kBarcode);
  barcode.barcode_accepted = false;
  const PaletteEnabling refused = PaletteEnablingOf(barcode);
  EXPECT_FALSE(refused.apply) << "a barcode whose data is not accepted cannot be inserted";
  EXPECT_FALSE(refused.fill_without_border) << "nor filled without its bars";
  // The same free-hand context as in the table, with a stroke drawn: that alone turns apply on.
  PaletteContext stroke = Inserting(insert_code::kFreeHand);
  stroke.strokes_drawn = true;
  EXPECT_TRUE(PaletteEnablingOf(stroke).apply);
}

TEST(PaletteRules, ASelectionEnablesWhatItsFlagsAllow) {
  PaletteContext context{.document = true, .editor_mode = true, .selected = 2};
  // Only the flags set here open anything checked below: border colour gives the pen colour, and
  // deletion gives cancel, which serves as the delete command for a selection.
  context.flags.can_color_border = context.flags.can_delete = true;
  const PaletteEnabling e = PaletteEnablingOf(context);
  EXPECT_TRUE(e.pen_color && e.cancel);
  EXPECT_FALSE(e.text_color || e.brush_color || e.apply || e.style || e.transparency);
  // With nothing selected the settings wait for the next object; the delete command has nothing to delete.
  const PaletteEnabling none = PaletteEnablingOf({.document = true, .editor_mode = true});
  EXPECT_TRUE(none.text_color && none.fill && none.pen);
  EXPECT_FALSE(none.cancel || none.style);
  // An empty context has to switch off the two members that are on by default.
  EXPECT_EQ(PaletteEnablingOf({}), (PaletteEnabling{.fill_without_border = false, .field_border_styles = false}))
      << "nothing without a document";
}

TEST(PaletteRules, TheStylePickerOpensOnThePageOfTheObject) {
  EXPECT_EQ(StylePageOf(Inserting(insert_code::kFieldCheckbox)), StylePage::kCheck);
  EXPECT_EQ(StylePageOf(Inserting(insert_code::kStamp)), StylePage::kStamp);
  EXPECT_EQ(StylePageOf(Inserting(insert_code::kRectangle)), std::nullopt);
  PaletteContext selected{.document = true, .editor_mode = true, .selected = 1};
  // Both flags hold, so the result shows the order: the note is tried before the text.
  selected.flags.can_style_note = selected.flags.can_style_text = true;
  EXPECT_EQ(StylePageOf(selected), StylePage::kNote) << "the first that holds";
}

}  // namespace
}  // namespace veldomark::app
