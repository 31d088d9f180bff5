// The fonts of a document as rendering and extraction see them.
#pragma once

#include <memory>
#include <unordered_map>

#include "engine/fonts/font_collection_data.h"

namespace veldomark {

class FontProgramCache;
class TPDFObject;

/// Analyses each font dictionary once, on first use.
class TPDFFontCollection {
 public:
  TPDFFontCollection();
  ~TPDFFontCollection();

  /// The font of an entry of a "Font" resource dictionary: a font dictionary or a reference to one. Null when it is
  /// neither. The result lives until `Clear`.
  TPDFFontCollectionData* GetFontData(TPDFObject* font);

  /// Helvetica, for text whose font is missing from the resources.
  TPDFFontCollectionData* GetDefaultFontData();

  /// Forgets every font. Needed after a font dictionary has been edited.
  void Clear();
  /// Forgets one font, for when its dictionary is about to be freed.
  void Forget(const TPDFDictionary* font) { fonts_.erase(font); }

 private:
  std::unique_ptr<FontProgramCache> programs_;
  std::unordered_map<const TPDFDictionary*, std::unique_ptr<TPDFFontCollectionData>> fonts_;
};

}  // namespace veldomark
