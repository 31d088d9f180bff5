/*
 * Pins the byte layouts of the property and view templates and the text that each table format
 * writes. The template tests write a value, read it back, and then feed the readers older layouts,
 * cut files, and odd values or noise. The rule they share is that a reader which returns false
 * leaves its target as it was, so the targets are filled beforehand to make a partial write show.
 */
#include <gmock/gmock.h>

#include <random>

#include "app/model/formats/property_template.h"
#include "app/model/formats/stream_fields.h"
#include "app/model/formats/table_export.h"
#include "app/model/formats/view_template.h"

namespace veldomark::app {
namespace {

using testing::ElementsAre;

TPropertySheet SampleSheet() {
  return {.base_url = "https://example.test/",
          .title = "Titre é",
          .author = "Auteur",
          .subject = "Sujet",
          .keywords = "un, deux",
          .custom = {{"Company", "Halvik"}, {"Project", "日本"}}};
}

TEST(PropertyTemplate, RoundTripsAndMergesIntoTheRowsAlreadyThere) {
  const std::string bytes = WritePropertyTemplate(SampleSheet());
  FieldReader head(bytes);
  EXPECT_EQ(StreamReadAnsiString(head), "5.0.0.139");
  // Builds up to 80 have no base URL in their layout, so a file that carries one must announce a
  // higher number.
  EXPECT_GT(StreamReadInteger(head), 80);

  TPropertySheet read;
  ASSERT_TRUE(ReadPropertyTemplate(bytes, read));
  EXPECT_EQ(read, SampleSheet());

  TPropertySheet existing{.custom = {{"PROJECT", "old"}, {"Kept", "yes"}}};
  ASSERT_TRUE(ReadPropertyTemplate(bytes, existing));
  // Names match without regard to case. "PROJECT" keeps its spelling and its place and takes the
  // new value, "Kept" is untouched, and "Company", which had no row, goes to the end.
  EXPECT_THAT(existing.custom, ElementsAre(CustomProperty{"PROJECT", "日本"}, CustomProperty{"Kept", "yes"},
                                           CustomProperty{"Company", "Halvik"}));
}

TEST(PropertyTemplate, ReadsTheLayoutsOfOlderBuilds) {
  struct Case {
    int build;
    bool has_base_url;
    bool ansi;
  };
  // The cases stand on both sides of the change in string type: build 60 still has single-byte
  // strings, 61 and 80 have wide ones. None holds a base URL, so the four texts start at the
  // title.
  for (const Case& c : {Case{60, false, true}, Case{61, false, false}, Case{80, false, false}}) {
    std::string bytes;
    StreamWriteAnsiString(bytes, "4.0.0.0");
    StreamWriteInteger(bytes, c.build);
    for (const char* text : {"Titre \xe9", "Auteur", "Sujet", "Mots"}) {
      if (c.ansi) {
        StreamWriteAnsiString(bytes, text);
      } else {
        StreamWriteString(bytes, QString::fromLatin1(text));
      }
    }
    // The number of custom properties, which ends the file here.
    StreamWriteInteger(bytes, 0);
    TPropertySheet sheet{.base_url = "unchanged"};
    ASSERT_TRUE(ReadPropertyTemplate(bytes, sheet)) << c.build;
    EXPECT_EQ(sheet.base_url, "unchanged") << c.build;
    EXPECT_EQ(sheet.title, "Titre é") << c.build;
    EXPECT_EQ(sheet.keywords, "Mots") << c.build;
  }
}

TEST(PropertyTemplate, ADamagedFileChangesNothing) {
  const std::string bytes = WritePropertyTemplate(SampleSheet());
  const TPropertySheet before{.title = "before", .custom = {{"A", "1"}}};
  // Cuts the file at every length short of the whole, so each field is once the one that breaks
  // off, including the custom rows read after the main texts.
  for (size_t length = 0; length < bytes.size(); ++length) {
    TPropertySheet sheet = before;
    EXPECT_FALSE(ReadPropertyTemplate(bytes.substr(0, length), sheet)) << length;
    EXPECT_EQ(sheet, before) << length;
  }

  std::string huge_count;
  StreamWriteAnsiString(huge_count, "5.0.0.139");
  StreamWriteInteger(huge_count, 139);
  for (int text = 0; text < 5; ++text) StreamWriteString(huge_count, "");
  // A count of 2147483647 with no rows behind it: the reader must fail on the missing data and not
  // trust the count.
  StreamWriteInteger(huge_count, 0x7fffffff);
  TPropertySheet sheet = before;
  EXPECT_FALSE(ReadPropertyTemplate(huge_count, sheet));
  EXPECT_EQ(sheet, before);

  // The fixed seed gives the same noise in every run. Noise that happens to be accepted may change
  // the target, so only refusals are compared.
  std::mt19937 random(7);
  for (int round = 0; round < 200; ++round) {
    std::string noise(random() % 300, '\0');
    for (char& byte : noise) byte = static_cast<char>(random());
    TPropertySheet target = before;
    if (!ReadPropertyTemplate(noise, target)) {
      EXPECT_EQ(target, before);
    }
  }
}

TEST(PropertyTemplate, CustomNamesMustBeNewAndStorable) {
  const TPropertySheet sheet{.custom = {{"Company", ""}}};
  struct Case {
    QString name;
    NameVerdict verdict;
  };
  // Existing and reserved names are both matched without regard to case. "Café" passes while "日本"
  // does not, although a custom value may hold such characters. An embedded null character is
  // refused as well.
  for (const auto& [name, verdict] :
       {Case{"Project", NameVerdict::kAccepted}, Case{"Café", NameVerdict::kAccepted},
        Case{"company", NameVerdict::kExists}, Case{"", NameVerdict::kRefused}, Case{"Title", NameVerdict::kRefused},
        Case{"PRODUCER", NameVerdict::kRefused}, Case{"日本", NameVerdict::kRefused},
        Case{QString("a") + QChar(0), NameVerdict::kRefused}})
    EXPECT_EQ(CheckCustomPropertyName(sheet, name), verdict) << name.toStdString();
  // A quote ends a key only where a comma or the end follows. The one before "hi" therefore stays
  // in the key, the one after it closes the key, and the unquoted rest gives no key.
  EXPECT_THAT(SplitCustomKeys(R"("Company","Say "hi", now")"), ElementsAre("Company", "Say \"hi"));
}

TEST(ViewTemplate, HasItsFixedLayoutAndRoundTrips) {
  const TInitialView view{.page_mode = PageMode::kOutlines,
                          .page_layout = PageLayoutHint::kTwoPageRight,
                          .view_box = PageBox::kTrim,
                          .fit = ViewFit::kCustomZoom,
                          .zoom = 150,
                          .page = 3};
  const std::string bytes = WriteViewTemplate(view);
  // The 23 integers of four bytes and four extended values of ten make 132 bytes, which leaves 13
  // for the version string in front.
  ASSERT_EQ(bytes.size(), 145u);
  FieldReader stream(bytes);
  StreamReadAnsiString(stream);
  std::vector<int> integers;
  for (int i = 0; i < 13; ++i) integers.push_back(StreamReadInteger(stream));
  // The build number comes first, and the zoom and the page, 150 and 3, close this group.
  EXPECT_THAT(integers, ElementsAre(139, 0, 0, 0, 0, 0, 0, 1, 0, 1, 1, 150, 3));
  for (int i = 0; i < 4; ++i) EXPECT_EQ(StreamReadExtended(stream), 0);
  integers.clear();
  for (int i = 0; i < 10; ++i) integers.push_back(StreamReadInteger(stream));
  EXPECT_THAT(integers, ElementsAre(5, 0, 0, 0, 1, 1, 3, 0, 0, 0));

  TInitialView read;
  ASSERT_TRUE(ReadViewTemplate(bytes, read));
  EXPECT_EQ(read, view);
  // The fits other than the custom zoom tried above.
  for (const ViewFit fit : {ViewFit::kOriginalSize, ViewFit::kFitPage, ViewFit::kFitWidth, ViewFit::kFitHeight}) {
    TInitialView back;
    ASSERT_TRUE(ReadViewTemplate(WriteViewTemplate({.fit = fit}), back));
    EXPECT_EQ(back.fit, fit);
  }
}

TEST(ViewTemplate, ADamagedFileChangesNothingAndStrangeValuesLeaveTheirMember) {
  const std::string bytes = WriteViewTemplate({.page_mode = PageMode::kLayers, .page = 2});
  const TInitialView before{.page_layout = PageLayoutHint::kSinglePage, .zoom = 80};
  for (size_t length = 0; length < bytes.size(); ++length) {
    TInitialView view = before;
    EXPECT_FALSE(ReadViewTemplate(bytes.substr(0, length), view)) << length;
    EXPECT_EQ(view, before) << length;
  }

  std::string strange;
  StreamWriteAnsiString(strange, "5.0.0.139");
  // The layout is intact, so the read succeeds, but the slots that held 1, 1, 150 and 3 in the
  // test above now hold 9, 42, -1 and -1. The second group does the same with -1 and 7 in place of
  // 5 and 3. Each value out of range is skipped on its own.
  for (const int value : {139, 0, 0, 0, 0, 0, 0, 9, 0, 1, 42, -1, -1}) StreamWriteInteger(strange, value);
  for (int i = 0; i < 4; ++i) StreamWriteExtended(strange, 0);
  for (const int value : {-1, 0, 0, 0, 1, 1, 7, 0, 0, 0}) StreamWriteInteger(strange, value);
  TInitialView view = before;
  ASSERT_TRUE(ReadViewTemplate(strange, view));
  EXPECT_EQ(view, before);
}

TEST(TableExport, EachFormatKeepsTheCellsAndEscapesWhatItMust) {
  const TableRows rows = {{"Titre", "a \"b\", <c> & d"}, {"Sujet", "été {x}"}};
  struct Case {
    const char* file;
    std::vector<std::string> parts;
  };
  // CSV doubles the quotes inside a cell, while plain text parts cells with tabs and escapes
  // nothing here. RTF writes é as its code 233 with "?" as the fallback character, and puts a
  // backslash before braces. An unknown extension falls back to CSV.
  for (const Case& c :
       {Case{"p.csv", {"\"Titre\",\"a \"\"b\"\", <c> & d\"\r\n", "\"Sujet\",\"été {x}\""}},
        Case{"p.txt", {"Titre\ta \"b\", <c> & d\n"}}, Case{"p.html", {"<td>a &quot;b&quot;, &lt;c&gt; &amp; d</td>"}},
        Case{"p.doc", {"Word.Document", "<td>été {x}</td>"}}, Case{"p.xls", {"<Data ss:Type=\"String\">Sujet</Data>"}},
        Case{"p.xml", {"<xmllist>", "<xmlrecord><field1>Titre</field1><field2>a"}},
        Case{"p.rtf", {"{\\rtf1", "\\u233?t\\u233? \\{x\\}\\cell"}}, Case{"p.unknown", {"\"Titre\","}}}) {
    const std::string written = WriteTable(rows, TableFormatOf(c.file));
    for (const std::string& part : c.parts) EXPECT_THAT(written, testing::HasSubstr(part)) << c.file;
  }
}

}  // namespace
}  // namespace veldomark::app
