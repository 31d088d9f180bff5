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
    // Right-to-left words are listed as they are read, each character keeping its own width.
    ReadingText read = ReadingOrder(block->text);
    if (read.text == block->text) continue;
    std::vector<double> widths;
    for (const int source : read.sources) {
      widths.push_back(source >= 0 && source < std::ssize(item.widths) ? item.widths[source] : 0);
    }
    if (item.widths.size() == block->text.size()) item.widths = std::move(widths);
    item.block.text = std::move(read.text);
  }
}

std::u16string TPDFTextList::TextString(int index) const { return Find(index) ? Find(index)->block.text : u""; }

double TPDFTextList::TextBounds(int index, int bounds_index) const {
  if (!Find(index) || bounds_index < 1 || bounds_index > 8) return -1;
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
  return component >= 1 && component <= TextColorType(index) ? Find(index)->block.color.components[component - 1] : -1;
}

double TPDFTextList::TextCharWidth(int index, int position) const {
  const TPDFTextListItem* item = Find(index);
  return item && position >= 1 && position <= std::ssize(item->widths) ? item->widths[position - 1] : -1;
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
  return text + u"WID:" + JoinNumbers(item->widths) + u"\r\nTXT:" + block.text;
}

}  // namespace veldomark
