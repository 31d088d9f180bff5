/*
 * Writes the chosen pages of documents to image, text or CSV files. ExportPagesToFile asks for the
 * options, then takes the documents one at a time. A multi-page TIFF is rendered in a single
 * engine call, while the other formats go to ExportDocumentPages, which first settles the
 * questions about existing files and then shares the pages among workers that run ExportPage. The
 * count `done` runs through both paths, so progress and cancelling cover the whole export. An
 * error is kept as an optional code that ends the loop, is reported once and suppresses the
 * closing message.
 */
#include "app/tools/export/export_pages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include "app/model/commands/changes.h"
#include "app/model/commands/engine_error.h"
#include "app/model/documents/engine_setup.h"
#include "app/model/formats/stored_password.h"
#include "app/model/settings/settings.h"
#include "app/model/summaries/properties.h"
#include "app/model/summaries/security.h"
#include "app/model/util/files.h"
#include "app/model/util/page_workers.h"
#include "app/model/util/text.h"
#include "app/tools/export/export_settings.h"
#include "engine/api/zalto_pdf.h"

namespace veldomark::app {
namespace {

// The page-text modes of the engine for each accuracy, and for each algorithm of the CSV files.
constexpr int kTextModes[] = {0, 7, 8};
// Indexed by the algorithm, as kTextModes is by the accuracy: algorithm 3 gives mode 5. The clamps
// in ExportPage repeat the bounds of both tables and must change with them.
constexpr int kCsvModes[] = {2, 3, 4, 5, 6};

// The progress total when each page gets its own file: targets of 3 and 5 pages give 8.
qint64 CountPages(const std::vector<DocumentPages>& targets) {
  qint64 count = 0;
  for (const DocumentPages& target : targets) count += std::ssize(target.pages);
  return count;
}

/// Why a file was not written: what the engine said, else, when its error code says nothing either, the file.
QString FailureDetail(int error_code, const QString& said, const QString& path) {
  // An empty `said` is returned as it is when the code has a text of its own. The path is named
  // only when both are silent, as can happen when WriteText or a rename fails, since neither is an
  // engine call.
  if (!said.isEmpty() || !EngineErrorText(error_code).isEmpty()) return said;
  return Tr("Le fichier \"%s\" n'a pas pu être écrit.", QDir::toNativeSeparators(path));
}

bool WriteText(const QString& path, const std::u16string& text) {
  // toStdString encodes as UTF-8; no byte order mark is added here.
  return WriteFileBytes(path, QString::fromStdU16String(text).toStdString());
}

/// The engine draws transparency only into the files of a page range, named with "%p" for the number; the file takes
/// its own name once it is complete.
int RenderTransparentPng(TZaltoPDF& engine, int page, double dpi, const QString& path) {
  // Page 12 is first written as ".export-12.png" in the folder of the target, so the final rename
  // stays within one folder and workers on different pages do not share a temporary name.
  const QString pattern = QFileInfo(path).path() + "/.export-%p.png";
  const QString written = QString(pattern).replace("%p", QString::number(page));
  const int result =
      engine.RenderDocumentToFile(dpi, page, page, *GetExportFormatCode(ExportFormat::kPng), ToWide(pattern));
  // Whatever was written before the failure is removed, so that no temporary file stays in the
  // user's folder.
  if (result != 1) {
    QFile::remove(written);
    return result;
  }
  // QFile::rename does not overwrite, so a file already at `path` has to go first.
  QFile::remove(path);
  return QFile::rename(written, path) ? 1 : 0;
}

}  // namespace

bool TExportCommands::CanExport(const TDocItem& document) { return document.Allows(Right::kPrint); }

// False stands both for a refusal and for a file that could not be removed; the callers then skip
// the path without an error. With `replace` set, no question is asked.
bool TExportCommands::MayWrite(const QString& path, bool replace) {
  if (!NameIsTaken(path)) return true;
  if (replace) return QFile::remove(path);
  return workspace_.prompts.Confirm(Tr("\"%s\" existe déjà. Voulez-vous le remplacer ?", path)) && QFile::remove(path);
}

TExportCommands::PagesResult TExportCommands::ExportDocumentPages(TZaltoPDF& engine, const TDocItem& document,
                                                                  const TIntegerList& pages,
                                                                  const ExportOptions& options, const QString& folder,
                                                                  const QString& extension, ProgressScope& progress,
                                                                  qint64& done, qint64 total,
                                                                  std::pair<qint64, qint64> rank) {
  struct Job {
    int page;
    QString path;
  };
  // The questions come first, so that the pages can then be written side by side.
  std::vector<Job> jobs;
  // Only the paths that MayWrite clears become jobs, so `jobs` can be shorter than `pages`. From
  // here on, messages and outcomes are indexed by job, not by page.
  for (const int page : pages) {
    const QString path = Format("%s%s (page %d).%s", folder, SafeFileName(document.Title()), page, extension);
    if (MayWrite(path, options.replace)) jobs.push_back({page, path});
  }
  // Refused pages count as dealt with at once: of 10 pages with 3 refused, `done` rises by 3 here
  // and by up to 7 from the workers.
  done += std::ssize(pages) - std::ssize(jobs);
  const auto say = [&](int item) {
    // The number of finished jobs serves as the index of the next one to announce. After the last
    // of 7 jobs that index is 7, past the end, so nothing is said; the same test covers an empty
    // list.
    if (item >= std::ssize(jobs)) return;
    progress.Say(Tr("Conversion de la page %d (%d/%d) du document \"%s\" en cours (%d/%d) ...", jobs[item].page,
                    item + 1, std::ssize(jobs), document.Title(), rank.first, rank.second));
  };
  say(0);
  // The callback sets `done` outright instead of adding to it, so it needs this base: with 20
  // dealt with before and 4 finished, `done` becomes 24.
  const qint64 before = done;
  // Every worker renders from an engine of its own, loaded with the document as it now stands.
  const std::string bytes = engine.SaveToString();
  // The stored password is decrypted once here, not by each worker.
  const std::u16string password =
      ToWide(DecryptStoredPassword(document.State().access.password, workspace_.settings->password_key));
  // Copies, so that the workers do not read the workspace while they run.
  const Settings settings = *workspace_.settings;
  const AppPaths paths = workspace_.paths;
  // Prepares one worker: a loaded engine, and a function that exports one job with it. The
  // function shares ownership of the engine, which therefore lives as long as it does. If the
  // document does not load, the result is an empty PageWork. `jobs`, `options` and `settings` are
  // held by reference and must outlive the run.
  const auto make_work = [&]() -> PageWork {
    auto own = std::make_shared<TZaltoPDF>();
    SetupPDFLibrary(*own, settings, paths);
    if (own->LoadFromString(bytes, password) != 1) return {};
    SetupDocument(*own);
    return [own, &jobs, &options, &settings](int item) {
      if (ExportPage(*own, jobs[item].page, options, settings.extraction, jobs[item].path) == 1)
        return PageOutcome{PageOutcome::State::kDone};
      // The code and the message come from the worker's own engine, so a failure on another worker
      // cannot be mistaken for this one.
      return PageOutcome{PageOutcome::State::kFailed, own->LastErrorCode(), FromWide(own->LastRenderError())};
    };
  };
  const auto outcomes = RunInWorkers(std::ssize(jobs), QThread::idealThreadCount(), make_work, [&](int finished) {
    say(finished);
    return progress.Advance(done = before + finished, total);
  });
  PagesResult result;
  // The error kept is that of the first failed job in page order, not the first to happen. Files
  // that other workers wrote still count in `written`.
  for (int item = 0; item < std::ssize(outcomes); ++item) {
    const PageOutcome& outcome = outcomes[item];
    if (outcome.state == PageOutcome::State::kDone) ++result.written;
    if (outcome.state != PageOutcome::State::kFailed || result.error) continue;
    // The optional is set even when the code is 0, so a failure the engine has no code for still
    // ends the export.
    result.error = outcome.error_code;
    result.detail = FailureDetail(outcome.error_code, outcome.detail, jobs[item].path);
  }
  result.cancelled = progress.Cancelled();
  return result;
}

int TExportCommands::ExportPage(TZaltoPDF& engine, int page, const ExportOptions& options,
                                const ExtractionSettings& extraction, const QString& path) {
  using enum ExportFormat;
  switch (options.output) {
    case kText:
    case kCsv: {
      ApplyTextExtractionSettings(engine, extraction);
      // GetPageText takes no page number, so the page must be selected first.
      engine.SelectPage(page);
      // The clamps keep any number inside the tables: accuracy 2 gives mode 8, and so would 9.
      const int mode = options.output == kText ? kTextModes[std::clamp(static_cast<int>(options.text_accuracy), 0, 2)]
                                               : kCsvModes[std::clamp(options.csv_algorithm, 0, 4)];
      return WriteText(path, engine.GetPageText(mode)) ? 1 : 0;
    }
    case kPng:
      // With a colour, the page goes through the page-range call; without one, it takes the plain
      // rendering at the end.
      if (const auto& colour = options.png_transparency) {
        engine.SetPNGTransparencyColor(colour->red(), colour->green(), colour->blue());
        return RenderTransparentPng(engine, page, options.dpi, path);
      }
      break;
    case kJpeg:
      engine.SetJPEGQuality(options.jpeg_quality);
      break;
    default:
      break;
  }
  // The text formats have returned by now, so the code is present and can be dereferenced.
  return engine.RenderPageToFile(options.dpi, page, *GetExportFormatCode(options.output), ToWide(path));
}

void TExportCommands::ExportPagesToFile(const std::vector<DocumentPages>& targets, ExportFormat format,
                                        const QString& caption) {
  QStringList titles;
  for (const DocumentPages& target : targets) {
    if (const TDocItem* document = workspace_.documents.Find(target.document)) titles += document->Title();
  }
  const std::optional<ExportRequest> request = AskExportSettings(workspace_, format, titles, caption);
  if (!request) return;
  // An invalid colour in the settings means no transparency and becomes an empty optional, which
  // is what ExportPage tests.
  const ExportOptions options{.output = format,
                              .caption = caption,
                              .folder = request->folder,
                              .replace = request->replace,
                              .dpi = static_cast<double>(request->settings.dpi),
                              .jpeg_quality = request->settings.jpeg_quality,
                              .png_transparency = request->settings.png_transparency.isValid()
                                                      ? std::optional(request->settings.png_transparency)
                                                      : std::nullopt,
                              .text_accuracy = static_cast<TextAccuracy>(request->settings.text_accuracy),
                              .csv_algorithm = request->settings.csv_algorithm};
  const QString folder = QDir(options.folder).absolutePath() + '/';
  const QString extension = ExportExtension(caption);
  const bool multipage = IsMultipage(format);
  // Progress counts files: one per document for a multi-page TIFF, one per page otherwise. Two
  // documents of 4 and 6 pages give 2 or 10.
  const qint64 total = multipage ? std::ssize(targets) : CountPages(targets);
  int written = 0;
  qint64 done = 0;
  bool cancelled = false;
  std::optional<int> error;
  QString detail;
  {
    // The progress lives only in this block, so it has ended before the closing question is asked.
    ProgressScope progress(workspace_.progress, {Icon("export"), Tr("Documents"),
                                                 Tr("Conversion de la sélection au format %s", caption), true});
    const qint64 documents = std::ssize(targets);
    for (qint64 d = 0; d < documents && !error; ++d) {
      TDocItem* document = workspace_.documents.Find(targets[d].document);
      if (!document) continue;
      const QString title = document->Title();
      const QString file_title = SafeFileName(title);
      progress.Say(Tr("Conversion des pages du document \"%s\" en cours (%d/%d) ...", title, d + 1, documents));
      const EngineScope engine(*document);
      if (!engine) {
        error = engine.ErrorCode();
      } else if (multipage) {
        progress.Say(
            Tr("Conversion des pages sélectionnées du document \"%s\" en cours (%d/%d) ...", title, d + 1, documents));
        const QString path = Format("%s%s.%s", folder, file_title, extension);
        if (MayWrite(path, options.replace)) {
          // The engine takes the pages of the TIFF as text, not as a list.
          const QString ranges = PageSelection::Of(targets[d].pages).Text();
          if (engine->RenderAsMultipageTIFFToFile(options.dpi, ToWide(ranges), *GetExportFormatCode(format), 0,
                                                  ToWide(path)) == 1) {
            ++written;
          } else {
            error = engine->LastErrorCode();
            detail = FailureDetail(*error, FromWide(engine->LastRenderError()), path);
          }
        }
        // A document whose file was refused counts in `done` as well, though not in `written`.
        cancelled = !progress.Advance(++done, total);
      } else {
        const auto pages = ExportDocumentPages(*engine, *document, targets[d].pages, options, folder, extension,
                                               progress, done, total, {d + 1, documents});
        written += pages.written;
        error = pages.error;
        detail = pages.detail;
        cancelled = pages.cancelled;
      }
      if (error) {
        ReportEngineError(workspace_.prompts,
                          Tr("Erreur rencontrée lors de la conversion des pages du document \"%s\" !", title), *error,
                          detail);
      }
      if (cancelled) break;
    }
  }
  // A failure has already been reported, and an export that wrote nothing ends without a message.
  if (error || written == 0) return;
  cancelled = cancelled && done < total;  // A cancel on the last file came too late to stop anything.
  const QString outcome =
      cancelled ? Tr("La conversion a été interrompue : %d fichiers sur %d ont été écrits dans le répertoire \"%s\".",
                     written, total, folder)
                : Tr("La conversion est effectuée dans le répertoire \"%s\" !", folder);
  if (workspace_.prompts.Confirm(outcome + '\n' + Tr("Désirez-vous ouvrir l'emplacement de la conversion ?"),
                                 cancelled ? Severity::kWarning : Severity::kInformation)) {
    workspace_.desktop.OpenPath(folder);
  }
}

}  // namespace veldomark::app
