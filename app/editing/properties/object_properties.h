// The properties of a selected page object as one typed record, which the inspector shows and the object clipboard
// copies. It is read from the engine (texts, fields, annotations, images) and from its listing of the page's objects
// (the graphics and text state of texts and paths).
#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <span>
#include <vector>

#include "app/editing/content/corners.h"
#include "app/editing/editor_context.h"
#include "app/model/util/units.h"

namespace veldomark {
struct PageObjectListing;
}

namespace veldomark::app {

struct PageObject;

/// A colour as the editor's controls hold it: red + 256 × green + 65536 × blue, components 0..255.
struct EditorColor {
  int value = 0;
  friend bool operator==(EditorColor, EditorColor) = default;
};

/// Components 0..1 of `kind` as an editor colour; none for kind kNone. A grey level goes into all three channels, so
/// that grey shows and is pasted as grey.
std::optional<EditorColor> ColorFromComponents(ColorKind kind, std::span<const double> components);

/// How a text or path is painted, in the order of the inspector's list.
enum class PaintStyle { kFill, kStroke, kFillAndStroke, kInvisible };

struct BehaviourFlags {
  bool visible = false;
  bool printable = false;
  bool read_only = false;
  bool no_export = false;
  bool required = false;
};

/// Lengths are in the user's unit, positions from the top-left corner of the page's shown box, y down, as the
/// inspector gives them; colours as the controls hold them. What the kind does not have stays empty.
struct ObjectProperties {
  ObjectKind kind = ObjectKind::kText;
  int page = 0;
  Corners corners;          ///< In page points, y up.
  CornerGeometry measures;  ///< Of `corners`, in points.
  double x = 0;
  double y = 0;
  double width = 0;
  double height = 0;
  double angle = 0;

  QString name;
  QString author;
  QString subject;
  QString content;
  QString default_content;
  QString description;
  QStringList choices;
  QString font_name;
  /// The file that replaces an image.
  QString image_file;
  double text_size = 0;

  std::optional<EditorColor> text_color;
  std::optional<EditorColor> border_color;
  std::optional<EditorColor> back_color;
  std::optional<PaintStyle> paint;

  double border_width = 0;
  int border_style = 0;
  /// The style picker's item for a check box or radio button's mark, a list's kind (0 single-selection list, 1
  /// drop-down, 2 multiple selection, 3 editable drop-down), a note's icon or a stamp's type; -1 for a note or stamp
  /// whose colour tells no kind.
  int style_item = 0;
  /// "[on off] phase", in the user's unit with its decimal separator.
  QString dash;
  int line_cap = 0;
  int line_join = 0;
  double miter_limit = 10;

  double char_spacing = 0;
  double word_spacing = 0;
  double horz_scaling = 100;
  double rise = 0;

  int tab_order = 0;
  int max_length = 0;
  int alignment = 0;
  FieldTextFlags text_flags;
  BehaviourFlags behaviour;
};

/// Reads the object's properties on the engine's selected page, which `frame` describes; the states of texts and
/// paths come from `listing`, the listing of the page that the object was read with (none without it). The engine
/// must be in points from the bottom-left corner.
ObjectProperties GetSelectedObjectProperties(TZaltoPDF& engine, const PageFrame& frame,
                                             const PageObjectListing* listing, const PageObject& object, Unit unit,
                                             QChar separator, const ExtractionSettings& extraction);

/// A text's font and size, as the inspector's rows show them.
struct TextFont {
  QString name;
  double size = 0;
  bool operator==(const TextFont&) const = default;
};
/// The font and size of each of the texts `objects` on the engine's selected page, read in one extraction.
std::vector<TextFont> ReadTextFonts(TZaltoPDF& engine, std::span<const PageObject* const> objects,
                                    const ExtractionSettings& extraction);

}  // namespace veldomark::app
