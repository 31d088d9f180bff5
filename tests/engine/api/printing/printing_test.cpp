/*
 * Prints through the engine to the tests' own spooler or to a file, and judges what arrives as a
 * PDF: its pictures, its text of attributes and its embedded images. The queues are stopped, so a
 * job can be read back after the call that made it. Expected pictures come from another program or
 * from sums with the paper's size, mostly on A4 of 595 x 842 points with margins of 18. At 72 dots
 * per inch a pixel is a point, so the positions checked are points from the sheet's top left
 * corner.
 */
#include <gmock/gmock.h>

#include "engine/api/zalto_pdf.h"
#include "platform/printing/printer.h"
#include "platform/system/files.h"
#include "platform/system/text.h"
#include "tests/engine/api/printing/print_server.h"
#include "tests/support/judges.h"
#include "tests/support/pdf_builder.h"
#include "tests/support/rendering.h"

namespace veldomark::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

// A matrix that is never restored, a thick transparent stroke over an opaque square, and a turned stencil.
constexpr char kMixedContent[] =
    "2 0 0 2 0 0 cm 0 0 1 rg 10 10 30 30 re f BT /F1 12 Tf 10 80 Td (Vector) Tj ET "
    "q /Half gs 1 0 0 RG 12 w 1 j 20 25 m 80 25 l 80 60 l S Q "
    "q 10 10 -10 10 50 45 cm 0 g BI /W 1 /H 1 /IM true /F /AHx ID 00> EI Q";
// /CA halves the opacity of strokes only, so the square's fill stays opaque.
constexpr char kMixedResources[] =
    "/Resources << /ExtGState << /Half << /CA 0.5 >> >> "
    "/Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >> >> >>";

// The annotation with /F 4 has the print flag and is there in both variants. The argument adds the
// one without the flag, which may show on a screen but not on paper.
std::string MixedPage(bool with_annotations) {
  PdfBuilder pdf;
  const std::string green = pdf.AddStream("/Subtype /Form /BBox [0 0 1 1]", "0 1 0 rg 0 0 1 1 re f");
  const auto annotation = [&](const std::string& rest) {
    return "<< /Subtype /Square /AP << /N " + green + " >> " + rest + " >>";
  };
  const std::string screen_only = annotation("/Rect [90 40 110 60]");
  pdf.AddPage(kMixedContent, kMixedResources + (" /Annots [" + annotation("/Rect [120 40 140 60] /F 4")) +
                                 (with_annotations ? screen_only : "") + "]");
  return pdf.Build();
}

/// The page as it should come out on the test printer's A4: as wide as the printable area, and centred.
Picture FittedOnA4(std::string_view pdf) {
  // The 200-point page is scaled to the printable width, (595 - 36) / 200 = 2.795, which makes it
  // 559 points high, and (842 - 559) / 2 = 141.5 centres it. The pop removes the page count that
  // BeginPage receives. Annotations are drawn into the page so that they are scaled with it.
  const std::string fitted =
      OutputOnPdf(pdf, {"gs", "-q", "-sDEVICE=pdfwrite", "-o", "-", "-dDEVICEWIDTHPOINTS=595",
                        "-dDEVICEHEIGHTPOINTS=842", "-dFIXEDMEDIA", "-dPreserveAnnots=false", "-c",
                        "<< /BeginPage { pop 18 141.5 translate 2.795 dup scale } >> setpagedevice", "-f", "{}"});
  return MutoolPicture(fitted);
}

// Keeps the top left part, at three bytes a pixel. The width must not exceed the picture's, or a
// row would run on into the next.
Picture Cropped(const Picture& picture, int width, int height) {
  Picture part{width, height};
  for (int y = 0; y < height; ++y) part.pixels += picture.pixels.substr(3 * y * picture.width, 3 * width);
  return part;
}

class PrintingTest : public testing::Test {
 protected:
  void SetUp() override {
    UseExternalRenderer(engine_);
    engine_.RequestPrinterStatus(101);
    fit_ = engine_.PrintOptions(1, 1, u"Rapport d'été\n");
  }

  void Load(std::string pdf) { ASSERT_EQ(engine_.LoadFromString(std::move(pdf), u""), 1); }
  // The spooler's number for the latest job, as Document and Attributes take it.
  int Job() { return engine_.RequestPrinterStatus(201); }

  // Each call writes to the same path, so the bytes are returned and not the file's name.
  std::string PrintToFile(std::u16string_view printer, std::u16string_view pages, int options) {
    EXPECT_EQ(engine_.PrintPagesToFile(printer, pages, options, PathToWide(folder_ / "job.pdf")), 1);
    return ReadFile(folder_ / "job.pdf").value_or("");
  }

  // Declared first, so the spooler runs before the engine below is constructed.
  PrintServer& server_ = PrintServer::Get();
  TempDir folder_;
  TZaltoPDF engine_;
  int fit_ = 0;
};

// The queue is asked for in lower case on purpose. The transparent stroke makes the sheet contain
// a JPEG picture, until PrintMode(1) further down.
TEST_F(PrintingTest, SheetAndPreviewShowThePageFittedAndCentredWithItsPrintingAnnotationsOnly) {
  Load(MixedPage(true));
  const Picture expected = FittedOnA4(MixedPage(false));
  ASSERT_EQ(engine_.PrintDocument(u"office", 1, 1, fit_), 1);
  const std::string job = server_.Document(Job());
  EXPECT_TRUE(IsSoundPdf(job));
  // The cut to 594 x 841 drops the last column and row, where sheets of 595 x 842 and 595.276 x
  // 841.89 points may round differently.
  EXPECT_LT(InkDifference(Cropped(MutoolPicture(job), 594, 841), Cropped(expected, 594, 841)), 0.01);
  EXPECT_THAT(OutputOnPdf(job, {"pdfimages", "-list", "{}"}), HasSubstr("jpeg"));

  const Picture preview = Picture::FromImageFile(engine_.GetPrintPreviewBitmapToString(u"Office", 1, fit_, 842, 0));
  EXPECT_EQ(preview.height, 842);
  EXPECT_LT(InkDifference(Cropped(preview, 594, 841), Cropped(expected, 594, 841)), 0.02);

  engine_.PrintMode(1);
  EXPECT_THAT(OutputOnPdf(PrintToFile(u"Office", u"1", fit_), {"pdfimages", "-list", "{}"}), Not(HasSubstr("jpeg")));
}

TEST_F(PrintingTest, BandsLeaveNoSeams) {
  Load(OnePagePdf("/Half gs 0 0 200 200 re f", "/Resources << /ExtGState << /Half << /ca 0.5 >> >> >>"));
  const std::u16string printer = engine_.NewCustomPrinter(u"Office");
  engine_.SetupCustomPrinter(printer, 5, 1);
  const std::string job = PrintToFile(printer, u"1", fit_);
  // The list has two heading lines, a line for each band and an empty part after the last line
  // break: 2 + 2 + 1 = 5.
  EXPECT_EQ(Split(OutputOnPdf(job, {"pdfimages", "-list", "{}"}), '\n').size(), 5U) << "two bands";
  const Picture sheet = PopplerPicture(job);
  // The square covers the rows from 141.5 to 700.5. Half-transparent black on white is 128; bands
  // that overlapped would be darker there, and a gap would be white.
  for (int y = 145; y < 697; ++y) ASSERT_TRUE(sheet.At(300, y).Near({128, 128, 128})) << y;
}

TEST_F(PrintingTest, OpaquePagesOfAnySizePrintWholeAsVectors) {
  PdfBuilder pdf;
  pdf.AddPage("1 0 0 rg 0 0 100 141 re f", "/MediaBox [0 0 100 141]");
  pdf.AddPage("0 0 1 rg 0 0 2000 1414 re f 0 1 0 rg 0 0 200 1414 re f", "/MediaBox [0 0 2000 1414]");
  Load(pdf.Build());
  for (const int renderer : {1, 3}) {
    engine_.SelectRenderer(renderer);
    const std::string job = PrintToFile(u"Office", u"All", fit_);
    EXPECT_THAT(OutputOnPdf(job, {"pdfimages", "-list", "{}"}), Not(HasSubstr("image")));
    const Picture small = PopplerPicture(job, 1), wide = PopplerPicture(job, 2);
    // The small page grows by 5.59 to 559 x 788 points, which leaves 27 above and below. So x = 10
    // lies in the margin, while the other two points lie just inside opposite corners.
    EXPECT_THAT((std::array{small.At(10, 400), small.At(22, 32), small.At(573, 810)}), ElementsAre(kWhite, kRed, kRed));
    // Turned clockwise, the page's green left edge comes to the top of the sheet. With -1 in the
    // options below it comes to the bottom.
    EXPECT_THAT((std::array{wide.At(22, 32), wide.At(573, 810)}), ElementsAre(kGreen, kBlue)) << "turned clockwise";
  }
  EXPECT_EQ(PopplerPicture(PrintToFile(u"Office", u"2", engine_.PrintOptions(1, -1, u""))).At(22, 810), kGreen);
  const Picture unscaled = PopplerPicture(PrintToFile(u"Office", u"1", 0));
  // Without options the page keeps its size at the sheet's corner, so its right edge lies at x =
  // 100, between the two points.
  EXPECT_THAT((std::array{unscaled.At(97, 138), unscaled.At(103, 138)}), ElementsAre(kRed, kWhite));
}

TEST_F(PrintingTest, RangesChooseThePages) {
  Load(NumberedPagesPdf(5));
  // Of five pages, three are odd and one even page lies in 1 to 3. The last list gives 2, 2, 5 and
  // 4: repeats count, ranges may run backwards, and page 9 is passed over.
  for (const auto& [ranges, count] : {std::pair{u"Odd", 3}, {u"Even1-3", 1}, {u"2,2,5-4,9", 4}}) {
    EXPECT_EQ(OutputOnPdf(PrintToFile(u"Office", ranges, fit_), {"qpdf", "--show-npages", "{}"}),
              std::to_string(count) + "\n");
  }
  std::vector<int> progress;
  engine_.SetMessageHandler([&](int, int, int, int value) { value < 2000 ? progress.push_back(value) : void(); });
  engine_.SetRenderOptions(6, 1);
  EXPECT_EQ(engine_.PrintDocument(u"Office", 3, 99, fit_), 1);
  // Pages 3 to 99 end at page 5, so the percentages go up by thirds.
  EXPECT_THAT(progress, ElementsAre(1020, 1050, 33, 66, 100, 1090));
  EXPECT_EQ(engine_.RequestPrinterStatus(204), 3);
}

TEST_F(PrintingTest, APrinterObjectPrintsTheChosenPages) {
  Load(NumberedPagesPdf(5));
  TPrinter printer;
  ASSERT_TRUE(printer.Select("Office"));
  EXPECT_EQ(engine_.PrintPagesToPrinterObject(printer, u"2-3", fit_), 1);
  EXPECT_EQ(engine_.RequestPrinterStatus(204), 2);
  EXPECT_EQ(engine_.PrintDocumentToPrinterObject(printer, 4, 99, fit_), 1);
  EXPECT_EQ(engine_.RequestPrinterStatus(204), 2);
  EXPECT_EQ(engine_.PrintPagesToPrinterObject(printer, u"7", fit_), 0);

  EXPECT_EQ(engine_.NewInternalPrinterObject(1), 0);
  ASSERT_EQ(engine_.NewInternalPrinterObject(0), 1);
  EXPECT_EQ(engine_.PrintDocument(u"Office", 1, 1, fit_), 1);
  EXPECT_EQ(engine_.RequestPrinterStatus(204), 1);
  EXPECT_THAT(engine_.GetPrinterNames(), testing::Truly([](auto names) { return Contains(names, u"\"Office\""); }));
}

TEST_F(PrintingTest, WhatCannotBePrintedFailsWithoutAJob) {
  // Compared with the list at the end, so a job left by any of these failures is noticed.
  const std::string queue = OutputOf({"lpstat", "-o"});
  EXPECT_EQ(engine_.PrintDocument(u"Nowhere", 1, 1, fit_), 0);
  EXPECT_EQ(engine_.PrintDocument(u"", 1, 1, fit_), 0);
  EXPECT_EQ(engine_.PDFiumPrintDocument(u"Nowhere", 1, 1, 0), 0);
  EXPECT_EQ(engine_.PrintPages(u"Office", u"7", fit_), 0);
  EXPECT_EQ(engine_.PrintDocument(u"Closed", 1, 1, fit_), 0);
  EXPECT_NE(engine_.LastRenderError(), u"");
  EXPECT_EQ(engine_.PrintDocument(u"Nowhere", 1, 1, fit_), 0);
  EXPECT_EQ(engine_.LastRenderError(), u"There is no printer of that name");  // Not the reason of the call before.
  EXPECT_EQ(engine_.PrintDocumentToFile(u"Office", 1, 1, fit_, PathToWide(folder_ / "no" / "job.pdf")), 0);
  EXPECT_EQ(engine_.GetPrintPreviewBitmapToString(u"Office", 1, fit_, 0, 0), "");
  EXPECT_EQ(engine_.NewCustomPrinter(u"Nowhere"), u"");
  // A new engine, because SetUp has already given engine_ its renderer.
  TZaltoPDF without_library;
  without_library.SelectRenderer(3);
  EXPECT_EQ(without_library.PrintDocument(u"Office", 1, 1, 0), 0);
  EXPECT_EQ(without_library.LastErrorCode(), 701);  // The renderer's library cannot be loaded.
  EXPECT_EQ(OutputOf({"lpstat", "-o"}), queue);
}

TEST_F(PrintingTest, APrinterMadeFromNoneWritesFilesOnThePaperOfItsSettings) {
  Load(OnePagePdf("0 0 1 rg 0 0 200 200 re f"));
  const std::string queue = OutputOf({"lpstat", "-o"});
  const std::u16string printer = engine_.NewCustomPrinter(u"");
  ASSERT_TRUE(printer.starts_with(u"ZovPrinter"));
  EXPECT_EQ(engine_.PrintDocument(printer, 1, 1, fit_), 0);  // It has no queue to go to.
  EXPECT_EQ(OutputOf({"lpstat", "-o"}), queue);
  EXPECT_THAT(OutputOnPdf(PrintToFile(printer, u"1", fit_), {"pdfinfo", "{}"}), HasSubstr("595.276 x 841.89 pts"));
  // 215.9 mm is 8.5 inches, or 612 points, and 279.4 mm is 11 inches, or 792.
  ASSERT_EQ(engine_.SetupCustomPrinter(printer, 3, 2159), 1);  // Letter, in tenths of a millimetre.
  ASSERT_EQ(engine_.SetupCustomPrinter(printer, 2, 2794), 1);
  const std::string letter = PrintToFile(printer, u"1", fit_);
  EXPECT_TRUE(IsSoundPdf(letter));
  EXPECT_THAT(OutputOnPdf(letter, {"pdfinfo", "{}"}), HasSubstr("612 x 792 pts"));
  EXPECT_TRUE(PopplerPicture(letter).At(306, 396).Near({0, 0, 255}, 40));  // Fitted and centred.
}

TEST_F(PrintingTest, JobsAreHeldReleasedAndCancelled) {
  engine_.RequestPrinterStatus(103);
  ASSERT_EQ(engine_.PrintDocument(u"Office", 1, 1, fit_), 1);
  const int job = Job();
  // The blank after the number keeps Office-1 from matching Office-12.
  const std::string name = "Office-" + std::to_string(job) + " ";
  EXPECT_THAT(OutputOf({"lpstat", "-o"}), HasSubstr(name));
  EXPECT_THAT(server_.Attributes(job), HasSubstr("= Rapport d'été"));
  EXPECT_GE(engine_.RequestPrinterStatus(203), 1);
  // Each row starts from the state that the one before it left: held, released, held again,
  // cancelled. The line break in the state tells "pending" from "pending-held".
  for (const auto& [command, state, paused] : {std::tuple{200, "pending-held\n", 1},
                                               {402, "pending\n", 0},
                                               {401, "pending-held\n", 1},
                                               {403, "canceled\n", 0}}) {
    EXPECT_EQ(engine_.RequestPrinterStatus(command), 1) << command;
    EXPECT_THAT(server_.Attributes(job), HasSubstr(std::string("job-state (enum) = ") + state));
    EXPECT_EQ(engine_.RequestPrinterStatus(301), paused);
  }
  EXPECT_THAT(OutputOf({"lpstat", "-o"}), Not(HasSubstr(name)));
  // A cancelled job can be neither held nor released nor cancelled again.
  for (const int refused : {200, 250, 401, 402, 403}) EXPECT_EQ(engine_.RequestPrinterStatus(refused), 0) << refused;
}

TEST_F(PrintingTest, CustomSettingsReachTheSpoolerAndSurviveAsADeviceMode) {
  EXPECT_THAT(engine_.GetLatestPrinterNames(),
              testing::Truly([](auto names) { return Contains(names, u"\"Office\""); }));
  EXPECT_EQ(engine_.GetDefaultPrinterName(), u"Office");
  EXPECT_EQ(engine_.GetPrinterBins(u"Office"), u"4,\"manual\"\r\n258,\"tray-2\"\r\n");
  EXPECT_EQ(engine_.GetPrinterMediaTypes(u"Office"), u"1,\"stationery\"\r\n2,\"transparency\"\r\n");

  const std::u16string first = engine_.NewCustomPrinter(u"Office");
  for (const auto& [setting, value] : {std::pair{1, 69}, {5, 4801}, {6, 3}, {12, 1}, {4, 0}}) {
    EXPECT_EQ(engine_.SetupCustomPrinter(first, setting, value), 0) << setting;
  }
  // The values for settings 9 and 10 are the numbers that the two lists above give for tray-2 and
  // transparency.
  for (const auto& [setting, value] : {std::pair{1, 1}, {4, 3}, {5, 600}, {6, 1}, {7, 3}, {8, 0}, {9, 258}, {10, 2}}) {
    EXPECT_EQ(engine_.SetupCustomPrinter(first, setting, value), 1) << setting;
  }
  const std::string mode = engine_.GetPrinterDevModeToString(first);
  EXPECT_EQ(mode.size(), 220U);
  engine_.SetPrinterDevModeFromString(mode);
  // This printer gets its settings from the device mode alone, apart from the one set below. The
  // attributes checked further down therefore show that the mode carried them.
  const std::u16string second = engine_.NewCustomPrinter(u"Office");
  engine_.SetupCustomPrinter(second, 11, 2);

  ASSERT_EQ(engine_.PrintDocument(second, 1, 1, fit_), 1);
  const std::string attributes = server_.Attributes(Job());
  for (const char* wanted : {"copies (integer) = 3", "two-sided-short-edge", "monochrome", "uncollated", "600dpi",
                             "media-source=tray-2", "media-type=transparency", "x-dimension=21590"}) {
    EXPECT_THAT(attributes, HasSubstr(wanted));
  }
  // The sheet is Letter on its side, while the paper is still given as 215.90 mm wide.
  EXPECT_THAT(OutputOnPdf(server_.Document(Job()), {"pdfinfo", "{}"}), HasSubstr("792 x 612"));
}

TEST_F(PrintingTest, ALowResolutionPrintsNothingFiner) {
  Load(NumberedPagesPdf(2));
  const std::u16string printer = engine_.NewCustomPrinter(u"Office");
  engine_.SetupCustomPrinter(printer, 5, 150);
  const std::string job = PrintToFile(printer, u"All", fit_);
  // Two columns of the list are the picture's resolution across and down; -f 2 starts it at the
  // second page.
  EXPECT_THAT(OutputOnPdf(job, {"pdfimages", "-list", "-f", "2", "{}"}), HasSubstr(" 150   150 "));
  const Picture vectors = PopplerPicture(PrintToFile(u"Office", u"2", fit_));
  EXPECT_LT(InkDifference(PopplerPicture(job, 2), vectors), 0.05);
}

TEST_F(PrintingTest, PrintingThroughTheDeviceContextTurnsWidePagesAndLeavesTheDocumentAlone) {
  Load(OnePagePdf("0 0 1 rg 0 0 200 100 re f 0 1 0 rg 0 0 20 100 re f", "/MediaBox [0 0 200 100]"));
  ASSERT_EQ(engine_.PrintDocument(u"Office", 1, 1, fit_), 1);
  // Taken before the second print, counting on the spooler to number its jobs one after another.
  const int job = Job() + 1;
  ASSERT_EQ(engine_.PDFiumPrintDocument(u"Office", 0, 9, 0), 1);
  const Picture sheet = PopplerPicture(server_.Document(job));
  // Green, the page's left edge, is at the top: the page was turned clockwise on the sheet, while
  // its own rotation stays 0.
  EXPECT_TRUE(sheet.At(200, 30).Near(kGreen) && sheet.At(200, 810).Near(kBlue));
  EXPECT_EQ(engine_.PageRotation(), 0);
}

}  // namespace
}  // namespace veldomark::test
