// Which of the object palette's settings and commands apply, from the pending insertion or the selection: one
// function of typed state, which the palette, the appearance bar and the tests share.
#pragma once

#include "app/editor/appearance_model.h"
#include "app/editor/block_rules.h"

namespace veldomark::app {

/// What the palette addresses: the object being inserted, or the objects selected on the page.
struct PaletteContext {
  bool document = false;
  bool editor_mode = false;
  /// The pending insert code, -1 without an insertion.
  int insert_code = -1;
  /// The insertion's object exists only as a preview: its block, its strokes, its text or its barcode.
  bool new_object = false;
  /// A free-hand stroke has at least one point; a barcode's data is accepted.
  bool strokes_drawn = false;
  bool barcode_accepted = true;
  /// The barcode's symbology is linear; its readable digits are drawn in a font.
  bool barcode_linear = true;
  bool barcode_font = false;
  int selected = 0;
  EditFlags flags;
  FillMode fill = FillMode::kBorderAndFill;

  bool InsertMode() const { return insert_code >= 0; }
};

struct PaletteEnabling {
  bool apply = false;  ///< Both insert commands.
  bool cancel = false;
  bool fill = false;
  bool text_color = false;
  bool pen_color = false;
  bool brush_color = false;
  bool pen = false;  ///< Border width and style.
  bool align = false;
  bool text = false;  ///< Text size.
  bool font = false;
  bool style = false;
  bool choice = false;
  bool barcode = false;
  bool transparency = false;
  bool smooth = false;
  bool keep_ratio = false;
  /// The fill gallery's "Fond" and "Sans bordure Sans Fond", which a barcode has not.
  bool fill_without_border = true;
  /// The border-style picker's beveled, inset and underline styles: form fields and annotations only.
  bool field_border_styles = true;

  friend bool operator==(const PaletteEnabling&, const PaletteEnabling&) = default;
};

/// Nothing is enabled without a document.
PaletteEnabling PaletteEnablingOf(const PaletteContext& context);

/// The object-style picker's page for the pending insert code or the selection; empty when none applies.
enum class StylePage { kStamp, kNote, kChoice, kCheck, kText };
std::optional<StylePage> StylePageOf(const PaletteContext& context);

}  // namespace veldomark::app
