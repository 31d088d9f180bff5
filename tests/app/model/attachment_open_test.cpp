/*
 * Opens a shell script attached under a path that climbs out of its folder, then checks the name,
 * rights and place of the copy handed on, its replacement by a second opening, and a refused
 * index.
 */
#include "app/model/commands/attachment_open.h"

#include <gmock/gmock.h>

#include <QFileInfo>
#include <QTest>

#include "tests/support/app/workspace_fixture.h"
#include "tests/support/pdf_builder.h"

namespace veldomark::app {
namespace {

using AttachmentOpen = test::WorkspaceFixture;

TEST_F(AttachmentOpen, WritesACopyThatOnlyItsUserCanReadOrRun) {
  test::PdfBuilder builder;
  builder.AddPage("");
  const std::string data = builder.AddStream("/Type /EmbeddedFile", "#!/bin/sh\necho hello\n");
  const std::string spec =
      builder.Add("<< /Type /Filespec /F (../../evil.sh) /UF (../../evil.sh) /EF << /F " + data + " >> >>");
  // The name tree holds one attachment, so index 1 finds it and 7, tried at the end, is past the
  // last.
  builder.AddToCatalog("/Names << /EmbeddedFiles << /Names [(evil) " + spec + "] >> >>");
  TDocItem& document = Open("a.pdf", builder.Build());

  ASSERT_TRUE(OpenAttachedFile(workspace_, document, 1));
  ASSERT_EQ(user_.opened_elsewhere.size(), 1);
  const QFileInfo copy(user_.opened_elsewhere[0]);
  EXPECT_TRUE(copy.fileName().startsWith("WOX_AttachedFile_"));
  EXPECT_TRUE(copy.fileName().endsWith(".sh"));  // Nothing of the stored path but its extension.
  EXPECT_FALSE(copy.isExecutable());
  EXPECT_EQ(copy.permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup), 0);
  EXPECT_FALSE(QFileInfo(copy.path()).permissions() & QFileDevice::ReadOther);
  EXPECT_NE(copy.path(), QFileInfo(workspace_.engine.TempFolder()).absoluteFilePath());

  // The next copy replaces it.
  QTest::qWait(1100);
  // `copy` still describes the first file; the static `exists` below asks the disk afresh, where a
  // cached answer could hide the removal.
  ASSERT_TRUE(OpenAttachedFile(workspace_, document, 1));
  EXPECT_FALSE(QFileInfo::exists(copy.absoluteFilePath()));
  EXPECT_FALSE(OpenAttachedFile(workspace_, document, 7));
}

}  // namespace
}  // namespace veldomark::app
