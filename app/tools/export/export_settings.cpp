/*
 * Decides which settings the dialog offers for a format, and runs that dialog: saved settings fill
 * a request, the dialog edits it, and an accepted request is saved and returned.
 */
#include "app/tools/export/export_settings.h"

#include <QDir>

namespace veldomark::app {

ExportPanels ExportPanels::Of(ExportFormat format) {
  const bool text = format == ExportFormat::kText, csv = format == ExportFormat::kCsv;
  return {.dpi = !text && !csv,
          .jpeg = format == ExportFormat::kJpeg,
          .png = format == ExportFormat::kPng,
          .text_accuracy = text,
          .csv = csv,
          .word_gap = text || csv,
          .text_options = text || csv};
}

bool TextOptionAppliesToText(bool ExtractionSettings::*flag) {
  using S = ExtractionSettings;
  // Flags are compared as member pointers. One that is not listed counts as for CSV alone, so a
  // new shared flag must be added here.
  for (bool S::*shared : {&S::ignore_overlaps, &S::ignore_repeated, &S::trim_out_area, &S::special_match,
                          &S::ignore_rotated, &S::trim_whitespace, &S::output_non_ascii, &S::underscore}) {
    if (flag == shared) return true;
  }
  return false;
}

std::optional<ExportRequest> AskExportSettings(Workspace& workspace, ExportFormat format, const QStringList& documents,
                                               const QString& caption) {
  // The dialog edits this copy, so cancelling leaves the saved settings alone. `replace` is not
  // filled in and starts false each time.
  ExportRequest request{.format = format,
                        .caption = caption,
                        .folder = workspace.settings.LastFolder(FolderPurpose::kExports),
                        .settings = workspace.settings.Of<ExportSettings>(),
                        .extraction = workspace.settings->extraction,
                        .documents = documents};
  // The empty path needs its own test, since QDir takes it for the current directory and would
  // find that it exists.
  if (request.folder.isEmpty() || !QDir(request.folder).exists()) request.folder = QDir::currentPath();
  if (!workspace.options.Ask(request)) return std::nullopt;
  workspace.settings.SetLastFolder(FolderPurpose::kExports, request.folder);
  workspace.settings.ChangeOf<ExportSettings>([&](ExportSettings& saved) { saved = request.settings; });
  workspace.settings.SaveOf<ExportSettings>();
  workspace.settings.Change([&](Settings& settings) { settings.extraction = request.extraction; });
  workspace.settings.Save(SettingsGroup::kExtraction);
  return request;
}

}  // namespace veldomark::app
