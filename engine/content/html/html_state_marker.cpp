/*
 * Converts formatting to and from a text marker made of fixed-width fields. The marker holds the
 * number of styles, one record for each style from the bottom of the stack up, then a letter each
 * for alignment and list type. WriteStateMarker and ReadStateMarker must keep the same field order
 * and widths, since nothing in the text names a field. A continued text passes through twice:
 * ReadStateMarker recovers its formatting and TextAfterStateMarker gives the parser what lies
 * behind the marker.
 */
#include "engine/content/html/html_state_marker.h"

#include <algorithm>

#include "engine/content/html/html_host.h"
#include "engine/fonts/pdf_font.h"
#include "platform/system/text.h"
#include "platform/system/unicode.h"

namespace veldomark {
namespace {

constexpr std::u16string_view kOpening = u"<stack><!--";
constexpr std::u16string_view kCommentEnd = u"-->";
constexpr std::u16string_view kClosing = u"</stack>";
constexpr char16_t kByteOrderMark = 0xFEFF;

constexpr int kFieldLength = 8;
// Font, size, two colors and flags take 8 characters each and the underline letter takes 1, which
// makes 41. With the count in front and two letters behind, one style gives 8 + 41 + 2 = 51
// characters.
constexpr size_t kStateLength = 5 * kFieldLength + 1;
constexpr int kSizeDecimals = 3;
// One letter for each enumerator, in order.
constexpr std::string_view kUnderlineLetters = "NUDSO";
constexpr std::string_view kAlignmentLetters = "LCRJFT";
constexpr std::string_view kListLetters = "NOU";

/// Takes fixed-width fields from the front of a text.
class FieldReader {
 public:
  explicit FieldReader(std::string_view text) : rest_(text) {}

  size_t Remaining() const { return rest_.size(); }
  std::string_view Text(size_t length = kFieldLength) {
    // Near the end of the text the field is shorter or empty instead of running past it, so
    // callers fall back to their defaults.
    const std::string_view field = rest_.substr(0, length);
    rest_.remove_prefix(field.size());
    return Trim(field);
  }
  uint32_t Hex() { return static_cast<uint32_t>(ParseInt64("$" + std::string(Text())).value_or(0)); }
  template <typename Enum>
  Enum Letter(std::string_view letters) {
    // An unknown letter gives the first enumerator. So does a blank or missing one, because
    // searching for an empty text finds it at index 0.
    const size_t index = letters.find(Text(1));
    return static_cast<Enum>(index == letters.npos ? 0 : index);
  }

 private:
  std::string_view rest_;
};

std::string Field(std::string text) {
  // Pads short values with blanks and cuts long ones at 8 characters, so the fields behind them
  // keep their places. A color such as ##000000 fills the field exactly.
  text.resize(kFieldLength, ' ');
  return text;
}

/// The text after a marker's opening, when one starts the text.
std::optional<std::u16string_view> AfterOpening(std::u16string_view text) {
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(1);
  if (!text.starts_with(kOpening)) return std::nullopt;
  return text.substr(kOpening.size());
}

TPDFFont* FindFont(uint32_t serial, const THTMLSettings& settings) {
  // The four configured faces are tried before the host is asked. A serial that neither knows
  // gives the normal font.
  for (TPDFFont* font : {settings.normal_font, settings.bold_font, settings.italic_font, settings.bold_italic_font}) {
    if (font && font->Serial() == serial) return font;
  }
  TPDFFont* font = settings.host ? settings.host->UseFont(serial) : nullptr;
  return font ? font : settings.normal_font;
}

}  // namespace

std::u16string WriteStateMarker(const HTMLFormatting& formatting) {
  std::string fields = IntToZeroPaddedStr(std::ssize(formatting.stack), kFieldLength);
  for (const THTMLStackItem& state : formatting.stack) {
    fields += Field(IntToHex(state.font ? state.font->Serial() : 0, kFieldLength));
    fields += Field(FloatToZeroPaddedStr(state.size, kFieldLength, kSizeDecimals));
    fields += Field(state.color) + Field(state.back_color);
    fields += kUnderlineLetters[static_cast<size_t>(state.underline)];
    fields += IntToHex(state.flags, kFieldLength);
  }
  fields += kAlignmentLetters[static_cast<size_t>(formatting.align)];
  fields += kListLetters[static_cast<size_t>(formatting.list)];
  return std::u16string(kOpening).append(Latin1ToWide(fields)).append(kCommentEnd).append(kClosing);
}

HTMLFormatting ReadStateMarker(std::u16string_view text, const THTMLSettings& settings) {
  const std::u16string_view marker = AfterOpening(text).value_or(u"");
  const size_t end = marker.find(std::u16string(kCommentEnd).append(kClosing));
  // Without a complete marker the result has an empty stack, left alignment and no list.
  if (end == marker.npos) return {};

  const std::string bytes = WideLowBytes(marker.substr(0, end));
  FieldReader fields(bytes);
  HTMLFormatting formatting;
  // The count is not enough to keep the loop going: it also ends when less than one full record
  // remains. A count of 1000 with 84 characters left yields two styles, and the last 2 characters
  // are read as the letters below.
  for (int count = ParseInt(fields.Text()).value_or(0); count > 0 && fields.Remaining() >= kStateLength; --count) {
    THTMLStackItem& state = formatting.stack.emplace_back();
    state.font = FindFont(fields.Hex(), settings);
    state.size = ParseDecimalNumber(fields.Text());
    state.color = fields.Text();
    state.back_color = fields.Text();
    state.underline = fields.Letter<TPDFUnderlineStyle>(kUnderlineLetters);
    state.flags = fields.Hex();
  }
  formatting.align = fields.Letter<TPDFAlignment>(kAlignmentLetters);
  formatting.list = fields.Letter<HTMLListType>(kListLetters);
  return formatting;
}

std::u16string_view TextAfterStateMarker(std::u16string_view text) {
  const std::optional<std::u16string_view> marker = AfterOpening(text);
  if (!marker) return text;
  const size_t end = marker->find(kClosing);
  return end == marker->npos ? u"" : marker->substr(end + kClosing.size());
}

}  // namespace veldomark
