// The content operators that the editor knows, and what its reader does with each.
#pragma once

#include <cstdint>
#include <string_view>

namespace veldomark::app {

/// What the reader does with an operator.
enum class ContentOp : std::uint8_t {
  kClosePath,   // b b* s: current point back to the subpath's start; ends the path
  kPaint,       // B B* f f* F n S
  kClose,       // h
  kCurve,       // c
  kShortCurve,  // v y
  kLineTo,
  kMoveTo,
  kRectangle,
  kConcat,
  kTextMatrix,
  kTextMove,         // Td
  kTextMoveLeading,  // TD
  kNextLine,         // T*
  kQuote,            // '
  kDoubleQuote,
  kShowText,   // Tj
  kShowArray,  // TJ
  kCharSpacing,
  kWordSpacing,
  kHorzScaling,
  kLeading,
  kRise,
  kRenderMode,
  kFont,
  kLineWidth,
  kMiterLimit,
  kLineCap,
  kLineJoin,
  kDash,
  kClip,
  kGray,
  kRgb,
  kCmyk,
  kColorN,  // sc scn SC SCN
  kColorSpace,
  kXObject,
  kShade,
  kExtGState,
  kBeginText,
  kEndText,
  kSave,
  kRestore,
  kOther,  // Known operators that change nothing the editor follows.
};

struct ContentOpInfo {
  ContentOp op;
  int operands;  ///< Fixed count; -1 when the operator takes what stands before it.
  bool stroking = false;
};

/// The operator's entry; null for an operator the editor does not know.
const ContentOpInfo* FindContentOperator(std::string_view name);

/// Operators that set a matrix of their own: the CTM, or the text line matrix.
bool IsMatrixOp(ContentOp op);
bool IsTextShow(ContentOp op);
bool IsPathOp(ContentOp op);

}  // namespace veldomark::app
