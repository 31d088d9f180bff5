// What the user may do to a block with the pointer and the keys. The canvas obeys them; the editor decides them.
#pragma once

namespace veldomark::app {

struct BlockRestrictions {
  bool no_move = false;
  bool no_resize = false;
  bool no_rotation = false;
  bool no_rotation_centre_move = false;
  bool keep_ratio = false;
  bool no_delete = false;
  bool no_select = false;
  bool no_edit = false;
  bool no_link = false;

  /// The union: what either forbids.
  BlockRestrictions& operator|=(const BlockRestrictions& other) {
    no_move |= other.no_move;
    no_resize |= other.no_resize;
    no_rotation |= other.no_rotation;
    no_rotation_centre_move |= other.no_rotation_centre_move;
    keep_ratio |= other.keep_ratio;
    no_delete |= other.no_delete;
    no_select |= other.no_select;
    no_edit |= other.no_edit;
    no_link |= other.no_link;
    return *this;
  }
  friend BlockRestrictions operator|(BlockRestrictions a, const BlockRestrictions& b) { return a |= b; }
  bool operator==(const BlockRestrictions&) const = default;

  /// Forbids moving, resizing and turning: what an object that cannot be changed gets.
  static BlockRestrictions Fixed() {
    return {.no_move = true, .no_resize = true, .no_rotation = true, .no_rotation_centre_move = true};
  }
};

}  // namespace veldomark::app
