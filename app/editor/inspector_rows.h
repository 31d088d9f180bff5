// Which rows of the object inspector make sense for the selected objects, which of them may be edited, which inline
// editors apply, and the inspector's title: a function of the selection, its content and the document's rights.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <set>
#include <span>

#include "app/editing/properties/inspector_row.h"
#include "app/editing/properties/object_properties.h"
#include "app/editor/block_rules.h"
#include "app/model/icon.h"

namespace veldomark::app {

/// How the last painting operator of a path paints it.
enum class PaintMode { kUnknown, kFill, kStroke, kFillStroke, kNone };

/// One selected object, with what its content says of it.
struct InspectedObject {
  const PageObject* object = nullptr;
  /// A text's rendering mode at its showing operator; -1 when not found.
  int render_mode = -1;
  PaintMode paint = PaintMode::kUnknown;
  /// Its block is a segment shown without the rest of its path.
  bool part_of_path = false;
};

/// What the pickers show, which some rows depend on.
struct InspectorPickers {
  bool dashed_style = false;     ///< The border-style picker has the dashed style chosen.
  bool custom_stamp = false;     ///< The stamp picker has its image stamp chosen.
  bool tab_order_manual = true;  ///< The tab-order choice is at its first item.
};

enum class InlineEditor { kNone, kCheckStyle, kChoiceStyle, kStampStyle, kNoteStyle };

inline constexpr Icon kNoSelectionIcon("select-object");
inline constexpr Icon kMixedSelectionIcon("select-all");

struct InspectorState {
  bool shown = false;
  QString title;
  /// Beside the title: one object's own picture, its kind's for several of one kind, and one each for a mixed
  /// selection and for none.
  Icon icon{kNoSelectionIcon};
  std::set<InspectorRow> hidden;
  std::set<InspectorRow> read_only;
  InlineEditor style_button = InlineEditor::kNone;
  bool angle_editor = false;
  bool name_editor = false;
  bool content_list = false;
  bool content_edit = false;
  bool content_check = false;
  bool render_style = false;
  bool can_add_dash = true;
  bool can_border_style_ex = true;

  bool Visible(InspectorRow row) const { return !hidden.contains(row); }
  bool Editable(InspectorRow row) const { return Visible(row) && !read_only.contains(row); }
};

/// The rules of every selected object together; nothing selected hides the grid and reads "(Aucun)".
InspectorState UpdateExtPropertiesState(std::span<const InspectedObject> selection, const EditRights& rights,
                                        const InspectorPickers& pickers);

/// What the inspector shows: the rules of the selection, the first selected object's values, and the page count.
struct InspectedSelection {
  InspectorState state;
  ObjectProperties values;
  int page_count = 0;
  Unit unit = Unit::kPoints;
  /// The names of the document's fonts, which the font picker offers: read when it opens, since reading them goes
  /// through every page.
  std::function<QStringList()> fonts;
  /// The point of the one selected path segment whose position the position rows show; -1 when they show the
  /// object's top-left corner.
  int segment_point = -1;
  /// The rows whose value the selected objects do not share: shown empty, and any value entered there applies.
  std::set<InspectorRow> mixed;
};

}  // namespace veldomark::app
