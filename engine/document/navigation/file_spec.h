// File specifications: how a PDF file names another file or a web address.
#pragma once

#include <string>
#include <string_view>

namespace veldomark {

class TPDFDictionary;
class TPDFObject;
class TPDFString;
class TPDFStructure;

/// A view of a specification, which is a string or a dictionary. Over anything else it reads as empty.
class TZovFileSpec {
 public:
  explicit TZovFileSpec(TPDFObject* source);

  bool ValidFileSpec() const { return string_ || dictionary_; }
  bool IsSimpleFileSpec() const { return string_ != nullptr; }

  /// Only a dictionary has one.
  std::string_view FileSystem() const;
  void SetFileSystem(std::string_view name);

  std::u16string URL() const;
  void SetURL(std::u16string_view url);

  /// The Unicode name when there is one, else the ANSI name.
  std::u16string FileName() const;

 private:
  TPDFString* string_;
  TPDFDictionary* dictionary_;
};

/// Enters a name in a specification dictionary, both in Unicode and in ANSI.
void SetFileSpecName(TPDFDictionary& specification, std::u16string_view file_name);
/// A string or, for a name that ANSI cannot hold, a dictionary.
TPDFObject* NewSimplestFileSpec(TPDFStructure& store, std::u16string_view file_name);

/// A path as specifications spell it ("C:\Docs\a.pdf" is "/C/Docs/a.pdf"), relative to the folder of `base_file` when
/// they have a folder in common. POSIX paths keep their colons and backslashes.
std::u16string ConvertToFileSpecString(std::u16string_view file_name, std::u16string_view base_file = {});
/// The spelling that bookmarks use: in a path with backslashes, a "/" belongs to a name and is escaped.
std::u16string NormalizeOutlineFileName(std::u16string_view file_name);

}  // namespace veldomark
