// The kerning of a font that is being written with.
#pragma once

#include <map>
#include <memory>
#include <optional>

#include "engine/core/encodings/standard_fonts.h"

namespace veldomark {

class FontFace;

/// Amounts are "TJ" numbers: a positive one moves the second character closer. Nothing is read until it is asked for.
class FontKerning {
 public:
  FontKerning() = default;
  explicit FontKerning(TPDFStdFont font);
  explicit FontKerning(std::shared_ptr<FontFace> face);

  bool HasData() const { return unread_font_ || face_ || !amounts_.empty(); }
  int Get(char16_t first, char16_t second);
  void Set(char16_t first, char16_t second, int amount) { amounts_[{first, second}] = amount; }

 private:
  std::optional<TPDFStdFont> unread_font_;
  std::shared_ptr<FontFace> face_;
  std::map<std::pair<char16_t, char16_t>, int> amounts_;
};

}  // namespace veldomark
