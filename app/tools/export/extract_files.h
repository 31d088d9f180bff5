// Extracting the images placed on pages, and the embedded TrueType fonts, into files of a chosen folder.
#pragma once

#include "app/tools/export/export_pages.h"

namespace veldomark::app {

class TExtractCommands {
 public:
  explicit TExtractCommands(Workspace& workspace) : workspace_(workspace) {}

  /// One file for each image of each target page, its data as the document stores them.
  void ExtractImages(const std::vector<DocumentPages>& targets);
  /// One file for each embedded TrueType program that is no subset.
  void ExtractFonts(const DocumentIds& targets);

  /// Not opened with the user password alone, or allowed to copy or to read for accessibility.
  static bool CanExtract(const TDocItem& document);

 private:
  enum class Leave { kWrite, kSkip, kStop };
  /// Whether `path` may be written; a question may stop the whole command.
  Leave MayWrite(const QString& path, bool replace);
  /// Asks for the folder; nothing when the user cancels.
  std::optional<PromptResult<QString>> AskFolder(const QString& caption);
  /// `stopped` when the user ended the run before its end, which the report then says.
  void ReportEnd(const QString& folder, int extracted, bool stopped, const QString& none);

  Workspace& workspace_;
};

}  // namespace veldomark::app
