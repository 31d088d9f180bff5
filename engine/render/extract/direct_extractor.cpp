/*
 * Extracts text straight from the tokens of a content stream, without running a full interpreter.
 * Operands pile up on a stack until an operator takes them; the operators track the font, colour,
 * scale and position, and showing text appends to one result. In running text, moves of the
 * position become blanks and line breaks, while the other layout writes one row per showing. The
 * result is tidied once at the end.
 */
#include "engine/render/extract/direct_extractor.h"

#include <utility>

#include "engine/core/content_lexer.h"
#include "engine/core/objects.h"
#include "engine/fonts/font_collection.h"
#include "engine/fonts/font_names.h"
#include "engine/fonts/type3_rasterizer.h"
#include "engine/render/interpreter/operand_stack.h"
#include "platform/system/text.h"
#include "platform/system/unicode.h"

namespace veldomark {
namespace {

constexpr std::u16string_view kLineBreak = u"\r\n";
constexpr double kDefaultSize = 12;
constexpr double kDefaultSpaceWidth = 280;
// Vertical moves, as multiples of the font size.
constexpr double kNewLine = 0.85;
constexpr double kNewParagraph = 1.7;

// A double angle bracket opens a dictionary, not a hexadecimal string.
bool IsString(std::string_view token) {
  return token.starts_with('(') || (token.starts_with('<') && !token.starts_with("<<"));
}
std::string BytesOf(std::string_view token) { return token.starts_with('(') ? DecodeString(token) : DecodeHex(token); }
double NumberOr(std::string_view token, double fallback) {
  return !token.empty() && IsNumericString(token) ? ParseDecimalNumber(token) : fallback;
}

/// Shortens every occurrence of a pattern to a line break, also those that arise by doing so.
std::u16string Collapse(std::u16string_view text, std::u16string_view pattern) {
  std::u16string result;
  for (const char16_t c : text) {
    result += c;
    // Keeps the first two characters of the match, so a pattern must start with a line break and
    // end in a newline. With a pattern of three breaks, five in a row shrink to one at the third,
    // grow to three again and end as one.
    if (c == '\n' && result.ends_with(pattern)) result.resize(result.size() - pattern.size() + kLineBreak.size());
  }
  return result;
}

std::u16string CleanUp(std::u16string_view raw) {
  // Lines holding a single blank go first, since removing them can bring together the breaks that
  // the outer call looks for. Two breaks in a row survive as a paragraph.
  std::u16string text = Collapse(Collapse(raw, u"\r\n \r\n"), u"\r\n\r\n\r\n");
  // Done before trimming, so that nulls at either end are trimmed as well.
  std::ranges::replace(text, u'\0', u' ');
  return std::u16string(TrimSpaces(text));
}

class TPDFExtractor {
 public:
  TPDFExtractor(std::string_view content, const TPDFDictionary& resources, TPDFFontCollection& fonts,
                DirectTextLayout layout)
      : lexer_(content), resources_(resources), fonts_(fonts), layout_(layout) {}

  std::u16string Extract() {
    for (auto token = lexer_.NextToken(); !token.empty(); token = lexer_.NextToken()) {
      // The handlers are tried in turn, and a token that none of them takes is kept as an operand.
      if (!HandleShowing(token) && !HandlePositioning(token) && !HandleSetting(token)) operands_.PushOperand(token);
    }
    return CleanUp(result_);
  }

 private:
  bool HandleShowing(std::string_view token) {
    if (token == "[") {
      ReadArray();
    } else if (token == "TJ") {
      // The array was decoded when its bracket was met; emptying the text keeps it from being
      // written twice.
      Write(std::exchange(array_text_, {}), array_x_);
    } else if (token == "Tj" || token == "'" || token == "\"") {
      if (token != "Tj" && CanSeparate()) result_ += kLineBreak;
      const std::string_view string = operands_.PopString();
      // Taken before Show moves the position past the string.
      const double x = position_.x;
      Write(IsString(string) ? Show(BytesOf(string), false) : u"", x);
    } else {
      return false;
    }
    return true;
  }

  bool HandlePositioning(std::string_view token) {
    if (token == "BT") {
      // `position_` stays, so the first move in this text object is measured from where the
      // previous text ended.
      line_start_ = {};
    } else if (token == "Tm") {
      SetMatrix();
    } else if (token == "Td" || token == "TD") {
      MoveLine(operands_.PopPoint() * scale_, token == "TD");
    } else if (token == "T*") {
      position_ = line_start_ = {line_start_.x, position_.y - leading_};
      if (layout_ == DirectTextLayout::kRunningText) result_ += kLineBreak;
    } else {
      return false;
    }
    return true;
  }

  bool HandleSetting(std::string_view token) {
    if (token == "Tf") {
      // Operands come off in reverse: the size was written after the font's name.
      size_ = NumberOr(operands_.PopString(), kDefaultSize);
      SelectFont(resources_.FindPath({"Font", operands_.PopName()}));
    } else if (token == "TL" || token == "Tw" || token == "Tc") {
      (token == "TL" ? leading_ : token == "Tw" ? word_spacing_ : char_spacing_) = operands_.PopNumber() * scale_;
    } else if (token == "rg") {
      color_ = "#";
      for (int component = 0; component < 3; ++component) color_ += PopHexComponent();
    } else if (token == "g") {
      const std::string grey = PopHexComponent();
      color_ = '#' + grey + grey + grey;
    } else if (token == "ID") {
      lexer_.Next();  // The image's data.
    } else {
      return false;
    }
    return true;
  }

  // A component of 0.2 becomes 51 and is written as 33; values outside 0 to 1 are cut to the
  // range.
  std::string PopHexComponent() { return IntToHex(std::clamp(RoundNearest(operands_.PopNumber() * 255), 0, 255), 2); }

  void SelectFont(TPDFObject* entry) {
    TPDFFontCollectionData* font = fonts_.GetFontData(entry);
    const TPDFDictionary* dictionary = font ? font->Description().font : nullptr;
    font_name_ = dictionary ? dictionary->NameValue("BaseFont") : "";
    // An unknown font leaves the former one in use for decoding and widths, though its name has
    // already been replaced.
    if (!font || font == font_) return;
    font_ = font;
    space_ = FindSpace();
    space_width_ = space_ && Width(*space_) > 0 ? Width(*space_) : kDefaultSpaceWidth;
  }

  std::optional<CharCode> FindSpace() const {
    if (font_->IsComposite()) return std::nullopt;
    // The usual code is tried first, before the search through all codes of a simple font.
    if (font_->GetWideMap({' '}) == u" ") return CharCode{' '};
    for (uint32_t code = 0; code < kSimpleFontCodes; ++code) {
      if (font_->GetWideMap({code}) == u" ") return CharCode{code};
    }
    return std::nullopt;
  }

  double Width(CharCode code) const {
    // Type 3 widths are in the font's own glyph units: a width of 50 under a matrix scale of 0.01
    // gives 500 thousandths.
    return font_->Glyph(code).width * (font_->Type3() ? font_->Type3()->FontMatrix().a * 1000 : 1);
  }
  // At size 12 and scale 1, 500 thousandths are 6 points.
  double ToPoints(double thousandths) const { return thousandths * size_ * scale_ / 1000; }

  /// Moves on by the width of a string, and returns its text.
  std::u16string Show(std::string_view bytes, bool spaced_out) {
    std::u16string text;
    // Without a font there are neither codes nor widths, so the position stays too.
    if (!font_) return text;
    for (const CharCode code : font_->GetCodeList(bytes)) {
      if (spaced_out && !text.empty()) text += ' ';
      text += font_->GetWideMap(code);
      position_.x += ToPoints(Width(code) + char_spacing_ + (code == space_ ? word_spacing_ : 0));
    }
    return text;
  }

  void ReadArray() {
    array_x_ = position_.x;
    array_text_.clear();
    for (auto token = lexer_.NextToken(); !token.empty() && token != "]"; token = lexer_.NextToken()) {
      if (IsString(token)) {
        array_text_ += Show(BytesOf(token), char_spacing_ > ToPoints(space_width_));
      } else {
        // Numbers in the array move against the writing direction, so -250 opens a gap of 250.
        // That exceeds half the default space width of 280 and counts as a blank.
        const double gap = -NumberOr(token, 0);
        position_.x += ToPoints(gap);
        if (gap > space_width_ / 2) array_text_ += ' ';
      }
    }
  }

  void Write(const std::u16string& text, double x) {
    if (!font_) return;
    if (layout_ == DirectTextLayout::kRunningText) {
      result_ += text;
      return;
    }
    // A row holds x, y, colour, size, font name and text; quotes inside the text get a backslash.
    result_ += Latin1ToWide(FormatDecimalPlaces(x, 2) + ',' + FormatDecimalPlaces(position_.y, 2) + ',' + color_ + ',' +
                            FormatDecimalPlaces(size_, 2));
    result_ += u",\"" + FontNameToWide(font_name_) + u"\",\"" + ReplaceAll(text, u"\"", u"\\\"") + u"\"\r\n";
  }

  void SetMatrix() {
    const Matrix m = operands_.PopMatrix();
    // Only an even scaling without rotation changes the scale; under other matrices the last one
    // stays in force.
    if (m.b == 0 && m.c == 0 && m.a == m.d) scale_ = m.a;
    Separate(std::abs(m.e - position_.x) >= ToPoints(space_width_ / 2), m.f - position_.y, std::abs(m.f - position_.y));
    position_ = line_start_ = {m.e, m.f};
  }

  void MoveLine(Point offset, bool sets_leading) {
    // A move of -14 downwards sets a leading of 14, which T* then subtracts.
    if (sets_leading) leading_ = -offset.y;
    line_start_ = line_start_ + offset;
    // The exchange yields the end of the last text while moving the position to the new line's
    // start.
    const Point move = line_start_ - std::exchange(position_, line_start_);
    Separate(sets_leading ? move.x >= ToPoints(space_width_) : std::abs(move.x) >= ToPoints(space_width_ / 2), move.y,
             move.y);
  }

  // Nothing is added right after a line break, so successive moves don't pile up separators.
  bool CanSeparate() const { return layout_ == DirectTextLayout::kRunningText && !result_.ends_with(kLineBreak); }

  void Separate(bool blank, double line_distance, double paragraph_distance) {
    if (!CanSeparate()) return;
    if (blank) result_ += ' ';
    // At size 12 and scale 1, a break needs 10.2 points and a second one 20.4, so a matrix that
    // moves 24 points down adds both.
    if (std::abs(line_distance) >= kNewLine * size_ * scale_) result_ += kLineBreak;
    if (paragraph_distance >= kNewParagraph * size_ * scale_) result_ += kLineBreak;
  }

  ContentLexer lexer_;
  OperandStack operands_;
  const TPDFDictionary& resources_;
  TPDFFontCollection& fonts_;
  DirectTextLayout layout_;
  std::u16string result_;

  TPDFFontCollectionData* font_ = nullptr;
  std::string_view font_name_;
  std::optional<CharCode> space_;
  double space_width_ = kDefaultSpaceWidth;
  std::string color_ = "#000000";
  double size_ = kDefaultSize;
  double scale_ = 1;
  double leading_ = 0;
  double char_spacing_ = 0;
  double word_spacing_ = 0;
  // Where the next character goes; showing text moves it, while `line_start_` below stays for the
  // next relative move.
  Point position_;
  Point line_start_;
  std::u16string array_text_;
  double array_x_ = 0;
};

}  // namespace

std::u16string ExtractTextW(std::string_view content, const TPDFDictionary* resources, TPDFFontCollection& fonts,
                            DirectTextLayout layout) {
  // Without resources no font could be found, so the text is empty.
  return resources ? TPDFExtractor(content, *resources, fonts, layout).Extract() : u"";
}

}  // namespace veldomark
