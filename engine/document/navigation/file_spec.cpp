#include "engine/document/navigation/file_spec.h"

#include <algorithm>

#include "engine/core/structure.h"
#include "engine/core/text_strings.h"
#include "platform/system/text.h"
#include "platform/system/unicode.h"

namespace veldomark {
namespace {

bool HasDrive(std::u16string_view path) {
  return path.size() > 2 && IsAsciiLetter(path[0]) && path[1] == ':' && (path[2] == '\\' || path[2] == '/');
}

bool IsDosPath(std::u16string_view path) { return HasDrive(path) || (Contains(path, u"\\") && !Contains(path, u"/")); }

std::u16string WithSlashes(std::u16string_view path) {
  return IsDosPath(path) ? ReplaceAll(path, u"\\", u"/") : std::u16string(path);
}

std::u16string AbsoluteForm(std::u16string_view path) {
  return HasDrive(path) ? u'/' + WithSlashes(path).erase(1, 1) : std::u16string(path);
}

/// Up to and including the last slash.
std::u16string_view FolderOf(std::u16string_view path) { return path.substr(0, path.rfind('/') + 1); }

}  // namespace

TZovFileSpec::TZovFileSpec(TPDFObject* source)
    : string_(Resolve<TPDFString>(source)), dictionary_(Resolve<TPDFDictionary>(source)) {}

std::string_view TZovFileSpec::FileSystem() const { return dictionary_ ? dictionary_->NameValue("FS") : ""; }

void TZovFileSpec::SetFileSystem(std::string_view name) {
  if (dictionary_) dictionary_->AddName("FS", name);
}

std::u16string TZovFileSpec::URL() const { return TextOf(dictionary_ ? dictionary_->Find<TPDFString>("F") : string_); }

void TZovFileSpec::SetURL(std::u16string_view url) {
  if (string_) string_->SetTo(WideToPDFDocEncoding(url));
  if (!dictionary_) return;
  SetFileSystem("URL");
  dictionary_->PurgeKey("UF");
  dictionary_->AddString("F", WideToPDFDocEncoding(url));
}

std::u16string TZovFileSpec::FileName() const {
  const TPDFString* name = string_;
  if (dictionary_) {
    if (const auto* unicode = dictionary_->Find<TPDFString>("UF")) return unicode->AsTextString();
    name = dictionary_->Find<TPDFString>("F");
    if (!name) name = dictionary_->Find<TPDFString>("DOS");
  }
  if (!name) return {};
  return name->AsString().starts_with("\xFE\xFF") ? name->AsTextString() : AnsiToWide(name->AsString());
}

void SetFileSpecName(TPDFDictionary& specification, std::u16string_view file_name) {
  specification.AddText("UF", file_name);
  specification.AddString("F", WideToAnsi(file_name));
}

TPDFObject* NewSimplestFileSpec(TPDFStructure& store, std::u16string_view file_name) {
  if (FitsAnsi(file_name)) return store.NewString(WideToAnsi(file_name));
  TPDFDictionary* specification = store.NewDictionary();
  SetFileSpecName(*specification, file_name);
  return specification;
}

std::u16string ConvertToFileSpecString(std::u16string_view file_name, std::u16string_view base_file) {
  if (base_file.empty()) return AbsoluteForm(file_name);
  std::u16string path = WithSlashes(file_name);
  if (HasDrive(path)) path.replace(0, 1, UpperCase(path.substr(0, 1)));
  const std::u16string base = WithSlashes(base_file);
  const size_t alike = std::ranges::mismatch(path, FolderOf(base)).in1 - path.begin();
  const size_t common = FolderOf(std::u16string_view(path).substr(0, alike)).size();
  if (common == 0) return AbsoluteForm(path);

  std::u16string relative;
  for (auto levels = std::count(base.begin() + common, base.end(), u'/'); levels > 0; --levels) relative += u"../";
  return relative + path.substr(common);
}

std::u16string NormalizeOutlineFileName(std::u16string_view file_name) {
  if (!IsDosPath(file_name) || !Contains(file_name, u"\\")) return AbsoluteForm(file_name);
  std::u16string result;
  if (HasDrive(file_name)) {
    result = {u'/', file_name[0], u'/'};
    file_name.remove_prefix(result.size());
  }
  for (const char16_t c : file_name) result += c == '/' ? u"\\/" : std::u16string(1, c == '\\' ? u'/' : c);
  return result;
}

}  // namespace veldomark
