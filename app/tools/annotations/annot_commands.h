// The commands on annotations: removing invalid ones, extracting them into a table, flattening them.
#pragma once

#include "app/editor/editor_picks.h"
#include "app/model/formats/string_grid.h"
#include "app/model/selection/document_pages.h"
#include "app/model/workspace.h"

namespace veldomark::app {

class TAnnotCommands {
 public:
  explicit TAnnotCommands(Workspace& workspace) : workspace_(workspace) {}

  /// Removes the invalid annotations of these pages, and tells what it found.
  void CheckAnnots(TDocItem& document, const TIntegerList& pages);
  /// Writes the author, subject, contents and date of each annotation of the target pages into a table: a row for each
  /// annotation, which the documents share when they give equal unique names. With `picks`, only the annotations
  /// that the editor has chosen.
  void ExtractAnnots(const std::vector<DocumentPages>& targets, std::optional<GridFormat> format = std::nullopt,
                     const std::optional<EditorPicks>& picks = std::nullopt);
  /// Asks first, then draws the annotations of these pages into their content; with `picks`, only those chosen.
  void FlattenAnnots(TDocItem& document, const TIntegerList& pages,
                     const std::optional<EditorPicks>& picks = std::nullopt);

  static bool CanCheckOrFlatten(const TDocItem& document) {
    return document.Allows(Right::kChange) && document.Allows(Right::kComment);
  }
  static bool CanExtract(const TDocItem& document) { return document.Allows(Right::kComment); }

 private:
  Workspace& workspace_;
};

}  // namespace veldomark::app
