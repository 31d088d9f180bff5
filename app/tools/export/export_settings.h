// The settings of an export of pages into image, text or CSV files.
#pragma once

#include <QColor>
#include <QString>
#include <vector>

#include "app/model/settings/settings.h"
#include "app/model/settings/settings_keys.h"
#include "app/model/workspace.h"
#include "app/tools/export/export_options.h"

namespace veldomark::app {

/// The numbers are those that the export command and its settings use.
/// What each format is asked for.
struct ExportPanels {
  static ExportPanels Of(ExportFormat format);
  bool dpi = false, jpeg = false, png = false, text_accuracy = false, csv = false, word_gap = false;
  bool text_options = false;  ///< The text options at all; those of CSV alone only for CSV.
};

/// Whether a text option (an ExtractionSettings flag) applies to plain text as well as to CSV.
bool TextOptionAppliesToText(bool ExtractionSettings::*flag);

struct ExportSettings {
  static std::vector<SettingKey> Keys(ExportSettings& s) {
    return {{"Export", "DPI_Value", &s.dpi, 10, 1000},
            {"Export", "JPG_Quality", &s.jpeg_quality, 1, 100},
            {"Export", "PNG_Transparency", &s.png_transparency},
            {"Export", "CSV_Algorithm", &s.csv_algorithm, 0, 4},
            {"Export", "TXT_Accuracy", &s.text_accuracy, 0, 2}};
  }

  int dpi = 72;
  int jpeg_quality = 100;
  QColor png_transparency;  ///< None: nothing becomes transparent.
  int csv_algorithm = 0;
  int text_accuracy = 0;
};

/// What the export dialog shows and edits.
struct ExportRequest {
  ExportFormat format = ExportFormat::kPng;
  QString caption;       ///< The format's name, which heads the dialog's pages.
  QString folder;        ///< Where the files go.
  bool replace = false;  ///< Replace existing files without asking.
  ExportSettings settings;
  ExtractionSettings extraction;  ///< For both text formats, and for every later extraction of text.
  QStringList documents;          ///< The titles of the picked documents, for the dialog's list.
};

/// Asks for the settings of `format`, starting from the saved ones and the remembered folder (the current one when it
/// is gone). On OK they are saved, the word gap and text options hold from then on, and the request is given.
std::optional<ExportRequest> AskExportSettings(Workspace& workspace, ExportFormat format, const QStringList& documents,
                                               const QString& caption = {});

}  // namespace veldomark::app
