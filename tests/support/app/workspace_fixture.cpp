/*
 * Gives tests real files to open and a short way to change a document and read it back. Text is
 * changed through the engine and then reported to the workspace, while TextOf saves the engine's
 * document and has pdftotext read the result.
 */
#include "tests/support/app/workspace_fixture.h"

#include <QCoreApplication>

#include "app/model/commands/changes.h"
#include "app/model/commands/open.h"
#include "app/model/util/files.h"
#include "engine/api/zalto_pdf.h"
#include "tests/support/judges.h"

namespace veldomark::test {

using namespace app;

AppPaths UserFolders::Paths() const {
  return {QCoreApplication::applicationDirPath(), temp_.Path().c_str(), settings_.Path().c_str()};
}

// The parentheses make a QString first; without them '/' would be added to the char pointer as an
// offset.
QString UserFolders::PathOf(const QString& name) const { return documents_.Path().c_str() + ('/' + name); }

QString UserFolders::Write(const QString& name, std::string_view bytes) const {
  return documents_.Write(name.toStdString(), bytes).c_str();
}

std::string UserFolders::Read(const QString& name) const { return ReadFileBytes(PathOf(name)).value_or(""); }

TDocItem& WorkspaceFixture::Open(const QString& name, std::string_view pdf) {
  OpenDocuments(workspace_, {folders_.Write(name, pdf)});
  return documents_.At(documents_.Count() - 1);
}

void WorkspaceFixture::ChangeText(TDocItem& document, const std::string& text) {
  const EngineScope engine(document);
  ASSERT_TRUE(engine);
  engine->SelectPage(1);
  // The text enters a PDF string unescaped, so it must hold no backslash or unpaired parenthesis,
  // and the page needs a font named F1.
  engine->SetPageContentFromString("BT /F1 12 Tf 20 100 Td (" + text + ") Tj ET");
  UpdateDocument(workspace_, document, QString::fromStdString(text), DocumentChange::OfPages({1}));
}

std::string WorkspaceFixture::TextOf(const TDocItem& document) {
  return PdfText(EngineScope(document)->SaveToString());
}

}  // namespace veldomark::test
