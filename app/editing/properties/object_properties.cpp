/*
 * Gathers what the inspector shows of one selected object into an ObjectProperties.
 * GetSelectedObjectProperties measures the object's corners, then hands over to a reader for its
 * kind: texts combine the page's listed content with the engine's text extraction, paths use the
 * listing alone, and fields and annotations are asked of the engine. Lengths pass from points to
 * the user's unit on the way, and colours are packed into one integer. ReadTextFonts is a shorter
 * route for several texts at once, which extracts the page a single time. Code that changes the
 * extraction settings restores them through a scope guard.
 */
#include "app/editing/properties/object_properties.h"

#include <algorithm>
#include <array>

#include "app/editing/content/content_tree.h"
#include "app/editing/content/listed_place.h"
#include "app/editing/content/page_object.h"
#include "app/editing/properties/annotation_colors.h"
#include "app/editing/properties/dash_text.h"
#include "app/editing/properties/list_text.h"
#include "app/model/documents/engine_setup.h"
#include "app/model/util/geometry.h"
#include "engine/api/facade_codes.h"
#include "engine/api/zalto_pdf.h"
#include "platform/system/numbers.h"
#include "platform/system/scope_guards.h"

namespace veldomark::app {
namespace {

// ExtractLook and ReadTextFonts both look blocks up by an object's index, so they must extract
// with the same option to mean the same block.
constexpr int kTextBlocks = text_blocks::kLines;

// Out-of-range components are clamped first, so the result stays within 0..255. The rounding is
// the one NoteColor and StampColor use, which lets an annotation's colour be compared with theirs
// as an exact integer.
int Channel(double component) { return RoundNearest(ClampToUnit(component) * 255); }

// Red sits in the lowest byte: (255, 128, 0) packs to 255 + 32768 = 33023.
EditorColor Rgb(int red, int green, int blue) { return {red + 256 * green + 65536 * blue}; }

QString FormatLength(double points, Unit unit, QChar separator) {
  return DashFigure(PointsToUserUnit(points, unit), separator);
}

/// "[on off] phase" in the user's unit: the pattern of the dash array, or a solid line's stand-in of one point.
QString DashText(const ListedState& state, Unit unit, QChar separator) {
  // The phase of a solid line is written as 0 whatever the state holds, and the two equal lengths
  // keep the text in the form that ParseDashText reads.
  if (state.dashes.empty()) {
    const QString one = FormatLength(1, unit, separator);
    return "[" + one + " " + one + "] 0";
  }
  std::string array = "[";
  for (const double length : state.dashes) {
    // The array holds more than "[" from the second length on, so blanks fall between lengths and
    // not before the first.
    if (array.size() > 1) array += ' ';
    AppendExactDecimal(array, length);
  }
  // Converted without a phase because the array text carries none; the phase is a number in the
  // state and is appended below.
  const QString pattern =
      ConvertDashText(QString::fromStdString(array + "]"), false, DashDirection::kToUserUnit, unit, separator)
          .value_or(QStringLiteral("[]"));
  return pattern + " " + FormatLength(state.dash_phase, unit, separator);
}

/// A colour as its operands give it; a grey level goes into all three channels.
std::optional<EditorColor> ColorOfOperands(ComponentColor color) {
  if (color.kind == ColorKind::kNone) return std::nullopt;
  if (color.kind != ColorKind::kGray) return EditorColor{color.value};
  // A grey value keeps its level in the low byte: 128 gives (128, 128, 128), packed as 8421504.
  const int level = color.value & 0xFF;
  return Rgb(level, level, level);
}

/// A side's colour as its operator gave it. Until an operator sets it, a side is black in the form of the other
/// side's colour, which is the form that writers give it.
std::optional<EditorColor> ColorOfListed(const ListedColor& color, const ListedColor& other) {
  if (color.color_operator.Empty()) {
    // With no operator on either side there is no form to borrow, and the colour stays unset
    // instead of black.
    if (other.color_operator.Empty()) return std::nullopt;
    // The other side lends its kind and the value is 0, which packs to black for grey and colour
    // alike; a kind of kNone still gives no colour.
    return ColorOfOperands({ColorOfComponents(other.components).kind, 0});
  }
  return ColorOfOperands(ColorOfComponents(color.components));
}

// Shared by texts and paths. The stroke is the side asked for and the fill the one it may borrow
// its form from, the reverse of the call for the fill in ReadPath. Width and dash are lengths and
// are converted; the miter limit is a ratio and is not.
void ReadLine(const ListedState& state, Unit unit, QChar separator, ObjectProperties& p) {
  p.border_color = ColorOfListed(state.stroke, state.fill);
  p.border_width = PointsToUserUnit(state.line_width, unit);
  p.border_style = state.dashes.empty() ? 0 : 1;
  p.dash = DashText(state, unit, separator);
  p.line_cap = state.line_cap;
  p.line_join = state.line_join;
  p.miter_limit = state.miter_limit;
}

void Measure(const PageFrame& frame, const Corners& corners, Unit unit, ObjectProperties& p) {
  p.corners = corners;
  p.measures = ComputeCornerGeometry(corners);
  p.x = PointsToUserUnit(corners.top_left.x - frame.shown.x0, unit);
  p.y = PointsToUserUnit(frame.shown.y1 - corners.top_left.y, unit);
  p.width = PointsToUserUnit(p.measures.width, unit);
  p.height = PointsToUserUnit(p.measures.height, unit);
  p.angle = p.measures.angle;
}

/// What the page's text extraction reads of the text of `object`, for a text that was not read with it.
ExtractedLook ExtractLook(TZaltoPDF& engine, const PageObject& object, const ExtractionSettings& extraction) {
  ExtractedLook look;
  SetEditorTextExtraction(engine, 0);
  // Set up before the list's guard, so on leaving the list is released first and the settings come
  // back last. It also runs on the early return, when no list was made.
  const ScopeExit restore([&] { ApplyTextExtractionSettings(engine, extraction); });
  const int list = engine.ExtractPageTextBlocks(kTextBlocks);
  if (list <= 0) return look;
  const ScopeExit release([&] { engine.ReleaseTextBlocks(list); });
  const int block = object.index;
  look.text = QString::fromStdU16String(engine.GetTextBlockText(list, block));
  look.font_name = QString::fromStdU16String(engine.GetTextBlockFontName(list, block));
  look.size = engine.GetTextBlockFontSize(list, block);
  // The engine counts colour components from 1, the array from 0.
  for (int i = 0; i < 4; ++i) look.color[static_cast<std::size_t>(i)] = engine.GetTextBlockColor(list, block, i + 1);
  return look;
}

// Joins two sources: the listing gives the line state, spacing and scaling, the extraction gives
// the characters, font, size and colour. Without a listing, or for an object not bound to it, the
// first group keeps its defaults and the second is still read.
void ReadText(TZaltoPDF& engine, const PageObjectListing* listing, const PageObject& object, Unit unit, QChar separator,
              const ExtractionSettings& extraction, ObjectProperties& p) {
  // The state of the line's first run.
  const ListedText* run = listing && object.Bound() ? ListedTextOf(*listing, object) : nullptr;
  if (const ListedState* state = run ? ListedStateOf(*listing, object) : nullptr) {
    ReadLine(*state, unit, separator, p);
    // Modes 0 to 3 are taken as PaintStyle values by number, so the order of that enumeration
    // matters. Other modes leave the default, as a cast would give a style out of range.
    if (run->render_mode >= 0 && run->render_mode <= 3) p.paint = static_cast<PaintStyle>(run->render_mode);
    p.char_spacing = PointsToUserUnit(run->char_spacing, unit);
    p.word_spacing = PointsToUserUnit(run->word_spacing, unit);
    p.horz_scaling = run->horizontal_scaling;
    p.rise = run->rise;
  }
  // A look read together with the object is reused; otherwise the whole page is extracted again
  // for this one text.
  const ExtractedLook look = object.look ? *object.look : ExtractLook(engine, object, extraction);
  p.content = look.text;
  // The extraction ends its block where the font changes; the listed line goes on over the runs joined to it.
  if (object.title.size() > p.content.size() && object.title.startsWith(p.content)) p.content = object.title;
  p.font_name = look.font_name;
  p.text_size = look.size;
  // Kinds other than CMYK are read as RGB, so the fourth component of the look counts for CMYK
  // alone.
  const ColorKind kind = object.color_kind == ColorKind::kCmyk ? ColorKind::kCmyk : ColorKind::kRgb;
  p.text_color = ColorFromComponents(kind, look.color);
}

std::optional<EditorColor> FieldColor(ColorKind kind, auto component) {
  std::array<double, 4> components{};
  // The number behind the kind serves as its count of components, and `component` is asked from 1
  // upwards. Changing the enumeration's values would change how many are read.
  for (int i = 0; i < static_cast<int>(kind); ++i) components[i] = component(i + 1);
  return ColorFromComponents(kind, std::span(components).first(static_cast<std::size_t>(kind)));
}

void ReadField(TZaltoPDF& engine, const PageObject& object, Unit unit, QChar separator, ObjectProperties& p) {
  // Two indexes are in play: `f` answers for the type, value, choices and description, `w` for the
  // looks and flags of the one widget selected. They must not be exchanged where a field has
  // several widgets.
  const int f = object.index, w = object.WidgetIndex();
  const ColorKind text_kind = engine.GetFormFieldColorType(w) == 4 ? ColorKind::kCmyk : ColorKind::kRgb;
  p.text_color = FieldColor(text_kind, [&](int i) { return engine.GetFormFieldColor(w, i); });
  p.back_color = FieldColor(object.fill_color_kind, [&](int i) { return engine.GetFormFieldBackgroundColor(w, i); });
  p.border_color = FieldColor(object.stroke_color_kind, [&](int i) { return engine.GetFormFieldBorderColor(w, i); });
  p.border_width = PointsToUserUnit(engine.GetFormFieldBorderProperty(w, field_border::kWidth), unit);
  p.alignment = engine.GetFormFieldAlignment(w);
  // Replaces the angle that Measure took from the corners with the widget's own rotation.
  p.angle = NormalizeAngle(engine.GetFormFieldRotation(w));
  p.name = QString::fromStdU16String(engine.GetFormFieldTitle(w));
  switch (engine.GetFormFieldType(f)) {
    case field_type::kPushButton:
      p.content = QString::fromStdU16String(engine.GetFormFieldCaption(f));
      break;
    case field_type::kCheckBox:
      p.choices = {QStringLiteral("Off"), QStringLiteral("Yes")};
      // A check box goes on to read its value and default like the other kinds; a push button
      // stops at its caption and has no default content.
      [[fallthrough]];
    default:
      p.content = QString::fromStdU16String(engine.GetFormFieldValue(f));
      p.default_content = QString::fromStdU16String(engine.GetFormFieldDefaultValue(f));
  }
  if (engine.GetFormFieldType(f) == field_type::kRadioButton || engine.GetFormFieldType(f) == field_type::kChoice) {
    for (int i = 1, n = engine.GetFormFieldSubCount(f); i <= n; ++i) {
      p.choices << QString::fromStdU16String(engine.GetFormFieldSubName(f, i));
    }
  }
  if (engine.GetFormFieldType(f) == field_type::kChoice &&
      engine.GetFormFieldChoiceType(f) == choice_type::kMultiSelectList) {
    // A multiple selection shows its chosen items quoted, one after the other.
    auto quoted = [](const QString& lines) { return JoinListText(lines.split('\r', Qt::SkipEmptyParts)); };
    // The engine's items are parted by CR: Red, CR, Dark blue becomes "Red","Dark blue". Empty
    // lines are dropped.
    p.content = quoted(p.content);
    p.default_content = quoted(p.default_content);
  }
  p.description = QString::fromStdU16String(engine.GetFormFieldDescription(f));
  p.border_style = engine.GetFormFieldBorderStyle(w);
  const double on = p.border_style == border_style::kDashed
                        ? engine.GetFormFieldBorderProperty(w, field_border::kDashOn)
                        : PointsToUserUnit(1, unit);
  const double off = p.border_style == border_style::kDashed
                         ? engine.GetFormFieldBorderProperty(w, field_border::kDashOff)
                         : PointsToUserUnit(1, unit);
  auto length = [&](double v) { return DashFigure(v, separator); };
  // The pattern of a field is written with a phase of 0 in both cases, so the text has the same
  // form as that of a path.
  p.dash = "[" + length(on) + " " + length(off) + "] 0";
  p.tab_order = engine.GetFormFieldTabOrderEx(w, 0);
  p.text_size = engine.GetFormFieldTextSize(w);
  p.max_length = engine.GetFormFieldMaxLen(w);
  // A flag counts as set on a return of exactly 1; other returns read as not set. The same holds
  // for the behaviour flags below.
  p.text_flags = {engine.GetFormFieldTextFlags(w, field_text_flag::kMultiline) == 1,
                  engine.GetFormFieldTextFlags(w, field_text_flag::kPassword) == 1,
                  engine.GetFormFieldTextFlags(w, field_text_flag::kDoNotSpellCheck) == 1};
  p.behaviour = {engine.GetFormFieldVisible(w) == 1, engine.GetFormFieldPrintable(w) == 1,
                 engine.GetFormFieldReadOnly(w) == 1, engine.GetFormFieldNoExport(w) == 1,
                 engine.GetFormFieldRequired(w) == 1};
  p.font_name = QString::fromStdU16String(engine.GetFormFieldFontName(w));
  const int type = engine.GetFormFieldType(f);
  if (type == field_type::kCheckBox || type == field_type::kRadioButton)
    p.style_item = engine.GetFormFieldCheckStyle(w);
  // Choice types count from 1 and the style items from 0, so type 1 becomes item 0.
  if (type == field_type::kChoice) p.style_item = engine.GetFormFieldChoiceType(f) - 1;
}

void ReadAnnotation(TZaltoPDF& engine, const PageObject& object, Unit unit, ObjectProperties& p) {
  const int a = object.index;
  auto text = [&](int tag) { return QString::fromStdU16String(engine.GetAnnotStrProperty(a, tag)); };
  auto number = [&](int tag) { return engine.GetAnnotDblProperty(a, tag); };
  // The object's colour kind decides which properties are asked for. With kNone the border colour
  // stays empty, and the note or stamp kind further down cannot be told.
  switch (object.color_kind) {
    case ColorKind::kGray:
      p.border_color = FieldColor(ColorKind::kGray, [&](int) { return number(annot_tag::kGray); });
      break;
    case ColorKind::kRgb:
      // The components are reached by counting on from the first tag: i = 1 asks for kRed, i = 3
      // for kRed + 2. The tags of a colour must therefore stay consecutive, as for kCyan below.
      p.border_color = FieldColor(ColorKind::kRgb, [&](int i) { return number(annot_tag::kRed + i - 1); });
      break;
    case ColorKind::kCmyk:
      p.border_color = FieldColor(ColorKind::kCmyk, [&](int i) { return number(annot_tag::kCyan + i - 1); });
      break;
    case ColorKind::kNone:
      break;
  }
  p.text_flags.multiline = true;
  p.name = text(annot_tag::kName);
  p.author = text(annot_tag::kAuthor);
  p.subject = text(annot_tag::kSubject);
  p.content = text(annot_tag::kContents);
  p.border_width = PointsToUserUnit(number(annot_tag::kBorderWidth), unit);
  // The kind that the editor gave a note or a stamp is told by its colour.
  const std::optional<int> kind = !p.border_color                        ? std::nullopt
                                  : object.annotation_subtype == "Text"  ? NoteIconOfColor(p.border_color->value)
                                  : object.annotation_subtype == "Stamp" ? StampTypeOfColor(p.border_color->value)
                                                                         : std::nullopt;
  // -1 means that no kind was recognised. A note whose colour reads as (76, 76, 255) packs to
  // 16731212, which is the colour of icon 2.
  p.style_item = kind.value_or(-1);
}

void ReadPath(const PageObjectListing* listing, const PageObject& object, Unit unit, QChar separator,
              ObjectProperties& p) {
  const ListedPath* path = listing && object.Bound() ? ListedPathOf(*listing, object) : nullptr;
  const ListedState* state = path ? ListedStateOf(*listing, object) : nullptr;
  // Without a listed path and its state, the object keeps its measures and the angle from Measure,
  // and paint, colours and line stay at their defaults.
  if (!state) return;
  // The closing forms (s, b, b*) paint as the others do.
  p.paint = path->fills && path->strokes ? PaintStyle::kFillAndStroke
            : path->fills                ? PaintStyle::kFill
            : path->strokes              ? PaintStyle::kStroke
                                         : PaintStyle::kInvisible;
  // The fill borrows its form from the stroke when it has no operator of its own; ReadLine does
  // the same the other way round for the border.
  p.back_color = ColorOfListed(state->fill, state->stroke);
  ReadLine(*state, unit, separator, p);
  // Replaces the angle from Measure by its opposite turn: 30 becomes 330. An angle of 0 gives 360,
  // hence the normalising.
  p.angle = NormalizeAngleF(360 - p.measures.angle);
}

}  // namespace

std::optional<EditorColor> ColorFromComponents(ColorKind kind, std::span<const double> c) {
  // Components beyond the span read as 0, so a short span is accepted: RGB with two numbers gets a
  // blue of 0.
  auto at = [&](std::size_t i) { return i < c.size() ? c[i] : 0.0; };
  switch (kind) {
    case ColorKind::kNone:
      return std::nullopt;
    case ColorKind::kGray: {
      const int level = Channel(at(0));
      return Rgb(level, level, level);
    }
    case ColorKind::kRgb:
      return Rgb(Channel(at(0)), Channel(at(1)), Channel(at(2)));
    case ColorKind::kCmyk: {
      // Black scales down what each ink leaves: for (0, 0.5, 1, 0.2) the factor is 0.8, so red is
      // 0.8 × 255 = 204, green 0.5 × 0.8 × 255 = 102 and blue 0.
      const double k = 1 - ClampToUnit(at(3));
      return Rgb(Channel((1 - ClampToUnit(at(0))) * k), Channel((1 - ClampToUnit(at(1))) * k),
                 Channel((1 - ClampToUnit(at(2))) * k));
    }
  }
  return std::nullopt;
}

ObjectProperties GetSelectedObjectProperties(TZaltoPDF& engine, const PageFrame& frame,
                                             const PageObjectListing* listing, const PageObject& object, Unit unit,
                                             QChar separator, const ExtractionSettings& extraction) {
  ObjectProperties p;
  p.kind = object.kind;
  p.page = frame.page;
  // Must come before the readers: ReadPath computes from p.measures, and both it and ReadField
  // overwrite p.angle.
  Measure(frame, object.corners, unit, p);
  switch (object.kind) {
    case ObjectKind::kText:
      ReadText(engine, listing, object, unit, separator, extraction, p);
      break;
    case ObjectKind::kField:
      ReadField(engine, object, unit, separator, p);
      break;
    case ObjectKind::kAnnotation:
      ReadAnnotation(engine, object, unit, p);
      break;
    // Images, and the bookmarks and areas below, have no reader and show their kind, page and
    // measures alone.
    case ObjectKind::kImage:
      break;
    case ObjectKind::kVector:
      ReadPath(listing, object, unit, separator, p);
      break;
    case ObjectKind::kBookmark:
    case ObjectKind::kArea:
      break;
  }
  return p;
}

// The result has one entry per object, in the order given, including when the extraction fails.
// The pointers are followed without a test and must not be null.
std::vector<TextFont> ReadTextFonts(TZaltoPDF& engine, std::span<const PageObject* const> objects,
                                    const ExtractionSettings& extraction) {
  std::vector<TextFont> fonts(objects.size());
  // A single object without a look sends all of them through the extraction. An empty span passes
  // the test and returns without touching the engine.
  if (std::ranges::all_of(objects, [](const PageObject* object) { return object->look.has_value(); })) {
    for (std::size_t i = 0; i < objects.size(); ++i) fonts[i] = {objects[i]->look->font_name, objects[i]->look->size};
    return fonts;
  }
  SetEditorTextExtraction(engine, 0);
  const ScopeExit restore([&] { ApplyTextExtractionSettings(engine, extraction); });
  const int list = engine.ExtractPageTextBlocks(kTextBlocks);
  // The entries are already there with default values, so the caller can still index the result by
  // object.
  if (list <= 0) return fonts;
  const ScopeExit release([&] { engine.ReleaseTextBlocks(list); });
  for (std::size_t i = 0; i < objects.size(); ++i) {
    fonts[i] = {QString::fromStdU16String(engine.GetTextBlockFontName(list, objects[i]->index)),
                engine.GetTextBlockFontSize(list, objects[i]->index)};
  }
  return fonts;
}

}  // namespace veldomark::app
