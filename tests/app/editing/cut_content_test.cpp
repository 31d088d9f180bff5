// A line whose content a producer cut across the page's streams, inside a string, a number or a dictionary, or
// between an operator's operands: the editor lists it whole, and a retype or a move keeps every word and moves them
// all, as poppler reads the result.
#include <gmock/gmock.h>

#include <map>

#include "app/editing/content/content_tree.h"
#include "app/editing/content/page_listing.h"
#include "app/editing/editor_context.h"
#include "app/editing/writers/object_move.h"
#include "app/editing/writers/text_retype.h"
#include "app/model/settings/settings.h"
#include "engine/api/zalto_pdf.h"
#include "tests/support/judges.h"
#include "tests/support/pdf_builder.h"

namespace veldomark::app {
namespace {

using test::PdfWord;

/// The line "Hello wide world" cut across streams, and the line under it in a stream of its own.
std::string CutPdf(const std::vector<std::string>& streams) {
  test::PdfBuilder pdf;
  std::string contents;
  for (const std::string& stream : streams) contents += pdf.AddStream("", stream) + " ";
  contents += pdf.AddStream("", "BT /F1 12 Tf 40 40 Td (Other line) Tj ET");
  pdf.AddPage("", "/MediaBox [0 0 400 200] /Contents [" + contents + "]");
  return pdf.Build();
}

std::map<std::string, PdfWord> WordsOf(const std::string& pdf) {
  std::map<std::string, PdfWord> words;
  for (const PdfWord& word : test::PdfWords(pdf)) words[word.text] = word;
  return words;
}

TEST(CutContentTest, ALineCutAcrossStreamsIsListedRetypedAndMovedWhole) {
  const struct {
    const char* name;
    std::vector<std::string> streams;
  } cuts[] = {
      {"a string", {"BT /F1 20 Tf 40 100 Td (Hello wi", "de world) Tj ET"}},
      {"a string over three streams", {"BT /F1 20 Tf 40 100 Td (Hel", "lo wi", "de world) Tj ET"}},
      {"an escape", {"BT /F1 20 Tf 40 100 Td (Hello wi\\", "144e world) Tj ET"}},
      {"a number in a TJ array", {"BT /F1 20 Tf 40 100 Td [(Hello wide) -1", "0 ( world)] TJ ET"}},
      {"between operands", {"BT /F1 20 Tf 40", " 100 Td (Hello wide world) Tj ET"}},
      // Drawn as "1 0 Td", the last operands, from the matrix before it.
      {"a number in a Td", {"BT /F1 20 Tf 1 0 0 1 39 100 Tm 40 1", "00 Td (Hello wide world) Tj ET"}},
      {"a string in a dictionary",
       {"/Span <</Alt (wi", "de)>> BDC BT /F1 20 Tf 40 100 Td (Hello wide world) Tj ET EMC"}},
  };
  for (const auto& [name, streams] : cuts) {
    const std::string pdf = CutPdf(streams);
    std::map<std::string, PdfWord> before = WordsOf(pdf);
    ASSERT_TRUE(before.contains("wide") && before.contains("world")) << name << ": as poppler reads it";
    for (const bool move : {false, true}) {
      SCOPED_TRACE(std::string(name) + (move ? ", moved" : ", retyped"));
      TZaltoPDF engine;
      ASSERT_TRUE(engine.LoadFromString(pdf, u""));
      const PageFrame frame = SelectEditorPage(engine, 1).value();
      std::vector<std::size_t> stream_starts;
      std::string content = engine.GetPageContentToString(stream_starts);
      ContentTree tree = ContentTree::Load(std::move(content), QTransform(), 0, stream_starts);
      std::vector<PageObject> objects = ListPageObjects(engine, frame, ExtractionSettings{}, tree);
      const auto line = std::ranges::find(objects, QString("Hello wide world"), &PageObject::title);
      ASSERT_NE(line, objects.end()) << "the line is listed whole";
      const ContentEditOutcome outcome =
          move ? TransformContentObject(engine, frame, tree, *line, Matrix::Translation(9, -9))
               : RetypeText(engine, frame, tree, *line, "world wide Hello");
      ASSERT_TRUE(outcome.stored) << outcome.message.toStdString();

      const std::string edited = engine.SaveToString();
      EXPECT_TRUE(test::IsSoundPdf(edited));
      std::map<std::string, PdfWord> after = WordsOf(edited);
      if (move) {
        EXPECT_EQ(test::PdfText(edited), "Hello wide world Other line");
        for (const char* word : {"Hello", "wide", "world"}) {
          EXPECT_NEAR(after[word].left, before[word].left + 9, 0.01) << word;
          EXPECT_NEAR(after[word].top, before[word].top + 9, 0.01) << word;
        }
      } else {
        EXPECT_EQ(test::PdfText(edited), "world wide Hello Other line");
        EXPECT_NEAR(after["world"].left, before["Hello"].left, 0.01);
        EXPECT_NEAR(after["wide"].top, before["wide"].top, 0.01);
      }
      EXPECT_NEAR(after["Other"].left, before["Other"].left, 0.01);
      EXPECT_NEAR(after["Other"].top, before["Other"].top, 0.01);
    }
  }
}

}  // namespace
}  // namespace veldomark::app
