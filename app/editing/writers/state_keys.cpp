/*
 * Pairs each part of the state with the operators that write it and those whose result depends on
 * it. StateWriter builds on both answers: Sets finds the operator in force before an object and
 * where a later one takes over, Uses tells whether anything else still relies on the old value,
 * and DefaultText gives back a value that no operator had set.
 */
#include "app/editing/writers/state_keys.h"

#include <algorithm>
#include <iterator>

#include "app/editing/content/content_tree.h"

namespace veldomark::app {

bool IsColor(StateKey key) { return key == StateKey::kFillColor || key == StateKey::kStrokeColor; }

// Compares positions in the enum, so the text keys must stay contiguous from kFontName to kRise;
// ApplyPathState refuses whatever falls in that range.
bool IsTextKey(StateKey key) { return key >= StateKey::kFontName && key <= StateKey::kRise; }

namespace {

bool FillsOrStrokes(std::string_view op, bool stroke) {
  static constexpr std::string_view kFilling[] = {"f", "F", "f*", "B", "B*", "b", "b*"};
  static constexpr std::string_view kStroking[] = {"S", "s", "B", "B*", "b", "b*"};
  return stroke ? std::ranges::find(kStroking, op) != std::end(kStroking)
                : std::ranges::find(kFilling, op) != std::end(kFilling);
}

}  // namespace

bool Sets(StateKey key, std::string_view op) {
  switch (key) {
    case StateKey::kFillColor:
      return op == "g" || op == "rg" || op == "k" || op == "sc" || op == "scn" || op == "cs";
    case StateKey::kStrokeColor:
      return op == "G" || op == "RG" || op == "K" || op == "SC" || op == "SCN" || op == "CS";
    case StateKey::kLineWidth:
      return op == "w";
    case StateKey::kDash:
      return op == "d";
    case StateKey::kLineCap:
      return op == "J";
    case StateKey::kLineJoin:
      return op == "j";
    case StateKey::kMiterLimit:
      return op == "M";
    case StateKey::kFontName:
    // One "Tf" carries both font and size, so a new one written for either key has to repeat the
    // other.
    case StateKey::kFontSize:
      return op == "Tf";
    case StateKey::kRenderMode:
      return op == "Tr";
    case StateKey::kCharSpacing:
      // A double quote sets both spacings and shows its string at once, so StateWriter never
      // replaces it as it would a "Tc" or "Tw".
      return op == "Tc" || op == "\"";
    case StateKey::kWordSpacing:
      return op == "Tw" || op == "\"";
    case StateKey::kHorzScaling:
      return op == "Tz";
    case StateKey::kRise:
      return op == "Ts";
    case StateKey::kPaintMode:
      return false;
  }
  return false;
}

bool Uses(StateKey key, const ContentNode& node) {
  if (node.flags.is_text_show) return true;  // Texts may be filled, stroked or both.
  const bool stroke = key == StateKey::kStrokeColor;
  switch (key) {
    // "sc" and "scn" answer true both here and in Sets. CountUsers asks Uses first, so a "cs"
    // before them counts as relied on.
    case StateKey::kFillColor:
    case StateKey::kStrokeColor:
      // Forms and stencil masks paint in the colour in force; "sc" reads its components in the space in force.
      return node.op == "Do" || node.op == "EI" || FillsOrStrokes(node.op, stroke) ||
             node.op == (stroke ? "SC" : "sc") || node.op == (stroke ? "SCN" : "scn");
    case StateKey::kLineWidth:
    case StateKey::kDash:
    case StateKey::kLineCap:
    case StateKey::kLineJoin:
    case StateKey::kMiterLimit:
      // An inline image strokes nothing, so "EI" counts for the colours only.
      return node.op == "Do" || FillsOrStrokes(node.op, true);
    default:
      return false;
  }
}

std::string DefaultText(StateKey key) {
  switch (key) {
    case StateKey::kFillColor:
      return "0 g";
    case StateKey::kStrokeColor:
      return "0 G";
    case StateKey::kLineWidth:
      return "1 w";
    case StateKey::kDash:
      return "[] 0 d";
    case StateKey::kLineCap:
      return "0 J";
    case StateKey::kLineJoin:
      return "0 j";
    case StateKey::kMiterLimit:
      return "10 M";
    case StateKey::kRenderMode:
      return "0 Tr";
    case StateKey::kCharSpacing:
      return "0 Tc";
    case StateKey::kWordSpacing:
      return "0 Tw";
    case StateKey::kHorzScaling:
      return "100 Tz";
    case StateKey::kRise:
      return "0 Ts";
    default:
      return {};  // No font is in force before the first Tf.
  }
}

}  // namespace veldomark::app
