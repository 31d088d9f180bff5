// Takes the input as a file, and extracts the text and images of its first pages in every layout.
#include <algorithm>
#include <string>

#include "devtools/fuzz/fuzz_target.h"
#include "engine/api/zalto_pdf.h"

namespace {

using veldomark::TZaltoPDF;

// A ten-page input has page 2 extracted, then page 1, and no others.
constexpr int kMostPages = 2;
constexpr int kMostItems = 20;
constexpr int kLayouts[] = {0, 2, 3, 4, 6, 7, 8};

void ExtractPage(TZaltoPDF& engine) {
  for (const int layout : kLayouts) engine.GetPageText(layout);
  // Each unit makes its own block list, which is released before the next is made.
  for (const int unit : {3, 4}) {
    const int list = engine.ExtractPageTextBlocks(unit);
    // Blocks count from 1, and those after the twentieth are not read.
    for (int block = std::min(engine.GetTextBlockCount(list), kMostItems); block > 0; --block) {
      engine.GetTextBlockFontName(list, block);
      engine.GetTextBlockColor(list, block, 1);
      engine.GetTextBlockCharWidth(list, block, 2);
      engine.GetTextBlockAsString(list, block);
    }
    engine.ReleaseTextBlocks(list);
  }
  const int images = engine.GetPageImageList(0);
  for (int image = std::min(engine.GetImageListCount(images), kMostItems); image > 0; --image) {
    engine.GetImageListItemIntProperty(images, image, 406);
    engine.GetImageListItemFormatDesc(images, image, 0);
    engine.GetImageListItemDataToString(images, image, 0);
  }
  // The list is released only after its last item has been read, as the calls above reach the
  // images through it.
  engine.ReleaseImageList(images);
}

}  // namespace

VELDOMARK_FUZZ_TARGET(input) {
  TZaltoPDF engine;
  if (!engine.LoadFromString(std::string(input), u"")) return;
  // Set once before the loop, so that the options are in place for both pages.
  engine.SetTextExtractionOptions(5, 1);
  engine.SetTextExtractionOptions(7, 1);
  for (int page = std::min(engine.PageCount(), kMostPages); page > 0; --page) {
    // The extraction calls take no page number, so the page must be selected first.
    engine.SelectPage(page);
    ExtractPage(engine);
  }
}
