/*
 * Turns image files into pages of an open document, each as large as the page they are placed next
 * to. New pages are first appended at the end, one per image or per TIFF page, and moved to their
 * place only once the loop is over. A cancel keeps the pages made so far, while an image that
 * cannot be read removes all of them. The page count taken at the start separates old pages from
 * new ones throughout.
 */
#include <QFileInfo>

#include "app/model/commands/changes.h"
#include "app/model/commands/document_edit.h"
#include "app/model/commands/page_commands.h"
#include "app/model/translation.h"
#include "app/model/util/text.h"
#include "engine/api/facade_codes.h"
#include "engine/api/zalto_pdf.h"

namespace veldomark::app {
namespace {

constexpr int kOriginTopLeft = origin::kTopLeft;

}  // namespace

bool InsertImagePages(Workspace& workspace, TDocItem& document, int page, const QStringList& files, bool before) {
  if (!CanAssemblePages(document) || files.isEmpty()) return false;
  DocumentEdit edit(workspace, document);
  if (!edit || edit.Engine().SelectPage(page) != 1) return false;
  TZaltoPDF& engine = edit.Engine();
  // The size is that of the selected page, so it has to be read before the loop selects new ones.
  const double width = engine.PageWidth(), height = engine.PageHeight();
  const int pages = edit.PageCount();

  qint64 total = 0;
  std::vector<int> counts;
  // A count below 1 is raised to 1, so that the file is still tried and a failure gets reported
  // instead of the file being passed over.
  for (const QString& file : files) total += counts.emplace_back(std::max(engine.GetImagePageCount(ToWide(file)), 1));
  ProgressScope progress(workspace.progress, {.icon = Icon("document"),
                                              .title = Tr("Documents"),
                                              .text = Tr("Conversion des fichiers sélectionnés"),
                                              .can_cancel = true});
  qint64 done = 0;
  bool failed = false, cancelled = false;
  for (qsizetype index = 0; index < files.size() && !failed && !cancelled; ++index) {
    const QString& file = files[index];
    const QString name = QFileInfo(file).fileName(), kind = QFileInfo(file).suffix().toLower();
    progress.Say(Tr("Conversion du fichier \"%s\" en cours (%d/%d) ...", name, index + 1, files.size()));
    for (int image_page = 1; image_page <= counts[index] && !failed && !cancelled; ++image_page) {
      engine.NewPage();
      engine.SelectPage(engine.PageCount());
      // Only TIFF files are read page by page; the other kinds pass 0 in place of a page number.
      const int image = kind == "emf" || kind == "wmf"    ? engine.ImportEMFFromFile(ToWide(file), 0, 0)
                        : kind == "tif" || kind == "tiff" ? engine.AddImageFromFile(ToWide(file), image_page)
                                                          : engine.AddImageFromFile(ToWide(file), 0);
      if (image == 0 || engine.SelectImage(image) != 1 || engine.ImageHeight() <= 0 || engine.ImageWidth() <= 0) {
        ReportEngineError(
            workspace.prompts,
            Tr("Erreur rencontrée lors de la lecture de la page %d du fichier \"%s\" !", image_page, name),
            engine.LastErrorCode());
        failed = true;
        break;
      }
      // Images are shrunk to fit and never enlarged. On a 600 x 800 page, 2000 x 1000 becomes 600
      // x 300; 1000 x 3000 first becomes 600 x 1800, then about 267 x 800.
      const double ratio = static_cast<double>(engine.ImageWidth()) / engine.ImageHeight();
      double w = engine.ImageWidth(), h = engine.ImageHeight();
      if (w > width) {
        w = width;
        h = width / ratio;
      }
      if (h > height) {
        h = height;
        w = height * ratio;
      }
      engine.SetPageDimensions(width, height);
      // With the origin at the top left, 0, 0 puts the image in the upper left corner. The bottom
      // left origin is set again afterwards for whatever draws next.
      engine.SetOrigin(kOriginTopLeft);
      engine.DrawImage(0, 0, w, h);
      engine.SetOrigin(origin::kBottomLeft);
      cancelled = !progress.Advance(++done, total);
    }
  }
  // With 10 pages before and a failure on the third new one, 3 pages are deleted from page 11 on.
  // This branch returns before MarkChanged.
  if (failed) {
    // Nothing of a failed import may stay behind, where it would be saved unseen.
    if (edit.PageCount() > pages) engine.DeletePages(pages + 1, edit.PageCount() - pages);
    return false;
  }
  edit.Order().Append(edit.PageCount() - pages);
  edit.MarkChanged();
  // For page 4 the position passed is 3 to insert before it and 4 to insert after it. The new
  // pages must already be in the order, hence Append first.
  edit.PlaceAppended(pages, before ? page - 1 : page);
  return edit.Finish(Tr("Ajout de pages importées"), edit.Order().Added());
}

}  // namespace veldomark::app
