// What all the content streams of one page share.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/structure.h"
#include "engine/core/visited_set.h"
#include "engine/render/interpreter/optional_content.h"
#include "engine/render/interpreter/resource_cache.h"
#include "engine/render/render_settings.h"
#include "engine/render/surface/pintura.h"
#include "platform/system/stop_signal.h"

namespace veldomark {

class ContentListener;
class ContentObserver;
class TPDFFontCollection;
class ViewerAppearances;

/// The error text of a failure at `position` in a content.
std::string FailureText(std::string_view message, size_t position);

struct RenderSession {
  static constexpr int kDeepestNesting = 40;
  /// Forms that each call the next several times need no cycle to take for ever, and a few bytes of data may expand
  /// to a billion operators. A page's work is therefore paid for from a budget, one for each operator run and a fee
  /// for each start of nested content, that no real page comes near; once it is spent, the page ends with what was
  /// drawn so far.
  static constexpr int64_t kWorkBudget = 20'000'000;
  static constexpr int64_t kNestedContentFee = 100;
  /// Painting the whole page costs this much, and painting a part its share: a thousand such paintings in all. The
  /// work of the pixels grows with the resolution asked for, and is bounded in proportion.
  static constexpr double kWholePageFee = 20'000;
  /// Painting anything costs a few operators more, for the shape that is made of it.
  static constexpr int64_t kPaintingFee = 3;
  /// Reading content costs one for each this many bytes, blanks and comments included, and each token its share of
  /// it: content may decode to terabytes of blanks or of operands that no operator takes.
  static constexpr int64_t kBytesPerWork = 64;
  static constexpr int64_t kTokenBytes = 16;
  /// No page reads more than this of content, its own and its forms' together, however little work the rest is: as
  /// much as a listing holds.
  static constexpr size_t kMostContentBytes = size_t{1} << 27;

  /// Pays for reading `bytes` of content and a token after them; false once the page's work is spent.
  bool PayForReading(size_t bytes) {
    content_bytes += bytes;
    unpaid_reading += static_cast<int64_t>(std::min(bytes, kMostContentBytes)) + kTokenBytes;
    if (unpaid_reading >= kBytesPerWork) {
      budget -= unpaid_reading / kBytesPerWork;
      unpaid_reading %= kBytesPerWork;
    }
    return budget >= 0 && content_bytes <= kMostContentBytes && !(stop && stop->Requested());
  }

  /// Pays for painting what lies within `bounds`, in the space of the page's matrix.
  void PayForPainting(const Rect& bounds) {
    budget -= kPaintingFee;
    const Rect painted = bounds.Intersection(page_bounds);
    if (painted.IsEmpty() || page_area <= 0) return;
    budget -= static_cast<int64_t>(kWholePageFee * std::min(painted.Width() * painted.Height() / page_area, 1.0));
  }

  /// Ends the page's work, with an error text that says where, in the content then running.
  void SpendAll(size_t position) {
    budget = -1;
    if (std::exchange(out_of_work, true)) return;
    const bool stopped = stop && stop->Requested();
    error = FailureText(stopped ? "The work on the page was stopped" : "Content takes too much work to draw", position);
  }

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
  int64_t budget = kWorkBudget;
  const StopSignalScope* stop = StopSignalScope::Innermost();  ///< Asked as the content is read.
  int64_t unpaid_reading = 0;  ///< Bytes read that have not yet made up a whole unit of work.
  size_t content_bytes = 0;    ///< Read by every content of the page.
  bool out_of_work = false;
  Rect page_bounds;  ///< The page box under the page's matrix.
  double page_area = 0;
  int tiles_drawn = 0;
  /// How many text shows and image drawings the listed contents have made so far: each gets the number it is
  /// counted by, the same in every pass over the page, so that what one pass reads another can name.
  int listed_shows = 0;
  int listed_images = 0;
  /// Set by the listener once it has what the rest of the page's content would list: the content stops there.
  bool listing_ended = false;
  int current_tile = 0;  ///< The number of the pattern cell being drawn; 0 for the page itself.
  std::string error;     ///< Of the latest failure.
};

}  // namespace veldomark
