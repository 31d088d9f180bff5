// Writing a new object, drawn on the editor's canvas, into the edited page through the engine: texts, form fields,
// annotations, images and vector shapes.
#pragma once

#include <QColor>
#include <QString>
#include <optional>
#include <vector>

#include "app/editing/barcodes/barcode_settings.h"
#include "app/editing/content/block_geometry.h"
#include "app/editing/insert_codes.h"
#include "app/editing/properties/annotation_colors.h"
#include "engine/api/facade_codes.h"

namespace veldomark {
class TZaltoPDF;
}

namespace veldomark::app {

/// The fill gallery's entries. Their order is the reverse of a text's render modes 0 and 1.
enum class FillMode { kBorder = 0, kFill = 1, kBorderAndFill = 2, kNeither = 3 };
/// The border-style picker's entries; the last three are for form fields and annotations only.
enum class BorderStyle {
  kSolid = border_style::kSolid,
  kDashed = border_style::kDashed,
  kBeveled = border_style::kBeveled,
  kInset = border_style::kInset,
  kUnderline = border_style::kUnderline
};
enum class ContentAlignment { kLeft = 0, kCentre = 1, kRight = 2 };

/// How new objects look: the one model that the palette, the ribbon and the pickers show and change. A colour that is
/// not valid is "no colour".
struct AppearanceSettings {
  FillMode fill = FillMode::kBorderAndFill;
  int transparency = 0;  ///< 0 to 100.
  QColor text_color = Qt::black;
  QColor border_color = Qt::black;
  QColor background_color = QColor(255, 255, 128);
  BorderStyle border_style = BorderStyle::kSolid;
  ContentAlignment alignment = ContentAlignment::kLeft;
  double border_width = 1;  ///< Points.
  /// The dashes of BorderStyle::kDashed: lengths in points in brackets, then the phase, as "[3 1.5] 0".
  QString dash_title = QStringLiteral("[3 3] 0");
  /// 0 stands for 10.
  double text_size = 10;
  /// The engine's font; 0 keeps the engine's own choice (Helvetica when it has none).
  int font_id = 0;
  /// The name that the font pickers show for it.
  QString font_name = QStringLiteral("Helvetica");
  double char_spacing = 0;
  double word_spacing = 0;
  double line_spacing = 0;
  double horizontal_scale = 100;
  /// The stamp type of a new stamp, 0 to 13.
  int stamp = 0;
  /// Free-hand strokes become curves, three points at a time.
  bool smooth_strokes = false;
  /// The smoothing track bar, 0 to 10: the strokes are smoothed when it is above 0.
  int smoothing = 0;

  friend bool operator==(const AppearanceSettings&, const AppearanceSettings&) = default;
};

/// A free-hand stroke's point in page space; a point that does not continue the stroke before it starts one.
struct StrokePoint {
  Point at;
  bool continues = false;
};

/// Where the drawn block lies on the page, points, y up, in the MediaBox's frame.
struct InsertGeometry {
  /// The upright box of the block's four corners.
  PageBounds bounds;
  /// The block's top-left and bottom-left corners before it is turned, as the engine places turned texts and boxes.
  Point first_corner;
  Point bottom_left;
  /// The block's own size, unturned.
  double width = 0;
  double height = 0;
  /// Counter-clockwise on the page, in [0, 360).
  double angle = 0;
  /// Lines, poly-lines, polygons, arcs (three points), Bézier curves (four) and arrow outlines.
  std::vector<Point> points;
  std::vector<StrokePoint> strokes;
};

struct InsertRequest {
  int code = 0;
  int page = 1;
  InsertGeometry geometry;
  /// What was typed into a new text.
  QString text;
  QString image_file;
  /// The title of new notes and stamps.
  QString author;
  /// A barcode's settings; `text` holds its data with the placeholders replaced.
  BarcodeSettings barcode;
  /// How far a barcode's readable digits reach beyond its bars on each side, in points: the symbol is moved inside
  /// the block by as much.
  PageBounds barcode_margins;
};

struct InsertOutcome {
  bool written = false;
  /// The engine's index of a new form field or annotation (of a note's pop-up), -1 for the other kinds.
  int object_index = -1;
  /// Why nothing was written, for the user; empty when the engine refused a drawing call without a reason. For a new
  /// text that was written, what the user should know of how: the installed face that drew what its font lacks.
  QString message;
};

/// The writers of each kind of new object. Each writes into the engine's selected page, which must be in points from
/// the bottom-left corner, in the appearance's transparency. The engine's origin is left as it was; its colours, line
/// and text settings stay set. None takes a change snapshot: the caller records one when `written`.
InsertOutcome CreateText(TZaltoPDF& engine, const InsertRequest& request, const AppearanceSettings& appearance);
/// A form field of codes 20 to 27, with its choices or buttons; its index is the outcome's. Signature fields are
/// written by the signing dialog.
InsertOutcome CreateField(TZaltoPDF& engine, const InsertRequest& request, const AppearanceSettings& appearance);
/// A free text, a note (the index is its pop-up's) or a stamp.
InsertOutcome CreateAnnotation(TZaltoPDF& engine, const InsertRequest& request, const AppearanceSettings& appearance);
InsertOutcome CreateImage(TZaltoPDF& engine, const InsertRequest& request, const AppearanceSettings& appearance);
/// A vector shape, an arrow's outline or free-hand strokes.
InsertOutcome CreateShape(TZaltoPDF& engine, const InsertRequest& request, const AppearanceSettings& appearance);
InsertOutcome CreateBarcode(TZaltoPDF& engine, const InsertRequest& request, const AppearanceSettings& appearance);

/// Takes back the field that an insertion wrote at `object_index`.
bool RemoveInsertedField(TZaltoPDF& engine, int object_index);
/// Takes back the annotation that an insertion of `code` wrote at `object_index`: a note goes with its pop-up, which
/// is the index given.
bool RemoveInsertedAnnotation(TZaltoPDF& engine, int code, int object_index);

/// The circle through three points. Its sweep runs from P0 through P1 to P2, clockwise on the page when positive, as
/// the engine draws arcs.
struct ArcGeometry {
  Point centre;
  double radius = 0;
  double sweep = 0;
  /// The points lie on one line: the arc is the straight segment from P0 to P2.
  bool straight = false;
};
ArcGeometry ComputeArcGeometry(Point p0, Point p1, Point p2);

/// Sets the engine's dash for later strokes from a title such as "[3 1.5] 0"; "[] 0" and an unreadable title give a
/// solid line.
void ApplyLineDash(TZaltoPDF& engine, const QString& dash_title);

}  // namespace veldomark::app
