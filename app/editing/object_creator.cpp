/*
 * Writes a newly inserted object to the document: text, form field, annotation, image, shape or
 * barcode, chosen by the request's code. CreateInsertedObject fixes the engine's origin and
 * transparency, then hands the request to one writer, which sets the engine's colours, lines and
 * fonts as needed before it draws. For fields and annotations the outcome carries a number that
 * RemoveInsertedObject later takes to delete them. ComputeArcGeometry finds the circle through
 * three points for arcs and pies, and ApplyLineDash turns a dash text into engine calls for
 * shapes.
 */
#include "app/editing/object_creator.h"

#include <array>
#include <cmath>
#include <numbers>

#include "app/editing/barcode_writer.h"
#include "app/editing/dash_text.h"
#include "app/model/translation.h"
#include "app/model/util/colors.h"
#include "app/model/util/geometry.h"
#include "app/model/util/text.h"
#include "engine/api/zalto_pdf.h"

namespace veldomark::app {
namespace {

namespace ic = insert_code;

/// The engine's origin while the object is written; given back however the writing ends.
class OriginGuard {
 public:
  // The old origin is read in the initialiser list, before the body changes it.
  explicit OriginGuard(TZaltoPDF& engine) : engine_(engine), saved_(engine.GetOrigin()) { engine_.SetOrigin(0); }
  ~OriginGuard() { engine_.SetOrigin(saved_); }
  // A copy would set the origin back a second time, at the end of its own life.
  OriginGuard(const OriginGuard&) = delete;
  OriginGuard& operator=(const OriginGuard&) = delete;

 private:
  TZaltoPDF& engine_;
  int saved_;
};

/// The first two dash lengths of a dashed border; none otherwise.
DashLengths DashesOf(const AppearanceSettings& look) {
  if (look.border_style != BorderStyle::kDashed) return {};
  // A dash text that cannot be parsed gives default lengths rather than an error.
  return ParseDashText(look.dash_title).value_or(DashLengths{});
}

// These are the PDF text rendering modes, where 0 fills and 1 strokes. Shapes use the opposite
// numbers, so the fill mode cannot simply be cast here as WriteShape does.
int TextModeOf(FillMode fill) {
  switch (fill) {
    case FillMode::kBorder:
      return 1;
    case FillMode::kFill:
      return 0;
    case FillMode::kBorderAndFill:
      return 2;
    case FillMode::kNeither:
      return 3;
  }
  return 0;
}

InsertOutcome WriteText(TZaltoPDF& engine, const InsertRequest& request, const AppearanceSettings& look) {
  const InsertGeometry& g = request.geometry;
  // Starts from cleared formatting, so the spacings and the scale below need setting only when
  // they differ from their neutral values of 0 and 100.
  engine.ClearTextFormatting();
  if (look.font_id != 0) engine.SelectFont(look.font_id);
  SetColor(look.text_color, [&](double r, double g_, double b) { engine.SetTextColor(r, g_, b); });
  engine.SetTextAlign(static_cast<int>(look.alignment));
  // A size of 0 or less falls back to 10.
  engine.SetTextSize(look.text_size > 0 ? look.text_size : 10);
  engine.SetTextMode(TextModeOf(look.fill));
  SetColor(look.border_color, [&](double r, double g_, double b) { engine.SetLineColor(r, g_, b); });
  engine.SetLineWidth(look.border_width);
  const DashLengths dashes = DashesOf(look);
  engine.SetLineDash(dashes.on, dashes.off);
  if (look.char_spacing != 0) engine.SetTextCharSpacing(look.char_spacing);
  if (look.word_spacing != 0) engine.SetTextWordSpacing(look.word_spacing);
  if (look.line_spacing != 0) engine.SetTextSpacing(look.line_spacing);
  if (look.horizontal_scale != 100) engine.SetTextScaling(look.horizontal_scale);
  // Option 1 lays the text from the box's top.
  return Written(engine.DrawRotatedTextBox(g.first_corner.x, g.first_corner.y, g.width, g.height, g.angle,
                                           ToWide(request.text), 1) == 1);
}

// Ties an insert code to the pattern of the field's name and to the engine's field type. The three
// list codes here share type 5 and are told apart by ChoiceTypeOf.
struct FieldKind {
  int code;
  Msg name;
  int type;
};
// The editable drop-down list has no row: WriteField gives it its name and type before it searches
// the table.
constexpr std::array<FieldKind, 7> kFieldKinds{{
    {ic::kFieldText, Msg("Zone de texte %s"), 1},
    {21, Msg("Bouton %s"), 2},
    {ic::kFieldRadio, Msg("Bouton radio %s"), 4},
    {ic::kFieldCheckbox, Msg("Case à cocher %s"), 3},
    {ic::kFieldListBox, Msg("Liste défilante %s"), 5},
    {ic::kFieldMultiList, Msg("Liste défilante %s"), 5},
    {ic::kFieldCombo, Msg("Liste déroulante %s"), 5},
}};

/// The choice type of the list codes, 0 for the others.
int ChoiceTypeOf(int code) {
  switch (code) {
    case ic::kFieldListBox:
      return 1;
    case ic::kFieldCombo:
      return 2;
    case ic::kFieldMultiList:
      return 3;
    case ic::kFieldEditableCombo:
      return 4;
    default:
      return 0;
  }
}

void SetFieldColors(TZaltoPDF& engine, int field, const AppearanceSettings& look) {
  // Fill only drops the border whatever its colour, and border only drops the background in the
  // same way; a part without a colour is removed too.
  if (look.fill == FillMode::kFill || !HasColor(look.border_color))
    engine.RemoveFormFieldBorderColor(field);
  else
    SetColor(look.border_color, [&](double r, double g, double b) { engine.SetFormFieldBorderColor(field, r, g, b); });
  if (look.fill != FillMode::kBorder && HasColor(look.background_color))
    SetColor(look.background_color,
             [&](double r, double g, double b) { engine.SetFormFieldBackgroundColor(field, r, g, b); });
  else
    engine.RemoveFormFieldBackgroundColor(field);
}

InsertOutcome WriteField(TZaltoPDF& engine, const InsertRequest& request, const AppearanceSettings& look) {
  const PageBounds& box = request.geometry.bounds;
  // Rounded to whole degrees and normalised here, then cut down to a quarter turn when it is
  // applied below.
  const int angle = static_cast<int>(NormalizeAngle(static_cast<int>(std::lround(request.geometry.angle))));
  const DashLengths dashes = DashesOf(look);
  // The starting name and type 5 serve the editable drop-down list; for the codes in the table,
  // the loop replaces both.
  Msg name = request.code == ic::kFieldEditableCombo ? Msg("Liste déroulante %s") : Msg();
  int type = 5;
  for (const FieldKind& kind : kFieldKinds) {
    if (kind.code == request.code) {
      name = kind.name;
      type = kind.type;
    }
  }
  // A code that is neither in the table nor the editable list still has no name here, and leaves
  // before a field is created.
  if (!name) return {};
  const int field = engine.NewFormField(ToWide(Tr(name.id, GetTimeStampText())), type);
  if (field <= 0) return {false, -1, Tr("Le champ de formulaire n'a pas pu être créé.")};
  const int code = request.code;
  if (code == ic::kFieldText) {
    // A text size of 0 in a PDF field lets the viewer fit the text to the field.
    engine.SetFormFieldTextSize(field, 0);
    engine.SetFormFieldValue(field, ToWide(Tr("Texte")));
    engine.SetFormFieldDefaultValue(field, ToWide(Tr("Texte")));
  } else if (code == 21) {
    engine.SetFormFieldCaption(field, ToWide(Tr("Bouton")));
  } else if (code == ic::kFieldRadio) {
    engine.SetFormFieldCheckStyle(field, 2, 0);
  } else if (code == ic::kFieldCheckbox) {
    engine.SetFormFieldCheckStyle(field, 1, 0);
    // Off is PDF's own name for the unchecked state, so unlike the other texts it must not be
    // translated.
    engine.SetFormFieldValue(field, u"Off");
    engine.SetFormFieldDefaultValue(field, u"Off");
  } else if (const int choice = ChoiceTypeOf(code)) {
    if (code == ic::kFieldCombo || code == ic::kFieldEditableCombo) engine.SetFormFieldTextSize(field, 0);
    engine.SetFormFieldChoiceType(field, choice);
  }
  if (code == ic::kFieldRadio) {
    // The group itself has no widget of its own: its two buttons get the look.
    const std::array<QString, 2> choices{Tr("Choix 1"), Tr("Choix 2")};
    // The buttons stand one below the other, 15 units apart: with the box's top at 700, they start
    // at 700 and 685.
    for (std::size_t i = 0; i < choices.size(); ++i) {
      const int button = engine.AddFormFieldSub(field, ToWide(choices[i]));
      // A button that cannot be made is skipped; the other one and the group remain.
      if (button <= 0) continue;
      engine.SetFormFieldCheckStyle(button, 2, 0);
      engine.SetFormFieldBounds(button, box.left, box.top - 15.0 * static_cast<double>(i), box.Width(), box.Height());
      engine.SetFormFieldBorderStyle(button, look.border_width, static_cast<int>(look.border_style), dashes.on,
                                     dashes.off);
      SetFieldColors(engine, button, look);
    }
    // The group's value names the chosen button, so it has to match the text that the button was
    // added with.
    engine.SetFormFieldValue(field, ToWide(choices[0]));
    engine.SetFormFieldDefaultValue(field, ToWide(choices[0]));
    return Written(true, field);
  }
  if (ChoiceTypeOf(code)) {
    for (const QString& choice : {Tr("Choix 1"), Tr("Choix 2")})
      engine.AddFormFieldChoiceSub(field, ToWide(choice), ToWide(choice));
    // The value has to be one of the choices just added, so both come from the same translated
    // text.
    engine.SetFormFieldValue(field, ToWide(Tr("Choix 1")));
    engine.SetFormFieldDefaultValue(field, ToWide(Tr("Choix 1")));
  }
  engine.SetFormFieldAlignment(field, static_cast<int>(look.alignment));
  engine.SetFormFieldBorderStyle(field, look.border_width, static_cast<int>(look.border_style), dashes.on, dashes.off);
  SetColor(look.text_color, [&](double r, double g, double b) { engine.SetFormFieldColor(field, r, g, b); });
  SetFieldColors(engine, field, look);
  engine.SetFormFieldPage(field, request.page);
  // Only quarter turns are kept, rounded down: 135 becomes 90 and 80 becomes 0.
  engine.SetFormFieldRotation(field, angle - angle % 90);
  engine.SetFormFieldBounds(field, box.left, box.top, box.Width(), box.Height());
  return Written(true, field);
}

InsertOutcome WriteAnnotation(TZaltoPDF& engine, const InsertRequest& request, const AppearanceSettings& look) {
  const PageBounds& box = request.geometry.bounds;
  const int code = request.code;
  int result = 0;
  if (code == ic::kFreeText) {
    const DashLengths dashes = DashesOf(look);
    // The free text call takes no colours, line style or text size, so these are set on the engine
    // first.
    SetColor(look.text_color, [&](double r, double g, double b) { engine.SetTextColor(r, g, b); });
    SetColor(look.border_color, [&](double r, double g, double b) { engine.SetLineColor(r, g, b); });
    SetColor(look.background_color, [&](double r, double g, double b) { engine.SetFillColor(r, g, b); });
    engine.SetLineWidth(look.border_width);
    engine.SetLineDash(dashes.on, dashes.off);
    engine.SetTextAlign(static_cast<int>(look.alignment));
    engine.SetTextSize(12);
    const int angle = NormalizeAngle(static_cast<int>(std::lround(request.geometry.angle)));
    result = engine.AddFreeTextAnnotationEx(box.left, box.top, box.Width(), box.Height(), ToWide(Tr("Texte")), angle,
                                            static_cast<int>(look.fill), look.transparency);
  } else if (code >= ic::kFirstNote && code <= ic::kLastNote) {
    // The note codes follow one another, so the distance from the first one is the icon number:
    // the third code gives icon 2.
    const int icon = code - ic::kFirstNote;
    const RgbColor c = SplitColorRGB(NoteColor(icon));
    result = engine.AddNoteAnnotation(box.left, box.top, icon, box.left + 100, box.top - 100, 100, 150,
                                      ToWide(request.author), u"", c.red, c.green, c.blue, 1);
  } else if (code == ic::kStamp) {
    // A stamp number out of range moves to the nearest end, so 20 becomes 13.
    const int stamp = std::clamp(look.stamp, 0, 13);
    const RgbColor c = SplitColorRGB(StampColor(stamp));
    result = engine.AddStampAnnotation(box.left, box.top, box.Width(), box.Height(), stamp, ToWide(request.author), u"",
                                       c.red, c.green, c.blue, 0);
  }
  // Also covers a code that matched none of the branches, since the result starts at 0.
  if (result <= 0) return {};
  // New annotations come last, so the count is the number of the newest. For a note that is its
  // pop-up, with the note just before it, and RemoveInsertedObject counts on this.
  return Written(true, engine.AnnotationCount());
}

InsertOutcome WriteImage(TZaltoPDF& engine, const InsertRequest& request) {
  const InsertGeometry& g = request.geometry;
  // Set before the image is added, so that it applies to that image.
  engine.CompressImages(1);
  // A PNG keeps its transparency.
  const int options = request.image_file.endsWith(QStringLiteral(".png"), Qt::CaseInsensitive) ? 6 : 0;
  const int image = engine.AddImageFromFile(ToWide(request.image_file), options);
  if (image <= 0) {
    return {false, -1,
            Tr("Erreur rencontrée lors de la lecture de l'image \"%s\" !", request.image_file) + QLatin1Char('\n') +
                Tr("Message : %d", engine.LastErrorCode())};
  }
  // The call names no image: it draws the one just added, turned around its bottom-left corner.
  return Written(engine.DrawRotatedImage(g.bottom_left.x, g.bottom_left.y, g.width, g.height, g.angle) == 1);
}

void DrawStrokes(TZaltoPDF& engine, const std::vector<StrokePoint>& strokes, bool smooth) {
  bool open = false;
  for (std::size_t i = 0; i < strokes.size();) {
    const StrokePoint& p = strokes[i];
    // A point that does not continue the stroke ends the open path and starts another. The first
    // point starts one even if it is marked as continuing, since there is nothing to continue.
    if (!p.continues || !open) {
      if (open) engine.DrawPath(0);
      engine.StartPath(p.at.x, p.at.y);
      open = true;
      ++i;
    } else if (smooth && i + 2 < strokes.size() && strokes[i + 1].continues && strokes[i + 2].continues) {
      // Three points make one curve: two control points and the end. Six points of one stroke give
      // a start, one curve and two straight lines, because the last two points are too few for
      // another curve.
      engine.AddCurveToPath(p.at.x, p.at.y, strokes[i + 1].at.x, strokes[i + 1].at.y, strokes[i + 2].at.x,
                            strokes[i + 2].at.y);
      i += 3;
    } else {
      engine.AddLineToPath(p.at.x, p.at.y);
      ++i;
    }
  }
  // A path is drawn inside the loop only when the next one starts, so the last is still waiting
  // here.
  if (open) engine.DrawPath(0);
}

bool DrawPolyline(TZaltoPDF& engine, const std::vector<Point>& points, bool closed, int fill) {
  // A single point makes no line, and the check also guards the access to the first point.
  if (points.size() < 2) return false;
  engine.StartPath(points[0].x, points[0].y);
  for (std::size_t i = 1; i < points.size(); ++i) engine.AddLineToPath(points[i].x, points[i].y);
  if (closed) engine.ClosePath();
  return engine.DrawPath(fill) == 1;
}

bool DrawArc(TZaltoPDF& engine, const std::vector<Point>& p, bool pie, int fill) {
  if (p.size() < 3) return false;
  const ArcGeometry arc = ComputeArcGeometry(p[0], p[1], p[2]);
  // Three points on a line have no circle through them, so the segment from the first to the last
  // takes the arc's place.
  if (arc.straight || arc.radius == 0) return DrawPolyline(engine, {p[0], p[2]}, false, fill);
  if (pie) {
    engine.StartPath(arc.centre.x, arc.centre.y);
    // A pie goes from the centre to P0 and along the arc, and closing it leads back to the centre.
    engine.AddLineToPath(p[0].x, p[0].y);
  } else {
    engine.StartPath(p[0].x, p[0].y);
  }
  // No radius is passed: the arc goes on from the current point, so the path must stand at P0 by
  // now.
  engine.AddArcToPath(arc.centre.x, arc.centre.y, arc.sweep);
  if (pie) engine.ClosePath();
  return engine.DrawPath(fill) == 1;
}

InsertOutcome WriteShape(TZaltoPDF& engine, const InsertRequest& request, const AppearanceSettings& look) {
  const InsertGeometry& g = request.geometry;
  // The numbers of FillMode serve directly as the engine's draw options, so changing their order
  // would change how shapes are painted.
  const int fill = static_cast<int>(look.fill);
  SetColor(look.background_color, [&](double r, double g_, double b) { engine.SetFillColor(r, g_, b); });
  SetColor(look.border_color, [&](double r, double g_, double b) { engine.SetLineColor(r, g_, b); });
  engine.SetLineWidth(look.border_width);
  // Bevelled, inset and underlined borders are for fields and annotations: a shape keeps a solid line.
  ApplyLineDash(engine, look.border_style == BorderStyle::kDashed ? look.dash_title : QStringLiteral("[] 0"));
  engine.SetLineCap(0);
  const int code = request.code;
  bool ok = false;
  if (code >= ic::kFirstArrow && code <= ic::kLastArrow) {
    // An arrow arrives as the points of its outline and is drawn as a closed polygon.
    ok = DrawPolyline(engine, g.points, true, fill);
  } else {
    switch (code) {
      case ic::kRectangle:
        ok = engine.DrawRotatedBox(g.bottom_left.x, g.bottom_left.y, g.width, g.height, g.angle, fill) == 1;
        break;
      case ic::kRoundedRectangle:
        ok = engine.DrawRoundedRotatedBox(g.bottom_left.x, g.bottom_left.y, g.width, g.height, 12, g.angle, fill) == 1;
        break;
      case ic::kLine:
        // The size is tested first, so that the two points are read only when they exist.
        ok = g.points.size() >= 2 && engine.DrawLine(g.points[0].x, g.points[0].y, g.points[1].x, g.points[1].y) == 1;
        break;
      case ic::kPolyLine:
      case ic::kPolygon:
        ok = DrawPolyline(engine, g.points, code == ic::kPolygon, fill);
        break;
      case ic::kCircle: {
        const Point c = g.bounds.Centre();
        // The diameter is the height of the bounds; the width plays no part.
        ok = engine.DrawCircle(c.x, c.y, g.bounds.Height() / 2, fill) == 1;
        break;
      }
      case ic::kEllipse: {
        const Point c = g.bounds.Centre();
        // Unlike the circle, which takes a radius, the ellipse takes its full width and height.
        ok = engine.DrawEllipse(c.x, c.y, g.bounds.Width(), g.bounds.Height(), fill) == 1;
        break;
      }
      case ic::kArc:
      case ic::kPie:
        ok = DrawArc(engine, g.points, code == ic::kPie, fill);
        break;
      case ic::kCurve:
        // The first and fourth points are the ends of the curve and the two between are its
        // control points; with fewer, nothing is drawn and the outcome is a failure.
        if (g.points.size() >= 4) {
          engine.StartPath(g.points[0].x, g.points[0].y);
          engine.AddCurveToPath(g.points[1].x, g.points[1].y, g.points[2].x, g.points[2].y, g.points[3].x,
                                g.points[3].y);
          ok = engine.DrawPath(fill) == 1;
        }
        break;
      case ic::kFreeHand:
        DrawStrokes(engine, g.strokes, look.smooth_strokes);
        // DrawStrokes reports nothing back, so having strokes at all counts as success.
        ok = !g.strokes.empty();
        break;
      default:
        break;
    }
  }
  return Written(ok);
}

}  // namespace

InsertOutcome CreateInsertedObject(TZaltoPDF& engine, const InsertRequest& request,
                                   const AppearanceSettings& appearance) {
  const std::optional<InsertKind> kind = InsertKindOf(request.code);
  // An unknown code leaves with an empty outcome before the engine's state is touched.
  if (!kind) return {};
  // Has to be a named local, so that the origin stays set until the chosen writer has returned.
  const OriginGuard origin(engine);
  engine.SetTransparency(std::clamp(appearance.transparency, 0, 100));
  switch (*kind) {
    case InsertKind::kText:
      return WriteText(engine, request, appearance);
    case InsertKind::kField:
      // Signature fields are turned down here, although their code belongs to the field kind.
      if (request.code == ic::kFieldSignature) return {};
      return WriteField(engine, request, appearance);
    case InsertKind::kAnnotation:
      return WriteAnnotation(engine, request, appearance);
    case InsertKind::kImage:
      return WriteImage(engine, request);
    case InsertKind::kShape:
      return WriteShape(engine, request, appearance);
    case InsertKind::kBarcode:
      return WriteBarcode(engine, request, appearance);
  }
  return {};
}

bool RemoveInsertedObject(TZaltoPDF& engine, int code, int object_index) {
  // Also stops the -1 that a failed insertion carries as its number.
  if (object_index <= 0) return false;
  const std::optional<InsertKind> kind = InsertKindOf(code);
  if (kind == InsertKind::kField) return engine.DeleteFormField(object_index) == 1;
  // Text, images, shapes and barcodes cannot be removed through this function.
  if (kind != InsertKind::kAnnotation) return false;
  // The pop-up goes first, so that the note keeps its index.
  bool ok = engine.DeleteAnnotation(object_index) == 1;
  // For a note, the number given is that of its pop-up: 8 deletes 8 and then the note at 7. The
  // deletion stands to the left of ok, so the note is deleted even if the pop-up was not.
  if (code >= ic::kFirstNote && code <= ic::kLastNote && object_index > 1)
    ok = engine.DeleteAnnotation(object_index - 1) == 1 && ok;
  return ok;
}

// Finds the circle through the three points, and the signed sweep from p0 to p2 that passes p1.
// For (1, 0), (0, 1) and (-1, 0), the centre is (0, 0), the radius 1 and the sweep -180.
ArcGeometry ComputeArcGeometry(Point p0, Point p1, Point p2) {
  ArcGeometry arc;
  // The centre lies on the perpendicular bisectors of P0P2 and P0P1: a·x + b·y = c for each.
  const double a1 = p0.x - p2.x, b1 = p0.y - p2.y;
  // Comes from setting the squared distances from the centre to both points equal, which leaves an
  // equation linear in x and y.
  const double c1 = (p0.x * p0.x - p2.x * p2.x + p0.y * p0.y - p2.y * p2.y) / 2;
  const double a2 = p0.x - p1.x, b2 = p0.y - p1.y;
  const double c2 = (p0.x * p0.x - p1.x * p1.x + p0.y * p0.y - p1.y * p1.y) / 2;
  const double determinant = a1 * b2 - a2 * b1;
  const double scale = std::max({std::abs(a1), std::abs(b1), std::abs(a2), std::abs(b2), 1e-12});
  // The determinant grows with the square of the lengths, so the tolerance does too, and the test
  // does not depend on the size of the figure. Points that coincide give 0 and count as straight.
  if (std::abs(determinant) <= 1e-9 * scale * scale) {
    arc.straight = true;
    return arc;
  }
  // Cramer's rule for the two equations; the test above has ruled out a determinant of 0.
  arc.centre = {(c1 * b2 - c2 * b1) / determinant, (a1 * c2 - a2 * c1) / determinant};
  arc.radius = std::hypot(p0.x - arc.centre.x, p0.y - arc.centre.y);
  if (arc.radius == 0) return arc;
  // Clockwise angles on the page, as the engine sweeps.
  const auto clockwise = [&](Point p) {
    return NormalizeAngleF(std::atan2(arc.centre.y - p.y, p.x - arc.centre.x) * 180 / std::numbers::pi);
  };
  const double a0 = clockwise(p0);
  // Both angles are counted from P0, so they can be compared directly. In the half circle above,
  // P2 is at 180 and P1 at 270: going clockwise would reach P2 first, so the sweep becomes 180 -
  // 360 = -180.
  const double to_end = NormalizeAngleF(clockwise(p2) - a0);
  const double to_middle = NormalizeAngleF(clockwise(p1) - a0);
  // The way from P0 to P2 that passes P1.
  arc.sweep = to_middle <= to_end ? to_end : to_end - 360;
  return arc;
}

// Reads a text such as "[3 2] 1" as the lengths 3 and 2 with the phase 1, and passes them on as
// "3,2" and 1.
void ApplyLineDash(TZaltoPDF& engine, const QString& dash_title) {
  const qsizetype open = dash_title.indexOf(QLatin1Char('['));
  // The space belongs to the search, so a text without one after the bracket counts as unreadable.
  const qsizetype close = dash_title.indexOf(QStringLiteral("] "));
  const QStringList lengths =
      open >= 0 && close > open ? dash_title.mid(open + 1, close - open - 1).split(QLatin1Char(' '), Qt::SkipEmptyParts)
                                : QStringList();
  // Empty brackets count as unreadable as well, and this is how the "[] 0" from WriteShape reaches
  // the branch without lengths.
  bool readable = !lengths.isEmpty();
  for (const QString& length : lengths) {
    bool ok = false;
    // One length that is negative or not a number rejects the whole text. The conversion stands to
    // the left of ok because it is what sets it.
    readable = readable && length.toDouble(&ok) >= 0 && ok;
  }
  bool phase_read = false;
  const double phase = readable ? dash_title.mid(close + 2).trimmed().toDouble(&phase_read) : 0;
  if (!readable) {
    engine.SetLineDashEx(u"");
    return;
  }
  // The lengths are joined as they were written, not as converted numbers; a phase that cannot be
  // read becomes 0.
  engine.SetCustomLineDash(ToWide(lengths.join(QLatin1Char(','))), phase_read ? phase : 0);
}

}  // namespace veldomark::app
