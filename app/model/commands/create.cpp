/*
 * Makes new documents in the engine and hands them to the workspace. CreateDocument sets up the
 * page size and the PDF/A mode, reports a refusal, and otherwise registers and activates the
 * result. The helpers for the name and the initial state also serve other commands that make
 * documents.
 */
#include "app/model/commands/create.h"

#include "app/model/commands/changes.h"
#include "app/model/documents/engine_setup.h"
#include "app/model/util/text.h"
#include "engine/api/zalto_pdf.h"

namespace veldomark::app {

NewDocument NewDocument::FromSettings(const CreateSettings& settings, bool pdfa) {
  return {.page_width = settings.page_width,
          .page_height = settings.page_height,
          .embed_fonts = settings.embed_std_fonts,
          .pdfa = pdfa};
}

QString GeneratedDocumentName() { return Tr("Document %s", GetTimeStampText()); }

DocumentState UnsavedDocumentState(const QString& title) {
  // A new document starts as modified, so closing it asks whether to save it even if nothing was
  // edited.
  return {.title = title, .access = {.level = PasswordLevel::kBoth}, .modified = true};
}

TDocItem* CreateDocument(Workspace& workspace, const NewDocument& request) {
  constexpr int kPdfA1b = 2;
  const QString name = request.name.isEmpty() ? GeneratedDocumentName() : request.name;
  const EngineScope engine(workspace.engine);
  const int id = engine->NewDocument();
  if (id == 0 || engine->SetPageDimensions(request.page_width, request.page_height) != 1 ||
      (request.pdfa && engine->SetPDFAMode(kPdfA1b) != 1)) {
    // The code is read before RemoveDocument, because a further engine call may replace the last
    // error.
    const int error_code = engine->LastErrorCode();
    engine->RemoveDocument(id);
    ReportEngineError(workspace.prompts, Tr("Erreur rencontrée lors de la création du document \"%s\" !", name),
                      error_code);
    return nullptr;
  }
  SetCreator(*engine, workspace.settings->ui.maker_address);
  if (request.embed_fonts) IncludeStandardFonts(*engine);
  TDocItem& document = RegisterDocument(workspace, engine, UnsavedDocumentState(name));
  workspace.documents.SetActive(document.Id());
  return &document;
}

}  // namespace veldomark::app
