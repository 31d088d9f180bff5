#include "engine/document/annotations/free_text_redraw.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/annotations/appearance.h"
#include "engine/content/annotations/free_text.h"
#include "engine/content/annotations/free_text_appearance.h"
#include "engine/content/forms/default_appearance.h"
#include "engine/content/forms/form.h"
#include "engine/core/content_lexer.h"
#include "engine/core/structure.h"
#include "engine/core/syntax.h"
#include "engine/core/text_strings.h"
#include "engine/core/visited_set.h"
#include "engine/document/document.h"
#include "engine/document/fonts/document_fonts.h"
#include "engine/document/forms/document_form.h"
#include "engine/fonts/reading/font_substitute.h"
#include "engine/render/interpreter/render_session.h"
#include "platform/fonts/font_face.h"
#include "platform/fonts/installed_fonts.h"
#include "platform/system/numbers.h"
#include "platform/system/unicode.h"

namespace veldomark {
namespace {

constexpr char32_t kNoBreakSpace = 0xA0;

/// The font that draws the text, and the object that the appearance's resources name it by.
struct ChosenFont {
  TPDFFont* font = nullptr;
  TPDFObject* object = nullptr;
  std::unique_ptr<TPDFFont> own;  ///< When the document has not made that font itself.
};

TPDFStdFont StandardFontOfKey(std::string_view key) {
  for (int id = 0; id < kStandardFontCount; ++id) {
    if (StandardFontKey(*StandardFontFromID(id)) == key) return *StandardFontFromID(id);
  }
  return TPDFStdFont::kHelvetica;
}

/// The document's own font for that dictionary when it made or listed one, else one read from it.
void UseDictionary(TPDFDocument& document, TPDFObject& entry, TPDFDictionary& dictionary, std::string_view key,
                   ChosenFont& chosen) {
  const DocumentFonts& fonts = Fonts(document);
  for (int i = 0; i < fonts.FontCount() && !chosen.font; ++i) {
    TPDFFont* font = fonts.GetFont(i);
    if (Resolve(font->IndRef()) == &dictionary && font->Name() == key) chosen.font = font;
  }
  if (!chosen.font) {
    chosen.own = std::make_unique<TPDFFont>(document.Structure(), std::string(key));
    chosen.own->PopulateFromDictionary(dictionary);
    chosen.font = chosen.own.get();
  }
  chosen.object = &entry;
}

/// The characters of the text, blanks aside, that the font would show by a stand-in.
std::u16string MissingCharacters(TPDFFont& font, std::u16string_view text) {
  std::u16string missing;
  for (const char32_t character : UTF16ToCodePoints(text)) {
    if (character > U' ' && character != kNoBreakSpace && !font.UnicodeCharacterExists(character)) {
      AppendCodePoint(missing, character);
    }
  }
  return missing;
}

/// Whether the fonts may be added to: the document's, the form's. A choice that may not only looks.
enum class Adding { kAllowed, kNone };

/// Calls `visit` with each font of the old appearance's own resources until it returns true.
template <class Visit>
void VisitOldAppearanceFonts(TPDFDocument& document, const TPDFDictionary& annotation, Visit visit) {
  const TPDFStream* old = NormalAppearance(annotation);
  auto* fonts = old ? old->Dictionary()->FindPath<TPDFDictionary>({"Resources", "Font"}) : nullptr;
  if (!fonts) return;
  for (const TPDFEntry& entry : fonts->Entries()) {
    auto* dictionary = Resolve<TPDFDictionary>(entry.value);
    if (!dictionary) continue;
    ChosenFont candidate;
    UseDictionary(document, *entry.value, *dictionary, entry.key, candidate);
    if (visit(candidate)) return;
  }
}

/// A font of the old appearance's own that has every character of the text: a note retyped keeps its look, in the
/// font that drew it, where the one that DA names lacks them.
void UseOldAppearanceFont(TPDFDocument& document, const TPDFDictionary& annotation, std::u16string_view text,
                          ChosenFont& chosen) {
  VisitOldAppearanceFonts(document, annotation, [&](ChosenFont& candidate) {
    if (!MissingCharacters(*candidate.font, text).empty()) return false;
    chosen = std::move(candidate);
    return true;
  });
}

/// No more of an old appearance is read than a page reads of its content: a few kilobytes may decode to gigabytes.
constexpr size_t kMostAppearanceBytes = RenderSession::kMostContentBytes;

/// A font that a content's resources hold, under its key.
struct ResourceFont {
  std::string key;
  TPDFObject* entry = nullptr;
  TPDFDictionary* dictionary = nullptr;
};

/// The font in force at the first show of a form's content, or of the forms that it draws, in its own resources;
/// none when it shows nothing or names no font.
std::optional<ResourceFont> ShownFont(const TPDFStream& form, VisitedSet& visited) {
  static constexpr std::string_view kShows[] = {"Tj", "TJ", "'", "\""};
  const auto level = visited.EnterOnce(&form);  // A form that showed nothing the first time shows nothing again.
  if (!level) return std::nullopt;
  const auto* resources = form.Dictionary()->Find<TPDFDictionary>("Resources");
  const std::string content = form.GetDecodedStream(kMostAppearanceBytes);
  ContentLexer lexer(content);
  std::optional<ResourceFont> in_force;
  std::string_view name;  // The last name operand.
  for (ContentToken token = lexer.Next(); token.kind != ContentTokenKind::kEnd; token = lexer.Next()) {
    if (token.kind == ContentTokenKind::kName) name = token.text;
    if (token.kind != ContentTokenKind::kKeyword) continue;
    if (token.text == "Tf" && !name.empty()) {
      in_force = ResourceFont{DecodeName(name.substr(1))};
      auto* fonts = resources ? resources->Find<TPDFDictionary>("Font") : nullptr;
      in_force->entry = fonts ? fonts->Find(in_force->key) : nullptr;
      in_force->dictionary = fonts ? fonts->Find<TPDFDictionary>(in_force->key) : nullptr;
    } else if (std::ranges::find(kShows, token.text) != std::end(kShows)) {
      return in_force && in_force->dictionary ? in_force : std::nullopt;
    } else if (token.text == "Do" && !name.empty()) {
      auto* xobjects = resources ? resources->Find<TPDFDictionary>("XObject") : nullptr;
      const auto* drawn = xobjects ? xobjects->Find<TPDFStream>(DecodeName(name.substr(1))) : nullptr;
      if (drawn && drawn->Dictionary()->NameValue("Subtype") == "Form") {
        if (std::optional<ResourceFont> shown = ShownFont(*drawn, visited)) return shown;
      }
    }
    name = {};
  }
  return std::nullopt;
}

/// The font that the old appearance showed its text in, where it has every character of the new text: a note
/// retyped keeps the look it had, even where DA names another font.
void UseShownFont(TPDFDocument& document, const TPDFDictionary& annotation, std::u16string_view text,
                  ChosenFont& chosen) {
  const TPDFStream* old = NormalAppearance(annotation);
  VisitedSet visited;
  const std::optional<ResourceFont> shown = old ? ShownFont(*old, visited) : std::nullopt;
  if (!shown) return;
  ChosenFont candidate;
  UseDictionary(document, *shown->entry, *shown->dictionary, shown->key, candidate);
  if (MissingCharacters(*candidate.font, text).empty()) chosen = std::move(candidate);
}

ChosenFont ChooseFont(TPDFDocument& document, const TPDFDictionary& annotation, std::u16string_view text,
                      Adding adding) {
  ChosenFont chosen;
  UseShownFont(document, annotation, text, chosen);
  if (chosen.font) return chosen;
  const std::string key = DefaultAppearance(annotation.StringValue("DA")).FontKey();
  TPDFForm* form = FindForm(document);
  if (!key.empty()) {
    const TPDFStream* old = NormalAppearance(annotation);
    auto* fonts = old ? old->Dictionary()->FindPath<TPDFDictionary>({"Resources", "Font"}) : nullptr;
    if (auto* dictionary = fonts ? fonts->Find<TPDFDictionary>(key) : nullptr)
      UseDictionary(document, *fonts->Find(key), *dictionary, key, chosen);
  }
  const TPDFDictionary* form_fonts = form ? form->Resources().GetFormFontDict() : nullptr;
  const bool form_has_key = form_fonts && form_fonts->Find(key);  // Else the form would add a standard font.
  if (!chosen.font && form && !key.empty() && (adding == Adding::kAllowed || form_has_key) &&
      form->Resources().GetFont(key)) {
    chosen.font = form->Resources().GetFont(key);
    // The form's font may be written inside its resources, not as an object of its own.
    if (const TPDFDictionary* fonts = form->Resources().GetFormFontDict()) chosen.object = fonts->Find(key);
  }
  if (!chosen.font) chosen.font = &Fonts(document).StandardFont(static_cast<int>(StandardFontOfKey(key)));

  if (!MissingCharacters(*chosen.font, text).empty()) UseOldAppearanceFont(document, annotation, text, chosen);
  if (adding == Adding::kAllowed && !MissingCharacters(*chosen.font, text).empty()) {
    // An installed face like the font that has every character; else the form's fonts and an installed one, as a
    // form's fields take them, and without a form the installed one alone.
    TPDFFont* covering = LikeFontWithEvery(document, *chosen.font, text);
    if (!covering) covering = form ? &form->Resources().FontForText(*chosen.font, text) : FallbackFont(document, text);
    if (covering && covering != chosen.font &&
        MissingCharacters(*covering, text).size() < MissingCharacters(*chosen.font, text).size()) {
      chosen = {.font = covering};
    }
  }
  if (!chosen.object) chosen.object = chosen.font->IndRef();
  return chosen;
}

/// A typewriter's text, which viewers do not wrap, widens its box to the right, or for a text turned a quarter
/// downwards from its top edge.
void WidenForTypewriter(TPDFDictionary& annotation, TPDFFont& font, bool turned) {
  constexpr double kTolerance = 0.01;
  if (annotation.NameValue("IT") != "FreeTextTypewriter") return;
  const Rect rect = annotation.RectValue("Rect")->Normalized();
  const double has = turned ? rect.Height() : rect.Width();
  const double needs = FreeTextBreadthNeeded(annotation, font);
  if (!(needs > has + kTolerance)) return;
  annotation.AddRect("Rect", turned ? Rect{rect.x0, rect.y1 - needs, rect.x1, rect.y1}
                                    : Rect{rect.x0, rect.y0, rect.x0 + needs, rect.y1});
}

/// A text that its box cannot hold would lose its last lines: the box grows down from its top edge, or for a text
/// turned a quarter to the right of its left edge, until they all show.
void GrowToHoldText(TPDFDictionary& annotation, TPDFFont& font) {
  constexpr double kTolerance = 0.01;
  const bool turned = (annotation.IntValue("Rotate") / 90) % 2 != 0;
  WidenForTypewriter(annotation, font, turned);
  const Rect rect = annotation.RectValue("Rect")->Normalized();
  const double has = turned ? rect.Width() : rect.Height();
  const double needs = FreeTextDepthNeeded(annotation, font);
  if (!(needs > has + kTolerance)) return;
  annotation.AddRect("Rect", turned ? Rect{rect.x0, rect.y0, rect.x0 + needs, rect.y1}
                                    : Rect{rect.x0, rect.y1 - needs, rect.x1, rect.y1});
}

/// What the old appearance showed of the box's look: whether it stroked anything, and the fill colour in force where
/// it first showed text (its operator with its operands), empty when it set none.
struct OldLook {
  bool strokes = false;
  std::string text_color;
};

OldLook ReadOldLook(const TPDFStream& appearance) {
  static constexpr std::string_view kStroking[] = {"S", "s", "B", "B*", "b", "b*"};
  static constexpr std::string_view kFillColors[] = {"g", "rg", "k"};
  static constexpr std::string_view kShows[] = {"Tj", "TJ", "'", "\""};
  const std::string content = appearance.GetDecodedStream(kMostAppearanceBytes);
  OldLook look;
  ContentLexer lexer(content);
  std::vector<std::string_view> operands;
  std::string color;
  bool shown = false;
  for (ContentToken token = lexer.Next(); token.kind != ContentTokenKind::kEnd; token = lexer.Next()) {
    if (token.kind != ContentTokenKind::kKeyword) {
      operands.push_back(token.text);
      continue;
    }
    const std::string_view op = token.text;
    if (std::ranges::find(kStroking, op) != std::end(kStroking)) look.strokes = true;
    if (op == "Tr" && !operands.empty() && operands.back() != "0" && operands.back() != "3") look.strokes = true;
    if (!shown && std::ranges::find(kFillColors, op) != std::end(kFillColors)) {
      color.clear();
      for (const std::string_view operand : operands) color.append(operand).append(" ");
      color.append(op);
    }
    if (!shown && std::ranges::find(kShows, op) != std::end(kShows)) {
      shown = true;
      look.text_color = color;
    }
    operands.clear();
  }
  return look;
}

/// A note drawn again keeps the look that its old appearance showed, where its entries say otherwise or nothing: a
/// box without border entries, whose default is a border, that showed none keeps none; text that the old appearance
/// showed in a colour of its own (from a rich text or style string) keeps that colour.
void KeepOldLook(TPDFDictionary& annotation) {
  const TPDFStream* old = NormalAppearance(annotation);
  if (!old) return;
  const OldLook look = ReadOldLook(*old);
  if (!look.strokes && !annotation.Find("BS") && !annotation.Find("Border")) {
    annotation.AddDictionary("BS")->AddNumber("W", 0);
  }
  if (look.text_color.empty()) return;
  FieldColor color;
  ContentLexer lexer(look.text_color);
  for (ContentToken token = lexer.Next(); token.kind == ContentTokenKind::kNumber; token = lexer.Next()) {
    color.components.push_back(ParseDecimalNumber(token.text));
  }
  const DefaultAppearance appearance(annotation.StringValue("DA"));
  if (appearance.Color().components == color.components) return;
  annotation.AddString("DA", appearance.WithColor(color, appearance.FontKey()));
}

}  // namespace

bool IsFreeText(const TPDFDictionary& annotation) { return annotation.NameValue("Subtype") == "FreeText"; }

std::u16string FreeTextMissingCharacters(TPDFDocument& document, const TPDFDictionary& annotation,
                                         std::u16string_view text) {
  if (!IsFreeText(annotation)) return {};
  const ChosenFont chosen = ChooseFont(document, annotation, text, Adding::kNone);
  const std::u16string missing = chosen.font ? MissingCharacters(*chosen.font, text) : std::u16string(text);
  if (missing.empty() || InstalledFontCovers(missing)) return {};
  // Named are those that no font of the old appearance has either, where there are such.
  std::u16string unknown = missing;
  VisitOldAppearanceFonts(document, annotation, [&](ChosenFont& candidate) {
    unknown = MissingCharacters(*candidate.font, unknown);
    return unknown.empty();
  });
  return unknown.empty() ? missing : unknown;
}

bool RedrawFreeText(TPDFDocument& document, TPDFDictionary& annotation) {
  if (!IsFreeText(annotation)) return false;
  const std::optional<Rect> rect = annotation.RectValue("Rect");
  if (!rect || rect->IsEmpty()) return false;
  const ChosenFont chosen = ChooseFont(document, annotation, annotation.TextValue("Contents"), Adding::kAllowed);
  if (!chosen.font || !chosen.object) return false;
  KeepOldLook(annotation);
  GrowToHoldText(annotation, *chosen.font);

  TPDFStructure& store = document.Structure();
  TPDFDictionary& resources = *store.NewDictionary();
  resources.AddDictionary("Font")->Add(chosen.font->Name(), store.Copy(chosen.object));
  TPDFArray* sets = resources.AddArray("ProcSet");
  sets->AddName("PDF");
  sets->AddName("Text");
  TPDFStream* form = NewFreeTextAppearance(annotation, *chosen.font, resources, store);
  if (!form) return false;
  // As the engine makes a translucent text box.
  const double opacity = annotation.NumberValue("CA", 1);
  const Rect grown = annotation.RectValue("Rect").value_or(*rect);
  const Rect box{0, 0, grown.Width(), grown.Height()};
  SetNormalAppearance(annotation, opacity >= 0 && opacity < 1 ? MakeTranslucent(*form, box, opacity) : *form);
  return true;
}

}  // namespace veldomark
