// The fonts of a document as rendering and extraction see them.
#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/fonts/font_collection_data.h"

namespace veldomark {

class FontProgramCache;
class TPDFObject;

/// Analyses each font dictionary once, on first use, and keeps it until `Trim` finds it beyond the budget.
class TPDFFontCollection {
 public:
  /// Holds the fonts of a chapter or so of a long book. Fonts beyond it are mostly those of other chapters, cheap to
  /// analyse again when they return (their glyphs keep their serials, and so what the renderer made of them), and
  /// otherwise held for the rest of the run.
  static constexpr size_t kDefaultBudget = size_t{3} << 19;

  explicit TPDFFontCollection(size_t budget = kDefaultBudget);
  ~TPDFFontCollection();

  /// The font of an entry of a "Font" resource dictionary: a font dictionary or a reference to one. Null when it is
  /// neither. The result lives until `Trim` or `Clear`.
  TPDFFontCollectionData* GetFontData(TPDFObject* font);

  /// Helvetica, for text whose font is missing from the resources.
  TPDFFontCollectionData* GetDefaultFontData();

  /// Drops the least recently used fonts, with the programs and outlines that only they hold, while the fonts take
  /// more than the budget, though never the last few used. To be called only where nothing that the collection has
  /// handed out is still in use; a collection that is never trimmed keeps every font.
  void Trim();
  /// Forgets every font. Needed after a font dictionary has been edited.
  void Clear();
  /// Forgets one font, for when its dictionary is about to be freed.
  void Forget(const TPDFDictionary* font) { fonts_.erase(font); }

 private:
  // So that the fonts of one page are kept however large they are: a page seldom uses more.
  static constexpr size_t kFewestKept = 8;

  struct Entry {
    std::unique_ptr<TPDFFontCollectionData> data;
    uint64_t last_use = 0;
  };
  using Fonts = std::unordered_map<const TPDFDictionary*, Entry>;

  /// The entry of a font, made when new, and marked as the one used last.
  Entry& Use(const TPDFDictionary* font);
  /// What the fonts take, counting a program once for each font that holds it.
  size_t BytesAtMost() const;
  /// The fonts, the one used last first.
  std::vector<Fonts::iterator> InOrderOfUse();

  size_t budget_;
  std::unique_ptr<FontProgramCache> programs_;
  Fonts fonts_;
  uint64_t uses_ = 0;
};

}  // namespace veldomark
