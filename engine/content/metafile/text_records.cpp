/*
 * Reads text records into runs and draws each run with the painter. A run passes from glyph
 * indexes to characters, then to a font that suits them, then to reading order, and last to size,
 * scaling, alignment and paint. Advances stay in logical units until just before drawing and must
 * stay in step with the characters throughout. The device state supplies font, colours and
 * clipping, and its current position is both read and moved when the alignment asks for that.
 */
#include <numeric>
#include <utility>

#include "engine/content/metafile/drawing_records.h"
#include "engine/content/metafile/hebrew_order.h"
#include "engine/content/metafile/paint_color_of.h"
#include "engine/content/text/positioned_text.h"
#include "engine/content/text/text_metrics.h"
#include "engine/fonts/pdf_font.h"
#include "platform/system/scope_guards.h"
#include "platform/system/unicode.h"

namespace veldomark::metafile {
namespace {

using emf::RecordReader;
using emf::RecordType;

// One string with its placement, as read from a record. DrawTextRun takes it by value and rewrites
// its text, advances and position on the way to the page.
struct TextRun {
  Point at;
  uint32_t options = 0;
  Rect box;
  std::u16string text;
  std::vector<double> advances;  ///< In logical units; empty when the font's widths apply.
  bool at_device_position = false;
  double ink_height = 0;  ///< When positive, the font shrinks so that its lines are no higher.
};

// The count is 64 bits wide so that doubling a 32-bit count cannot wrap: 0x80000000 characters
// would otherwise ask for 0 bytes. Narrow glyph indexes go through Latin-1, which keeps each
// byte's value, where an ANSI code page could change it.
std::u16string ReadCharacters(RecordReader fields, uint64_t count, bool wide, uint32_t options) {
  if (wide) return Utf16LEToWide(fields.Bytes(2 * count));
  return options & emf::kTextGlyphIndexes ? Latin1ToWide(fields.Bytes(count)) : AnsiToWide(fields.Bytes(count));
}

/// The part that the ordinary and the multiple text records share.
TextRun ReadRun(RecordReader& fields, bool wide) {
  TextRun run{fields.LongPoint()};
  const uint32_t count = fields.Unsigned(), text_offset = fields.Unsigned();
  run.options = fields.Unsigned();
  run.box = fields.Box();
  const uint32_t advances_offset = fields.Unsigned();
  // The fixed fields have been read by now, so even after an empty run the reader stands at the
  // next run of a multiple text record.
  if (count == 0) return run;
  run.text = ReadCharacters(fields.At(text_offset), count, wide, run.options);
  // The advances have a reader of their own, and an offset of zero means that the record has none.
  // With vertical advances the values come in pairs, of which the second is dropped: 10, 0, 12, 0
  // becomes 10, 12.
  for (RecordReader advances = fields.At(advances_offset); advances_offset != 0 && run.advances.size() < count;) {
    run.advances.push_back(advances.Signed());
    if (run.options & emf::kTextVerticalAdvances) advances.Signed();
  }
  return run;
}

/// A glyph without a character is dropped, and its advance goes to the one before.
void MapGlyphsToCharacters(TextRun& run, const TPDFFont& font) {
  constexpr char16_t kNoCharacter = 0xFFFF;
  const std::u16string glyphs = std::exchange(run.text, {});
  const std::vector<double> advances = std::exchange(run.advances, {});
  // A kept glyph first gets an advance of 0, so the addition below serves kept and dropped glyphs
  // alike. Advances 10, 4, 8 with the middle glyph dropped become 14, 8.
  for (size_t i = 0; i < glyphs.size(); ++i) {
    if (const char16_t character = font.GetGIDToCID(glyphs[i]); character != kNoCharacter) {
      run.text += character;
      if (!advances.empty()) run.advances.push_back(0);
    }
    if (!run.advances.empty()) run.advances.back() += advances[i];
  }
}

// Metrics count in thousandths of the font size. An ascent of 900 and a descent of -200 make a
// line of 1100, so an ink height of 22 allows a size of 20, and a font that is already smaller
// keeps its size, rounded. Without an ink height the size is the plain font height, whose sign is
// ignored.
double FontSize(const Font& font, const FontMetrics& metrics, double ink_height) {
  const int line = metrics.ascent != 0 && metrics.descent != 0 ? metrics.ascent - metrics.descent
                                                               : metrics.bound.top - metrics.bound.bottom;
  const double size = std::abs(1.0 * font.height);
  return ink_height > 0 && line > 0 ? std::rint(std::min(size, ink_height * 1000 / line)) : size;
}

double ScalingPercent(const Font& font, const FontMetrics& metrics, MetafileMode mode) {
  constexpr double kCondensing = 0.9;
  double percent = 100;
  const int height = metrics.height - (font.height > 0 ? metrics.internal_leading : 0);
  if (font.width != 0 && font.height != 0 && height != 0 && metrics.ave_char_width != 0) {
    // Compares the wanted ratio of width to height with the font's own. A width of 10 at height
    // 20, in a font with `height` 1000 and average width 400, gives 0.5 * 1000 / 400 = 1.25, or
    // 125 percent. A font width of zero keeps the natural widths.
    percent *= std::abs(1.0 * font.width / font.height * height / metrics.ave_char_width);
  }
  return mode == MetafileMode::kCondensedText && !font.is_stock ? percent * kCondensing : percent;
}

/// Text in a path bracket is outlined at once, since no path can be made of it.
void SetTextPaint(Playback& playback, TPDFPainter& painter) {
  constexpr int kFill = 0, kStroke = 1, kFillAndStroke = 2;
  const DeviceState& state = playback.State();
  // These are PDF's text rendering modes. Outside a bracket, or with a pen that paints nothing,
  // the text is simply filled.
  const int mode = !playback.InPathBracket() || !state.pen.paints ? kFill
                   : state.brush.paints                           ? kFillAndStroke
                                                                  : kStroke;
  if (mode != painter.State().text.mode) painter.SetTextMode(mode);
  painter.SetTextColor(PaintColorOf(mode == kFillAndStroke ? state.brush.color : state.text_color));

  // In normal mode a white background is left out, as its highlight would cover what already lies
  // under the text.
  const bool skips_white = playback.Options().mode == MetafileMode::kNormal && state.background_color == kWhiteColor;
  painter.SetTextHighlight(state.opaque_background && !skips_white ? TPDFHighlightStyle::kSquare
                                                                   : TPDFHighlightStyle::kNone);
  painter.SetHighlightColor(PaintColorOf(state.background_color));
  // The painter is given one line style, so strikeout wins when the font has both.
  painter.SetTextUnderline(state.font.strikeout   ? TPDFUnderlineStyle::kStrikeout
                           : state.font.underline ? TPDFUnderlineStyle::kSingle
                                                  : TPDFUnderlineStyle::kNone);
}

TPDFAlignment HorizontalAlignment(uint32_t align) {
  // In GDI the value for centre contains the bit for right, so centre must be compared whole and
  // tested first. The same holds for baseline and bottom in BaselineStart.
  if ((align & emf::kAlignCenter) == emf::kAlignCenter) return TPDFAlignment::kCenter;
  return align & emf::kAlignRight ? TPDFAlignment::kRight : TPDFAlignment::kLeft;
}

// Finds where the baseline starts in output units. Unless the point is on the baseline already, it
// moves at right angles to the text: straight down by the drop at 0 degrees, to the right by it at
// 90. The painter measures the drop, so font and size must be selected before.
Point BaselineStart(const DeviceState& state, const TPDFPainter& painter, const TextRun& run, double radians) {
  if ((state.text_align & emf::kAlignBaseline) == emf::kAlignBaseline) {
    return (run.at_device_position ? state.mapping.Device() : state.mapping.Logical()).Apply(run.at);
  }
  const double drop =
      state.text_align & emf::kAlignBottom ? TextBound(painter, FontEdge::kBottom) : TextAscentTM(painter);
  return state.mapping.Logical().Apply(run.at) + Point{std::sin(radians), -std::cos(radians)} * drop;
}

/// How far the world transform turns text, in degrees.
double TurnOf(const Matrix& to_output) {
  return to_output.b == 0 ? 0 : RadiansToDegrees(std::atan2(to_output.b, to_output.a));
}

void DrawTextRun(Playback& playback, TextRun run) {
  DeviceState& state = playback.State();
  if (run.options & emf::kTextGlyphIndexes) {
    // Glyph indexes say nothing yet about characters, so the face is first looked up without text.
    // The second lookup uses the characters found.
    const TPDFFont* face = playback.Fonts().Find(state.font, {});
    if (!face) return;
    MapGlyphsToCharacters(run, *face);
  }
  TPDFFont* font = run.text.empty() ? nullptr : playback.Fonts().Find(state.font, run.text);
  const double scale = state.mapping.HorizontalScale();
  // A scale of zero would also be a divisor when the position is moved at the end.
  if (!font || scale == 0) return;
  ReorderHebrewText(run.text, run.advances);
  if (state.text_align & emf::kAlignUpdatesPosition) run.at = state.position;

  TPDFPainter& painter = playback.Painter();
  painter.SelectFont(font, FontSize(state.font, font->Metrics(), run.ink_height) * scale);
  painter.SetTextScaling(ScalingPercent(state.font, font->Metrics(), playback.Options().mode));
  painter.SetTextAlign(HorizontalAlignment(state.text_align));
  SetTextPaint(playback, painter);

  for (double& advance : run.advances) advance *= scale;
  // Escapement is in tenths of a degree, and the drawing call takes tenths too: 900 with a world
  // turn of 30 degrees makes 120, passed as 1200.
  const double degrees = state.font.escapement / 10.0 + TurnOf(playback.ToOutput());
  DrawSpacedText(painter, BaselineStart(state, painter, run, DegreesToRadians(degrees)), 10 * degrees, run.text,
                 run.advances);
  if (state.text_align & emf::kAlignUpdatesPosition) {
    const double width =
        run.advances.empty() ? WideTextWidth(painter, run.text) : std::reduce(run.advances.begin(), run.advances.end());
    // The width is in output units and the position in logical ones: 150 at a scale of 0.5 moves
    // it by 300.
    state.position.x += std::rint(width / scale);
  }
}

constexpr size_t kModeAndScalesSize = 12;

void DrawExtendedText(Playback& playback, RecordReader& fields, bool wide) {
  const Rect bounds = fields.Box();
  fields.Skip(kModeAndScalesSize);
  TextRun run = ReadRun(fields, wide);
  // A point (40, 30) equal to the box's first corner counts as a device position. In a wide record
  // (0, 30) does not, as neither coordinate may be zero.
  run.at_device_position = run.at == Point{run.box.x0, run.box.y0} && (!wide || (run.at.x != 0 && run.at.y != 0));
  if (wide && playback.Options().mode == MetafileMode::kFitTextToBounds) {
    // Without the record's advances the font's own widths apply, which suits a font that may
    // shrink to the height of the bounds.
    run.advances.clear();
    if (!bounds.IsEmpty()) run.ink_height = bounds.Height();
  }

  DeviceState& state = playback.State();
  // The background is filled before the clip is narrowed and before the text, which would
  // otherwise be covered.
  if (run.options & emf::kTextOpaque) playback.FillWithColor(run.box, state.background_color);
  // Puts the old clip back on return, so that the narrowing below ends with this record.
  const ScopedValue restore_clip(state.clip, state.clip);
  if (run.options & emf::kTextClipped)
    playback.NarrowClip(Outline::Box({run.box.x0, run.box.y0, run.box.x1 + 1, run.box.y1 + 1}));
  DrawTextRun(playback, std::move(run));
}

void DrawSeveralTexts(Playback& playback, RecordReader& fields, bool wide) {
  fields.Box();
  fields.Skip(kModeAndScalesSize);
  // The count comes from the file and may be huge, so the loop also ends once too much has been
  // written.
  for (uint32_t count = fields.Unsigned(); count > 0 && !playback.IsOverflowing(); --count)
    DrawTextRun(playback, ReadRun(fields, wide));
}

// Here the characters follow the fixed fields directly, with no offset and no advances, so the
// font's widths apply. The options decide whether a box comes before them, and it must be read
// past to reach the text.
void DrawSmallText(Playback& playback, RecordReader& fields) {
  TextRun run{fields.LongPoint()};
  const uint32_t count = fields.Unsigned();
  run.options = fields.Unsigned();
  fields.Skip(kModeAndScalesSize);
  if (!(run.options & emf::kTextWithoutRect)) fields.Box();
  run.text = ReadCharacters(fields, count, !(run.options & emf::kTextSmallCharacters), run.options);
  DrawTextRun(playback, std::move(run));
}

}  // namespace

bool PlayTextRecord(Playback& playback, RecordType type, RecordReader& fields) {
  switch (type) {
    case RecordType::kExtTextOutA:
    case RecordType::kExtTextOutW:
      DrawExtendedText(playback, fields, type == RecordType::kExtTextOutW);
      return true;
    case RecordType::kPolyTextOutA:
    case RecordType::kPolyTextOutW:
      DrawSeveralTexts(playback, fields, type == RecordType::kPolyTextOutW);
      return true;
    case RecordType::kSmallTextOut:
      DrawSmallText(playback, fields);
      return true;
    default:
      return false;
  }
}

}  // namespace veldomark::metafile
