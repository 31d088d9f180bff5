// The border of an annotation, from its BS dictionary or else its Border array.
#pragma once

#include <string>

namespace veldomark {

class TPDFArray;
class TPDFDictionary;

struct BorderStyle {
  double width = 1;
  bool dashed = false;
  const TPDFArray* dash = nullptr;  ///< Null for a solid line, or for the default dash of 3 on and 3 off.

  /// The "d" operator for the dash, with a line end; empty for a solid line.
  std::string DashOperator() const;
};

/// A Border whose fourth item is not a dash array is no valid border, and is drawn with no width.
BorderStyle ReadBorderStyle(const TPDFDictionary& annotation);

}  // namespace veldomark
