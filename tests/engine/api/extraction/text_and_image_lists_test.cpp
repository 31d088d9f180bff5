/*
 * Checks that texts and images read from a page in one pass are those that separate readings give,
 * and that a reading which takes over results from before an edit equals a reading of the whole
 * page. Lists are compared as strings: TextReading and ImageReading write out every compared
 * field, so one differing number shows up. For edits, FileOf builds a file from a LongFile, and a
 * Reading loads it and reads it either whole or with the page's listing. That listing carries the
 * extraction which the next Reading may take over, so the earlier Reading must outlive its use.
 */
#include <gtest/gtest.h>

#include <charconv>
#include <string>

#include "engine/api/page_object_listing.h"
#include "engine/api/zalto_pdf.h"
#include "engine/render/extract/content_extraction.h"
#include "platform/system/unicode.h"
#include "tests/support/long_pages.h"
#include "tests/support/pdf_builder.h"

namespace veldomark {
namespace {

using namespace std::string_literals;

// Each text extraction here takes this same value, since texts grouped differently could not be
// compared.
constexpr int kLines = 3;

/// Exactly, as the shortest text that reads back as the same number.
std::string Exact(double value) {
  // The longest shortest form of a double has 24 characters, as in -1.7976931348623157e+308, so 32
  // are enough. to_chars writes no terminating zero; the length comes from the pointer it returns.
  char text[32];
  return std::string(text, std::to_chars(text, text + sizeof text, value).ptr);
}

/// Every field of every block of a text list, one line each.
std::string TextReading(TZaltoPDF& pdf, int list) {
  std::string out;
  const auto number = [&](double value) { out += Exact(value) + ' '; };
  // Blocks, colour components and bounds all count from 1. An empty list gives an empty string,
  // which is why the tests also check that a reading isn't empty.
  for (int i = 1; i <= pdf.GetTextBlockCount(list); ++i) {
    out += WideToUtf8(pdf.GetTextBlockText(list, i)) + " | " + WideToUtf8(pdf.GetTextBlockFontName(list, i)) + " | ";
    for (const int value : {pdf.GetTextBlockObjNumber(list, i), pdf.GetTextBlockColorType(list, i),
                            pdf.GetTextBlockDrawnLeftward(list, i), pdf.GetTextBlockShow(list, i),
                            pdf.GetTextBlockFirstGlyphShow(list, i), pdf.GetTextBlockLastShow(list, i)})
      out += std::to_string(value) + ' ';
    number(pdf.GetTextBlockFontSize(list, i));
    number(pdf.GetTextBlockDescent(list, i));
    for (int c = 1; c <= 4; ++c) number(pdf.GetTextBlockColor(list, i, c));
    for (int b = 1; b <= 8; ++b) number(pdf.GetTextBlockBound(list, i, b));
    for (const PDFTextCharBox& box : pdf.GetTextBlockCharBoxes(list, i)) {
      for (const PDFTextCorner& corner : {box.bottom_left, box.bottom_right, box.top_right, box.top_left}) {
        number(corner.x);
        number(corner.y);
      }
    }
    out += '\n';
  }
  return out;
}

/// Every property of every item of an image list but the IDs of images made for it, one line each.
std::string ImageReading(TZaltoPDF& pdf, int list) {
  constexpr int kLastCorner = 507;
  // 405 and 406 are left out on purpose: two lists of the same page may differ in the IDs of the
  // images made for them.
  constexpr int kIntProperties[] = {400, 401, 402, 403, 404, 407, 408};
  std::string out;
  for (int i = 1; i <= pdf.GetImageListCount(list); ++i) {
    for (const int property : kIntProperties)
      out += std::to_string(pdf.GetImageListItemIntProperty(list, i, property)) + ' ';
    for (int property = 500; property <= kLastCorner; ++property)
      out += Exact(pdf.GetImageListItemDblProperty(list, i, property)) + ' ';
    // Of the image data only the length is compared, so images that differ in pixels alone read
    // the same here.
    out += WideToUtf8(pdf.GetImageListItemFormatDesc(list, i, 0)) + " | " +
           WideToUtf8(pdf.GetImageListItemFormatDesc(list, i, 1)) + " | " +
           std::to_string(pdf.GetImageListItemDataToString(list, i, 0).size()) + '\n';
  }
  return out;
}

TEST(TextAndImageLists, AreThoseThatEachListGivesAlone) {
  const std::string gray = "/Subtype/Image/Width 2/Height 1/BitsPerComponent 8/ColorSpace/DeviceGray";
  const std::string type3 =
      "/G<</Type/Font/Subtype/Type3/FontMatrix[.01 0 0 .01 0 0]/FontBBox[0 0 100 100]/FirstChar 97/LastChar 97"
      "/Widths[100]/Encoding<</Differences[97/a]>>/CharProcs<</a %GLYPH%>>>>";
  const struct Case {
    const char* name;
    std::string content;
    bool type3 = false;
    std::string annotation;  // Drawn by an appearance that shows text and an image.
  } cases[] = {
      {"texts and images",
       "BT /F1 12 Tf 20 150 Td (Hello) Tj 0 -20 Td (world) Tj ET q 40 0 0 20 30 40 cm /Im Do Q "
       "q 10 0 0 10 100 100 cm BI /W 1 /H 1 /BPC 8 /CS /G ID x EI Q BT /F1 9 Tf 1 0 0 rg 20 20 "
       "Td (after) Tj ET"},
      {"an image twice, and a form", "q 20 0 0 20 10 10 cm /Im Do Q /Fm Do q 5 0 0 5 150 150 cm /Im Do Q"},
      {"a Type 3 font whose glyph is an image", "BT /G 20 Tf 20 100 Td (aa) Tj ET q 9 0 0 9 5 5 cm /Im Do Q", true},
      {"a Type 3 font, and no other image", "BT /G 20 Tf 20 100 Td (a) Tj ET", true},
      {"annotations", "BT /F1 12 Tf 20 150 Td (Page) Tj ET", false, "/Subtype/Square"},
      {"a highlight, read before the page", "BT /F1 12 Tf 20 150 Td (Page) Tj ET", false, "/Subtype/Highlight"},
  };
  for (const Case& c : cases) {
    test::PdfBuilder builder;
    // Two gray pixels, white and black. The s suffix keeps the zero byte, which would end a plain
    // literal.
    const std::string image = builder.AddStream(gray, "\xFF\x00"s);
    const std::string form = builder.AddStream(
        "/Subtype/Form/BBox[0 0 200 200]/Resources<</Font<</F1<</Type/Font/Subtype/Type1/BaseFont/Helvetica>>>>"
        "/XObject<</Im " +
            image + ">>>>",
        "BT /F1 8 Tf 50 60 Td (in the form) Tj ET q 30 0 0 10 60 70 cm /Im Do Q");
    std::string fonts = "/F1<</Type/Font/Subtype/Type1/BaseFont/Helvetica>>";
    if (c.type3) {
      // The glyph paints a one-pixel image mask, so that showing a letter also draws an image.
      const std::string glyph = builder.AddStream("",
                                                  "100 0 0 0 100 100 d1 q 100 0 0 100 0 0 cm BI /W 1 /H 1 /BPC 1 "
                                                  "/IM true ID \x80 EI Q");
      std::string font = type3;
      // 7 is the length of the placeholder; the reference to the glyph's stream takes its place.
      font.replace(font.find("%GLYPH%"), 7, glyph);
      fonts += font;
    }
    std::string entries = "/Resources<</Font<<" + fonts + ">>/XObject<</Im " + image + "/Fm " + form + ">>>>";
    if (!c.annotation.empty()) {
      const std::string appearance = builder.AddStream(
          "/Subtype/Form/BBox[0 0 50 50]/Resources<</Font<</F1<</Type/Font/Subtype/Type1/BaseFont/Helvetica>>>>"
          "/XObject<</Im " +
              image + ">>>>",
          "BT /F1 6 Tf 2 20 Td (noted) Tj ET q 10 0 0 10 30 30 cm /Im Do Q");
      // The rectangle is 50 points square like the appearance's box, so the appearance is moved
      // but not scaled.
      entries += "/Annots[<<" + c.annotation + "/Rect[100 20 150 70]/QuadPoints[100 70 150 70 100 20 150 20]/AP<</N " +
                 appearance + ">>>>]";
    }
    builder.AddPage(c.content, entries);
    TZaltoPDF pdf;
    ASSERT_EQ(pdf.LoadFromString(builder.Build(), u""), 1) << c.name;
    // All three readings come from one loaded document: first each list alone, then both together.
    const int text = pdf.ExtractPageTextBlocks(kLines);
    const int images = pdf.GetPageImageList(0);
    const PageTextAndImageLists both = pdf.ExtractPageTextAndImageLists(kLines);
    ASSERT_GT(both.text_blocks, 0) << c.name;
    ASSERT_GT(both.images, 0) << c.name;
    const std::string alone = TextReading(pdf, text);
    // Two empty readings would also be equal, so the comparison below needs this one to hold some
    // text.
    EXPECT_NE(alone, "") << c.name;
    EXPECT_EQ(TextReading(pdf, both.text_blocks), alone) << c.name;
    EXPECT_EQ(ImageReading(pdf, both.images), ImageReading(pdf, images)) << c.name;
  }
}

/// Far enough apart for checkpoints of the listing between them.
const std::string kPaths = test::Repeated("0 0 m 5 5 l S\n", 1500);

/// Texts and images down a long page, in a form it draws and in the appearances of two annotations: a highlight's,
/// read before the page, and a square's, read after it.
std::string LongPage() {
  // Three runs of 1500 path lines, 14 bytes each, part the four places where something is shown.
  // The edits below find their spot by its text, so a string they search for must first occur
  // where the edit is meant to go.
  return "BT /F1 12 Tf 20 150 Td (Hello typing) Tj ET\n" + kPaths +
         "BT /F1 9 Tf 10 100 Td (middle line) Tj ( and more) Tj ET q 20 0 0 10 30 40 cm /Im Do Q\n" + kPaths +
         "/Fm Do BT /F1 9 Tf 10 60 Td (near the end) Tj ET q 5 0 0 5 150 150 cm /Im Do Q\n" + kPaths +
         "BT /F1 9 Tf 10 20 Td (last) Tj ET\n";
}

// Stays an aggregate: the edits write LongFile{content} or LongFile{content, form}, in this order
// of fields, and what they leave out takes its default.
struct LongFile {
  std::string content = LongPage();
  std::string form = "BT /F1 8 Tf 50 60 Td (in the form) Tj ET q 30 0 0 10 60 70 cm /Im Do Q";
  /// The content in two streams, the second from the middle line on.
  bool parted = false;
};

std::string FileOf(const LongFile& file) {
  test::PdfBuilder builder;
  const std::string font = builder.Add("<</Type/Font/Subtype/Type1/BaseFont/Helvetica>>");
  const std::string image =
      builder.AddStream("/Subtype/Image/Width 2/Height 1/BitsPerComponent 8/ColorSpace/DeviceGray", "\xFF\x00"s);
  // Shared by the form and the appearance. The page gets a dictionary of its own, as it also has
  // to name the form.
  const std::string resources = "/Resources<</Font<</F1 " + font + ">>/XObject<</Im " + image + ">>>>";
  const std::string form = builder.AddStream("/Subtype/Form/BBox[0 0 200 200]" + resources, file.form);
  const std::string appearance = builder.AddStream("/Subtype/Form/BBox[0 0 50 50]" + resources,
                                                   "BT /F1 6 Tf 2 20 Td (noted) Tj ET q 10 0 0 10 30 30 cm /Im Do Q");
  std::string annotations;
  for (const char* kind : {"/Subtype/Highlight", "/Subtype/Square"})
    annotations += "<<" + std::string(kind) + "/Rect[100 20 150 70]/AP<</N " + appearance + ">>>>";
  std::string contents;
  // The cut falls between two operators, where a page's content may be divided among streams. The
  // marker must survive each edit: without it the second substr would start past the end and
  // throw.
  if (file.parted) {
    const size_t middle = file.content.find("BT /F1 9 Tf 10 100 Td");
    for (const std::string& part : {file.content.substr(0, middle), file.content.substr(middle)})
      contents += builder.AddStream("", part) + ' ';
    contents = "/Contents[" + contents + "]";
  }
  builder.AddPage(file.parted ? "" : file.content, contents + "/Resources<</Font<</F1 " + font + ">>/XObject<</Im " +
                                                       image + "/Fm " + form + ">>>>/Annots[" + annotations + "]");
  return builder.Build();
}

std::string Replaced(std::string text, std::string_view what, std::string_view with) {
  // Only the first occurrence is replaced. A text that isn't found is reported and comes back
  // unchanged, so the test goes on with an unedited page.
  const size_t at = text.find(what);
  EXPECT_NE(at, std::string::npos) << what;
  return at == std::string::npos ? text : text.replace(at, what.size(), with);
}

/// A page loaded afresh, as the editor's worker loads each state of the document, with its listing.
struct Reading {
  // A constructor can't use the ASSERT macros, which return from the function, so a failed load is
  // only recorded.
  explicit Reading(const std::string& file) {
    EXPECT_EQ(pdf.LoadFromString(file, u""), 1);
    EXPECT_EQ(pdf.SelectPage(1), 1);
  }
  /// The texts and images of the page, read whole.
  std::string Whole() {
    const PageTextAndImageLists lists = pdf.ExtractPageTextAndImageLists(kLines);
    return TextReading(pdf, lists.text_blocks) + ImageReading(pdf, lists.images);
  }
  /// The same, read for the listing of the page, from `previous` when it is given.
  std::string Listed(const PageObjectListing* previous) {
    // The listing is made first, from the previous one if there is one, and the extraction then
    // gets both. It's kept in the member because a later Reading starts from it, and because
    // TakenOver asks its extraction how much came from before.
    listing = previous ? pdf.GetPageObjectListing(*previous) : pdf.GetPageObjectListing();
    const PageTextAndImageLists lists = pdf.ExtractPageTextAndImageLists(kLines, listing, previous);
    return TextReading(pdf, lists.text_blocks) + ImageReading(pdf, lists.images);
  }
  // Zero also when the listing keeps no extraction, so it can't be told from a reading that took
  // nothing over.
  size_t TakenOver() const { return listing.extraction ? listing.extraction->TakenOver() : 0; }

  TZaltoPDF pdf;
  PageObjectListing listing;
};

/// How the reading after an edit is expected to come about.
enum class Expect { kTakesOver, kReadsWhole };

TEST(TextAndImagesAfterEdit, AreThoseOfAReadingOfTheWholePage) {
  // Each edit is made on the unedited page, not on the result of the edit before it. The functions
  // are plain pointers, so the lambdas can capture nothing.
  const struct Edit {
    const char* name;
    LongFile (*edited)(const LongFile& base);
    Expect expect;
  } edits[] = {
      {"retype", [](const LongFile& f) { return LongFile{Replaced(f.content, "(Hello typing)", "(Hello typed)")}; },
       Expect::kTakesOver},
      {"move", [](const LongFile& f) { return LongFile{Replaced(f.content, "20 150 Td", "25.5 140 Td")}; },
       Expect::kTakesOver},
      // Every show after it is numbered one less.
      {"delete",
       [](const LongFile& f) {
         return LongFile{Replaced(f.content, "BT /F1 12 Tf 20 150 Td (Hello typing) Tj ET", "")};
       },
       Expect::kTakesOver},
      {"restyle",
       [](const LongFile& f) {
         // The q and Q keep the red fill to this text; without them the later texts would turn red
         // too, as they set a font but no colour.
         return LongFile{Replaced(f.content, "BT /F1 12 Tf 20 150 Td (Hello typing) Tj ET",
                                  "q 1 0 0 rg BT /F1 14 Tf 20 150 Td (Hello typing) Tj ET Q")};
       },
       Expect::kTakesOver},
      {"a line added, and an image",
       [](const LongFile& f) {
         // The opposite of the deletion: the texts and images after this place now have one more
         // of their kind before them.
         return LongFile{Replaced(f.content, "(Hello typing) Tj ET",
                                  "(Hello typing) Tj 0 -20 Td (new) Tj ET q 9 0 0 9 0 0 cm /Im Do Q")};
       },
       Expect::kTakesOver},
      {"an image moved",
       [](const LongFile& f) { return LongFile{Replaced(f.content, "20 0 0 10 30 40 cm", "20 0 0 10 45 60 cm")}; },
       Expect::kTakesOver},
      {"a retype of the second run of a line",
       [](const LongFile& f) { return LongFile{Replaced(f.content, "( and more)", "( and less)")}; },
       Expect::kTakesOver},
      // The listing goes through the whole page when a form's content changes.
      {"a form's text",
       [](const LongFile& f) {
         return LongFile{f.content, Replaced(f.form, "(in the form)", "(in a form)")};
       },
       Expect::kReadsWhole},
      // The listing takes over, but no reading keeps an inline image's pixels for the next.
      {"an inline image after the edit",
       [](const LongFile& f) {
         // The inline image goes to the very end of the page, far from the retyped text.
         return LongFile{Replaced(f.content, "(Hello typing)", "(Hello)") +
                         "q 4 0 0 4 9 9 cm BI /W 1 /H 1 /BPC 8 /CS /G ID x EI Q\n"};
       },
       Expect::kReadsWhole},
  };
  for (const bool parted : {false, true}) {
    const LongFile base{.parted = parted};
    Reading before(FileOf(base));
    const std::string base_whole = before.Whole();
    // With nothing to start from, reading by way of the listing must already equal the whole
    // reading, or the comparisons after the edits would mean little.
    ASSERT_EQ(before.Listed(nullptr), base_whole);
    ASSERT_TRUE(before.listing.extraction);
    // Makes sure that the page really has the one or two content streams that this round is about.
    ASSERT_EQ(before.listing.streams.front().parts.size(), parted ? 2u : 1u);
    for (const Edit& edit : edits) {
      SCOPED_TRACE(std::string(edit.name) + (parted ? ", in two streams" : ""));
      LongFile edited = edit.edited(base);
      // The edits build a new LongFile, in which parted is false again.
      edited.parted = base.parted;
      Reading after(FileOf(edited));
      const std::string whole = after.Whole();
      // An edit that changed nothing visible would let stale results pass as right.
      EXPECT_NE(whole, base_whole);
      EXPECT_EQ(after.Listed(&before.listing), whole);
      // Equal readings alone don't show that anything was reused, since going through the whole
      // page gives them too. The count tells the two ways apart, and for the edits marked
      // kReadsWhole it must be zero.
      EXPECT_EQ(after.TakenOver() > 0, edit.expect == Expect::kTakesOver) << after.TakenOver();

      // Undone, from the reading after the edit.
      Reading undone(FileOf(base));
      // Goes the other way, from the edited page back to the first: what an edit added must vanish
      // and what it removed must return, again by the way expected for that edit.
      EXPECT_EQ(undone.Listed(&after.listing), base_whole);
      EXPECT_EQ(undone.TakenOver() > 0, edit.expect == Expect::kTakesOver);
    }
  }
}

TEST(TextAndImagesAfterEdit, TakeNothingOverFromAReadingOfAnotherPage) {
  // This page differs from the others in its last text only, far from the place edited below,
  // where results are most likely to be taken over.
  Reading other(FileOf(LongFile{Replaced(LongPage(), "(last)", "(first)")}));
  other.Listed(nullptr);
  // The listing before is another's than the one that the reading was kept with.
  Reading before(FileOf(LongFile{}));
  before.Listed(nullptr);
  PageObjectListing mixed = before.listing;
  // Pairs the listing of one page with the extraction of another. Trusting the pair would bring
  // "first" into a page that says "last", so the extraction has to be recognised as foreign and
  // the result must equal the whole reading.
  mixed.extraction = other.listing.extraction;
  Reading after(FileOf(LongFile{Replaced(LongPage(), "(Hello typing)", "(Hello)")}));
  const std::string whole = after.Whole();
  EXPECT_EQ(after.Listed(&mixed), whole);
}

}  // namespace
}  // namespace veldomark
