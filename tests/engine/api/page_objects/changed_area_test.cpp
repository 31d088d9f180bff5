// A listing after an edit says where the page's drawing can differ from the drawing before it: outside that area the
// two drawings must be the same, pixel for pixel, whatever the edit was.
#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/api/page_object_listing.h"
#include "engine/api/zalto_pdf.h"
#include "tests/support/long_pages.h"
#include "tests/support/pdf_builder.h"
#include "tests/support/rendering.h"

namespace veldomark::test {
namespace {

constexpr int kStrokes = 1200;  // Enough operators for many checkpoints.
constexpr double kDpi = 144;
constexpr double kPageSize = 200;  // The builder's page, in points.
/// What a drawing widens the area by: antialiasing and rounding to pixels.
constexpr int kMarginPixels = 2;

/// A line at the top, a band of strokes at the bottom, and between them a line, a thick stroke with a sharp miter, an
/// image, a form, a fill colour left in force for the fills after it, a clip around a text in q and Q, and a grey box.
std::string BasePage() {
  std::string content = "BT /F1 12 Tf 20 180 Td (Hello typing) Tj ET\n";
  for (int i = 0; i < kStrokes; ++i) {
    content +=
        "q 1 0 0 1 " + std::to_string(i % 180 + 5) + " " + std::to_string(5 + i / 180 * 6) + " cm 0 0 m 5 5 l S Q\n";
    if (i == 100) content += "BT /F2 9 Tf 10 120 Td (middle line) Tj ET\n";
    if (i == 200) content += "q 6 w 1 0 0 1 100 95 cm 0 0 m 40 0 l 0 12 l S Q\n";
    if (i == 300) content += "q 20 0 0 20 150 110 cm /Im1 Do Q\n";
    if (i == 400) content += "q 1 0 0 1 140 140 cm /Fm1 Do Q\n";
    if (i == 450) content += "0 0 m 8 0 l 8 8 l f\n";  // In the colour in force, black until one is chosen.
    if (i == 500) content += "0 0 1 rg 20 100 m 28 100 l 28 108 l f\n";
    if (i == 600) content += "q 10 60 80 30 re W n BT /F2 9 Tf 12 70 Td (clipped text) Tj ET Q\n";
    if (i == 700) content += "q 0.5 g 30 135 20 20 re f Q\n";
  }
  return content;
}

std::string FileOf(const std::string& content, const std::string& form) {
  PdfBuilder pdf;
  const std::string times = pdf.Add("<< /Type /Font /Subtype /Type1 /BaseFont /Times-Roman >>");
  const std::string image = pdf.AddStream(
      "/Type /XObject /Subtype /Image /Width 2 /Height 1 /ColorSpace /DeviceGray /BitsPerComponent 8", "\x40\xc0");
  const std::string form_xobject = pdf.AddStream(
      "/Type /XObject /Subtype /Form /BBox [0 0 50 50] /Resources << /Font << /F2 " + times + " >> >>", form);
  pdf.AddPage(content, "/Resources << /Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >> /F2 " +
                           times + " >> /XObject << /Im1 " + image + " /Fm1 " + form_xobject + " >> >>");
  return pdf.Build();
}

std::string Replaced(std::string text, std::string_view what, std::string_view with) {
  const size_t at = text.find(what);
  EXPECT_NE(at, std::string::npos) << what;
  return at == std::string::npos ? text : text.replace(at, what.size(), with);
}

constexpr const char* kForm = "BT /F2 8 Tf 2 20 Td (form text) Tj ET";

struct Edit {
  std::string_view name;
  std::string content;
  std::string form = kForm;
  /// Whether the listing can tell the area: otherwise the whole page is to be drawn again.
  bool bounded = true;
  /// Whether the area stays clear of the band of strokes at the bottom, for an edit of the line at the top.
  bool above_the_strokes = false;
  /// The content before the edit, when it is not the base page.
  std::string before;
};

/// A thick stroke with a sharp miter, alone but for strokes far off in a corner: an area that leaves out the miter's
/// reach, or the pen's, shows here.
std::string StrokePage() {
  return "q 6 w 1 0 0 1 100 95 cm 0 0 m 40 0 l 0 12 l S Q\n" + Repeated("q 1 0 0 1 5 5 cm 0 0 m 2 2 l S Q\n", kStrokes);
}

std::vector<Edit> Edits() {
  const std::string base = BasePage();
  const std::string strokes = StrokePage();
  return {
      {"retype", Replaced(base, "(Hello typing)", "(Hello typing and more)"), kForm, true, true},
      {"move", Replaced(base, "20 180 Td", "70 165 Td"), kForm, true, true},
      {"delete", Replaced(base, "BT /F2 9 Tf 10 120 Td (middle line) Tj ET\n", "")},
      // The size stays in force until the next Tf.
      {"restyle", Replaced(base, "/F1 12 Tf", "/F1 17 Tf")},
      // The red stays in force for the fill drawn further down, until the blue is chosen.
      {"a colour left in force", Replaced(base, "BT /F1 12 Tf", "1 0 0 rg BT /F1 12 Tf")},
      {"a clip", Replaced(base, "10 60 80 30 re W n", "10 60 40 30 re W n")},
      // The miter at the sharp corner reaches far beyond the path's points.
      {"an edit in q and Q", Replaced(base, "0 0 m 40 0 l 0 12 l S", "0 0 m 40 0 l 0 14 l S")},
      {"a form's text", base, "BT /F2 8 Tf 2 20 Td (form texts) Tj ET"},
      // Every stroke after it is drawn wider: the area is where all that follows paints.
      {"a line width left in force", Replaced(base, "BT /F2 9 Tf 10 120 Td", "2 w BT /F2 9 Tf 10 120 Td")},
      {"an image moved", Replaced(base, "20 0 0 20 150 110 cm", "20 0 0 20 120 100 cm")},
      {"two distant edits",
       Replaced(Replaced(base, "(Hello typing)", "(Hi)"), "55 5 cm 0 0 m 5 5 l", "55 5 cm 0 0 m 5 9 l")},
      {"a stroke restyled", Replaced(base, "q 6 w 1 0 0 1 100 95 cm", "q 9 w 1 0 0 1 100 95 cm")},
      {"a stroke alone restyled", Replaced(strokes, "q 6 w", "q 9 w"), kForm, true, false, strokes},
      {"a miter alone", Replaced(strokes, "0 12 l S", "0 14 l S"), kForm, true, false, strokes},
  };
}

/// The pixels that a page-space area touches at kDpi, widened by the margin.
struct PixelArea {
  int x0, y0, x1, y1;

  static PixelArea Of(const Rect& area) {
    const double scale = kDpi / 72;
    return {static_cast<int>(std::floor(area.x0 * scale)) - kMarginPixels,
            static_cast<int>(std::floor((kPageSize - area.y1) * scale)) - kMarginPixels,
            static_cast<int>(std::ceil(area.x1 * scale)) + kMarginPixels,
            static_cast<int>(std::ceil((kPageSize - area.y0) * scale)) + kMarginPixels};
  }
  bool Contains(int x, int y) const { return x >= x0 && x < x1 && y >= y0 && y < y1; }
};

/// The pixels outside `area` where the pictures differ.
int DifferencesOutside(const Picture& a, const Picture& b, const PixelArea& area) {
  int differences = 0;
  for (int y = 0; y < a.height; ++y) {
    for (int x = 0; x < a.width; ++x) {
      if (!area.Contains(x, y) && a.At(x, y) != b.At(x, y)) ++differences;
    }
  }
  return differences;
}

TEST(ChangedArea, OutsideItTheDrawingIsTheSameAsBefore) {
  for (const Edit& edit : Edits()) {
    SCOPED_TRACE(edit.name);
    TZaltoPDF before;
    ASSERT_EQ(before.LoadFromString(FileOf(edit.before.empty() ? BasePage() : edit.before, kForm), u""), 1);
    UseExternalRenderer(before);
    ASSERT_EQ(before.SelectPage(1), 1);
    const PageObjectListing listed = before.GetPageObjectListing();
    ASSERT_TRUE(listed.complete) << listed.error;
    EXPECT_FALSE(listed.changed_area) << "a listing of the whole page cannot say what is as it was";
    const Picture drawn_before = EnginePicture(before, 1, kDpi);
    ASSERT_EQ(drawn_before.width, static_cast<int>(kPageSize * kDpi / 72));
    TZaltoPDF after;
    ASSERT_EQ(after.LoadFromString(FileOf(edit.content, edit.form), u""), 1);
    UseExternalRenderer(after);
    ASSERT_EQ(after.SelectPage(1), 1);
    const PageObjectListing relisted = after.GetPageObjectListing(listed);
    ASSERT_EQ(relisted.changed_area.has_value(), edit.bounded) << relisted.takeover.has_value();
    const Picture drawn_after = EnginePicture(after, 1, kDpi);
    ASSERT_NE(drawn_after, drawn_before) << "the edit must show";
    if (!relisted.changed_area) continue;
    const PixelArea area = PixelArea::Of(*relisted.changed_area);
    EXPECT_EQ(DifferencesOutside(drawn_before, drawn_after, area), 0)
        << "area " << area.x0 << "," << area.y0 << " to " << area.x1 << "," << area.y1;
    if (edit.above_the_strokes) {
      EXPECT_LT(area.y1, drawn_after.height * 3 / 4);
    }
    // The same of the undo, from the listing after the edit.
    const PageObjectListing undone = before.GetPageObjectListing(relisted);
    ASSERT_TRUE(undone.changed_area);
    EXPECT_EQ(DifferencesOutside(drawn_after, drawn_before, PixelArea::Of(*undone.changed_area)), 0) << "undone";
  }
}

TEST(ChangedArea, NoneWhereAPaintingCannotBeBounded) {
  const std::string base = BasePage();
  const struct {
    std::string_view name;
    std::string content;
  } kCases[] = {
      {"a shading painted", Replaced(base, "(Hello typing) Tj ET", "(Hello typing) Tj ET q /Sh1 sh Q")},
      {"a form without a box", Replaced(base, "(Hello typing) Tj ET", "(Hello typing) Tj ET /Fm2 Do")},
      {"a text that clips",
       Replaced(base, "BT /F1 12 Tf 20 180 Td (Hello typing) Tj ET", "q BT 7 Tr /F1 12 Tf 20 180 Td (Hello) Tj ET Q")},
  };
  for (const auto& edit : kCases) {
    SCOPED_TRACE(edit.name);
    const auto file_of = [](const std::string& content) {
      PdfBuilder pdf;
      const std::string form = pdf.AddStream("/Type /XObject /Subtype /Form", "0 0 m 300 300 l S");
      pdf.AddPage(content,
                  "/Resources << /Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >> "
                  "/F2 << /Type /Font /Subtype /Type1 /BaseFont /Times-Roman >> >> /XObject << /Fm2 " +
                      form +
                      " >> /Shading << /Sh1 << /ShadingType 2 /ColorSpace /DeviceGray /Coords [0 0 200 0] "
                      "/Function << /FunctionType 2 /Domain [0 1] /C0 [0] /C1 [1] /N 1 >> >> >> >>");
      return pdf.Build();
    };
    TZaltoPDF before, after;
    ASSERT_EQ(before.LoadFromString(file_of(base), u""), 1);
    ASSERT_EQ(before.SelectPage(1), 1);
    ASSERT_EQ(after.LoadFromString(file_of(edit.content), u""), 1);
    ASSERT_EQ(after.SelectPage(1), 1);
    const PageObjectListing relisted = after.GetPageObjectListing(before.GetPageObjectListing());
    ASSERT_TRUE(relisted.takeover) << "the rest is taken over all the same";
    EXPECT_FALSE(relisted.changed_area);
    // Undone: the painting is in the stretch of the listing before.
    EXPECT_FALSE(before.GetPageObjectListing(relisted).changed_area);
  }
}

}  // namespace
}  // namespace veldomark::test
