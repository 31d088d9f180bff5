/*
 * Checks the arithmetic behind the viewer with plain values and no widgets: the places of pages,
 * the shape of page tables, the zoom track and the text for the render state. The layout tests
 * build a PagesLayout from page shapes, settings and a room, then compare its rectangles and
 * scroll bars with numbers worked out by hand.
 */
#include <gmock/gmock.h>

#include "app/viewer/commands/commands.h"
#include "app/viewer/pages_layout.h"
#include "app/viewer/viewer_form.h"

namespace veldomark::app {
namespace {

using testing::ElementsAre;

const PageShape kPortrait{{0, 0, 300, 600}, 600};
// At 72 dots per inch a point is a pixel, so a page at original size keeps its 300 x 600.
const LayoutRoom kRoom{.size = {800, 600}, .scroll_bar_extent = 20, .dpi = 72};

TEST(PagesLayout, FitsBesideTheScrollBarsThatItNeeds) {
  struct Case {
    int pages;
    ViewLayout layout;
    QRectF first;
    bool horizontal_bar, vertical_bar;
  };
  using enum TZoomMode;
  // Margins are 10 and a bar takes 20. Fitting the width beside a vertical bar leaves 800 - 20 -
  // 20 = 760, while a whole page gets 600 - 20 = 580 of height and is centred at 255. The last
  // case stops at a hundredfold size.
  const Case cases[] = {
      {1, {.zoom_mode = kFitWidth}, {10, 10, 760, 1520}, false, true},
      {1, {.zoom_mode = kFitPage}, {255, 10, 290, 580}, false, false},
      {1, {.zoom_mode = kFitPage, .orientation = TPagesOrientation::k90}, {10, 10, 780, 390}, false, false},
      {2, {.zoom_mode = kOriginalSize, .align = TPagesAlign::kRight}, {470, 10, 300, 600}, false, true},
      {6, {.columns = 6, .zoom_mode = kFitHeight}, {10, 10, 280, 560}, true, true},
      {200, {.columns = 200, .zoom_mode = kFitWidth}, {10, 10, 3, 6}, true, true},  // The margins alone are too wide.
      {1, {.zoom_mode = kCustom, .zoom_value = 99999}, {10, 10, 30000, 60000}, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(&c - cases);
    const PagesLayout layout(std::vector(c.pages, kPortrait), c.layout, kRoom);
    EXPECT_EQ(layout.ItemRect(0), c.first);
    EXPECT_EQ(layout.HasHorizontalBar(), c.horizontal_bar);
    EXPECT_EQ(layout.HasVerticalBar(), c.vertical_bar);
  }
}

TEST(PagesLayout, CentresUnequalPagesInEvenRows) {
  const std::vector<PageShape> pages{kPortrait, {{0, 0, 100, 200}, 200, 90}};
  const PagesLayout layout(pages, {.rows = 2, .zoom_mode = TZoomMode::kOriginalSize}, kRoom);
  // Turned by 90, the page is 200 x 100. Its row runs from 620 to 1220, as high as the first, so
  // it is centred at 870; across, (780 - 200) / 2 gives 290.
  EXPECT_EQ(layout.ItemRect(1), QRectF(290, 870, 200, 100));
  // The area from 615 to 815 falls between the first page, which ends at 610, and the second.
  EXPECT_THAT(layout.ItemsIn({0, 615, 800, 200}), ElementsAre());
}

TEST(PagesLayout, FindsPagesBeyond32Bits) {
  const PagesLayout layout(std::vector(50000, kPortrait), {.zoom_mode = TZoomMode::kCustom, .zoom_value = 10000},
                           kRoom);
  EXPECT_GT(layout.ContentSize().height(), 3e9);
  // The area begins 300 above the last page, so it takes in the end of the page before as well.
  EXPECT_THAT(layout.ItemsIn({0, layout.ItemRect(49999).top() - 300, 800, 600}), ElementsAre(49998, 49999));
}

TEST(TableSize, SkipsRowCountsThatCannotBeHad) {
  // Ten pages in nine rows would need two columns, which fill just five rows, so stepping down
  // from ten lands on five.
  EXPECT_EQ(TableSize::WithRows(9, -1, 10, 10), (TableSize{2, 5}));
  EXPECT_EQ(TableSize::WithRows(5, 1, 4, 7), (TableSize{1, 7}));
  EXPECT_EQ(TableSize::WithRows(3, 1, 3, 7), (TableSize{2, 4}));
  EXPECT_EQ(TableSize::WithRows(99, 1, 7, 7), (TableSize{1, 7}));
}

TEST(ZoomTrack, MapsBothWays) {
  for (int position = 1; position <= 100; ++position)
    EXPECT_EQ(TrackPositionOfZoom(ZoomOfTrackPosition(position)), position);
  // Several zooms share one position, so the round trip holds when it starts from a position.
  EXPECT_EQ(ZoomOfTrackPosition(51), 136);
  EXPECT_EQ(TrackPositionOfZoom(2000), 78);
}

TEST(RenderState, NamesTheBoxAndWhatIsDrawn) {
  // The box comes first in the text. Drawing form fields alone wins over the switch that leaves
  // them out, as the last case shows.
  const std::pair<RenderChoice, const char*> cases[] = {
      {{}, "CropBox, Rendu intégral"},
      {{.box = PageBox::kMedia, .annotations = false}, "MediaBox, Rendu sans les annotations"},
      {{.box = PageBox::kArt, .form_fields = false}, "ArtBox, Rendu sans les formulaires"},
      {{.box = PageBox::kBleed, .form_fields = false, .annotations = false},
       "BleedBox, Rendu sans les formulaires et sans les annotations"},
      {{.box = PageBox::kTrim, .form_fields_only = true, .form_fields = false},
       "TrimBox, Rendu des formulaires uniquement"},
  };
  for (const auto& [choice, text] : cases) EXPECT_EQ(GetRenderState(choice), text);
}

}  // namespace
}  // namespace veldomark::app
