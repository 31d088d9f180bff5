// Opens the input through direct access, reads, draws and changes its first pages in place, and saves it.
#include <algorithm>
#include <string>

#include "devtools/fuzz/fuzz_target.h"
#include "engine/api/zalto_pdf.h"
#include "platform/system/stream.h"

namespace {

using veldomark::TZaltoPDF;

// These limits bound the time of one run, since the counts they cap come from the input.
constexpr int kMostPages = 3;
constexpr int kMostBlocks = 20;
constexpr int kMostObjects = 200;
// At this resolution a letter page is only about 77 by 99 pixels.
constexpr double kQuickToDraw = 9;  // Dots per inch.

// Takes the page as the reference that DAFindPage returns, not as its number. The lists of text
// blocks and images are held by handles, each released here once its entries are read, so they do
// not pile up from page to page.
void ReadPage(TZaltoPDF& engine, int file, int page) {
  engine.DAGetPageWidth(file, page);
  // Goes through five boxes and varies the last argument as 0, 1, 2, 3, 0.
  for (int box = 0; box < 5; ++box) {
    engine.DAHasPageBox(file, page, box);
    engine.DAGetPageBox(file, page, box, box % 4);
  }
  engine.DAPageRotation(file, page);
  engine.DAGetAnnotationCount(file, page);
  engine.DAGetPageContentToString(file, page);
  engine.DAExtractPageText(file, page, 7);
  const int blocks = engine.DAExtractPageTextBlocks(file, page, 3);
  // Entries count from 1, so the loop ends before 0. An empty list skips it, and the release below
  // still runs.
  for (int block = std::min(engine.DAGetTextBlockCount(blocks), kMostBlocks); block > 0; --block) {
    engine.DAGetTextBlockFontName(blocks, block);
    engine.DAGetTextBlockCharWidth(blocks, block, 1);
    engine.DAGetTextBlockAsString(blocks, block);
  }
  engine.DAReleaseTextBlocks(blocks);
  const int images = engine.DAGetPageImageList(file, page);
  for (int image = std::min(engine.DAGetImageListCount(file, images), kMostBlocks); image > 0; --image) {
    engine.DAGetImageIntProperty(file, images, image, 401);
    engine.DAGetImageDataToString(file, images, image);
  }
  engine.DAReleaseImageList(file, images);
  engine.DARenderPageToString(file, page, 0, kQuickToDraw);
}

}  // namespace

VELDOMARK_FUZZ_TARGET(input) {
  TZaltoPDF engine;
  // The renderer is chosen before the file is opened, ready for the drawing at the end of
  // ReadPage.
  engine.SetKemRFileName(u"HalvikPDFRenderer.dll");
  engine.SelectRenderer(3);
  veldomark::MemoryStream in{std::string(input)};
  const int file = engine.DAOpenFromStream(in, u"");
  if (!file) return;
  engine.DAGetInformation(file, u"Title");
  engine.DAGetPageLayout(file);
  for (int object = std::min(engine.DAGetObjectCount(file), kMostObjects); object > 0; --object) {
    engine.DAGetObjectToString(file, object);
  }
  for (int field = std::min(engine.DAGetFormFieldCount(file), kMostBlocks); field > 0; --field) {
    engine.DAGetFormFieldTitle(file, field);
    engine.DAGetFormFieldValue(file, field);
  }

  // Counted before the edits, so this stays the old number of pages, capped at three, when it is
  // used again for the normalizing below.
  const int pages = std::min(engine.DAGetPageCount(file), kMostPages);
  for (int number = 1; number <= pages; ++number) ReadPage(engine, file, engine.DAFindPage(file, number));
  // Without a first page the edits are skipped, but the title is still set and the file still
  // saved.
  if (const int first = engine.DAFindPage(file, 1)) {
    // The page is captured first, then drawn on the new page at 100 by 100, so the later rotation,
    // box and move act on a page with content.
    const int capture = engine.DACapturePage(file, first);
    const int added = engine.DANewPage(file);
    engine.DADrawCapturedPage(file, capture, added, 0, 0, 100, 100);
    engine.DARotatePage(file, added, 90, 0);
    engine.DASetPageBox(file, added, 1, 0, 0, 50, 50);
    // Pages are looked up again by number here and in the move, because the capture and the new
    // page may have changed which page stands where.
    engine.DANormalizePage(file, engine.DAFindPage(file, pages), 0);
    engine.DAMovePage(file, added, engine.DAFindPage(file, 1), 1);
  }
  engine.DASetInformation(file, u"Title", u"é");
  engine.DARemoveUsageRights(file);
  veldomark::MemoryStream out;
  // Saving last makes the writer go through the changes made above, in a file that may itself be
  // damaged.
  engine.DASaveToStream(file, out);
}
