/*
 * Does the work that simple and composite fonts share: dividing strings into codes, finding and
 * keeping the text of a code, and adding its outline to a canvas. Text comes from the ToUnicode
 * CMap first and from the subclass's ImpliedText otherwise.
 */
#include "engine/fonts/font_collection_data.h"

#include "engine/core/objects.h"
#include "engine/fonts/reading/cmap_loader.h"
#include "engine/graphics/generic_canvas.h"

namespace veldomark {
namespace {

// At the estimate below, 65,536 texts come to 4 MiB for each font.
constexpr size_t kMaxKeptMultiByteTexts = 1 << 16;
constexpr size_t kKeptTextBytes = 64;  // About what a kept text of a few characters takes in a map.

}  // namespace

std::vector<CharCode> TPDFFontCollectionData::GetCodeList(std::string_view text) const {
  std::vector<CharCode> codes;
  codes.reserve(text.size());
  // Ends only because ReadCode takes at least one byte, and it must not take more than are left.
  for (; !text.empty(); text.remove_prefix(codes.back().length)) codes.push_back(ReadCode(text));
  return codes;
}

std::u16string_view TPDFFontCollectionData::KeepWideMap(CharCode code) {
  if (code.length == 1 && code.value <= 0xFF) {
    if (!single_byte_texts_) single_byte_texts_ = std::make_unique<OneByteTexts>();
    std::optional<std::u16string>& text = (*single_byte_texts_)[code.value];
    // An unset optional means not looked up yet; an empty string is a kept answer, and is not
    // looked up again.
    if (!text) text = FindWideMap(code);
    return *text;
  }
  // The length is part of the key because codes of equal value may differ in it: 0x41 read from
  // two bytes gives 0x200000041, from three bytes 0x300000041.
  const uint64_t key = uint64_t{code.length} << 32 | code.value;
  if (const auto kept = multi_byte_texts_.find(key); kept != multi_byte_texts_.end()) return kept->second;
  std::u16string text = FindWideMap(code);
  if (multi_byte_texts_.size() < kMaxKeptMultiByteTexts)
    return multi_byte_texts_.emplace(key, std::move(text)).first->second;
  unkept_text_ = std::move(text);
  return unkept_text_;
}

std::u16string TPDFFontCollectionData::FindWideMap(CharCode code) {
  std::u16string text = ToUnicodeText(code);
  return text.empty() ? ImpliedText(code) : text;
}

std::u16string TPDFFontCollectionData::ToUnicodeText(CharCode code) {
  const auto value = HasToUnicodeMap() ? (*to_unicode_)->GetText(code) : std::nullopt;
  // Producers write U+0000 for a glyph whose text they do not know.
  return value && value->Text() != std::u16string_view(u"", 1) ? std::u16string(value->Text()) : std::u16string();
}

// The optional tells whether the CMap was looked for, the pointer inside whether one was found, so
// a missing one is not sought again.
bool TPDFFontCollectionData::HasToUnicodeMap() {
  if (!to_unicode_) to_unicode_ = LoadCMap(description_.font ? description_.font->Find("ToUnicode") : nullptr);
  return *to_unicode_ != nullptr;
}

size_t TPDFFontCollectionData::KeptTextBytes() const {
  return (single_byte_texts_ ? sizeof(OneByteTexts) : 0) + multi_byte_texts_.size() * kKeptTextBytes;
}

void TPDFFontCollectionData::RenderToCanvas(TPDFGenericCanvas& canvas, const Matrix& glyph_to_canvas, CharCode code,
                                            double x, double y) {
  const GlyphOutline outline = Outline(code);
  if (!outline.shape) return;
  if (IsVertical()) {
    const GlyphMetrics metrics = Glyph(code);
    x -= metrics.vertical_origin_x;
    y -= metrics.vertical_origin_y;
  }
  // Applied from left to right: shape to glyph space, then to the pen, then to the canvas. With a
  // vertical origin of (500, 880) and the pen at (0, 0), the glyph moves by (-500, -880).
  canvas.DrawShape(*outline.shape, outline.placement * Matrix::Translation(x, y) * glyph_to_canvas);
}

}  // namespace veldomark
