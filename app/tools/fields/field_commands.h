// The commands on form fields: default values, extraction into a table, flattening and the pages' tab order.
#pragma once

#include "app/editor/editor_picks.h"
#include "app/model/formats/string_grid.h"
#include "app/model/selection/document_pages.h"
#include "app/model/workspace.h"

namespace veldomark::app {

/// The orders of the Tabs entry, in the order of the gallery.
enum class TabOrder { kStructure, kRow, kColumn, kNone };

class TFieldCommands {
 public:
  explicit TFieldCommands(Workspace& workspace) : workspace_(workspace) {}

  // With `picks`, each command acts only on the fields that the editor has chosen, a radio group on any of its
  // chosen buttons.

  /// Asks first, then gives the fields of these pages their default values.
  void FieldDefaultValues(TDocItem& document, const TIntegerList& pages,
                          const std::optional<EditorPicks>& picks = std::nullopt);
  /// Writes the value of each field of the target pages into a table, a row for each field title and a column for each
  /// document.
  void ExtractFields(const std::vector<DocumentPages>& targets, std::optional<GridFormat> format = std::nullopt,
                     const std::optional<EditorPicks>& picks = std::nullopt);
  /// Asks first, then draws the fields of these pages into their content.
  void FieldFlatten(TDocItem& document, const TIntegerList& pages,
                    const std::optional<EditorPicks>& picks = std::nullopt);
  void SetTabOrder(TDocItem& document, const TIntegerList& pages, TabOrder order);

  static bool CanResetOrExtract(const TDocItem& document) {
    return document.Allows(Right::kComment) || document.Allows(Right::kFillIn);
  }
  static bool CanFlatten(const TDocItem& document) {
    return document.Allows(Right::kChange) && document.Allows(Right::kComment);
  }
  static bool CanSetTabOrder(const TDocItem& document) { return document.Allows(Right::kChange); }

 private:
  Workspace& workspace_;
};

}  // namespace veldomark::app
