// The fonts that have been made for a document or found in it, and the analysed fonts of its pages.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/document/document_component.h"
#include "engine/fonts/font_collection.h"
#include "engine/fonts/pdf_font.h"

namespace veldomark {

class TPDFDocument;
class TPDFDictionary;
class TPDFObject;

class DocumentFonts : public DocumentComponent {
 public:
  explicit DocumentFonts(TPDFDocument& document) : document_(document) {}

  int FontCount() const { return static_cast<int>(fonts_.size()); }
  /// From 0; null when out of range.
  TPDFFont* GetFont(int index) const;
  bool IsFont(const TPDFFont* font) const;

  /// Makes a font with a new resource name and the document's compression, and has `make` call one of its `New...`
  /// methods. The font is kept when that succeeds; else the result is null.
  TPDFFont* NewFont(const std::function<bool(TPDFFont&)>& make);
  TPDFFont& NewStdFont(TPDFStdFont font);
  /// A standard font under its customary name in forms ("Helv"), for the form to enter in its default resources. A
  /// number outside 0 to 13 gives Helvetica.
  TPDFFont& StandardFont(int standard_font_id);
  /// The font that embeds the glyphs of an installed face that are used and grows with them (`NewUnicodeFontFromFace`):
  /// the one made before, where it still grows, else a new one. Null when the face cannot be embedded.
  TPDFFont* GrowingFontOf(const std::shared_ptr<FontFace>& face);

  /// Adds the font dictionaries of the file that are not listed yet, and returns how many it looked at. A composite
  /// font is listed by its top dictionary, the only one that text can be shown with.
  int FindFonts();
  /// Whether the list would hold a font after FindFonts, without making one: reads the file's objects only until the
  /// first font dictionary that FindFonts would list.
  bool HasFonts() const;

  /// Writes the fonts that have grown. Saving and `Collection` do so; whoever copies pages elsewhere must too.
  void UpdateFonts();
  /// To be called after font dictionaries have been edited directly.
  void Reload(const std::function<bool(const TPDFObject* dictionary)>& was_edited);

  /// For one run of rendering or extraction: what it has handed out may be dropped by the next call.
  TPDFFontCollection& Collection();

  void BeforeSave() override { UpdateFonts(); }
  void OnEvent(DocumentEvent event) override;

 private:
  /// Calls `visit` with each font dictionary of the file, and its number,, until it returns false.
  /// Whether the page's resources name a font dictionary that FindFonts lists.
  bool PageNamesFileFont(int page_number) const;
  void VisitFileFonts(const std::function<bool(int number, TPDFDictionary& dictionary)>& visit) const;

  TPDFDocument& document_;
  std::vector<std::unique_ptr<TPDFFont>> fonts_;
  TPDFFontCollection collection_;
  uint64_t analysed_revision_ = 0;
  bool objects_edited_ = false;
};

DocumentFonts& Fonts(TPDFDocument& document);

}  // namespace veldomark
