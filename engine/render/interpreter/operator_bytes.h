// Where an operator stands in the content that a listing follows.
#pragma once

#include <cstddef>

namespace veldomark {

/// From an operator's first operand to its end, in a content that a listener numbered; `content` is -1 for none.
struct OperatorBytes {
  int content = -1;
  size_t start = 0;
  size_t end = 0;

  bool Empty() const { return content < 0; }
  bool operator==(const OperatorBytes&) const = default;
};

/// The operators whose effect on the state a listing reports, where they stand. Carried with the state, so that q, Q
/// and nested content restore them as they restore what they set; all empty when nothing is listed.
struct StateMarks {
  OperatorBytes fill_color;  ///< g rg k sc scn; empty for the colour that a space starts with.
  OperatorBytes fill_space;  ///< cs; empty for the device space that g, rg and k choose.
  OperatorBytes stroke_color;
  OperatorBytes stroke_space;
  OperatorBytes font;  ///< Tf.
  OperatorBytes ctm;   ///< The latest cm; empty for the matrix that the content starts with.
  OperatorBytes clip;  ///< The latest W or W*: the clip in force is its path's, within those before; empty for none.

  bool operator==(const StateMarks&) const = default;
};

}  // namespace veldomark
