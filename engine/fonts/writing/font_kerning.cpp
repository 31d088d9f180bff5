/*
 * Answers kerning queries from one map of amounts, filled from a standard font's table at the
 * first query or pair by pair from a face, where amounts set by the caller win.
 */
#include "engine/fonts/writing/font_kerning.h"

#include <utility>

#include "platform/fonts/font_face.h"
#include "platform/fonts/shaper.h"
#include "platform/system/numbers.h"

namespace veldomark {

FontKerning::FontKerning(TPDFStdFont font) {
  if (font >= TPDFStdFont::kHelvetica && font < TPDFStdFont::kSymbol) unread_font_ = font;
}

FontKerning::FontKerning(std::shared_ptr<FontFace> face) : face_(face->HasKerning() ? std::move(face) : nullptr) {}

int FontKerning::Get(char16_t first, char16_t second) {
  if (const auto font = std::exchange(unread_font_, std::nullopt)) {
    // The sign turns: a pair's amount of -70 is kept as 70. A pair that was Set earlier stays as
    // it is.
    for (const KerningPair& pair : GetStandardFontKerning(*font))
      amounts_.try_emplace({pair.first, pair.second}, -pair.amount);
  }
  if (const auto known = amounts_.find({first, second}); known != amounts_.end()) return known->second;
  return face_ ? amounts_[{first, second}] = -RoundNearest(PairKerning(*face_, first, second)) : 0;
}

}  // namespace veldomark
