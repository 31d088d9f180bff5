/*
 * Checks the state an engine keeps between calls: its list of documents and their IDs, the
 * settings held by each document, and the folder for temporary files.
 */
#include <gtest/gtest.h>

#include "engine/api/zalto_pdf.h"
#include "platform/system/files.h"
#include "tests/support/temp_dir.h"

namespace veldomark {
namespace {

TEST(Session, TheListIsNeverEmptyAndDeadIDsStayDead) {
  TZaltoPDF engine;
  const int first = engine.SelectedDocument();
  EXPECT_EQ(first, 0x58000000);
  const int second = engine.NewDocument();
  const int third = engine.NewDocument();
  EXPECT_EQ(engine.GetDocumentID(2), second);
  EXPECT_EQ(engine.GetDocumentID(4), 0);

  EXPECT_EQ(engine.RemoveDocument(third), 1);
  EXPECT_EQ(engine.SelectedDocument(), second);
  engine.SelectDocument(first);
  engine.RemoveDocument(first);
  EXPECT_EQ(engine.SelectedDocument(), second);
  // Removing the last document puts a fresh one in its place, so the count stays 1. The loop below
  // shows that it does not reuse any earlier ID.
  engine.RemoveDocument(second);
  EXPECT_EQ(engine.DocumentCount(), 1);
  for (const int dead : {0, first, second, third}) EXPECT_EQ(engine.SelectDocument(dead), 0);
}

TEST(Session, UnitAndOriginBelongToTheDocument) {
  TZaltoPDF engine;
  const int first = engine.SelectedDocument();
  engine.SetMeasurementUnits(2);
  engine.SetOrigin(1);
  EXPECT_EQ(engine.SetScale(0), 0);
  engine.NewDocument();
  EXPECT_EQ(engine.GetOrigin(), 0);
  EXPECT_DOUBLE_EQ(engine.PageWidth(), 612);
  engine.SelectDocument(first);
  EXPECT_EQ(engine.GetOrigin(), 1);
  // 612 points / 72 = 8.5 inches; the refused scale of 0 has changed nothing.
  EXPECT_DOUBLE_EQ(engine.PageWidth(), 8.5);
}

TEST(Session, OnlyAUsableFolderBecomesTheTempPath) {
  TZaltoPDF engine;
  const test::TempDir dir;
  EXPECT_EQ(engine.SetTempPath(PathToWide(dir.Path())), 1);
  EXPECT_EQ(engine.SetTempPath(PathToWide(dir / "missing")), 0);
  // The refused folder leaves the earlier one in force, with a slash added. Trying a folder must
  // leave no file behind in it.
  EXPECT_EQ(engine.GetTempPath(), PathToWide(dir.Path()) + u"/");
  EXPECT_TRUE(std::filesystem::is_empty(dir.Path()));
}

}  // namespace
}  // namespace veldomark
