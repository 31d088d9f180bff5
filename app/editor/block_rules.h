// What the selected objects let the user do, from their kinds and the document's rights: the restrictions of their
// blocks and the flags that the palette's and the ribbon's editor commands obey. No window is involved.
#pragma once

#include <span>

#include "app/editing/content/page_object.h"
#include "app/ui/diagram/block_restrictions.h"

namespace veldomark::app {

class TDocItem;

/// What the document's password lets the editor do.
struct EditRights {
  bool change = false;
  bool extract = false;
  bool comment = false;
  bool edit_field = false;
  bool fill_field = false;
  bool assemble = false;

  static EditRights All() { return {true, true, true, true, true, true}; }
  /// From the password that opened the document: its owner, or no password, may do everything.
  static EditRights Of(const TDocItem& document);
};

struct EditFlags {
  bool can_delete = false;
  bool can_flatten = false;
  bool can_edit_text = false;
  bool can_align_text = false;
  bool can_color_text = false;
  bool can_color_back = false;
  bool can_color_border = false;
  bool can_style_border = false;
  bool can_style_stamp = false;
  bool can_style_note = false;
  bool can_style_check = false;
  bool can_style_choice = false;
  bool can_style_text = false;
  bool can_edit_choice = false;
  bool can_fill = false;
  bool can_resize = false;
  bool can_change_page = false;
  bool operator==(const EditFlags&) const = default;
};

/// One selected block, as the rules see it.
struct SelectedBlock {
  const PageObject* object = nullptr;
  /// Drawn as a line or curve rather than a box.
  bool is_line = false;
  /// A segment shown without the rest of its path.
  bool part_of_path = false;
};

struct BlockRules {
  EditFlags flags;
  /// The union of what the selected kinds forbid; each block gets it, and `no_delete` unless `can_delete`.
  BlockRestrictions limits;
  /// Degrees: 90 as soon as a form field is selected.
  double rotation_step = 1;
};

/// The rules of a selection; an empty one allows nothing. Without the field or comment right, the style and choice
/// flags of fields and annotations are cleared as well, so that no palette restyles what may not be changed.
BlockRules UpdateBlocksRestrictions(std::span<const SelectedBlock> selection, const EditRights& rights,
                                    bool keep_ratio);

}  // namespace veldomark::app
