/*
 * Ties a document's interactive form to its fonts. DocumentForm keeps one TPDFForm over the
 * AcroForm dictionary, brings it up to date when it is next asked for, and serves as the source
 * from which the form gets its fonts. The fonts themselves belong to the document's font list;
 * only the choice of fallback is remembered here, by family. The free functions at the end reach
 * the same component or search the installed fonts directly.
 */
#include "engine/document/forms/document_form.h"

#include <algorithm>
#include <utility>

#include "engine/content/forms/form.h"
#include "engine/core/text_strings.h"
#include "engine/document/document.h"
#include "engine/document/fonts/document_fonts.h"
#include "engine/document/metadata/catalog.h"
#include "engine/fonts/reading/font_substitute.h"
#include "platform/fonts/font_face.h"
#include "platform/fonts/installed_fonts.h"

namespace veldomark {
namespace {

struct CoveringFamily {
  std::string family;
  // Counts occurrences, so a missing character that appears twice in the text counts as two.
  size_t missing = 0;
};

/// The family of the installed font, as like Helvetica as can be, that lacks the fewest of the text's characters.
CoveringFamily FindCoveringFamily(std::u16string_view text) {
  constexpr size_t kMostTries = 8;
  std::vector<char32_t> characters = UTF16ToCodePoints(text);
  // Spaces and control characters need no glyph, so they must not count against a font.
  std::erase_if(characters, [](char32_t character) { return character <= U' '; });

  std::string family;
  std::vector<char32_t> missing = characters;
  // Each step looks for a font with one of the missing characters and keeps it only if it lacks
  // fewer than the best so far. If five characters are missing and the first font lacks two of
  // them, the search starts again with those two; a font that then lacks three is passed over for
  // the next character. Lookups that find nothing use up tries as well.
  for (size_t tries = 0, next = 0; tries < kMostTries && next < missing.size(); ++tries) {
    const std::shared_ptr<FontFace> face = FindFontWithCharacter({.name = "Arial"}, missing[next++]);
    if (!face) continue;
    // Starts from the whole text, because the new font would take the place of the earlier one and
    // not add to it.
    std::vector<char32_t> still_missing = characters;
    std::erase_if(still_missing, [&](char32_t character) { return face->GlyphOfCharacter(character) != 0; });
    if (still_missing.size() >= missing.size()) continue;
    family = face->FamilyName();
    missing = std::move(still_missing);
    next = 0;
  }
  return {family, missing.size()};
}

/// Lines are as high as the font's bounding box, which in a font for many scripts is twice as high as its letters.
void SpaceLinesLikeHelvetica(TPDFFont& font) {
  const StandardFontInfo& helvetica = GetStandardFontInfo(TPDFStdFont::kHelvetica);
  FontMetrics metrics = font.Metrics();
  metrics.ascent = helvetica.ascent;
  metrics.descent = helvetica.descent;
  metrics.bound = helvetica.bound;
  font.SetMetrics(metrics);
}

class DocumentForm final : public DocumentComponent, private FormFontSource {
 public:
  explicit DocumentForm(TPDFDocument& document) : document_(document) {}

  TPDFForm* Form() {
    TPDFDictionary* dictionary = FindAcroForm(document_);
    // Cleared on every path, as a form that is dropped or built anew is up to date too.
    const bool was_stale = std::exchange(is_stale_, false);
    if (!dictionary) {
      form_.reset();
    } else if (!form_ || &form_->FormDict() != dictionary) {
      // A different dictionary object means that the form was replaced, so nothing of the old
      // TPDFForm can be kept.
      form_.emplace(*dictionary, static_cast<FormFontSource&>(*this));
    } else if (was_stale) {
      // Loads into the existing object, so pointers that Form returned earlier still lead to it.
      form_->Load();
    }
    return form_ ? &*form_ : nullptr;
  }

  void BeforeSave() override {
    // If nobody has asked for the form, there is nothing to write back.
    if (form_) form_->XFA().UpdateXFA();
  }

  void OnEvent(DocumentEvent event) override {
    // Only marks the form; several edits in a row cost one reload, at the next call of Form.
    if (event != DocumentEvent::kPagesRenumbered) is_stale_ = true;
  }

  TPDFFont* Fallback(std::u16string_view text) { return FallbackFont(text); }

 private:
  TPDFFont& StandardFont(TPDFStdFont font) override { return Fonts(document_).StandardFont(static_cast<int>(font)); }

  TPDFFont* FallbackFont(std::u16string_view text) override {
    const std::string family = FindCoveringFamily(text).family;
    // The entry is made before the font, with null in it. A family that cannot be embedded, or an
    // empty name, thus keeps null and is not tried again.
    const auto [entry, is_new] = fallbacks_.try_emplace(family);
    if (is_new && !family.empty()) {
      entry->second = Fonts(document_).NewFont([&](TPDFFont& font) {
        // Overrides the document's own setting, which NewFont has just applied.
        font.SetCompress(true);
        if (!font.NewSubsettedTrueTypeFont(family, u" ")) return false;
        SpaceLinesLikeHelvetica(font);
        return true;
      });
    }
    return entry->second;
  }

  TPDFFont* LikeFont(TPDFFont& like, std::u16string_view text) override {
    return LikeFontWithEvery(document_, like, text);
  }

  TPDFFont* FindFont(const TPDFDictionary& dictionary) override {
    const DocumentFonts& fonts = Fonts(document_);
    for (int i = 0; i < fonts.FontCount(); ++i) {
      // Compares the dictionaries by identity, so an equal copy is not recognised.
      if (Resolve(fonts.GetFont(i)->IndRef()) == &dictionary) return fonts.GetFont(i);
    }
    return nullptr;
  }

  TPDFDocument& document_;
  std::optional<TPDFForm> form_;
  bool is_stale_ = false;
  StringMap<TPDFFont*> fallbacks_;  ///< By family.
};

}  // namespace

TPDFForm* FindForm(TPDFDocument& document) { return document.Component<DocumentForm>().Form(); }

TPDFForm& EnsureForm(TPDFDocument& document) {
  NewAcroForm(document);
  return *FindForm(document);
}

void RemoveForm(TPDFDocument& document) {
  document.RootDict().PurgeKey("AcroForm");
  // The cached form and the record of fallbacks go with the component, while the fonts stay in the
  // document's list.
  document.DropComponent<DocumentForm>();
}

TPDFFont* FallbackFont(TPDFDocument& document, std::u16string_view text) {
  return document.Component<DocumentForm>().Fallback(text);
}

TPDFFont* LikeFontWithEvery(TPDFDocument& document, TPDFFont& like, std::u16string_view text) {
  constexpr char32_t kNoBreakSpace = 0xA0;
  const auto shown = [](char32_t c) { return c > U' ' && c != kNoBreakSpace; };
  const FaceLikeness likeness = LikenessOf(like.Description());
  const std::vector<char32_t> characters = UTF16ToCodePoints(text);
  for (const char32_t missing : characters) {
    // Only a character that `like` lacks starts a search, so the result is also null when `like`
    // already has them all.
    if (!shown(missing) || like.UnicodeCharacterExists(missing)) continue;
    const std::shared_ptr<FontFace> face = FindLikeFont(likeness, missing);
    // The face must have every visible character, including those that `like` has, as it is to
    // show the whole text. For "aЖ" a face with Ж but without a is passed over.
    if (face &&
        std::ranges::all_of(characters, [&](char32_t c) { return !shown(c) || face->GlyphOfCharacter(c) != 0; }))
      return Fonts(document).GrowingFontOf(face);
  }
  return nullptr;
}

bool InstalledFontCovers(std::u16string_view text) {
  const CoveringFamily covering = FindCoveringFamily(text);
  // A text of nothing but spaces has no missing characters, yet no family either, so the result is
  // false.
  return !covering.family.empty() && covering.missing == 0;
}

}  // namespace veldomark
