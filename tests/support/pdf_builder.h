// Writes small PDF files from object text, without using the engine.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace veldomark::test {

/// Object 1 is the catalog and object 2 the root of the page tree, unless Set() replaces them.
class PdfBuilder {
 public:
  /// Adds an indirect object and returns a reference to it, such as "3 0 R".
  std::string Add(std::string_view body);
  /// `entries` are the dictionary's, without its brackets; Length is supplied.
  std::string AddStream(std::string_view entries, std::string_view data);
  /// Takes a number for an object whose body is given later, with Set().
  std::string Reserve() { return Add("null"); }
  void Set(std::string_view reference, std::string_view body);

  /// Adds a page under the root. Unless `entries` say otherwise it is 200 points square and has Helvetica as /F1.
  std::string AddPage(std::string_view content, std::string_view entries = {});

  void AddToCatalog(std::string_view entries) { catalog_entries_.append(" ").append(entries); }
  void AddToTrailer(std::string_view entries) { trailer_entries_.append(" ").append(entries); }

  /// The file, with a classic cross-reference table.
  std::string Build() const;

 private:
  std::vector<std::string> objects_{"", ""};
  std::vector<std::string> pages_;
  std::string catalog_entries_;
  std::string trailer_entries_;
};

/// A file of one page; see PdfBuilder::AddPage.
std::string OnePagePdf(std::string_view content, std::string_view entries = {});

/// A file whose pages show "Page 1", "Page 2" and so on.
std::string NumberedPagesPdf(int count);

}  // namespace veldomark::test
