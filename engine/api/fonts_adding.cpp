// Adding fonts to a document, and the lists of installed fonts to choose from.

#include "engine/api/font_settings.h"
#include "engine/document/fonts/document_fonts.h"
#include "engine/document/pages/page_resources.h"
#include "engine/fonts/character_shapes.h"
#include "platform/fonts/installed_fonts.h"
#include "platform/system/files.h"
#include "platform/system/text.h"
#include "platform/system/unicode.h"

namespace veldomark {
namespace {

/// The Windows character set of each charset index, from 1.
constexpr int kCharsets[] = {0, 1, 2, 128, 129, 134, 136, 255, 130, 177, 178, 161, 162, 163, 222, 238, 204, 77, 186};

// Pairs a Windows code page with a charset index, which counts from 1 in kCharsets and is not the
// character set itself. Code page 932 has index 4, and the fourth entry there is 128. Reordering
// kCharsets would silently break these pairs.
constexpr std::pair<int, int> kCharsetIndexOfCodePage[] = {
    {0, 1},     {437, 8},   {850, 8},   {852, 8},   {874, 15}, {932, 4},   {936, 6},
    {949, 5},   {950, 7},   {1250, 16}, {1251, 17}, {1252, 1}, {1253, 12}, {1254, 13},
    {1255, 10}, {1256, 11}, {1257, 19}, {1258, 14}, {1361, 9},
};

constexpr int kLastCodePoint = 0x10FFFF;

// Gives nothing for an index outside 1 to 19, so callers can refuse it before asking the platform
// for fonts.
std::optional<int> CharsetOfIndex(int index) {
  return index >= 1 && index <= std::ssize(kCharsets) ? std::optional(kCharsets[index - 1]) : std::nullopt;
}

/// Adds the font that `make` makes, selects it and returns its ID; 0 when that fails.
int AddFont(TZaltoPDF& engine, FacadeState& state, const std::function<bool(TPDFFont&)>& make) {
  // The callback runs inside NewFont, and its false result means that no font was made. Callers
  // therefore test their arguments inside the callback, and a bad argument ends in the same 0 as a
  // font that failed to load.
  const int id = state.ObjectToID(Guarded([&] { return Fonts(state.ChangeDocument()).NewFont(make); }));
  // After a failure the ID is 0, for which SelectFont returns early, so the font selected before
  // stays selected.
  engine.SelectFont(id);
  return id;
}

// Pairs are loaded for kLoadNoUse as well as kLoadAndUse, so that use can be turned on later for a
// font that is already added.
bool LoadsKerning(FacadeState& state) { return state.Family<FontSettings>().kern_support != TKernSupport::kNoLoad; }

/// Empty, and so no font, when the file cannot be read.
std::string ReadFontFile(std::u16string_view file_name) { return ReadFile(WideToPath(file_name)).value_or(""); }

// A request without characters becomes a subset of one blank, so the font maker never gets an
// empty subset. The literal lives as long as the program, so returning a view of it is sound.
std::u16string_view OrBlank(std::u16string_view subset_chars) { return subset_chars.empty() ? u" " : subset_chars; }

/// Checks the options of a Unicode font, and raises the PDF version for them.
std::optional<UnicodeEmbedding> PrepareUnicodeFont(TPDFDocument& document, int encoding_options, int embed_options) {
  constexpr int kUtf16Encoding = 3;
  // Accepts only numbers up to that of kWhole, the last value allowed.
  const auto embedding = ToEnum(embed_options, UnicodeEmbedding::kWhole);
  if (!embedding || encoding_options < 0 || encoding_options > kUtf16Encoding) return std::nullopt;
  // Runs only after both options have passed, so a refused call does not raise the document's
  // version.
  if (encoding_options == kUtf16Encoding) document.SetMinimumVersion("1.5");
  return embedding;
}

}  // namespace

int TZaltoPDF::AddStandardFont(int standard_font_id) {
  const auto standard = StandardFontFromID(standard_font_id);
  return AddFont(*this, *state_, [standard](TPDFFont& font) {
    if (standard) font.NewStandardFont(*standard);
    // An unknown ID makes the callback return false, and AddFont then gives 0.
    return standard.has_value();
  });
}

int TZaltoPDF::AddTrueTypeFont(std::u16string_view font_name, int embed) {
  // Embed 1 embeds the font, 2 embeds it by force, and any other number only refers to it by name.
  const InstalledFontOptions options{
      .embed = embed == 1 || embed == 2, .force = embed == 2, .load_kern_pairs = LoadsKerning(*state_)};
  return AddFont(*this, *state_, [&](TPDFFont& font) { return font.NewTrueTypeFont(WideToUtf8(font_name), options); });
}

int TZaltoPDF::AddTrueTypeFontFromFile(std::u16string_view file_name) {
  return AddFont(*this, *state_, [&](TPDFFont& font) {
    return font.NewTrueTypeFontFromStream(ReadFontFile(file_name), LoadsKerning(*state_));
  });
}

// Option 0 treats the file as TrueType without looking inside. Option 1 goes through
// AddTrueTypeFontFromString, which also recognises fonts with CFF outlines. Other options give 0.
int TZaltoPDF::AddTrueTypeFontFromFileEx(std::u16string_view file_name, int options) {
  if (options == 0) return AddTrueTypeFontFromFile(file_name);
  return options == 1 ? AddTrueTypeFontFromString(ReadFontFile(file_name)) : 0;
}

int TZaltoPDF::AddTrueTypeFontFromString(std::string_view source) {
  return AddFont(*this, *state_, [&](TPDFFont& font) {
    // The data decides the kind, not the method's name: a CFF table means OpenType with PostScript
    // outlines, which needs another loader. The kerning setting is passed on only for TrueType.
    return FontStreamHasCFFTable(source) ? font.NewOpenTypeFont(std::string(source))
                                         : font.NewTrueTypeFontFromStream(std::string(source), LoadsKerning(*state_));
  });
}

int TZaltoPDF::AddOpenTypeFontFromFile(std::u16string_view file_name, int options) {
  // The string from ReadFontFile lives until the call has returned, so passing it as a view is
  // valid. An unreadable file arrives as empty data and fails when the font is made.
  return AddOpenTypeFontFromString(ReadFontFile(file_name), options);
}

// Option 0 takes the same route as AddTrueTypeFontFromString, which tells the two kinds apart by
// the CFF table.
int TZaltoPDF::AddOpenTypeFontFromString(std::string_view source, int options) {
  return options == 0 ? AddTrueTypeFontFromString(source) : 0;
}

int TZaltoPDF::AddType1Font(std::u16string_view file_name) {
  return AddFont(*this, *state_, [&](TPDFFont& font) { return font.NewType1Font(WideToPath(file_name)); });
}

int TZaltoPDF::AddSubsettedFont(std::u16string_view font_name, int charset_index, std::u16string_view subset_chars) {
  const auto charset = CharsetOfIndex(charset_index);
  return AddFont(*this, *state_, [&](TPDFFont& font) {
    // A bad charset index stops here, before the font is looked for. Unlike the TrueType subsets
    // below, an empty list of characters is passed on unchanged.
    return charset && font.NewSubsettedFont(WideToUtf8(font_name), *charset, subset_chars);
  });
}

int TZaltoPDF::AddTrueTypeSubsettedFont(std::u16string_view font_name, std::u16string_view subset_chars, int options) {
  constexpr int kLastOption = 5;
  return AddFont(*this, *state_, [&](TPDFFont& font) {
    // An option outside 0 to 5 fails inside the callback, so it ends in 0 and leaves the selection
    // alone.
    return options >= 0 && options <= kLastOption &&
           font.NewSubsettedTrueTypeFont(WideToUtf8(font_name), OrBlank(subset_chars));
  });
}

int TZaltoPDF::AddTrueTypeSubsettedFontFromFile(std::u16string_view file_name, std::u16string_view subset_chars,
                                                int options) {
  return AddTrueTypeSubsettedFontFromString(ReadFontFile(file_name), subset_chars, options);
}

int TZaltoPDF::AddTrueTypeSubsettedFontFromString(std::string_view source, std::u16string_view subset_chars,
                                                  int options) {
  return AddFont(*this, *state_, [&](TPDFFont& font) {
    // Only option 0 is accepted here, while the method that takes an installed font's name allows
    // 0 to 5.
    return options == 0 && font.NewSubsettedTrueTypeFontFromStream(std::string(source), OrBlank(subset_chars));
  });
}

int TZaltoPDF::AddUnicodeFont(std::u16string_view font_name, int encoding_options, int embed_options) {
  // Options are checked before AddFont because they may raise the document's version. Refused ones
  // leave embedding empty, which makes the callback fail.
  const auto embedding = PrepareUnicodeFont(state_->ChangeDocument(), encoding_options, embed_options);
  return AddFont(*this, *state_,
                 [&](TPDFFont& font) { return embedding && font.NewUnicodeFont(WideToUtf8(font_name), *embedding); });
}

int TZaltoPDF::AddUnicodeFontFromFile(std::u16string_view font_file_name, int encoding_options, int embed_options) {
  const auto embedding = PrepareUnicodeFont(state_->ChangeDocument(), encoding_options, embed_options);
  return AddFont(*this, *state_, [&](TPDFFont& font) {
    return embedding && font.NewUnicodeFontFromStream(ReadFontFile(font_file_name), *embedding);
  });
}

// Adds and selects a font resembling the given one that has the character, for text which the
// given font cannot show.
int TZaltoPDF::AddFontLike(int font_id, int character) {
  const TPDFFont* like = state_->IDToDocumentObject<TPDFFont>(font_id);
  if (!like || character <= 0 || character > kLastCodePoint) return 0;
  // Found before ChangeDocument is called, so that when no face fits the document is not marked as
  // changed.
  std::shared_ptr<FontFace> face = FaceLikeFont(*like, static_cast<char32_t>(character));
  if (!face) return 0;
  // Each edit asks again: a font added for an earlier one takes in what this one needs.
  const int id = state_->ObjectToID(Guarded([&] { return Fonts(state_->ChangeDocument()).GrowingFontOf(face); }));
  // AddFont is not used because GrowingFontOf may return a font that is already in the document;
  // selecting it is still this method's task.
  SelectFont(id);
  return id;
}

// Makes the selected font available to a form's content and returns the resource name which that
// content must use. The result is empty when no font is selected or the object is not a form.
std::u16string TZaltoPDF::UseSelectedFontInForm(int form_object) {
  TPDFFont* font = state_->Selection().font;
  auto* form = As<TPDFStream>(state_->Document().Objects().FindObj(form_object));
  if (!font || !font->IndRef() || !form || form->Dictionary()->NameValue("Subtype") != "Form") return {};
  state_->ChangeDocument();
  // A form without resources of its own reads those of the page that draws it.
  const bool own = form->Dictionary()->Find<TPDFDictionary>("Resources") != nullptr;
  // Kept for comparison, because UseFont may give the font another name to fit the resources it
  // joins.
  const std::string name = font->Name();
  (own ? PageResources(form->Dictionary()) : state_->Pages().Resources()).UseFont(*font);
  // The painter took the font under its old name, so after a renaming it must select the font
  // again, at the same size, or page content would refer to a name that no longer fits.
  if (font->Name() != name && state_->Painter().SelFont() == font)
    state_->Painter().SelectFont(font, state_->Painter().TextSize());
  return AnsiToWide(font->Name());
}

int TZaltoPDF::AddCJKFont(int cjk_font_id) {
  return AddFont(*this, *state_, [cjk_font_id](TPDFFont& font) { return font.NewCJKFont(cjk_font_id); });
}

// Option 0 gives one line of quoted names parted by commas, and option 1 gives each name followed
// by a line end. A bad index or option gives an empty string.
std::u16string TZaltoPDF::GetInstalledFontsByCharset(int charset_index, int options) {
  const auto charset = CharsetOfIndex(charset_index);
  if (!charset || options < 0 || options > 1) return {};
  std::string list;
  for (const std::string& family : ListInstalledFontsForCharset(*charset)) {
    if (options == 1) {
      list += family + "\r\n";
    } else {
      // Backslashes are doubled before quotes are escaped; in the other order the backslashes
      // added for the quotes would be doubled as well. The comma is written before every name but
      // the first.
      list += (list.empty() ? "\"" : ",\"") + ReplaceAll(ReplaceAll(family, "\\", "\\\\"), "\"", "\\\"") + '"';
    }
  }
  return Utf8ToWide(list);
}

std::u16string TZaltoPDF::GetInstalledFontsByCodePage(int code_page, int options) {
  const auto* row = std::ranges::find(kCharsetIndexOfCodePage, code_page, &std::pair<int, int>::first);
  // The row holds an index, not a character set, so the request goes on through
  // GetInstalledFontsByCharset: code page 1250 has index 16, which stands for character set 238.
  return row != std::end(kCharsetIndexOfCodePage) ? GetInstalledFontsByCharset(row->second, options) : u"";
}

}  // namespace veldomark
