// The default appearance string, "DA": a scrap of content that selects a font, its size and a colour.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace veldomark {

/// A colour as a field states it: one, three or four device components, or the tint of a named colour space.
struct FieldColor {
  std::vector<double> components;
  std::string color_space;

  /// The operators that make it the non-stroking colour; empty when it has no such number of components.
  std::string FillLine(int decimals = 3) const;
};

/// Reads such a string and gives edited copies, in which all that is not edited stays as it was written.
class DefaultAppearance {
 public:
  explicit DefaultAppearance(std::string text);

  const std::string& Text() const { return text_; }
  /// The font's resource name; empty when no font is selected.
  std::string FontKey() const;
  /// 0 stands for an automatic size.
  double FontSize() const;
  /// The last colour that is set; without components when there is none.
  FieldColor Color() const;

  std::string WithFont(std::string_view key) const;
  /// `default_key` is the font for a string that selects none.
  std::string WithSize(std::string_view size, std::string_view default_key) const;
  std::string WithColor(const FieldColor& color, std::string_view default_key) const;

 private:
  struct Token {
    size_t start;
    size_t end;
  };

  std::string_view TextOf(size_t index) const;
  /// The position of "Tf", when two tokens come before it.
  std::optional<size_t> FindFontOperator() const;
  size_t FirstOperand(size_t operator_index) const;
  std::string Replacing(size_t index, std::string_view replacement) const;
  std::string WithFontSelection(std::string_view key, std::string_view size) const;
  std::string WithoutColor() const;

  std::string text_;
  std::vector<Token> tokens_;
};

}  // namespace veldomark
