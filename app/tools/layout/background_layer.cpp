/*
 * Draws, finds, reads back and removes page backgrounds, with the PDF itself as the only record of
 * their settings. DrawBackground writes marker texts into a stream of its own and paints the
 * background over them; the other functions recognise the background by the start marker, and
 * ReadBackground recovers the style from a marker's digit and the colours from the markers' text
 * colours. They work on the engine's selected page and change which content stream is selected.
 */
#include "app/tools/layout/background_layer.h"

#include <cmath>

#include "app/editing/editor_context.h"
#include "app/model/util/text.h"
#include "engine/api/facade_codes.h"
#include "engine/api/zalto_pdf.h"

namespace veldomark::app {
namespace {

constexpr std::u16string_view kGroupName = u"Background";
// Searched for in the raw stream bytes, so it must stay equal to the start marker that
// DrawBackground writes; otherwise existing backgrounds are no longer recognised.
constexpr std::string_view kStartMarker = "BackC1";
using origin::kTopLeft;
using standard_font::kHelvetica;
constexpr int kWordBlocks = text_blocks::kWords;
constexpr double kMarkerSize = 8;
constexpr double kMarkerX = 20, kStyleMarkerY = 20, kStartMarkerY = 30, kEndMarkerY = 40;  // In points.

/// The marked section "q /OC /name BDC ... EMC Q" that holds the start marker, as [begin, end) of `content`.
std::optional<std::pair<size_t, size_t>> BackgroundSection(std::string_view content) {
  const size_t marker = content.find(kStartMarker);
  if (marker == std::string_view::npos) return std::nullopt;
  // Takes the nearest /OC before the marker and the first EMC after it, which keeps other marked
  // sections in a merged stream out of the range.
  const size_t open = content.rfind("/OC", marker);
  const size_t close = content.find("EMC", marker);
  if (open == std::string_view::npos || close == std::string_view::npos) return std::nullopt;
  size_t begin = open;
  // With /OC at position 0 the subtraction wraps round and the search covers the whole text, so
  // the open > 0 test must also hold before a q is accepted.
  if (const size_t save = content.find_last_not_of(" \r\n\t", open - 1);
      save != std::string_view::npos && open > 0 && content[save] == 'q')
    begin = save;
  size_t end = close + 3;
  // The closing Q goes only if the opening q went too, which keeps the saves and restores in the
  // remaining content paired. For "q /OC /x BDC BackC1 EMC Q" the range is the whole text, 0 to
  // 25.
  if (const size_t restore = content.find_first_not_of(" \r\n\t", end);
      restore != std::string_view::npos && content[restore] == 'Q' && begin != open)
    end = restore + 1;
  return std::pair{begin, end};
}

bool IsBlank(std::string_view text) { return text.find_first_not_of(" \r\n\t") == std::string_view::npos; }

void SetColor(TZaltoPDF& engine, const QColor& color, bool text) {
  if (text) {
    engine.SetTextColor(color.redF(), color.greenF(), color.blueF());
  } else {
    engine.SetFillColor(color.redF(), color.greenF(), color.blueF());
  }
}

/// The shading's ends for a MediaBox of `width` x `height`, with y downwards.
std::pair<QPointF, QPointF> ShadingEnds(BackgroundStyle style, double width, double height) {
  // On a 600 x 800 page the backward diagonal runs from (600, 0) to (0, 800). Styles without a
  // case of their own run from left to right.
  switch (style) {
    case BackgroundStyle::kVertical:
      return {{0, 0}, {0, height}};
    case BackgroundStyle::kDiagonalForward:
      return {{0, 0}, {width, height}};
    case BackgroundStyle::kDiagonalBackward:
      return {{width, 0}, {0, height}};
    default:
      return {{0, 0}, {width, 0}};
  }
}

}  // namespace

int GetBackgroundLayerIdx(TZaltoPDF& engine) {
  const int count = engine.ContentStreamCount();
  for (int index = 1; index <= count; ++index) {
    // The search leaves the found stream selected, or the last one when there is no match, so
    // callers select the stream they need afterwards.
    engine.SelectContentStream(index);
    if (engine.GetContentStreamToString().find(kStartMarker) != std::string::npos) return index;
  }
  return -1;
}

int GetBackgroundOcgIdx(TZaltoPDF& engine) {
  const int count = engine.OptionalContentGroupCount();
  for (int index = 1; index <= count; ++index) {
    const int id = engine.GetOptionalContentGroupID(index);
    // Returns the position, not the id; callers must convert it with GetOptionalContentGroupID
    // before using the group.
    if (id >= 1 && engine.GetOptionalContentGroupName(id) == kGroupName) return index;
  }
  return -1;
}

bool RemoveBackground(TZaltoPDF& engine) {
  const int index = GetBackgroundLayerIdx(engine);
  if (index < 0) return false;
  engine.SelectContentStream(index);
  const std::string content = engine.GetContentStreamToString();
  const auto section = BackgroundSection(content);
  // A marker without an enclosing section leaves the stream untouched and counts as no background
  // removed.
  if (!section) return false;
  const std::string rest = content.substr(0, section->first) + content.substr(section->second);
  // A stream that held only the background is deleted, but the page's last remaining stream is
  // kept and merely emptied.
  if (IsBlank(rest) && engine.ContentStreamCount() > 1) return engine.DeleteContentStream() == 1;
  return engine.SetContentStreamFromString(rest) == 1;
}

bool DrawBackground(TZaltoPDF& engine, const BackgroundSettings& background, std::optional<BackgroundShading>& shading,
                    double points_to_unit) {
  const int saved_origin = engine.GetOrigin();
  const int stream = engine.NewContentStream();
  // A later stream paints over an earlier one, so the new stream has to move to the front to lie
  // beneath the page's content.
  if (stream < 1 || engine.MoveContentStream(stream, 1) != 1) return false;
  engine.SelectContentStream(1);
  engine.SetOrigin(kTopLeft);
  const double width = engine.PageWidth(), height = engine.PageHeight();
  const bool solid = background.style == BackgroundStyle::kSolid;
  if (!solid && !shading) {
    const auto [from, to] = ShadingEnds(background.style, width, height);
    BackgroundShading made{ToWide("Back" + GetTimeStampText())};
    const QColor start = background.start, end = background.end;
    // The shading is stored only when the engine accepts it. After a failure it stays empty, the
    // box below is filled with the start colour, and the next call tries again.
    if (engine.NewRGBAxialShader(made.name, from.x(), from.y(), start.redF(), start.greenF(), start.blueF(), to.x(),
                                 to.y(), end.redF(), end.greenF(), end.blueF(), 0) == 1)
      shading = std::move(made);
  }
  // The markers are found again by their text, so they need a font that has their glyphs.
  SelectFontByName(engine, u"Helvetica", kHelvetica);
  engine.SetTextSize(kMarkerSize);
  engine.SetTextColor(0, 0, 0);
  // The style's number becomes the marker's last character, so ReadBackground depends on the
  // numeric values of BackgroundStyle staying as they are.
  engine.DrawText(kMarkerX * points_to_unit, kStyleMarkerY * points_to_unit,
                  u"BackT" + ToWide(QString::number(static_cast<int>(background.style))));
  // Each colour marker is written in the colour it records; its text itself holds no colour value.
  SetColor(engine, background.start, true);
  engine.DrawText(kMarkerX * points_to_unit, kStartMarkerY * points_to_unit, u"BackC1");
  if (!solid) {
    SetColor(engine, background.end, true);
    engine.DrawText(kMarkerX * points_to_unit, kEndMarkerY * points_to_unit, u"BackC2");
  }
  if (solid || !shading) {
    SetColor(engine, background.start, false);
  } else {
    engine.SetFillShader(shading->name);
  }
  // Drawn after the markers so that the fill covers them.
  engine.DrawBox(0, 0, width, height, 1);
  engine.SetOrigin(saved_origin);

  const int group_index = GetBackgroundOcgIdx(engine);
  const int group =
      group_index < 0 ? engine.NewOptionalContentGroup(kGroupName) : engine.GetOptionalContentGroupID(group_index);
  if (group < 1) return false;
  // The group is shared by the document's backgrounds, so this visibility also applies to those
  // drawn on other pages.
  engine.SetOptionalContentGroupVisible(group, background.visible ? 1 : 0);
  engine.SelectContentStream(1);
  return engine.SetContentStreamOptional(group) == 1;
}

std::optional<BackgroundSettings> ReadBackground(TZaltoPDF& engine) {
  if (GetBackgroundLayerIdx(engine) < 0) return std::nullopt;
  BackgroundSettings read;
  const int list = engine.ExtractPageTextBlocks(kWordBlocks);
  // The background is known to exist by now, so failed text extraction yields default settings
  // rather than an empty result.
  if (list == 0) return read;
  const auto color = [&](int block) {
    const auto component = [&](int which) {
      // Components from 0 to 1 are rounded to 0 to 255, so 0.5 gives 127.5 and then 128.
      return static_cast<int>(std::lround(engine.GetTextBlockColor(list, block, which) * 255));
    };
    return QColor(component(1), component(2), component(3));
  };
  const int count = engine.GetTextBlockCount(list);
  for (int block = 1; block <= count; ++block) {
    const std::u16string text = engine.GetTextBlockText(list, block);
    if (text == u"BackT0") read.style = BackgroundStyle::kSolid;
    // "BackT3" gives style 3. The digit 1 is not accepted as a style and leaves the default in
    // place.
    if (text.size() == 6 && text.starts_with(u"BackT") && text[5] >= u'2' && text[5] <= u'5')
      read.style = static_cast<BackgroundStyle>(text[5] - u'0');
    if (text == u"BackC1") read.start = color(block);
    if (text == u"BackC2") read.end = color(block);
  }
  engine.ReleaseTextBlocks(list);
  return read;
}

}  // namespace veldomark::app
