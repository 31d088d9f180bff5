// Engine-wide switches, and bringing documents into the list.
#include <algorithm>

#include "engine/api/facade_state.h"
#include "platform/system/files.h"
#include "platform/system/text.h"
#include "platform/system/unicode.h"

namespace veldomark {
namespace {

/// `load` loads the new document.
template <class LoadDocument>
int Load(FacadeState& state, LoadDocument load) {
  // The old error is cleared first, so after a successful load no earlier failure can be read as
  // belonging to this one.
  state.ClearError();
  auto document = std::make_unique<TPDFDocument>(state.Library().decode_mode);
  // Loading works on a document that is not yet in the list. On failure the pointer goes out of
  // scope and the list stays as it was.
  const LoadResult result = Guarded([&] { return load(*document); }, LoadResult::kUnreadable);
  if (result == LoadResult::kUnreadable) return state.Fail(ErrorCode::kCannotReadInput);
  // Any result other than kUnreadable and kLoaded ends here and is reported as a wrong password. A
  // new LoadResult value would need its own line above this one.
  if (result != LoadResult::kLoaded) return state.Fail(ErrorCode::kWrongPassword);
  state.AddDocument(std::move(document));
  return 1;
}

// Returns an iterator so that callers can both test for a match and work out its position. The
// name is narrowed with WideToAnsi before comparing, the same form in which NoEmbedFontListAdd
// stores it.
auto FindFontName(std::vector<std::string>& names, std::u16string_view wanted) {
  return std::ranges::find_if(names,
                              [&](const std::string& name) { return EqualsIgnoreCase(name, WideToAnsi(wanted)); });
}

}  // namespace

std::u16string TZaltoPDF::LibraryVersion() {
  state_->ClearError();
  return u"15.11";
}

std::u16string TZaltoPDF::LibraryVersionEx() { return LibraryVersion() + u".1.0"; }

int TZaltoPDF::SetCompatibility(int compatibility_item, int compatibility_mode) {
  // Items run from 100 to 199 and modes are 0 or 1. Anything else changes nothing and gives 0.
  if (compatibility_item < 100 || compatibility_item > 199 || compatibility_mode < 0 || compatibility_mode > 1)
    return 0;
  if (compatibility_mode == 1) {
    state_->Library().compatibility_items.insert(compatibility_item);
  } else {
    state_->Library().compatibility_items.erase(compatibility_item);
  }
  return 1;
}

int TZaltoPDF::SetUpdateMode(int new_update_mode) {
  if (new_update_mode < 0 || new_update_mode > 1) return 0;
  state_->Library().update_mode = new_update_mode == 1;
  return 1;
}

int TZaltoPDF::SetDecodeMode(int new_decode_mode) {
  const auto mode = static_cast<DecodeMode>(new_decode_mode);
  // The cast accepts any int, so the range is checked afterwards. This relies on kStrict and
  // kNoStreamData being the lowest and highest modes.
  if (mode < DecodeMode::kStrict || mode > DecodeMode::kNoStreamData) return 0;
  // Load reads this mode when it creates a document, so a change here applies to later loads.
  state_->Library().decode_mode = mode;
  return 1;
}

int TZaltoPDF::LoadFromFile(std::u16string_view file_name, std::u16string_view password) {
  const std::filesystem::path path = WideToPath(file_name);
  if (!Load(*state_, [&](TPDFDocument& document) { return document.LoadFromFile(path, password); })) return 0;
  // The name is set on the selected document, so this must follow a successful Load, which has
  // just added the new one.
  state_->Document().SetSourceFileName(path);
  return 1;
}

int TZaltoPDF::LoadFromStream(Stream& in_stream, std::u16string_view password) {
  return Load(*state_, [&](TPDFDocument& document) { return document.LoadFromString(in_stream.ReadAll(), password); });
}

int TZaltoPDF::LoadFromString(std::string source, std::u16string_view password) {
  // Moving the source is possible because Load calls the function it is given once.
  return Load(*state_, [&](TPDFDocument& document) { return document.LoadFromString(std::move(source), password); });
}

int TZaltoPDF::LoadFromSharedString(std::shared_ptr<const std::string> source, std::u16string_view password) {
  return Load(*state_,
              [&](TPDFDocument& document) { return document.LoadFromSharedString(std::move(source), password); });
}

std::shared_ptr<const std::string> TZaltoPDF::LoadedString() { return state_->Document().LoadedString(); }

int64_t TZaltoPDF::LoadedObjectBytes() { return static_cast<int64_t>(state_->Document().Structure().ObjectBytes()); }

int TZaltoPDF::NoEmbedFontListAdd(std::u16string_view font_name) {
  std::vector<std::string>& names = state_->Library().no_embed_fonts;
  // A name already listed, in whatever case, is refused with 0, so this method adds no duplicates.
  if (FindFontName(names, font_name) != names.end()) return 0;
  names.push_back(WideToAnsi(font_name));
  return 1;
}

int TZaltoPDF::NoEmbedFontListCount() { return static_cast<int>(state_->Library().no_embed_fonts.size()); }

std::u16string TZaltoPDF::NoEmbedFontListGet(int index) {
  // Callers count from 1. With three names, 1 to 3 are valid and become offsets 0 to 2, while 0
  // and 4 give an empty string.
  if (index < 1 || index > NoEmbedFontListCount()) return {};
  return AnsiToWide(state_->Library().no_embed_fonts[index - 1]);
}

int TZaltoPDF::NoEmbedFontListRemoveIndex(int index) {
  if (index < 1 || index > NoEmbedFontListCount()) return 0;
  std::vector<std::string>& names = state_->Library().no_embed_fonts;
  names.erase(names.begin() + (index - 1));
  return 1;
}

int TZaltoPDF::NoEmbedFontListRemoveName(std::u16string_view font_name) {
  std::vector<std::string>& names = state_->Library().no_embed_fonts;
  // A name that is not found gives end(), hence the index count + 1, which
  // NoEmbedFontListRemoveIndex refuses. With three names that is 3 + 1 = 4, and the result is 0.
  return NoEmbedFontListRemoveIndex(static_cast<int>(FindFontName(names, font_name) - names.begin()) + 1);
}

int TZaltoPDF::NoEmbedFontListRemoveAll() {
  state_->Library().no_embed_fonts.clear();
  return 1;
}

}  // namespace veldomark
