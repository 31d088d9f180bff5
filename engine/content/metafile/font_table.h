// The PDF fonts that stand for a metafile's fonts.
#pragma once

#include "engine/content/metafile/gdi_objects.h"
#include "engine/content/metafile/metafile.h"

namespace veldomark::metafile {

class FontTable {
 public:
  FontTable(TPDFDictionary& resources, const MetafileOptions& options, MetafileFonts& fonts)
      : resources_(resources), options_(options), fonts_(fonts) {}

  /// A font that looks like `font` and can show `text`, entered in the resources; null when no font can be had.
  TPDFFont* Find(const Font& font, std::u16string_view text);
  /// Writes the subsets, now that all their characters are known.
  void CompleteSubsets();

 private:
  const std::string& InstalledName(const Font& font);
  TPDFFont* FindOrCreateFont(const std::string& name, bool embedded);

  TPDFDictionary& resources_;
  const MetafileOptions& options_;
  MetafileFonts& fonts_;
  StringMap<std::string> installed_names_;
};

}  // namespace veldomark::metafile
