// A font dictionary, then the data of the one stream that all its references lead to: program, CMap or table.

#include "devtools/fuzz/fuzz_target.h"
#include "engine/core/structure.h"
#include "engine/fonts/font_collection.h"
#include "engine/fonts/pdf_font.h"
#include "engine/fonts/type3_rasterizer.h"

namespace veldomark {
namespace {

class OneStreamTable final : public IndirectObjectTable {
 public:
  explicit OneStreamTable(TPDFObject* stream) : stream_(stream) {}

  TPDFObject* Lookup(ObjectId) override { return stream_; }
  ObjectId Insert(TPDFObject*) override { return {1, 0}; }
  void Erase(ObjectId) override {}

 private:
  TPDFObject* stream_;
};

/// As much of a glyph procedure as a page may read of its content.
constexpr size_t kMostProcedureBytes = size_t{1} << 27;

void ReadGlyphs(TPDFFontCollectionData& font) {
  std::string text;
  for (int byte = 0; byte < 256; ++byte) text.append({'\0', static_cast<char>(byte)});
  for (const CharCode code : font.GetCodeList(text)) {
    font.Glyph(code);
    font.GetWideMap(code);
    font.Outline(code);
    if (font.Type3()) font.Type3()->GetCharProc(code, kMostProcedureBytes);
  }
}

}  // namespace
}  // namespace veldomark

VELDOMARK_FUZZ_TARGET(input) {
  using namespace veldomark;
  TPDFStructure store;
  const auto [object, length] = store.DecodeWithLength(input);
  auto* dictionary = As<TPDFDictionary>(object);
  if (!dictionary) return;
  OneStreamTable table(store.NewStream(std::string(input.substr(length)), false));
  store.SetObjectTable(&table);

  TPDFFontCollection fonts;
  ReadGlyphs(*fonts.GetFontData(dictionary));
  TPDFFont font(store, "F");
  font.PopulateFromDictionary(*dictionary);
  if (font.HasDescendantFont() && input.size() % 16 != 0) return;  // Reversing 65,536 codes would slow every run.
  font.GetUnicodeWidth(u"Aé €");
  font.SetCharWidth('A', 500);
}
