/*
 * Looks up a content operator by its spelling and sorts operations into the groups that a reader
 * treats alike. The lookup rests on one constant table, built on first use and kept until the
 * program ends, so an entry's address may be held on to. The group tests take the operation of an
 * entry and not its spelling, so operators that share an operation, such as v and y, get the same
 * answer. The groups overlap, and one operation may need the handling of two.
 */
#include "app/editing/content/content_operators.h"

#include <unordered_map>

namespace veldomark::app {
namespace {

// The keys are views of string literals, which outlive the table. Case matters: w sets the line
// width, W clips. A count of -1 suits operands that vary in number, such as the array of TJ or d,
// whose items count singly: "[3 2] 0" is five. The third value marks the upper-case colour
// operators, which set the stroking colour.
const std::unordered_map<std::string_view, ContentOpInfo>& OperatorTable() {
  static const std::unordered_map<std::string_view, ContentOpInfo> table = {
      {"b", {ContentOp::kClosePath, 0}},
      {"b*", {ContentOp::kClosePath, 0}},
      {"s", {ContentOp::kClosePath, 0}},
      {"B", {ContentOp::kPaint, 0}},
      {"B*", {ContentOp::kPaint, 0}},
      {"f", {ContentOp::kPaint, 0}},
      {"f*", {ContentOp::kPaint, 0}},
      {"F", {ContentOp::kPaint, 0}},
      {"n", {ContentOp::kPaint, 0}},
      {"S", {ContentOp::kPaint, 0}},
      {"h", {ContentOp::kClose, 0}},
      {"c", {ContentOp::kCurve, 6}},
      {"v", {ContentOp::kShortCurve, 4}},
      {"y", {ContentOp::kShortCurve, 4}},
      {"l", {ContentOp::kLineTo, 2}},
      {"m", {ContentOp::kMoveTo, 2}},
      {"re", {ContentOp::kRectangle, 4}},
      {"cm", {ContentOp::kConcat, 6}},
      {"Tm", {ContentOp::kTextMatrix, 6}},
      {"Td", {ContentOp::kTextMove, 2}},
      {"TD", {ContentOp::kTextMoveLeading, 2}},
      {"T*", {ContentOp::kNextLine, 0}},
      {"'", {ContentOp::kQuote, 1}},
      {"\"", {ContentOp::kDoubleQuote, 3}},
      {"Tj", {ContentOp::kShowText, 1}},
      {"TJ", {ContentOp::kShowArray, -1}},
      {"Tc", {ContentOp::kCharSpacing, 1}},
      {"Tw", {ContentOp::kWordSpacing, 1}},
      {"Tz", {ContentOp::kHorzScaling, 1}},
      {"TL", {ContentOp::kLeading, 1}},
      {"Ts", {ContentOp::kRise, 1}},
      {"Tr", {ContentOp::kRenderMode, 1}},
      {"Tf", {ContentOp::kFont, 2}},
      {"w", {ContentOp::kLineWidth, 1}},
      {"M", {ContentOp::kMiterLimit, 1}},
      {"J", {ContentOp::kLineCap, 1}},
      {"j", {ContentOp::kLineJoin, 1}},
      {"d", {ContentOp::kDash, -1}},
      {"W", {ContentOp::kClip, 0}},
      {"W*", {ContentOp::kClip, 0}},
      {"g", {ContentOp::kGray, 1}},
      {"G", {ContentOp::kGray, 1, true}},
      {"rg", {ContentOp::kRgb, 3}},
      {"RG", {ContentOp::kRgb, 3, true}},
      {"k", {ContentOp::kCmyk, 4}},
      {"K", {ContentOp::kCmyk, 4, true}},
      {"sc", {ContentOp::kColorN, -1}},
      {"scn", {ContentOp::kColorN, -1}},
      {"SC", {ContentOp::kColorN, -1, true}},
      {"SCN", {ContentOp::kColorN, -1, true}},
      {"cs", {ContentOp::kColorSpace, 1}},
      {"CS", {ContentOp::kColorSpace, 1, true}},
      {"Do", {ContentOp::kXObject, 1}},
      {"BT", {ContentOp::kBeginText, 0}},
      {"ET", {ContentOp::kEndText, 0}},
      {"q", {ContentOp::kSave, 0}},
      {"Q", {ContentOp::kRestore, 0}},
      {"BDC", {ContentOp::kOther, -1}},
      {"BMC", {ContentOp::kOther, -1}},
      {"BX", {ContentOp::kOther, -1}},
      {"d0", {ContentOp::kOther, -1}},
      {"d1", {ContentOp::kOther, -1}},
      {"DP", {ContentOp::kOther, -1}},
      {"EMC", {ContentOp::kOther, -1}},
      {"EX", {ContentOp::kOther, -1}},
      {"gs", {ContentOp::kExtGState, 1}},
      {"i", {ContentOp::kOther, -1}},
      {"MP", {ContentOp::kOther, -1}},
      {"ri", {ContentOp::kOther, -1}},
      {"sh", {ContentOp::kShade, 1}},
  };
  return table;
}

}  // namespace

const ContentOpInfo* FindContentOperator(std::string_view name) {
  const auto& table = OperatorTable();
  const auto found = table.find(name);
  // Null means an unknown spelling; a known operator that the editor need not follow has an entry
  // with `kOther` instead.
  return found == table.end() ? nullptr : &found->second;
}

bool IsMatrixOp(ContentOp op) {
  // The two quote operators belong here because they go to the next line before they show their
  // string. TL does not: it sets the distance that a later T* moves by, and leaves the matrix
  // alone.
  return op == ContentOp::kConcat || op == ContentOp::kTextMatrix || op == ContentOp::kTextMove ||
         op == ContentOp::kTextMoveLeading || op == ContentOp::kNextLine || op == ContentOp::kQuote ||
         op == ContentOp::kDoubleQuote;
}
bool IsTextShow(ContentOp op) {
  return op == ContentOp::kShowText || op == ContentOp::kShowArray || op == ContentOp::kQuote ||
         op == ContentOp::kDoubleQuote;
}
bool IsPathOp(ContentOp op) {
  // `kClosePath` counts although b, b* and s also paint, since they add the closing line to the
  // path. The operators of `kPaint` and `kClip` add nothing to it and are left out.
  return op == ContentOp::kClosePath || op == ContentOp::kClose || op == ContentOp::kCurve ||
         op == ContentOp::kShortCurve || op == ContentOp::kLineTo || op == ContentOp::kMoveTo ||
         op == ContentOp::kRectangle;
}

}  // namespace veldomark::app
