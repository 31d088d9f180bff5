/*
 * Turns image files into PDF documents, one page per image, and runs the dialogs that choose those
 * images. ConvertChosenFilesToPDF gathers the files and hands them to ConvertFilesToPDF, which
 * runs a Converter. The Converter counts the pages of all files first, for the progress display,
 * then fills one document for the whole list or one per file and registers those that received a
 * page. The dialog choices are kept in the settings file and read back the next time.
 */
#include "app/model/commands/convert.h"

#include <QFileInfo>

#include "app/model/commands/changes.h"
#include "app/model/commands/create.h"
#include "app/model/documents/engine_setup.h"
#include "app/model/util/files.h"
#include "app/model/util/text.h"
#include "engine/api/zalto_pdf.h"

namespace veldomark::app {
namespace {

constexpr Msg kImageFilter = Msg("Images|*.bmp;*.emf;*.gif;*.jpeg;*.jpg;*.png;*.tif;*.tiff;*.wmf");

// Metafiles go through the engine's own EMF import, the other formats through the general one.
// Only TIFF files, .tif and .tiff alike, pass on the page number; the rest pass 0. A failed import
// is not checked here but shows in AddPage, when the result cannot be selected.
int AddImage(TZaltoPDF& engine, const QString& path, int page) {
  const QString extension = FileExtension(path);
  if (extension == ".emf" || extension == ".wmf") return engine.ImportEMFFromFile(ToWide(path), 0, 0);
  return engine.AddImageFromFile(ToWide(path), extension.startsWith(".tif") ? page : 0);
}

class Converter {
 public:
  Converter(Workspace& workspace, const QStringList& paths, Conversion conversion)
      : workspace_(workspace),
        paths_(paths),
        conversion_(conversion),
        engine_(workspace.engine),
        progress_(workspace.progress,
                  {Icon("convert"), Tr("Documents"), Tr("Conversion des fichiers sélectionnés"), true}) {
    for (const QString& path : paths_) {
      // A file whose page count comes back as 0 or less still counts as one page, so AddFile tries
      // it and reports the failure instead of passing over it in silence.
      page_counts_.push_back(std::max(engine_->GetImagePageCount(ToWide(path)), 1));
      total_pages_ += page_counts_.back();
    }
  }

  /// Gives the last document made.
  std::optional<DocumentId> Run() {
    if (conversion_ == Conversion::kSingleDocument) {
      // The range of files is half open: here it spans the whole list, while the loop below passes
      // `file` to `file + 1` for one file per document.
      MakeDocument(GeneratedDocumentName(), 0, paths_.size());
    } else {
      for (int file = 0; file < paths_.size() && !progress_.Cancelled(); ++file)
        MakeDocument(FileTitle(paths_[file]), file, file + 1);
    }
    return last_;
  }

 private:
  void MakeDocument(const QString& name, int first_file, int end_file) {
    const int id = engine_->NewDocument();
    if (id == 0) {
      return ReportEngineError(workspace_.prompts,
                               Tr("Erreur rencontrée lors de la création du document \"%s\" !", name),
                               engine_->LastErrorCode());
    }
    SetupDocument(*engine_);
    SetCreator(*engine_, workspace_.settings->ui.maker_address);
    filled_pages_ = 0;
    // Cancelling stops further files, but the pages filled so far still become a registered
    // document below.
    for (int file = first_file; file < end_file && !progress_.Cancelled(); ++file) AddFile(file);

    // No image could be placed, so the empty document is taken out of the engine again and never
    // registered; `last_` keeps the previous success.
    if (filled_pages_ == 0) {
      engine_->RemoveDocument(id);
      return;
    }
    // At most one blank page can be left at the end, because AddPage reuses it. If the first of
    // two images succeeds and the second fails, there are 2 pages with 1 filled, and page 2 is
    // deleted.
    if (engine_->PageCount() > filled_pages_) engine_->DeletePages(filled_pages_ + 1, 1);
    progress_.Say(Tr("Mémorisation du document \"%s\" en cours ...", name));
    last_ = RegisterDocument(workspace_, engine_, UnsavedDocumentState(name)).Id();
  }

  void AddFile(int file) {
    const QString name = QFileInfo(paths_[file]).fileName();
    progress_.Say(Tr("Conversion du fichier \"%s\" en cours (%d/%d) ...", name, file + 1, paths_.size()));
    for (int page = 1; page <= page_counts_[file]; ++page) {
      const bool added = AddPage(paths_[file], page);
      if (!added) {
        ReportEngineError(workspace_.prompts,
                          Tr("Erreur rencontrée lors de la lecture de la page %d du fichier \"%s\" !", page, name),
                          engine_->LastErrorCode());
      }
      // A page that failed counts as done too, so the progress keeps moving. With one document per
      // file, a failure ends that file and the pages before it are kept; in a single document the
      // next page is tried.
      if (!progress_.Advance(++done_pages_, total_pages_) || (!added && conversion_ == Conversion::kDocumentPerFile))
        return;
    }
  }

  /// A page that stays blank is used for the next image.
  bool AddPage(const QString& path, int page) {
    // Pages 1 to `filled_pages_` hold images, and at most one blank page follows them. A new page
    // is added only when there is no blank one, so after a failure the next image lands on the
    // page that the failed one left.
    if (engine_->PageCount() == filled_pages_) engine_->NewPage();
    engine_->SelectPage(filled_pages_ + 1);
    if (engine_->SelectImage(AddImage(*engine_, path, page)) != 1) return false;
    const double width = engine_->ImageWidth(), height = engine_->ImageHeight();
    // The page takes the image's size, and the image is drawn from the top edge, at `height`, to
    // cover it entirely.
    engine_->SetPageDimensions(width, height);
    engine_->DrawImage(0, height, width, height);
    ++filled_pages_;
    return true;
  }

  Workspace& workspace_;
  // Refers to the caller's list, which must outlive the converter.
  const QStringList& paths_;
  Conversion conversion_;
  EngineScope engine_;
  ProgressScope progress_;
  std::vector<int> page_counts_;
  qint64 total_pages_ = 0;
  qint64 done_pages_ = 0;
  // Pages of the current document that hold an image; MakeDocument resets it for each document.
  int filled_pages_ = 0;
  std::optional<DocumentId> last_;
};

}  // namespace

void ConvertFilesToPDF(Workspace& workspace, const QStringList& paths, Conversion conversion) {
  // The converter is a temporary that ends with the initialiser, so its engine and progress scopes
  // are closed before the document is activated.
  if (const auto last = Converter(workspace, paths, conversion).Run()) workspace.documents.SetActive(*last);
}

namespace {

constexpr const char* kInterface = "Interface";
constexpr const char* kRollPreview = "OpenPictureRollPreview";

/// Shows the import dialog with the preview as the user left it; on OK keeps the preview's state, and gives the files.
bool AskImport(Workspace& workspace, ImportRequest& request) {
  request.preview_rolled_up = workspace.settings.OpenFile().ReadBool(kInterface, kRollPreview, false);
  if (!workspace.options.Ask(request)) return false;
  IniFile file = workspace.settings.OpenFile();
  file.WriteBool(kInterface, kRollPreview, request.preview_rolled_up);
  // When inserting pages the choice between one document and several has no meaning, so the stored
  // one is left as it was.
  if (!request.insert_page) file.WriteBool(kInterface, "ImportSingleDoc", request.single_document);
  file.Save();
  return !request.files.isEmpty();
}

}  // namespace

std::optional<ImportRequest> AskImagesToInsert(Workspace& workspace, int page) {
  ImportRequest request{.single_document = false, .insert_page = page};
  if (!AskImport(workspace, request)) return std::nullopt;
  return request;
}

void ConvertChosenFilesToPDF(Workspace& workspace) {
  // Without an import dialog, the plain file dialog below is used, and the choice between one
  // document and several comes from the settings alone, a single document by default.
  if (workspace.options.Has<ImportRequest>()) {
    ImportRequest request{
        .single_document = workspace.settings.OpenFile().ReadBool(kInterface, "ImportSingleDoc", true),
        .folder = workspace.settings.LastFolder(FolderPurpose::kDocuments)};
    if (!AskImport(workspace, request)) return;
    return ConvertFilesToPDF(workspace, request.files,
                             request.single_document ? Conversion::kSingleDocument : Conversion::kDocumentPerFile);
  }
  const QStringList paths =
      workspace.prompts.AskFilesToOpen({.title = Tr("Convertir des fichiers au format PDF"),
                                        .filter = kImageFilter.Text(),
                                        .folder = workspace.settings.LastFolder(FolderPurpose::kDocuments),
                                        .multiple = true});
  const bool single = workspace.settings.OpenFile().ReadBool("Interface", "ImportSingleDoc", true);
  if (!paths.isEmpty())
    ConvertFilesToPDF(workspace, paths, single ? Conversion::kSingleDocument : Conversion::kDocumentPerFile);
}

std::optional<QString> OpenImage(Prompts& prompts, const QString& current_file) {
  const QFileInfo current(current_file);
  // The dialog starts in the folder of the current image if that file exists, and otherwise gets
  // an empty folder.
  const QStringList paths = prompts.AskFilesToOpen({.title = Tr("Sélection d'une image"),
                                                    .filter = kImageFilter.Text(),
                                                    .folder = current.isFile() ? current.path() : QString()});
  return paths.isEmpty() ? std::nullopt : std::optional(paths.first());
}

}  // namespace veldomark::app
