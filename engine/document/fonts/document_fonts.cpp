#include "engine/document/fonts/document_fonts.h"

#include <utility>

#include "engine/core/structure.h"
#include "engine/document/document.h"
#include "platform/system/random.h"

namespace veldomark {

DocumentFonts& Fonts(TPDFDocument& document) { return document.Component<DocumentFonts>(); }

TPDFFont* DocumentFonts::GetFont(int index) const {
  return index >= 0 && index < FontCount() ? fonts_[index].get() : nullptr;
}

bool DocumentFonts::IsFont(const TPDFFont* font) const {
  return std::ranges::any_of(fonts_, [font](const auto& own) { return own.get() == font; });
}

TPDFFont* DocumentFonts::NewFont(const std::function<bool(TPDFFont&)>& make) {
  auto font = std::make_unique<TPDFFont>(document_.Structure(), "ZaltoPDFF" + NewUniqueName());
  font->SetCompress(document_.Settings().compress_fonts);
  return make(*font) ? fonts_.emplace_back(std::move(font)).get() : nullptr;
}

TPDFFont& DocumentFonts::NewStdFont(TPDFStdFont standard) {
  return *NewFont([standard](TPDFFont& font) {
    font.NewStandardFont(standard);
    return true;
  });
}

TPDFFont& DocumentFonts::StandardFont(int standard_font_id) {
  const TPDFStdFont standard = StandardFontFromID(standard_font_id).value_or(TPDFStdFont::kHelvetica);
  TPDFFont& font = NewStdFont(standard);
  font.SetName(std::string(GetStandardFontInfo(standard).form_name));
  return font;
}

TPDFFont* DocumentFonts::GrowingFontOf(const std::shared_ptr<FontFace>& face) {
  for (const auto& font : fonts_) {
    if (font->GrowsFrom(*face)) return font.get();
  }
  return NewFont([&](TPDFFont& font) { return font.NewUnicodeFontFromFace(face, UnicodeEmbedding::kSubset); });
}

int DocumentFonts::FindFonts() {
  std::unordered_set<int> listed;
  for (const auto& font : fonts_) listed.insert(font->IndRef()->ObjNum());

  int examined = 0;
  for (const int number : document_.Objects().Numbers()) {
    auto* dictionary = As<TPDFDictionary>(document_.Objects().FindObj(number));
    if (!dictionary || dictionary->DictType() != "Font" || listed.contains(number)) continue;
    ++examined;
    if (dictionary->NameValue("Subtype").starts_with("CIDFontType")) continue;
    NewFont([this, dictionary](TPDFFont& font) {
      font.PopulateFromIndRef(document_.Structure().NewObjRef(dictionary));
      return true;
    });
  }
  return examined;
}

void DocumentFonts::UpdateFonts() {
  for (const auto& font : fonts_) font->UpdateSubsettedFont();
}

void DocumentFonts::Reload(const std::function<bool(const TPDFObject*)>& was_edited) {
  for (const auto& font : fonts_) {
    if (was_edited(font->IndRef()->Obj())) font->Reload();
  }
  objects_edited_ = true;
}

TPDFFontCollection& DocumentFonts::Collection() {
  UpdateFonts();
  uint64_t revision = 0;
  for (const auto& font : fonts_) revision += font->Revision();
  const bool fonts_changed = std::exchange(analysed_revision_, revision) != revision;
  if (std::exchange(objects_edited_, false) || fonts_changed) collection_.Clear();
  collection_.Trim();
  return collection_;
}

void DocumentFonts::OnEvent(DocumentEvent event) { objects_edited_ |= event == DocumentEvent::kObjectReplaced; }

}  // namespace veldomark
