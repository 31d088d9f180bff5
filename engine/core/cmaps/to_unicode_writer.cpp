/*
 * Writes a ToUnicode CMap as text: a fixed header, the codespace range for the code size, the
 * entries in blocks, and a fixed trailer.
 */
#include "engine/core/cmaps/to_unicode_writer.h"

#include <algorithm>
#include <string_view>

#include "platform/system/numbers.h"

namespace veldomark {
namespace {

// The CMap format allows at most 100 entries in one bfchar block, so 250 entries become blocks of
// 100, 100 and 50.
constexpr size_t kMaxBlockEntries = 100;

// Ends inside an open codespace block; BuildToUnicodeCMap must add the one range announced here
// and close it.
constexpr std::string_view kHeader =
    "%!PS-Adobe-3.0 Resource-CMap\r\n"
    "%%DocumentNeededResources: ProcSet (CIDInit)\r\n"
    "%%IncludeResource: ProcSet (CIDInit)\r\n"
    "%%BeginResource: CMap (Vantu-Unicode-000)\r\n"
    "%%Title: (Vantu-Unicode-000 Vantu Unicode 0)\r\n"
    "%%EndComments\r\n"
    "/CIDInit /ProcSet findresource begin\r\n"
    "12 dict begin\r\n"
    "begincmap\r\n"
    "/CIDSystemInfo 3 dict dup begin\r\n"
    "  /Registry (Vantu) def\r\n"
    "  /Ordering (Unicode) def\r\n"
    "  /Supplement 0 def\r\n"
    "end def\r\n"
    "/CMapName /Vantu-Unicode-000 def\r\n"
    "/CMapType 2 def\r\n"
    "/WMode 0 def\r\n"
    "1 begincodespacerange\r\n";

constexpr std::string_view kTrailer =
    "endcmap\r\n"
    "CMapName currentdict /CMap defineresource pop\r\n"
    "end\r\n"
    "end\r\n"
    "%%EndResource\r\n"
    "%%EOF\r\n";

void AppendBlock(std::string& text, std::span<const ToUnicodeEntry> entries, int code_digits) {
  text += std::to_string(entries.size()) + " beginbfchar\r\n";
  for (const ToUnicodeEntry& entry : entries) {
    text += '<' + IntToHex(entry.code, code_digits) + "> <";
    // Each UTF-16 unit takes four digits, so a surrogate pair is written as eight digits in one
    // string, and a ligature's letters simply follow one another.
    for (const char16_t unit : entry.text) text += IntToHex(unit, 4);
    text += ">\r\n";
  }
  text += "endbfchar\r\n";
}

}  // namespace

std::string BuildToUnicodeCMap(std::span<const ToUnicodeEntry> entries, CodeSize code_size) {
  std::string text(kHeader);
  text += code_size == CodeSize::kOneByte ? "<00> <FF>\r\n" : "<0000> <FFFF>\r\n";
  text += "endcodespacerange\r\n";
  while (!entries.empty()) {
    const size_t count = std::min(entries.size(), kMaxBlockEntries);
    // The enum's value is the code's byte count, which gives two or four hex digits, matching the
    // width of the codespace range above.
    AppendBlock(text, entries.first(count), 2 * static_cast<int>(code_size));
    entries = entries.subspan(count);
  }
  return text += kTrailer;
}

}  // namespace veldomark
