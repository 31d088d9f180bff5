// What the inspector, the palette and the editor's commands do to the selected objects as a whole: each ends in one
// change of the document, after which the page is read again.
#pragma once

#include <QTimer>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "app/editing/properties/object_property_edits.h"
#include "app/editing/writers/object_arrangement.h"

namespace veldomark::app {

class EditorSurface;
class PageObjectList;
class TDocItem;
struct Workspace;

class SelectionCommands {
 public:
  /// Clicks of spacing gather while they follow each other within kSpacingPauseMs; the page is then written once.
  static constexpr int kSpacingPauseMs = 500;

  explicit SelectionCommands(EditorSurface& surface);

  /// The inspector's or the palette's new value for every selected object, as one change. A new content of a line
  /// selected whole goes to its characters, across the texts of its runs, as typing into it does, and a new position,
  /// size or angle moves, stretches or turns the whole line as a drag of its blocks or of a handle does.
  bool ApplyProperty(const PropertyEdit& edit);
  /// With characters selected in the line typed into, gives them the value of `edit` where they take it
  /// (`IsCharacterEdit`), as one change: whether anything changed. None, for the selected objects to take the row,
  /// without such a selection or for an edit that characters do not take.
  std::optional<bool> ApplyToSelectedCharacters(const PropertyEdit& edit);
  /// One of the palette's edits of the selected objects, given their places in the page's list; then the page is
  /// read again. False without a selection or when nothing changed.
  using SelectionEdit =
      std::function<bool(Workspace&, TDocItem&, int page, PageObjectList&, std::span<const int> positions)>;
  bool EditSelection(const SelectionEdit& edit);
  /// Asks first when an image is selected, unless the user has been `asked` already.
  bool DeleteSelection(bool asked = false);
  /// Deleting an image blanks it wherever the document shows it.
  bool SelectionHasImages() const;
  /// The object clipboard's commands: copying needs the right to extract content, cutting also the right to delete
  /// the selection, pasting the right to change the page.
  bool CopySelection();
  bool CutSelection();
  bool PasteObjects();
  /// Draws the selected fields and annotations into the page.
  bool FlattenSelection();
  void Align(Alignment alignment);
  void Space(SpacingAxis axis, SpacingStep step);
  void EqualizeSizes(SizeMode mode);
  /// Drops the spacing that waits for its pause, as leaving the editor does.
  void Drop();

 private:
  void ApplySpacing();
  /// Makes the characters of the selected line `content`.
  bool ApplyLineContent(TDocItem& document, const QString& content);
  /// Moves, stretches or turns the selected line as one piece, as the new position, size or angle of its first
  /// text says.
  bool ShapeLine(const PropertyEdit& edit);

  EditorSurface& surface_;
  QTimer spacing_timer_;
  /// Where the spaced objects are to go, for the positions of `spacing_positions_`.
  std::vector<PageBounds> spacing_boxes_;
  std::vector<int> spacing_positions_;
};

}  // namespace veldomark::app
