// Copying texts from one document and pasting them into another through the real engine.
#include "app/editing/clipboard/object_clipboard_ops.h"

#include <gmock/gmock.h>

#include <map>
#include <numeric>
#include <set>

#include "app/editing/clipboard/clip_text.h"
#include "app/editing/content/page_listing.h"
#include "app/editing/editor_context.h"
#include "app/editing/writers/object_removal.h"
#include "app/model/documents/doc_item.h"
#include "app/model/translation.h"
#include "engine/api/zalto_pdf.h"
#include "platform/fonts/font_face.h"
#include "platform/fonts/subsetter.h"
#include "platform/system/numbers.h"
#include "tests/app/editing/listed_page.h"
#include "tests/support/app/workspace_fixture.h"
#include "tests/support/judges.h"
#include "tests/support/pdf_builder.h"

namespace veldomark::app {
namespace {

// Carries objects of each kind from one page to another and judges the result from outside. A test
// opens small PDFs in the shared workspace, lists the source, picks positions in that list and
// copies them, which fills the workspace's one clipboard; a paste then writes the clipboard to a
// page of any open document. Looks are compared through pictures and text that other PDF tools
// make of the saved bytes, and form fields are read back through the engine. Positions hold only
// for the list they were taken from, and answers to the paste's questions must be queued before it
// runs.
class ObjectClipboardTest : public test::WorkspaceFixture {
 protected:
  // The contents draw with /F1 though no resources are given here, so the tests rely on the page
  // attributes that the builder supplies by default.
  static std::string Page(const std::string& content) {
    test::PdfBuilder b;
    b.AddPage(content);
    return b.Build();
  }
  // The engine is held for this one call only. Tests that open an EngineScope of their own call
  // this before it or after its block has ended.
  std::string Saved(TDocItem& document) { return EngineScope(document)->SaveToString(); }
  // Gives ascending indexes into list.Objects(), the form in which copying and deleting take a
  // selection. The result is empty where the page has no object of that kind.
  static std::vector<int> Positions(const PageObjectList& list, ObjectKind kind) {
    std::vector<int> positions;
    for (int i = 0; i < std::ssize(list.Objects()); ++i) {
      if (list.Objects()[i].kind == kind) positions.push_back(i);
    }
    return positions;
  }
  /// The darkest channel of the rendered page.
  static int Darkest(const std::string& pdf) {
    const test::Picture picture = test::PopplerPicture(pdf);
    int darkest = 255;
    // The step through unsigned char matters where char is signed: a light sample of 200 would
    // otherwise read as -56 and win as the darkest. A picture without samples gives 255.
    for (const char c : picture.pixels) darkest = std::min(darkest, static_cast<int>(static_cast<unsigned char>(c)));
    return darkest;
  }
};

TEST_F(ObjectClipboardTest, GreyTextPastesGreyIntoAnotherDocumentAsOneChange) {
  TDocItem& source = Open("source.pdf", Page("0.5 g BT /F1 30 Tf 20 150 Td (Grey) Tj ET"));
  TDocItem& target = Open("target.pdf", Page("BT /F1 12 Tf 20 20 Td (Base) Tj ET"));
  const PageObjectList list = ListedObjects(workspace_, source);
  const std::vector<int> texts = Positions(list, ObjectKind::kText);
  ASSERT_EQ(CopySelectedObjects(workspace_, source, 1, list, texts), 1);
  // Counted before the paste, so that the check below sees how many changes the paste alone
  // recorded.
  const std::size_t recorded = target.History().Snapshots().size();

  ASSERT_TRUE(PasteClipObjects(workspace_, target, 1));
  EXPECT_EQ(target.History().Snapshots().size(), recorded + 1);
  EXPECT_EQ(target.History().Snapshots().back().reason, Tr("Copie d'objets"));
  const std::string saved = Saved(target);
  EXPECT_TRUE(test::IsSoundPdf(saved));
  EXPECT_THAT(test::PdfText(saved), testing::HasSubstr("Grey"));
  EXPECT_EQ(workspace_.object_clipboard.Count(), 1) << "the clipboard stays for the next paste";
  // Grey, as in the source, and not the black of an unset colour.
  const int darkest_source = Darkest(Saved(source));
  // Guards the comparison below: 0.5 g is about 127 of 255, so a source rendered black would fail
  // here and not pass as a match.
  EXPECT_GT(darkest_source, 100);
  // The target already holds black text, which would hide the colour of the pasted one from
  // Darkest. A second paste on a blank page leaves the grey text alone there.
  const std::string grey_only = [&] {
    TDocItem& blank = Open("blank.pdf", Page(""));
    EXPECT_TRUE(PasteClipObjects(workspace_, blank, 1));
    return Saved(blank);
  }();
  // Eight levels allow for small differences in rendering; black text would be off by more than a
  // hundred.
  EXPECT_NEAR(Darkest(grey_only), darkest_source, 8);
  // At the very place it had.
  const auto words = [](const std::string& pdf) {
    // Keeps only what stands between the start of the first word element and its text, which is
    // the word's box. Both documents compared hold the single word Grey, so the first element is
    // the right one in each.
    const std::string box = test::OutputOnPdf(pdf, {"pdftotext", "-bbox", "{}", "-"});
    return box.substr(box.find("<word"), box.find("Grey") - box.find("<word"));
  };
  EXPECT_EQ(words(grey_only), words(Saved(source)));
}

/// Two pages in the WinAnsi subset of a face that keeps the glyphs of "Adobe Corporation" but not its blank, as
/// documents made by typesetting programs often are: the first sets the words apart by a gap, the second is blank.
std::string NoBlankFontPdf() {
  const auto face = FontFace::FromFile("/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf");
  EXPECT_TRUE(face);
  std::set<GlyphIndex> kept;
  // The blank is absent from this string, so its glyph is not among those asked for; letters that
  // occur twice enter the set once.
  for (const char32_t c : std::u32string_view(U"AdobeCorporation")) kept.insert(face->GlyphOfCharacter(c));
  const std::optional<FontSubset> subset = SubsetFont(*face, kept);
  EXPECT_TRUE(subset);
  std::string widths;
  // One width for each code from 32 to 126, 95 in all, to agree with /FirstChar and /LastChar
  // below. Codes whose glyph was not kept, the blank among them, get width 0, so a blank written
  // in this font would not move the next word.
  for (char32_t code = 32; code <= 126; ++code) {
    const GlyphIndex glyph = face->GlyphOfCharacter(code);
    AppendInteger(widths, kept.contains(glyph) ? static_cast<int>(std::lround(face->Advance(glyph))) : 0);
    widths += ' ';
  }
  test::PdfBuilder builder;
  // EXPECT_TRUE records a failure and goes on, so a subset that could not be made must not be
  // dereferenced here.
  const std::string program = builder.AddStream("", subset ? std::string(subset->face->Program()) : "");
  const std::string font = builder.Add(
      "<< /Type /Font /Subtype /TrueType /BaseFont /ABCDEF+DejaVuSerif /FirstChar 32 /LastChar 126 /Widths [" + widths +
      "] /Encoding /WinAnsiEncoding /FontDescriptor << /Type /FontDescriptor /FontName /ABCDEF+DejaVuSerif /Flags 34 "
      "/FontFile2 " +
      program + " >> >>");
  const std::string resources = "/MediaBox [0 0 400 200] /Resources << /Font << /F1 " + font + " >> >>";
  // The number in the TJ array is in thousandths of the font size and is subtracted: -250 at size
  // 20 moves the second word 5 points to the right. That gap is all that separates the words.
  builder.AddPage("BT /F1 20 Tf 40 120 Td [(Adobe)-250(Corporation)] TJ ET", resources);
  // The blank page has the same font in its resources, so both pages share one font object.
  builder.AddPage("", resources);
  return builder.Build();
}

TEST_F(ObjectClipboardTest, APastedLineKeepsItsWordsApartWhereItsFontHasNoBlank) {
  TDocItem& document = Open("no-blank.pdf", NoBlankFontPdf());
  const PageObjectList list = ListedObjects(workspace_, document);
  // A count of 1 also shows that the gap does not split the line into two objects.
  ASSERT_EQ(CopySelectedObjects(workspace_, document, 1, list, Positions(list, ObjectKind::kText)), 1);
  ASSERT_TRUE(PasteClipObjects(workspace_, document, 2));
  const std::string saved = Saved(document);
  EXPECT_TRUE(test::IsSoundPdf(saved));
  // The words, with their places, read as they do where they were copied from.
  const auto words = [&](int page) {
    // Both bounds are set to one page, so that the words of the other page cannot enter the
    // comparison.
    const std::string number = std::to_string(page);
    const std::string box = test::OutputOnPdf(saved, {"pdftotext", "-f", number, "-l", number, "-bbox", "{}", "-"});
    const std::size_t from = box.find("<word"), to = box.rfind("</word>");
    // Cuts away the page element around the words. A page without words gives an empty string,
    // since substr must not start at npos.
    return from == std::string::npos ? std::string() : box.substr(from, to - from);
  };
  // The bracket before the name shows that a word starts there: AdobeCorporation read as one word
  // would not match. It also keeps the next comparison from passing on two empty strings.
  EXPECT_THAT(words(1), testing::HasSubstr(">Corporation"));
  EXPECT_EQ(words(2), words(1));
  // The pasted copy looks like the line it was copied from.
  const test::Picture shown = test::PopplerPicture(saved, 1), pasted = test::PopplerPicture(saved, 2);
  // Two blank pictures would not differ either, so the source must first be seen to hold ink. The
  // difference is then taken both ways round, with each picture once in the first place.
  EXPECT_GT(shown.Ink(), 100);
  EXPECT_LT(test::InkDifference(shown, pasted), 0.05);
  EXPECT_LT(test::InkDifference(pasted, shown), 0.05);
}

TEST_F(ObjectClipboardTest, WhatAPasteMadeIsKnownInTheListAfterIt) {
  // A copy laid exactly over its source, which the page lists once, is known as well as one in another document.
  for (const bool elsewhere : {false, true}) {
    TDocItem& source =
        Open(elsewhere ? "source.pdf" : "paste.pdf", Page("BT /F1 20 Tf 1 0 0 1 60 150 Tm (HELLO) Tj ET"));
    PageObjectList list = ListedObjects(workspace_, source);
    ASSERT_EQ(CopySelectedObjects(workspace_, source, 1, list, Positions(list, ObjectKind::kText)), 1);
    // In the first round source and target are one document and the copy lands on its own
    // original; in the second the target has a text of its own, which must not be taken for a
    // pasted one.
    TDocItem& target = elsewhere ? Open("other.pdf", Page("BT /F1 12 Tf 20 20 Td (Base) Tj ET")) : source;
    // The paste fills this record, and Made later matches it against a listing taken after the
    // paste.
    PastedPart pasted;
    ASSERT_TRUE(PasteClipObjects(workspace_, target, 1, &pasted));
    std::shared_ptr<const PageObjectListing> listing;
    {
      const EditorContext context(target, 1);
      ASSERT_TRUE(context);
      // The list still holds what was read of the source before the paste. It is emptied and read
      // again from the target, and the engine's listing is taken in the same call, so that Made
      // gets two views of the same page state.
      list.Clear();
      GetObjectsList(list, context.Engine(), context.Page(), workspace_.settings->extraction, true, &listing);
    }
    ASSERT_TRUE(listing);
    std::vector<QString> made;
    // Made gives positions in the fresh list, not in the one that was copied from.
    for (const int i : pasted.Made(list.Objects(), *listing)) made.push_back(list.Objects()[i].title);
    EXPECT_THAT(made, testing::ElementsAre("HELLO")) << (elsewhere ? "in another document" : "over its source");
  }
}

TEST_F(ObjectClipboardTest, PositionsCountFromTheCornerThatEachPageShows) {
  // A text and a rectangle on a page whose boxes start off its space's origin, pasted on a page whose do not.
  const std::string content = "BT /F1 20 Tf 1 0 0 1 60 150 Tm (Off) Tj ET 0 0 1 rg 150 60 40 30 re f";
  test::PdfBuilder b;
  // The shown corner is that of the crop box, at 35, 20, and the shown area is 265 by 270. The
  // text at 60, 150 therefore stands 25 across and 130 up from the corner, and the rectangle at
  // 150, 60 stands 115 across and 40 up.
  b.AddPage(content, "/MediaBox [10 0 300 300] /CropBox [35 20 300 290]");
  TDocItem& source = Open("boxes.pdf", b.Build());
  const PageObjectList list = ListedObjects(workspace_, source);
  std::vector<int> all(list.Objects().size());
  std::iota(all.begin(), all.end(), 0);
  ASSERT_EQ(CopySelectedObjects(workspace_, source, 1, list, all), 2);
  test::PdfBuilder plain;
  // The page has the size of the source's crop box and starts at 0, 0, so the two pictures have
  // the same size and can be laid over each other. Pasting at the raw numbers 60, 150 would shift
  // the text by 35 and 20.
  plain.AddPage("", "/MediaBox [0 0 265 270]");
  TDocItem& target = Open("plain.pdf", plain.Build());
  ASSERT_TRUE(PasteClipObjects(workspace_, target, 1));
  const test::Picture shown = test::PopplerPicture(Saved(source)), pasted = test::PopplerPicture(Saved(target));
  EXPECT_GT(shown.Ink(), 100);
  EXPECT_LT(test::InkDifference(shown, pasted), 0.02);
  EXPECT_LT(test::InkDifference(pasted, shown), 0.02);
}

TEST_F(ObjectClipboardTest, AnUnreadableEntryPastesNothing) {
  TDocItem& target = Open("target.pdf", Page("BT /F1 12 Tf 20 20 Td (Base) Tj ET"));
  const std::string before = Saved(target);
  const std::size_t recorded = target.History().Snapshots().size();
  // Puts an entry on the clipboard directly, without a copy, whose only property is not one that
  // describes an object.
  workspace_.object_clipboard.Add().properties = {"text from another program"};
  EXPECT_FALSE(PasteClipObjects(workspace_, target, 1));
  // A paste that makes nothing must not leave an empty step in the history either.
  EXPECT_EQ(target.History().Snapshots().size(), recorded);
  EXPECT_EQ(test::PdfText(Saved(target)), test::PdfText(before));
}

// The image is two samples wide and one high, red beside blue, so a swap or a lost sample shows in
// the picture. The matrix stretches it to 40 by 20 points at 30, 60. The length of 6 is given
// because the data holds zero bytes: a string made from the literal alone would end after the
// first byte.
std::string ImagePage() {
  test::PdfBuilder builder;
  const std::string image =
      builder.AddStream("/Type /XObject /Subtype /Image /Width 2 /Height 1 /ColorSpace /DeviceRGB /BitsPerComponent 8",
                        std::string("\xff\x00\x00\x00\x00\xff", 6));
  builder.AddPage("q 40 0 0 20 30 60 cm /Im1 Do Q", "/Resources << /XObject << /Im1 " + image + " >> >>");
  return builder.Build();
}

TEST_F(ObjectClipboardTest, AnImageRendersTheSameInAnotherDocumentAndSurvivesACut) {
  TDocItem& source = Open("image.pdf", ImagePage());
  const test::Picture original = test::PopplerPicture(Saved(source));
  PageObjectList list = ListedObjects(workspace_, source);
  const std::vector<int> images = Positions(list, ObjectKind::kImage);
  ASSERT_EQ(CopySelectedObjects(workspace_, source, 1, list, images), 1);

  TDocItem& target = Open("blank.pdf", Page(""));
  ASSERT_TRUE(PasteClipObjects(workspace_, target, 1));
  EXPECT_TRUE(test::IsSoundPdf(Saved(target)));
  EXPECT_EQ(test::PopplerPicture(Saved(target)).pixels, original.pixels);

  // Cutting blanks the image wherever it is used; the clipboard keeps its own copy.
  ASSERT_TRUE(DeleteSelectedObjects(workspace_, source, 1, list, images));
  // Shows that the cut did change the page; without it, the last comparison would pass even if
  // neither the cut nor the paste did anything.
  ASSERT_NE(test::PopplerPicture(Saved(source)).pixels, original.pixels);
  // The third use of one copy: the paste into the other document came before the cut, and this one
  // must work after the source's image is gone.
  ASSERT_TRUE(PasteClipObjects(workspace_, source, 1));
  EXPECT_EQ(test::PopplerPicture(Saved(source)).pixels, original.pixels);
}

TEST_F(ObjectClipboardTest, RectanglesAndLinesRenderTheSameInAnotherDocument) {
  TDocItem& source = Open("shapes.pdf", Page("1 0 0 rg 20 40 60 30 re f 0 0 1 RG 4 w 100 20 m 160 120 l S"));
  const PageObjectList list = ListedObjects(workspace_, source);
  const std::vector<int> shapes = Positions(list, ObjectKind::kVector);
  ASSERT_EQ(CopySelectedObjects(workspace_, source, 1, list, shapes), 2);
  TDocItem& target = Open("blank.pdf", Page(""));
  ASSERT_TRUE(PasteClipObjects(workspace_, target, 1));
  EXPECT_TRUE(test::IsSoundPdf(Saved(target)));
  // Plain fills and straight strokes are held to equal pixels, a stricter test than the share of
  // differing ink allowed for curves and turned shapes.
  EXPECT_EQ(test::PopplerPicture(Saved(target)).pixels, test::PopplerPicture(Saved(source)).pixels);
}

TEST_F(ObjectClipboardTest, PathsAndTextsRenderTheSameInAnotherDocument) {
  struct Case {
    const char* what;
    const char* content;
    ObjectKind kind;
  };
  // Each case is a form that is easily lost on the way. In v the current point serves as the first
  // control point, and in y the end point serves as the second. A phase of 4 in [6 3] begins
  // inside the first dash, so 2 points are drawn before the first gap. The last outline draws two
  // edges and leaves the third, from 90, 150 back to 20, 20, to the closing.
  const Case cases[] = {
      {"a curve and a segment of one path", "0 0 1 RG 3 w 20 20 m 60 120 100 120 140 20 c 160 60 l S",
       ObjectKind::kVector},
      {"curves from their start and to their end, filled", "0 0.6 0 rg 30 100 m 60 190 90 100 v 120 190 150 100 y f",
       ObjectKind::kVector},
      {"two rectangles of one path", "0 0 1 rg 20 20 40 30 re 100 60 50 50 re f", ObjectKind::kVector},
      {"a turned rectangle", "q 0.866 0.5 -0.5 0.866 100 60 cm 1 0 0 rg 0 0 60 30 re f Q", ObjectKind::kVector},
      {"a dashed segment with a phase", "0 0 0 RG 2 w [6 3] 4 d 20 100 m 180 100 l S", ObjectKind::kVector},
      {"a text in CMYK", "BT /F1 30 Tf 1 0 0 0 k 20 150 Td (Cyan) Tj ET", ObjectKind::kText},
      {"a closed outline, its last edge drawn by the closing", "0 0 1 RG 4 w 20 20 m 160 20 l 90 150 l h S",
       ObjectKind::kVector},
  };
  int n = 0;
  // The cases share one clipboard, so each copy must replace the one before: shapes left from an
  // earlier case would show as extra ink on the blank page.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ++n;
    TDocItem& source = Open(QStringLiteral("source%1.pdf").arg(n), Page(c.content));
    const PageObjectList list = ListedObjects(workspace_, source);
    const std::vector<int> chosen = Positions(list, c.kind);
    // The count is not fixed, because one path may be listed as more than one object.
    ASSERT_GT(CopySelectedObjects(workspace_, source, 1, list, chosen), 0);
    TDocItem& target = Open(QStringLiteral("blank%1.pdf").arg(n), Page(""));
    ASSERT_TRUE(PasteClipObjects(workspace_, target, 1));
    const std::string saved = Saved(target);
    EXPECT_TRUE(test::IsSoundPdf(saved));
    const test::Picture original = test::PopplerPicture(Saved(source)), pasted = test::PopplerPicture(saved);
    EXPECT_GT(original.Ink(), 100);
    EXPECT_LT(test::InkDifference(original, pasted), 0.02);
    EXPECT_LT(test::InkDifference(pasted, original), 0.02);
  }
}

std::string FieldsPage() {
  test::PdfBuilder b;
  // The page lists its fields and each field names its page, so the references are reserved first
  // and the fields are set once the page exists.
  const std::string first = b.Reserve(), second = b.Reserve(), list = b.Reserve();
  const std::string page = b.AddPage("", "/Annots [" + first + " " + second + " " + list + "]");
  // The name serves as the value too, so the values read back tell which field each copy came
  // from.
  auto text_field = [&](const std::string& ref, const std::string& name, int y) {
    b.Set(ref, "<< /Type /Annot /Subtype /Widget /FT /Tx /T (" + name + ") /V (" + name + ") /DA (/Helv 10 Tf 0 g) " +
                   "/Rect [20 " + std::to_string(y) + " 90 " + std::to_string(y + 15) + "] /P " + page + " >>");
  };
  text_field(first, "first", 120);
  text_field(second, "second", 100);
  // 2097152 is 1 << 21, the flag that allows several choices, and /V holds two of the three
  // options. A copy that kept a single value would lose one.
  b.Set(list,
        "<< /Type /Annot /Subtype /Widget /FT /Ch /Ff 2097152 /T (pick) /Opt [(a) (b) (c)] /V [(a) (c)] "
        "/DA (/Helv 10 Tf 0 g) /Rect [20 20 90 80] /P " +
            page + " >>");
  b.AddToCatalog("/AcroForm << /Fields [" + first + " " + second + " " + list +
                 "] /DR << /Font << /Helv << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >> >> >> >>");
  return b.Build();
}

TEST_F(ObjectClipboardTest, NoToAllGivesEachPastedFieldANameOfItsOwn) {
  TDocItem& document = Open("form.pdf", FieldsPage());
  const PageObjectList list = ListedObjects(workspace_, document);
  const std::vector<int> fields = Positions(list, ObjectKind::kField);
  ASSERT_EQ(CopySelectedObjects(workspace_, document, 1, list, fields), 3);
  // The fields go back into the document they came from, so each name is already taken. One answer
  // must settle all three: no further answer is queued.
  user_.Will({Answer::kNoToAll});
  ASSERT_TRUE(PasteClipObjects(workspace_, document, 1));
  QStringList names, values;
  {
    EngineScope engine(document);
    // The engine numbers fields from 1, and the three that were there before come first, which the
    // split at position 3 below relies on.
    for (int i = 1; i <= engine->FormFieldCount(); ++i) {
      names += QString::fromStdU16String(engine->GetFormFieldTitle(i));
      values += QString::fromStdU16String(engine->GetFormFieldValue(i));
    }
  }
  ASSERT_EQ(names.size(), 6);
  // A set drops duplicates, so six entries mean that the new names differ from the old ones and
  // from each other.
  EXPECT_EQ(QSet<QString>(names.begin(), names.end()).size(), 6) << names.join(", ").toStdString();
  EXPECT_EQ(values.mid(3), values.mid(0, 3)) << "the multiple selection comes back whole";
  EXPECT_TRUE(test::IsSoundPdf(Saved(document)));
}

TEST_F(ObjectClipboardTest, ACancelledPasteLeavesThePageAndTheHistoryAsBefore) {
  TDocItem& document = Open("form.pdf", FieldsPage());
  const PageObjectList list = ListedObjects(workspace_, document);
  ASSERT_EQ(CopySelectedObjects(workspace_, document, 1, list, Positions(list, ObjectKind::kField)), 3);
  const std::size_t recorded = document.History().Snapshots().size();
  // Counted with the history before the paste. By the time of the cancel one field has already
  // been added, so the old count can only return if that field is taken out again.
  const int fields = EngineScope(document)->FormFieldCount();
  user_.Will({Answer::kNo, Answer::kCancel});  // The first field pasted under a new name, then the paste cancelled.
  EXPECT_FALSE(PasteClipObjects(workspace_, document, 1));
  EXPECT_EQ(document.History().Snapshots().size(), recorded);
  EXPECT_EQ(EngineScope(document)->FormFieldCount(), fields);
}

TEST_F(ObjectClipboardTest, EveryKindOfFieldComesBackInAnotherDocument) {
  test::PdfBuilder b;
  const std::string text = b.Reserve(), button = b.Reserve(), group = b.Reserve(), first = b.Reserve(),
                    second = b.Reserve(), signature = b.Reserve();
  const std::string page =
      b.AddPage("", "/Annots [" + text + " " + button + " " + first + " " + second + " " + signature + "]");
  const std::string widget = " /Type /Annot /Subtype /Widget /P " + page + " /DA (/Helv 10 Tf 0 g)";
  // The flags join 1 << 24, one cell for each character, with 1, read-only. The cells need
  // /MaxLen, which sets their number to 5.
  b.Set(text, "<< /FT /Tx /T (code) /V (123) /MaxLen 5 /Ff " + std::to_string((1 << 24) | 1) +
                  " /Rect [20 160 120 180]" + widget + " >>");
  b.Set(button, "<< /FT /Btn /Ff 65536 /T (go) /MK << /CA (Go) /BG [0 0 1] >> /Rect [20 120 80 140]" + widget + " >>");
  // 49152 is 32768 + 16384: radio buttons of which one stays chosen. The group holds the name and
  // the value but has no rectangle, so it does not appear among the page's annotations.
  b.Set(group, "<< /FT /Btn /Ff 49152 /T (pick) /V /B /Kids [" + first + " " + second + "] >>");
  // The chosen button's caption names no mark, as some writers leave it: it still shows its dot.
  auto radio = [&](const std::string& ref, const std::string& state, int x, const std::string& caption) {
    // Only button B is in its chosen state, in keeping with the group's /V. The appearance entries
    // name the states but hold no drawing; the engine draws them after the document is opened.
    b.Set(ref, "<< /Parent " + group + " /AS /" + (state == "B" ? state : "Off") + " /F 4 /Rect [" + std::to_string(x) +
                   " 80 " + std::to_string(x + 15) + " 95] /MK << /BC [1 0 0]" + caption + " >>" + widget +
                   " /AP << /N << /" + state + " null /Off null >> >> >>");
  };
  radio(first, "A", 20, " /CA (l)");
  radio(second, "B", 60, "");
  b.Set(signature, "<< /FT /Sig /T (sign) /Rect [100 20 180 60]" + widget + " >>");
  b.AddToCatalog("/AcroForm << /Fields [" + text + " " + button + " " + group + " " + signature +
                 "] /DR << /Font << /Helv << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >> >> >> >>");
  TDocItem& source = Open("fields.pdf", b.Build());
  {
    // Drawn as the engine draws them, so that the pasted fields can be seen to look the same.
    EngineScope engine(source);
    for (int i = 1; i <= engine->FormFieldCount(); ++i) {
      engine->UpdateAppearanceStream(i);
      // A group's buttons are reached through the group: each kid number is turned into an index
      // that the other field calls accept.
      for (int kid = 1; kid <= engine->GetFormFieldKidCount(i); ++kid)
        engine->UpdateAppearanceStream(engine->GetFormFieldKidTempIndex(i, kid));
    }
  }
  const PageObjectList list = ListedObjects(workspace_, source);
  // Five objects from four fields: each radio button is listed for itself, and the group is not.
  ASSERT_EQ(CopySelectedObjects(workspace_, source, 1, list, Positions(list, ObjectKind::kField)), 5);

  TDocItem& target = Open("blank.pdf", Page(""));
  ASSERT_TRUE(PasteClipObjects(workspace_, target, 1));
  const std::string saved = Saved(target);
  EXPECT_TRUE(test::IsSoundPdf(saved));
  const test::Picture original = test::PopplerPicture(Saved(source)), pasted = test::PopplerPicture(saved);
  EXPECT_GT(original.Ink(), 100);
  EXPECT_LT(test::InkDifference(original, pasted), 0.05);
  EXPECT_LT(test::InkDifference(pasted, original), 0.05);
  // The second button spans 60 to 75 across and 80 to 95 up, so its middle is at 67.5, 87.5. On a
  // page 200 high, that is row 112 counted from the top.
  EXPECT_NE(pasted.At(67, 112), test::kWhite) << "the chosen button's dot";
  EngineScope engine(target);
  std::map<std::u16string, int> fields;
  // Fields are looked up by title, so the checks do not depend on the order in which the paste
  // made them. Indexes start at 1, and a title that is missing would give 0.
  for (int i = 1; i <= engine->FormFieldCount(); ++i) fields[engine->GetFormFieldTitle(i)] = i;
  ASSERT_EQ(fields.size(), 4u) << "the two buttons of the group come back in one group";
  const int code = fields[u"code"], go = fields[u"go"], pick = fields[u"pick"], sign = fields[u"sign"];
  // In the engine's numbering, as these checks use it, 1 is a text field, 2 a push button, 4 a
  // radio group and 6 a signature.
  EXPECT_EQ(engine->GetFormFieldType(code), 1);
  EXPECT_EQ(engine->GetFormFieldMaxLen(code), 5);
  EXPECT_EQ(engine->GetFormFieldComb(code), 1);
  EXPECT_EQ(engine->GetFormFieldValue(code), u"123");
  EXPECT_EQ(engine->GetFormFieldReadOnly(code), 1);
  EXPECT_EQ(engine->GetFormFieldType(go), 2);
  EXPECT_EQ(engine->GetFormFieldCaption(go), u"Go");
  EXPECT_EQ(engine->GetFormFieldType(pick), 4);
  EXPECT_EQ(engine->GetFormFieldKidCount(pick), 2);
  EXPECT_EQ(engine->GetFormFieldValue(pick), u"B");
  // Bound 0 is the left edge: the second button began at 60.
  EXPECT_NEAR(engine->GetFormFieldBound(engine->GetFormFieldKidTempIndex(pick, 2), 0), 60, 0.01);
  EXPECT_EQ(engine->GetFormFieldType(sign), 6);
  // Bound 2 is the width and not the right edge: the rectangle runs from 100 to 180, which gives
  // 80.
  EXPECT_NEAR(engine->GetFormFieldBound(sign, 2), 80, 0.01);
}

TEST_F(ObjectClipboardTest, CheckBoxesAndRadioButtonsKeepTheirMarks) {
  struct Case {
    std::string name;
    std::string caption;  ///< The widget's "MK" entry, if any.
    int style;            ///< 1 check, 2 circle, 8 none.
  };
  // A missing caption and an empty one are different cases: without an MK entry the box shows the
  // usual check, while an empty or unknown caption means no mark at all.
  const Case cases[] = {
      {"usual", "", 1},
      {"circle", " /MK << /CA (l) >>", 2},
      {"empty", " /MK << /CA () >>", 8},
      {"unknown", " /MK << /CA (X) >>", 8},
  };
  test::PdfBuilder b;
  std::vector<std::string> refs;
  // One reference more than there are cases: the last is for the radio button.
  for (std::size_t i = 0; i < std::size(cases) + 1; ++i) refs.push_back(b.Reserve());
  const std::string group = b.Reserve();
  std::string annots;
  for (const std::string& ref : refs) annots += ref + " ";
  const std::string page = b.AddPage("", "/Annots [" + annots + "]");
  const auto rect = [](std::size_t i) {
    const std::string x = std::to_string(20 + 30 * i);
    return " /Rect [" + x + " 100 " + x + " 115] /P ";
  };
  std::string fields = group + " ";
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    b.Set(refs[i], "<< /Type /Annot /Subtype /Widget /FT /Btn /T (" + cases[i].name + ") /V /Off /AS /Off" +
                       cases[i].caption + " /DA (/ZaDb 0 Tf 0 g)" + rect(i) + page + " >>");
    fields += refs[i] + " ";
  }
  // A radio button that names no mark shows a dot.
  b.Set(refs.back(), "<< /Type /Annot /Subtype /Widget /Parent " + group + " /AS /Off /DA (/ZaDb 0 Tf 0 g)" +
                         rect(std::size(cases)) + page + " >>");
  b.Set(group, "<< /FT /Btn /Ff 49152 /T (dot) /V /Off /Kids [" + refs.back() + "] >>");
  b.AddToCatalog("/AcroForm << /Fields [" + fields + "] >>");
  TDocItem& source = Open("checks.pdf", b.Build());
  const PageObjectList list = ListedObjects(workspace_, source);
  // Four check boxes and the one radio button; its group has no widget of its own and is not
  // counted.
  ASSERT_EQ(CopySelectedObjects(workspace_, source, 1, list, Positions(list, ObjectKind::kField)), 5);

  TDocItem& target = Open("blank.pdf", Page(""));
  ASSERT_TRUE(PasteClipObjects(workspace_, target, 1));
  EXPECT_TRUE(test::IsSoundPdf(Saved(target)));
  EngineScope engine(target);
  std::map<std::u16string, int> pasted;
  for (int i = 1; i <= engine->FormFieldCount(); ++i) pasted[engine->GetFormFieldTitle(i)] = i;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Checked before the lookup, because operator[] on a missing name would add it with index 0.
    ASSERT_TRUE(pasted.contains(QString::fromStdString(c.name).toStdU16String()));
    EXPECT_EQ(engine->GetFormFieldCheckStyle(pasted[QString::fromStdString(c.name).toStdU16String()]), c.style);
  }
  ASSERT_TRUE(pasted.contains(u"dot"));
  // The mark belongs to the button, so the style is asked of the group's first kid and not of the
  // group.
  EXPECT_EQ(engine->GetFormFieldCheckStyle(engine->GetFormFieldKidTempIndex(pasted[u"dot"], 1)), 2);
}

TEST_F(ObjectClipboardTest, NotesAndStampsOfUnknownKindPasteAsTheEditorCanMakeThem) {
  test::PdfBuilder b;
  // The colour is part of /Contents, which gives the two notes different texts.
  auto annotation = [&](const std::string& subtype, const std::string& colour, int x, const std::string& extra = {}) {
    return b.Add("<< /Type /Annot /Subtype /" + subtype + " /Rect [" + std::to_string(x) + " 150 " +
                 std::to_string(x + 30) + " 180] /C [" + colour + "] /Contents (" + subtype + colour + ")" + extra +
                 " >>");
  };
  const std::string annots = annotation("Text", "0.9 0.9 0", 10) + " " + annotation("Text", "0.1 0.2 0.3", 50) + " " +
                             annotation("Stamp", "1 0 0", 90, " /Name /NotApproved") + " " +
                             annotation("Stamp", "0.5 0.5 0.5", 130);
  b.AddPage("", "/Annots [" + annots + "]");
  TDocItem& source = Open("notes.pdf", b.Build());
  const PageObjectList list = ListedObjects(workspace_, source);
  const std::vector<int> chosen = Positions(list, ObjectKind::kAnnotation);
  // The copy takes all four; the stamp without a name is dropped only by the paste, which still
  // reports success.
  ASSERT_EQ(CopySelectedObjects(workspace_, source, 1, list, chosen), 4);

  TDocItem& target = Open("blank.pdf", Page(""));
  ASSERT_TRUE(PasteClipObjects(workspace_, target, 1));
  // A multiset keeps equal subtypes apart, so that two notes count as two.
  std::multiset<std::string> pasted;
  for (const PageObject& object : ListedObjects(workspace_, target).Objects()) {
    if (object.kind == ObjectKind::kAnnotation) pasted.insert(object.annotation_subtype);
  }
  // Both notes, the standard stamp; the stamp of no standard kind is left out.
  EXPECT_EQ(pasted.count("Text"), 2u);
  EXPECT_EQ(pasted.count("Stamp"), 1u);
  EXPECT_TRUE(test::IsSoundPdf(Saved(target)));
}

TEST_F(ObjectClipboardTest, APastedFreeTextIsNotWrittenInTheFontThatTheEngineLastUsed) {
  test::PdfBuilder b;
  const std::string note = b.Add(
      "<< /Type /Annot /Subtype /FreeText /Rect [20 100 150 130] /Contents (Note) /DA (/F1 12 Tf 0 g) /C [1 1 0.5] >>");
  b.AddPage("", "/Annots [" + note + "]");
  TDocItem& source = Open("source.pdf", b.Build());
  const PageObjectList list = ListedObjects(workspace_, source);
  ASSERT_EQ(CopySelectedObjects(workspace_, source, 1, list, Positions(list, ObjectKind::kAnnotation)), 1);

  TDocItem& target = Open("target.pdf", Page(""));
  {
    // The block ends the hold on the engine before the paste, while the font chosen in it stays
    // the engine's last one.
    const EngineScope engine(target);
    ASSERT_EQ(engine->SelectPage(1), 1);
    constexpr int kCourier = 0;
    ASSERT_GT(engine->AddStandardFont(kCourier), 0);  // Selected, as the last font that the engine read or wrote.
  }
  ASSERT_TRUE(PasteClipObjects(workspace_, target, 1));
  // This output names the font of the text that is drawn. A search through the saved file could
  // find Courier merely because it was added above.
  const std::string shown = test::OutputOnPdf(Saved(target), {"mutool", "draw", "-q", "-F", "stext", "-o", "-", "{}"});
  EXPECT_THAT(shown, testing::HasSubstr("font name=\"Helvetica\""));
  EXPECT_THAT(shown, testing::Not(testing::HasSubstr("Courier")));
}

}  // namespace
}  // namespace veldomark::app
