// One set of layout settings for the picked pages: the new sheet, where the content goes on it, its background and
// its page boxes. Lengths are in the user's unit, positions in the page frame (y downwards from the top-left corner
// of the new page before its rotation).
#pragma once

#include <QColor>
#include <QPointF>
#include <array>
#include <optional>

namespace veldomark::app {

/// Which settings a command applies: each offers only its own pages of the dialog.
enum class LayoutMode { kLayout, kBackground, kPageBoxes };

enum class ContentScale { kOriginal, kFitMedia, kManual };
enum class BackgroundAction { kCreate, kModify, kDelete };
/// The numbers are written into the background's marker; 1 is the heading of the gradients, no style.
enum class BackgroundStyle { kSolid = 0, kHorizontal = 2, kVertical, kDiagonalForward, kDiagonalBackward };

/// Distances of a box's edges from the media's edges.
struct TBoxMargins {
  bool operator==(const TBoxMargins&) const = default;
  double left = 0, right = 0, top = 0, bottom = 0;
};

/// The boxes in the engine's order from the CropBox on.
enum class PageBoxKind { kCrop, kBleed, kTrim, kArt };

struct BackgroundSettings {
  BackgroundAction action = BackgroundAction::kCreate;
  BackgroundStyle style = BackgroundStyle::kSolid;
  QColor start = Qt::white;
  QColor end{128, 128, 128};
  bool visible = true;  ///< The group is on when the document opens.
};

struct LayoutSettings {
  std::optional<int> paper;  ///< A row of the paper table, or a free size.
  bool landscape = false;
  double media_width = 0;  ///< MW, in the page frame; the placement and the boxes always use these.
  double media_height = 0;
  int rotation = 0;      ///< R: 0, 90, 180 or 270.
  int content_area = 0;  ///< The old box whose content stays: 0 MediaBox to 4 ArtBox.
  ContentScale scale = ContentScale::kFitMedia;
  QPointF manual_scale{1, 1};
  int origin = 4;  ///< O on the new page: 0 to 8 the 3 x 3 grid from the top-left, 9 `free_origin`.
  QPointF free_origin;
  int anchor = 4;  ///< A on the scaled content: the same grid, or 9 `custom_anchor` from its top-left corner.
  QPointF custom_anchor;
  double angle = 0;  ///< S: the content's clockwise turn as displayed.
  BackgroundSettings background;
  std::array<TBoxMargins, 4> boxes;  ///< By PageBoxKind.
};

}  // namespace veldomark::app
