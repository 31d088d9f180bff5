/*
 * Owns the fonts of a document in one list, which NewFont alone extends, whether a font is made
 * afresh or found in the file by FindFonts. HasFonts answers the same question as FindFonts
 * without building anything, trying the first pages before it walks through the objects. The class
 * also holds the collection of analysed fonts: edits set a flag, changed fonts alter a sum of
 * revisions, and Collection compares both before it hands the collection out.
 */
#include "engine/document/fonts/document_fonts.h"

#include <utility>

#include "engine/core/inheritance.h"
#include "engine/core/structure.h"
#include "engine/document/document.h"
#include "engine/document/pages/page_tree.h"
#include "platform/system/random.h"

namespace veldomark {

namespace {

/// A composite font is listed by its top dictionary, the only one that text can be shown with.
bool IsDescendantFont(const TPDFDictionary& font) { return font.NameValue("Subtype").starts_with("CIDFontType"); }

/// The pages whose fonts are looked at before every object of the file is.
constexpr int kPagesLookedAtFirst = 10;

}  // namespace

bool DocumentFonts::PageNamesFileFont(int page_number) const {
  const auto* resources = FindInheritedValue<TPDFDictionary>(PageTree(document_).GetPage(page_number), "Resources");
  const auto* fonts = resources ? resources->Find<TPDFDictionary>("Font") : nullptr;
  if (!fonts) return false;
  // Only an object of the file's own counts, as FindFonts lists no other.
  return std::ranges::any_of(fonts->Entries(), [this](const TPDFEntry& entry) {
    const auto* reference = As<TPDFIndRef>(entry.value);
    if (!reference || !document_.Objects().Contains(reference->ObjNum())) return false;
    const auto* font = As<TPDFDictionary>(document_.Objects().FindObj(reference->ObjNum()));
    // This must stay the same test as in FindFonts, or HasFonts could promise a font that is then
    // not listed.
    return font && font->DictType() == "Font" && !IsDescendantFont(*font);
  });
}

DocumentFonts& Fonts(TPDFDocument& document) { return document.Component<DocumentFonts>(); }

TPDFFont* DocumentFonts::GetFont(int index) const {
  return index >= 0 && index < FontCount() ? fonts_[index].get() : nullptr;
}

bool DocumentFonts::IsFont(const TPDFFont* font) const {
  // Compares addresses without following the pointer.
  return std::ranges::any_of(fonts_, [font](const auto& own) { return own.get() == font; });
}

TPDFFont* DocumentFonts::NewFont(const std::function<bool(TPDFFont&)>& make) {
  auto font = std::make_unique<TPDFFont>(document_.Structure(), std::string(kFontNamePrefix) + NewUniqueName());
  font->SetCompress(document_.Settings().compress_fonts);
  // Each font has its own allocation, so pointers handed out stay valid while the list grows. When
  // `make` fails, the font is destroyed here and the list is unchanged.
  return make(*font) ? fonts_.emplace_back(std::move(font)).get() : nullptr;
}

TPDFFont& DocumentFonts::NewStdFont(TPDFStdFont standard) {
  // Dereferencing is sound because this `make` cannot return false.
  return *NewFont([standard](TPDFFont& font) {
    font.NewStandardFont(standard);
    return true;
  });
}

TPDFFont& DocumentFonts::StandardFont(int standard_font_id) {
  const TPDFStdFont standard = StandardFontFromID(standard_font_id).value_or(TPDFStdFont::kHelvetica);
  TPDFFont& font = NewStdFont(standard);
  // Replaces the unique name that NewFont gave. Each call makes another font, even for the same
  // standard font.
  font.SetName(std::string(GetStandardFontInfo(standard).form_name));
  return font;
}

TPDFFont* DocumentFonts::GrowingFontOf(const std::shared_ptr<FontFace>& face) {
  for (const auto& font : fonts_) {
    if (font->GrowsFrom(*face)) return font.get();
  }
  return NewFont([&](TPDFFont& font) { return font.NewUnicodeFontFromFace(face, UnicodeEmbedding::kSubset); });
}

void DocumentFonts::VisitFileFonts(const std::function<bool(int, TPDFDictionary&)>& visit) const {
  for (const int number : document_.Objects().Numbers()) {
    auto* dictionary = As<TPDFDictionary>(document_.Objects().FindObj(number));
    // The visitor's false ends the whole walk, so a visitor that merely skips a dictionary must
    // return true.
    if (dictionary && dictionary->DictType() == "Font" && !visit(number, *dictionary)) return;
  }
}

int DocumentFonts::FindFonts() {
  // Gathered by object number before the walk, so that calling FindFonts again does not list a
  // font twice.
  std::unordered_set<int> listed;
  for (const auto& font : fonts_) listed.insert(font->IndRef()->ObjNum());

  int examined = 0;
  VisitFileFonts([&](int number, TPDFDictionary& dictionary) {
    if (listed.contains(number)) return true;
    // Descendant fonts are counted though not listed: a new composite font and its one descendant
    // return 2 and add one font.
    ++examined;
    if (IsDescendantFont(dictionary)) return true;
    NewFont([this, &dictionary](TPDFFont& font) {
      font.PopulateFromIndRef(document_.Structure().NewObjRef(&dictionary));
      return true;
    });
    return true;
  });
  return examined;
}

bool DocumentFonts::HasFonts() const {
  if (!fonts_.empty()) return true;
  // Most files show text on their first pages, whose fonts are found much sooner than by reading every object.
  const int first_pages = std::min(PageTree(document_).PageCount(), kPagesLookedAtFirst);
  for (int page = 1; page <= first_pages; ++page) {
    if (PageNamesFileFont(page)) return true;
  }
  bool found = false;
  VisitFileFonts([&found](int, TPDFDictionary& dictionary) {
    found = !IsDescendantFont(dictionary);
    // Going on while nothing is found makes the walk stop at the first font that FindFonts would
    // list.
    return !found;
  });
  return found;
}

void DocumentFonts::UpdateFonts() {
  for (const auto& font : fonts_) font->UpdateSubsettedFont();
}

void DocumentFonts::Reload(const std::function<bool(const TPDFObject*)>& was_edited) {
  for (const auto& font : fonts_) {
    if (was_edited(font->IndRef()->Obj())) font->Reload();
  }
  // Set even if no listed font was edited, since the collection may have analysed dictionaries
  // that are not in the list.
  objects_edited_ = true;
}

TPDFFontCollection& DocumentFonts::Collection() {
  // Has to come before the sum, so that the revisions counted are those after the update.
  UpdateFonts();
  uint64_t revision = 0;
  for (const auto& font : fonts_) revision += font->Revision();
  // Revisions 3 and 1 give 4; when the second font moves on to 2, the sum is 5 and the collection
  // is cleared. The new sum is stored in either case.
  const bool fonts_changed = std::exchange(analysed_revision_, revision) != revision;
  // The exchange stands on the left so that it runs whatever `fonts_changed` is. The other way
  // round, `||` could skip it and the flag would clear the collection once more on the next call.
  if (std::exchange(objects_edited_, false) || fonts_changed) collection_.Clear();
  collection_.Trim();
  return collection_;
}

void DocumentFonts::OnEvent(DocumentEvent event) { objects_edited_ |= event == DocumentEvent::kObjectReplaced; }

}  // namespace veldomark
