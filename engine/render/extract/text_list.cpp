/*
 * Keeps a copy of each funnel block in output order and answers numbered queries about it. The
 * constructor settles the order of characters once: where reading order differs from the drawn
 * one, it replaces the text, rearranges the widths and records where each character came from. The
 * block's offsets stay in drawn order, so the character boxes go back through that record to find
 * their place. The plain getters look the item up and fall back to an empty text or -1.
 */
#include "engine/render/extract/text_list.h"

#include "engine/fonts/font_names.h"
#include "engine/render/extract/text_output.h"
#include "platform/system/bidi.h"
#include "platform/system/numbers.h"
#include "platform/system/unicode.h"

namespace veldomark {

TPDFTextList::TPDFTextList(const TPDFTextFunnel& funnel, double page_height) {
  for (const TPDFTextFunnelBlock* block : BlocksInOutputOrder(funnel, page_height)) {
    TPDFTextListItem& item = items_.emplace_back(*block, block->CharWidths(1));
    // Right-to-left words are listed as they are read, each character keeping its own width. A line drawn from the
    // right already comes in reading order.
    if (block->drawn_leftward) continue;
    ReadingText read = ReadingOrder(block->text);
    // Leaving here keeps `sources` empty, which TextCharBoxes takes to mean that character i is
    // also the drawn character i.
    if (read.text == block->text) continue;
    std::vector<double> widths;
    for (const int source : read.sources) {
      // A mark added by the reordering has source -1 and gets width 0. With sources 2, 1, 0 and
      // widths 5, 6, 7 the result is 7, 6, 5.
      widths.push_back(source >= 0 && source < std::ssize(item.widths) ? item.widths[source] : 0);
    }
    // Must come before the text is replaced. Widths that don't match the drawn characters one to
    // one are kept as they were.
    if (item.widths.size() == block->text.size()) item.widths = std::move(widths);
    item.block.text = std::move(read.text);
    item.sources = std::move(read.sources);
  }
}

std::u16string TPDFTextList::TextString(int index) const { return Find(index) ? Find(index)->block.text : u""; }

double TPDFTextList::TextBounds(int index, int bounds_index) const {
  if (!Find(index) || bounds_index < 1 || bounds_index > 8) return -1;
  // Two numbers share a corner, the odd one for x: 6 gives (6 - 1) / 2 = 2, the top right corner,
  // and its y.
  const Point corner = Find(index)->block.Corners()[(bounds_index - 1) / 2];
  return bounds_index % 2 == 1 ? corner.x : corner.y;
}

std::u16string TPDFTextList::TextFontName(int index) const {
  return Find(index) ? FontNameToWide(Find(index)->block.font_name) : u"";
}
int TPDFTextList::TextObjNumber(int index) const { return Find(index) ? Find(index)->block.obj_number : -1; }
double TPDFTextList::TextFontSize(int index) const { return Find(index) ? Find(index)->block.text_size : -1; }
double TPDFTextList::TextDescent(int index) const { return Find(index) ? Find(index)->block.descent : -1; }
int TPDFTextList::TextColorType(int index) const { return Find(index) ? Find(index)->block.color.count : -1; }

double TPDFTextList::TextColor(int index, int component) const {
  // For a missing item TextColorType returns -1, so no component passes the test and Find isn't
  // dereferenced.
  return component >= 1 && component <= TextColorType(index) ? Find(index)->block.color.components[component - 1] : -1;
}

double TPDFTextList::TextCharWidth(int index, int position) const {
  const TPDFTextListItem* item = Find(index);
  return item && position >= 1 && position <= std::ssize(item->widths) ? item->widths[position - 1] : -1;
}

std::vector<std::array<Point, 4>> TPDFTextList::TextCharBoxes(int index) const {
  const TPDFTextListItem* item = Find(index);
  if (!item) return {};
  const TPDFTextFunnelBlock& block = item->block;
  // Offsets run along one axis of the page; a character's share of the block's length is its share along that axis.
  const auto along = [&](Point p) { return block.is_quarter_turn ? p.y : p.x; };
  // The length is negative for text that runs towards smaller coordinates. Offset minus start is
  // then negative too, so the fraction still grows from 0 to 1: start 100, length -50 and offset
  // 80 give 0.4.
  const double start = along(block.bottom_left), length = along(block.bottom_right) - start;
  const size_t drawn = block.offsets.size();
  const auto fraction_at = [&](double offset) { return std::clamp((offset - start) / length, 0.0, 1.0); };
  const auto fraction = [&](size_t at) {
    // One past the last drawn character stands for the end of the block, which closes the last
    // box.
    if (at >= drawn) return 1.0;
    // Text that runs straight up or down the page has no length along x: its characters share the block evenly.
    if (std::abs(length) < 1e-9) return static_cast<double>(at) / static_cast<double>(drawn);
    return fraction_at(block.offsets[at]);
  };
  const auto between = [](Point from, Point to, double t) { return from + (to - from) * t; };
  // Cuts a slice out of the block by moving along its bottom and top edges, so that boxes of
  // slanted text slant with it.
  const auto box = [&](double from, double to) {
    return std::array{between(block.bottom_left, block.bottom_right, from),
                      between(block.bottom_left, block.bottom_right, to), between(block.top_left, block.top_right, to),
                      between(block.top_left, block.top_right, from)};
  };
  std::vector<std::array<Point, 4>> boxes;
  boxes.reserve(block.text.size());
  if (block.drawn_leftward && std::abs(length) >= 1e-9) {
    // Each character reaches as far as its width goes, to the next character right of it or the block's end.
    for (size_t i = 0; i < block.text.size() && i < drawn; ++i) {
      const double from = fraction_at(block.offsets[i]);
      // The next offset in the text can't serve as the end here, since the characters advance to
      // the left; the width gives it instead.
      boxes.push_back(box(from, std::max(from, fraction_at(block.offsets[i] + item->widths[i]))));
    }
    return boxes;
  }
  double end_of_last = 0;
  for (size_t i = 0; i < block.text.size(); ++i) {
    const int source = item->sources.empty() ? static_cast<int>(i) : item->sources[i];
    if (source < 0 || static_cast<size_t>(source) >= drawn) {
      // An added mark has no drawn place, so it gets a box without width where the previous
      // character ended, or at the block's start if it comes first. This keeps one box for each
      // character of the text.
      boxes.push_back(box(end_of_last, end_of_last));
      continue;
    }
    const double from = fraction(static_cast<size_t>(source));
    // An offset that runs backwards gives an empty box instead of a reversed one.
    const double to = std::max(fraction(static_cast<size_t>(source) + 1), from);
    boxes.push_back(box(from, to));
    end_of_last = to;
  }
  return boxes;
}

std::u16string TPDFTextList::TextBlockAsString(int index, const OutputFrame& frame) const {
  const TPDFTextListItem* item = Find(index);
  if (!item) return {};
  const TPDFTextFunnelBlock& block = item->block;
  std::u16string text;
  const auto add_line = [&text](const std::string& line) { text += Latin1ToWide(line) + u"\r\n"; };
  add_line("CNT:" + std::to_string(block.text.size()));
  text += u"FNT:" + TextFontName(index) + u"\r\n";
  add_line("SIZ:" + FormatDecimalPlaces(block.text_size, 2));
  add_line("CLR:" + block.color.HexColor());
  int number = 0;
  for (const Point corner : block.Corners()) {
    const std::string label = std::to_string(++number) + ':';
    add_line("TX" + label + FormatDecimalPlaces(frame.X(corner.x)));
    add_line("TY" + label + FormatDecimalPlaces(frame.Y(corner.y)));
  }
  // Corners above go through the frame, but the widths are the stored ones, made with scale 1.
  return text + u"WID:" + JoinNumbers(item->widths) + u"\r\nTXT:" + block.text;
}

}  // namespace veldomark
