/*
 * Draws the on and off appearances of button widgets and keeps the chosen style in the widget
 * itself, as a caption and a position under "MK". Setting a style records it first and draws
 * afterwards, because the drawing reads the position back from the widget; redrawing and supplying
 * a missing mark start from the recorded caption instead. These paths meet in
 * DrawCheckAppearances, where one painter produces the off content and then the on content, and
 * the results are stored under the state names that the widget already uses.
 */
#include "engine/content/forms/check_appearance.h"

#include <algorithm>
#include <cmath>

#include "engine/content/annotations/appearance.h"
#include "engine/content/forms/field_font.h"
#include "engine/content/forms/field_options.h"
#include "engine/content/forms/form.h"
#include "engine/content/forms/widget_canvas.h"
#include "engine/content/forms/widget_settings.h"
#include "engine/content/shapes.h"
#include "engine/content/text/single_line_text.h"
#include "engine/core/structure.h"
#include "platform/system/unicode.h"

namespace veldomark {
namespace {

using Style = TPDFFormFieldCheckStyle;
using Position = TPDFFormFieldCheckPosition;

/// The entry of "MK" that remembers where a mark is that is not centred.
constexpr std::string_view kPositionKey = "ZaltoPDFCheckPosition";
constexpr int kProjectingSquareCap = 2;

// How one style is recorded and, if its mark is a character, how that is placed. A glyph size of 0
// means that the mark is drawn with shapes or that there is none.
struct StyleInfo {
  std::string_view caption;  ///< For a style with a glyph size, also the code of its mark in ZapfDingbats.
  // In multiples of the widget's shorter side.
  double glyph_size = 0;
  Point glyph_offset;  ///< From the glyph's origin to its centre.
};

/// In the order of the enumeration.
constexpr StyleInfo kStyles[] = {
    {"8"},
    {"4", 0.78, {0.32, 0.32}},
    {"l"},
    {"Q1"},
    {"Q2"},
    {"u", 0.85, {0.32, 0.3}},
    {"n", 0.85, {0.32, 0.3}},
    {"H", 0.85, {0.32, 0.3}},
    {""},
};

// The enumerator is the index, and StyleOf turns an index back into an enumerator, so kStyles
// needs one entry for each style, in the same order.
const StyleInfo& InfoOf(Style style) { return kStyles[static_cast<size_t>(style)]; }
bool UsesGlyph(Style style) { return InfoOf(style).glyph_size > 0; }
std::string_view DingbatsKey() { return StandardFontKey(TPDFStdFont::kZapfDingbats); }
PaintColor FromBytes(int red, int green, int blue) { return {red / 255.0, green / 255.0, blue / 255.0}; }

Style StyleOf(const TPDFDictionary& widget) {
  // An empty caption finds the last entry, which is kNone; a caption that is not in the table
  // gives kNone as well.
  const auto found = std::ranges::find(kStyles, WideToUtf8(GetCaption(widget)), &StyleInfo::caption);
  return found == std::end(kStyles) ? Style::kNone : static_cast<Style>(found - kStyles);
}

bool HasCaption(const TPDFDictionary& widget) { return widget.FindPath<TPDFString>({"MK", "CA"}) != nullptr; }

/// The mark of a widget that names none.
Style UsualStyle(const TPDFField& field) {
  return field.StoredType() == TPDFFieldType::kRadioButton ? Style::kCircle : Style::kCheck;
}

Position PositionOf(const TPDFDictionary& widget) {
  const std::string_view name = NameOf(widget.FindPath({"MK", kPositionKey}));
  // Names other than these two mean the centre, for which RecordStyle stores no entry.
  return name == "Left" ? Position::kLeft : name == "Right" ? Position::kRight : Position::kCenter;
}

/// Draws the empty box first and the mark after it, so that the one content is the start of the other.
class CheckPainter {
 public:
  CheckPainter(const TPDFField& field, const TPDFDictionary& widget, Style style)
      : field_(field), widget_(widget), style_(style), canvas_(widget), painter_(canvas_.Painter()) {}

  std::string DrawOff() {
    if (style_ == Style::kXPCheck || style_ == Style::kXPRadio) {
      DrawControlFrame();
    } else {
      canvas_.DrawBorderAndBackground({.round = style_ == Style::kCircle, .heavy = true});
    }
    return canvas_.Content();
  }

  std::string DrawOn() {
    if (style_ == Style::kCross) {
      DrawCross();
    } else if (style_ == Style::kCircle) {
      painter_.SetFillColor({0, 0, 0});
      Circle(painter_, Center(), Side() / 4, kPaintFill);
    } else if (UsesGlyph(style_)) {
      DrawGlyph();
    } else {
      // Meant for the two desktop styles. kNone would end up here too, but DrawCheckAppearances
      // does not call the painter for it.
      DrawControlMark();
    }
    return canvas_.Content();
  }

 private:
  double Side() const { return std::min(canvas_.Width(), canvas_.Height()); }

  Point Center() const {
    const Position position = PositionOf(widget_);
    const double y = canvas_.Height() / 2;
    if (position == Position::kCenter) return {canvas_.Width() / 2, y};
    // The mark sits in a square at the chosen end of the widget. In one of 60 by 20, the centre is
    // at x = 10 for left, 30 for centre and 50 for right, with y = 10; in one taller than wide,
    // all three fall together.
    return {position == Position::kLeft ? Side() / 2 : canvas_.Width() - Side() / 2, y};
  }

  void DrawCross() {
    // Without a border the cross still needs a visible line, so its width falls back to 1.
    const double line = canvas_.LineWidth() > 0 ? canvas_.LineWidth() : 1;
    painter_.SetLineWidth(line);
    painter_.SetLineCap(kProjectingSquareCap);
    painter_.SetLineColor({0, 0, 0});
    // The cross spans the whole widget and so ignores the position. With a shorter side of 20 and
    // a line of 1, the inset is 2 + 1 = 3; the line's share of it leaves room for the caps, which
    // reach beyond the end points.
    const Rect box = Rect{0, 0, canvas_.Width(), canvas_.Height()}.Inflated(-Side() / 10 - line);
    DrawLine(painter_, {box.x0, box.y0}, {box.x1, box.y1});
    DrawLine(painter_, {box.x0, box.y1}, {box.x1, box.y0});
  }

  void DrawGlyph() {
    const StyleInfo& info = InfoOf(style_);
    // The content names this font by its resource key, so WriteState has to put the same key into
    // the stream's resources.
    painter_.SelectFont(field_.Form().Resources().GetFont(DingbatsKey()), info.glyph_size * Side());
    if (std::string color = GetDefaultAppearance(field_, widget_).Color().FillLine(); !color.empty()) {
      painter_.SetTextColorLine(std::move(color));
    }
    // Text starts at the glyph's origin, so the offset is taken off to bring the glyph's middle to
    // the centre. For a check in a widget of 20 by 20, the size is 15.6 and the origin (10 - 6.4,
    // 10 - 6.4) = (3.6, 3.6).
    DrawText(painter_, Center() - info.glyph_offset * Side(), info.caption);
  }

  /// The look of a desktop control, which has one size whatever the widget's.
  void DrawControlFrame() {
    // Half of the 0.75 outline lies outside this radius: 4.625 + 0.375 = 5, so the frame is 10
    // units across.
    constexpr double kRadius = 4.625;
    painter_.SetLineWidth(0.75);
    painter_.SetLineColor(FromBytes(28, 81, 128));
    painter_.SetFillColor(FromBytes(239, 239, 236));
    const Point c = Center();
    if (style_ == Style::kXPRadio) return Circle(painter_, c, kRadius, kPaintFillAndOutline);
    Rectangle(painter_, {c.x - kRadius, c.y + kRadius, 2 * kRadius, 2 * kRadius}, kPaintFillAndOutline);
  }

  void DrawControlMark() {
    constexpr double kDotRadius = 2;
    painter_.SetFillColor(FromBytes(33, 161, 33));
    const Point c = Center();
    if (style_ == Style::kXPRadio) return Circle(painter_, c, kDotRadius, kPaintFill);
    // A filled check mark. Its corners stay within 2.65 of the centre in both directions, clear of
    // the frame, whose inner edge is at 4.625 - 0.375 = 4.25.
    canvas_.FillPolygon({c + Point{-0.9, -0.43}, c + Point{2.65, 2.65}, c + Point{2.65, 0.4}, c + Point{-0.8, -2.65},
                         c + Point{-2.65, -1.1}, c + Point{-2.65, 1.1}});
  }

  const TPDFField& field_;
  const TPDFDictionary& widget_;
  Style style_;
  WidgetCanvas canvas_;
  // Belongs to canvas_, which must stay declared before it, since members are initialised in the
  // order of their declaration.
  TPDFPainter& painter_;
};

// The names under which the widget shows its mark. Drawing under the same names keeps its "AS" and
// the field's value pointing at existing states.
std::vector<std::string_view> OnStatesOf(const TPDFDictionary& widget) {
  std::vector<std::string_view> names;
  if (const auto* states = widget.FindPath<TPDFDictionary>({"AP", "N"})) {
    for (const TPDFEntry& state : states->Entries()) {
      if (state.key != kOffState) names.push_back(state.key);
    }
  }
  return names;
}

void WriteState(const TPDFField& field, const TPDFDictionary& widget, TPDFStream& stream, std::string content,
                bool uses_glyph) {
  const Rect bounds = GetBounds(widget);
  WriteAppearance(stream, std::rint(bounds.Width()), std::rint(bounds.Height()), std::move(content));
  TPDFDictionary* resources = stream.Dictionary()->AddDictionary("Resources");
  const TPDFDictionary& form = field.Form().FormDict();
  // Only the on state of a glyph style selects a font, so the other streams get none.
  if (uses_glyph) resources->AddDictionary("Font")->Add(DingbatsKey(), form.FindPath({"DR", "Font", DingbatsKey()}));
  // A colour space that the content names is looked up in the stream's own resources, so the
  // form's are passed on.
  if (TPDFObject* spaces = form.FindPath({"DR", "ColorSpace"})) resources->Add("ColorSpace", spaces);
}

void DrawCheckAppearances(const TPDFField& field, TPDFDictionary& widget, Style style) {
  std::vector<std::string_view> on_states = OnStatesOf(widget);
  if (on_states.empty()) {
    // With no on state to go by, the state that the widget claims to show gives the name, unless
    // it is empty or the off state.
    const std::string_view state = widget.NameValue("AS");
    on_states.push_back(state.empty() || state == kOffState ? kDefaultOnState : state);
  }
  CheckPainter painter(field, widget, style);
  // The off content must come first: both calls add to the same canvas, so the on content is the
  // box with the mark over it. For kNone both stay empty, which blanks the widget.
  const std::string off = style == Style::kNone ? "" : painter.DrawOff();
  const std::string on = style == Style::kNone ? "" : painter.DrawOn();

  WidgetSharing& sharing = field.Form().Sharing();
  TPDFDictionary& appearances = sharing.OwnDictionary(widget, "AP");
  // The rollover and pressed appearances would still show the old mark; without them viewers use
  // the normal one.
  appearances.PurgeKey("R");
  appearances.PurgeKey("D");
  TPDFDictionary& states = sharing.OwnDictionary(appearances, "N");
  for (const std::string_view state : on_states) {
    WriteState(field, widget, sharing.OwnStream(states, state), on, UsesGlyph(style));
  }
  WriteState(field, widget, sharing.OwnStream(states, kOffState), off, /*uses_glyph=*/false);
}

void RecordStyle(const TPDFField& field, TPDFDictionary& widget, Style style, Position position) {
  TPDFDictionary& settings = OwnCharacteristics(field, widget);
  settings.AddString("CA", InfoOf(style).caption);
  // Removed first, so that a change to the centre leaves no earlier side behind.
  settings.PurgeKey(kPositionKey);
  if (position != Position::kCenter) settings.AddName(kPositionKey, position == Position::kLeft ? "Left" : "Right");
}

/// For viewers that draw the mark themselves. The colour stays.
void SetDingbatsFont(TPDFField& field) {
  // The colour must be read before the entry that holds it is replaced. A field without one gets
  // black.
  const std::string color = GetDefaultAppearance(field).Color().FillLine();
  field.SourceDict().AddString("DA",
                               "/" + std::string(DingbatsKey()) + " 0 Tf " + (color.empty() ? "0 0 0 rg" : color));
}

}  // namespace

TPDFFormFieldCheckStyle GetCheckStyle(const TPDFField& field) {
  const std::vector<TPDFDictionary*> kids = KidsOf(field.SourceDict());
  const bool has_caption = HasCaption(field.AnnotDict());
  // The field's own caption comes first; the first kid is asked only when there is none.
  const TPDFDictionary& widget = has_caption || kids.empty() ? field.AnnotDict() : *kids.front();
  // Without a caption, a check box shows a check and a radio button a dot, as viewers draw them.
  if (!HasCaption(widget) && HasStates(field.StoredType())) return UsualStyle(field);
  return StyleOf(widget);
}

bool SetCheckStyle(TPDFField& field, TPDFFormFieldCheckStyle style, TPDFFormFieldCheckPosition position) {
  if (!HasStates(field.StoredType())) return false;
  if (UsesGlyph(style)) SetDingbatsFont(field);
  const std::vector<TPDFDictionary*> widgets = field.Widgets();
  // GetCheckStyle looks at this dictionary before the kids, so a caption already here must change
  // with theirs. With no widgets at all, it is the one place left to record the style.
  if (widgets.empty() || field.AnnotDict().Has("MK")) RecordStyle(field, field.AnnotDict(), style, position);
  for (TPDFDictionary* widget : widgets) {
    // Must come before the drawing, which takes the mark's position from these settings.
    RecordStyle(field, *widget, style, position);
    DrawCheckAppearances(field, *widget, style);
  }
  return true;
}

void RedrawCheckAppearances(TPDFField& field) {
  for (TPDFDictionary* widget : field.Widgets()) {
    // Widgets whose caption names no style keep the appearance they have.
    if (const Style style = StyleOf(*widget); style != Style::kNone) DrawCheckAppearances(field, *widget, style);
  }
}

void SupplyMissingMark(TPDFField& field, TPDFDictionary& widget) {
  // A group's value does not say which of its buttons is meant.
  if (!widget.Has("AS") && &widget == &field.AnnotDict()) widget.AddName("AS", field.SourceDict().NameValue("V"));
  const bool has_states = widget.FindPath({"AP", "N"}) != nullptr;
  // This test depends on "AS", which picks the state to show, and so has to follow the step that
  // may fill it from the field's value.
  if (NormalAppearance(widget) || (has_states && widget.NameValue("AS").empty())) return;
  // The author drew some of the states: one that another name shows stays unseen, as in other readers.
  if (const auto* states = widget.FindPath<TPDFDictionary>({"AP", "N"})) {
    for (const TPDFEntry& state : states->Entries()) {
      // One state with a real stream is enough to leave the widget as it is.
      if (states->Find<TPDFStream>(state.key)) return;
    }
  }
  // Real files name their states with empty dictionaries ("/AP << /N << /Yes << >> >> >>"): the names stay.
  if (widget.NameValue("AS").empty()) widget.AddName("AS", kOffState);
  // A caption that names a style decides the mark; otherwise it is a dot for a radio button and a
  // check for the rest.
  DrawCheckAppearances(field, widget, StyleOf(widget) == Style::kNone ? UsualStyle(field) : StyleOf(widget));
}

}  // namespace veldomark
