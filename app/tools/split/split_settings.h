// How documents are cut into new ones, and what the new ones inherit.
#pragma once

#include <vector>

#include "app/model/settings/settings_keys.h"

namespace veldomark::app {

/// In the order in which the dialog offers them.
enum class SplitMethod {
  kPageCount,
  kSelectedAndUnselected,
  kSelectedAsSeparators,
  kFileSize,
  kPageSize,
  kOrientation,
  kBookmarks
};
enum class SeparatorPlacement { kEndsDocument, kStartsDocument, kLeftOut };
enum class SizeCriterion { kWidths, kHeights, kBoth };

/// What a new document takes over from its source.
struct SplitInheritance {
  bool protection = true;
  bool preferences = true;
  bool custom_properties = true;
  bool standard_properties = true;
};

/// The method and its parameters last only while the program runs; the inheritance and the closing of the sources are
/// settings.
struct SplitSettings {
  static std::vector<SettingKey> Keys(SplitSettings& s) {
    return {{"Split", "DeleteOriginal", &s.delete_original},
            {"Split", "ReflectProperties", &s.carry.standard_properties},
            {"Split", "ReflectCustomProperties", &s.carry.custom_properties},
            {"Split", "ReflectPreferences", &s.carry.preferences},
            {"Split", "ReflectSafeties", &s.carry.protection}};
  }

  SplitMethod method = SplitMethod::kPageCount;
  int page_count = 1;  ///< Pages in each new document.
  SeparatorPlacement placement = SeparatorPlacement::kEndsDocument;
  double size_limit_kb = 0;
  SizeCriterion size_criterion = SizeCriterion::kWidths;
  bool orientation_blind = false;  ///< A page also matches with its width and height swapped.
  int bookmark_level = 1;
  int bookmark_depth = 0;  ///< 0 takes every level from the start level down.
  SplitInheritance carry;
  bool delete_original = false;  ///< Close the sources, unasked, once all are split.
};

}  // namespace veldomark::app
