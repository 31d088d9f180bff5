/*
 * Writes a property sheet or an initial view into a document through the engine. Both functions
 * check the rights, open an engine scope, write the entries and record the change as a step with
 * UpdateDocument.
 */
#include "app/model/commands/document_info.h"

#include <cmath>

#include "app/model/commands/changes.h"
#include "app/model/util/text.h"
#include "engine/api/facade_codes.h"
#include "engine/api/zalto_pdf.h"

namespace veldomark::app {
namespace {}  // namespace

bool CanChangeDocumentInfo(const TDocItem& document) { return document.Allows(Right::kChange); }

bool ApplyPropertySheet(Workspace& workspace, TDocItem& document, const TPropertySheet& sheet) {
  if (!CanChangeDocumentInfo(document)) return false;
  const EngineScope engine(document);
  if (!engine) return false;
  // Keys missing from the sheet are removed first; those in it are written by the loop further
  // down, whether they are new or already there.
  for (const QString& key : SplitCustomKeys(FromWide(engine->GetCustomKeys(custom_location::kInformation)))) {
    if (sheet.FindCustom(key) < 0) engine->RemoveCustomInformation(ToWide(key));
  }
  engine->SetBaseURL(ToWide(sheet.base_url));
  engine->SetInformation(information::kAuthor, ToWide(sheet.author));
  engine->SetInformation(information::kTitle, ToWide(sheet.title));
  engine->SetInformation(information::kSubject, ToWide(sheet.subject));
  engine->SetInformation(information::kKeywords, ToWide(sheet.keywords));
  for (const CustomProperty& property : sheet.custom)
    engine->SetCustomInformation(ToWide(property.name), ToWide(property.value));
  UpdateDocument(workspace, document, Tr("Propriétés du document"), {});
  return true;
}

bool ApplyInitialView(Workspace& workspace, TDocItem& document, const TInitialView& view) {
  if (!CanChangeDocumentInfo(document)) return false;
  const EngineScope engine(document);
  if (!engine) return false;
  engine->SetPageMode(static_cast<int>(view.page_mode));
  engine->SetPageLayout(static_cast<int>(view.page_layout));
  // The engine's value counts from the media box, so kMedia is written as 0.
  engine->SetViewerPreferences(viewer_preference::kViewArea,
                               static_cast<int>(view.view_box) - static_cast<int>(PageBox::kMedia));

  // The inner maximum keeps the upper bound from falling below 1, which std::clamp requires. With
  // 4 pages, a request for page 9 gives 4 and one for 0 gives 1.
  const int page = std::clamp(view.page, 1, std::max(engine->PageCount(), 1));
  // Selected because the width and height that follow are those of the current page.
  engine->SelectPage(page);
  const double width = engine->PageWidth(), height = engine->PageHeight();
  struct Target {
    int zoom = 0;
    double top = 0, right = 0;
  };
  Target target;
  // Fits not listed keep zeros throughout. On a page of 595 by 842, fitting the width gives zoom 0
  // and top 842, and a custom zoom of 150 gives zoom 150 and top 842.
  switch (view.fit) {
    case ViewFit::kOriginalSize:
      target = {0, height, width};
      break;
    case ViewFit::kFitWidth:
      target = {0, height};
      break;
    case ViewFit::kCustomZoom:
      target = {view.zoom, height};
      break;
    default:
      break;
  }
  const int written = engine->SetOpenActionDestinationFull(
      page, target.zoom, static_cast<int>(DestinationTypeOf(view.fit)), 0, target.top, target.right, 0);
  if (written == 0) {
    ReportEngineError(workspace.prompts, Tr("Erreur rencontrée lors de l'application de la vue initiale ..."),
                      engine->LastErrorCode());
  }
  // Recorded even after a refused open action, because the panel, layout and box have already been
  // written; only the return value tells the two cases apart.
  UpdateDocument(workspace, document, Tr("Vue initiale du document"), {});
  return written != 0;
}

}  // namespace veldomark::app
