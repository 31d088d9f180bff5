// What all the content streams of one page share.
#pragma once

#include <string>

#include "engine/core/structure.h"
#include "engine/core/visited_set.h"
#include "engine/render/interpreter/optional_content.h"
#include "engine/render/interpreter/resource_cache.h"
#include "engine/render/render_settings.h"
#include "engine/render/surface/pintura.h"

namespace veldomark {

class ContentListener;
class ContentObserver;
class TPDFFontCollection;
class ViewerAppearances;

struct RenderSession {
  static constexpr int kDeepestNesting = 40;
  /// Forms that each call the next several times need no cycle to take for ever. Nested content is therefore paid for
  /// from a budget, in bytes and with a fee for each start, that no real page comes near.
  static constexpr int64_t kNestedContentBudget = 400'000'000;
  static constexpr int64_t kNestedContentFee = 200;

  TPDFPintura& canvas;
  TPDFFontCollection& fonts;
  ResourceCache& resources;
  const TGDIPlusSettings& settings;
  OptionalContentFilter optional_content;
  ContentObserver* observer = nullptr;
  ContentListener* listener = nullptr;  ///< Of the content whose source is listed.
  ViewerAppearances* made = nullptr;    ///< Of annotations and fields that lack their own.

  PageCache cache;
  TPDFStructure scratch;  ///< For the appearances that are made on the spot.
  VisitedSet running{kDeepestNesting};
  int64_t budget = kNestedContentBudget;
  int tiles_drawn = 0;
  int current_tile = 0;  ///< The number of the pattern cell being drawn; 0 for the page itself.
  std::string error;     ///< Of the latest failure.
};

}  // namespace veldomark
