// How a document is being looked at.
#pragma once

#include "engine/api/facade_codes.h"

namespace veldomark::app {

// The numbers of these enumerations are stored in files.
enum class TZoomMode { kOriginalSize, kFitPage, kFitWidth, kFitHeight, kCustom };
enum class TPagesAlign { kLeft, kCenter, kRight };
/// Quarter turns clockwise of the display; the pages keep their own rotation.
enum class TPagesOrientation { k0, k90, k180, k270 };

inline constexpr int kSmallestZoom = 1;
inline constexpr int kLargestZoom = 10000;

struct ViewLayout {
  bool operator==(const ViewLayout&) const = default;

  int columns = 1;
  int rows = 1;
  TZoomMode zoom_mode = TZoomMode::kFitWidth;
  int zoom_value = 100;  ///< Percent. In a fit mode, the zoom that it came to.
  TPagesAlign align = TPagesAlign::kCenter;
  TPagesOrientation orientation = TPagesOrientation::k0;
};

/// One view, as the view history, "Views.dat" and projects keep it. A position counts as a share of its range.
struct TViewItem {
  bool operator==(const TViewItem&) const = default;

  ViewLayout layout;
  int scroll_pos_h = 0;
  int scroll_pos_v = 0;
  int scroll_range_h = 0;
  int scroll_range_v = 0;
};

/// The engine's numbers.
enum class PageBox {
  kMedia = page_box::kMedia,
  kCrop = page_box::kCrop,
  kBleed = page_box::kBleed,
  kTrim = page_box::kTrim,
  kArt = page_box::kArt
};

/// What the views of a document show of each page.
struct RenderChoice {
  bool operator==(const RenderChoice&) const = default;

  PageBox box = PageBox::kCrop;
  bool form_fields_only = false;
  bool form_fields = true;
  bool annotations = true;
};

}  // namespace veldomark::app
