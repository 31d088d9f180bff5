/*
 * Writes the funnel's blocks as CSV, as raw text or as the texts found in an area. The CSV and raw
 * text take their order from BlocksInOutputOrder and escape the text; the area search does neither
 * and goes through the blocks as they were begun.
 */
#include "engine/render/extract/text_output.h"

#include "engine/fonts/font_names.h"
#include "platform/system/numbers.h"
#include "platform/system/text.h"
#include "platform/system/unicode.h"

namespace veldomark {
namespace {

using Block = TPDFTextFunnelBlock;

std::u16string Escaped(std::u16string_view text) { return ReplaceAll(ReplaceAll(text, u"\r", u" "), u"\"", u"\\\""); }

}  // namespace

// The pointers lead into the funnel's own vector, so they hold only while the funnel lives and
// takes no more text.
std::vector<const Block*> BlocksInOutputOrder(const TPDFTextFunnel& funnel, double page_height) {
  std::vector<const Block*> blocks;
  for (const Block& block : funnel.Blocks()) blocks.push_back(&block);
  if (funnel.Options().sort_blocks) {
    std::ranges::stable_sort(blocks, {}, [page_height](const Block* block) {
      const IntRect box = BoxFromTop(*block, page_height);
      // Top first, then left. The box has whole-number edges, so small differences in height
      // needn't split a row, and the stable sort leaves ties in the order they were begun.
      return std::pair(box.y0, box.x0);
    });
  }
  return blocks;
}

std::u16string JoinNumbers(std::span<const double> numbers) {
  std::string text;
  for (const double number : numbers) {
    if (!text.empty()) text += ',';
    AppendDecimal(text, number);
  }
  return Latin1ToWide(text);
}

std::u16string GetCSV(const TPDFTextFunnel& funnel, const OutputFrame& frame, CSVColumns columns) {
  std::u16string csv;
  for (const Block* block : BlocksInOutputOrder(funnel, frame.page_height)) {
    csv += u'"' + FontNameToWide(block->font_name) + u"\",";
    csv += Latin1ToWide(block->color.HexColor() + ',' + FormatDecimalPlaces(block->text_size, 2) + ',');
    // Each corner adds "x,y,", so eight numbers stand between the size and the text.
    for (const Point corner : block->Corners())
      csv += JoinNumbers(std::array{frame.X(corner.x), frame.Y(corner.y)}) + u',';
    csv += u'"' + Escaped(block->text) + u"\"\r\n";
    if (columns == CSVColumns::kWithCharWidths) csv += JoinNumbers(block->CharWidths(frame.scale)) + u"\r\n";
  }
  return csv;
}

std::u16string GetRawText(const TPDFTextFunnel& funnel, const OutputFrame& frame) {
  std::u16string text;
  for (const Block* block : BlocksInOutputOrder(funnel, frame.page_height)) text += Escaped(block->text) + u"\r\n";
  return text;
}

std::vector<std::u16string> GetTextInArea(const TPDFTextFunnel& funnel, const Rect& area, bool partial) {
  // A corner lying exactly on the edge counts as outside. The area is compared with the block's
  // corners directly, without a frame.
  const auto is_inside = [&area](Point p) { return p.x > area.x0 && p.x < area.x1 && p.y > area.y0 && p.y < area.y1; };
  std::vector<std::u16string> texts;
  for (const Block& block : funnel.Blocks()) {
    if (std::ranges::count_if(block.Corners(), is_inside) >= (partial ? 1 : 4)) texts.push_back(block.text);
  }
  return texts;
}

}  // namespace veldomark
