/*
 * Computes the arrows' geometry from two numbers, the shaft length L and width W, on a grid of 100
 * x 100. ArrowShaft takes its limits, start values and drag factors from a table indexed by kind;
 * the free functions then turn a kind with L and W into an outline, a handle position and link
 * points. These functions do not check L and W against the limits, so callers should pass the
 * values of an ArrowShaft. What L and W measure differs by kind, so a change to one outline has to
 * be matched in the handle, the link points and the factors.
 */
#include "app/ui/diagram/arrow_shapes.h"

#include <algorithm>

namespace veldomark::app {
namespace {

// The table fills this by position: each maximum stands before its minimum, and the width factor
// before the length factor.
struct ArrowDefaults {
  const char* caption;
  double max_length, min_length, max_width, min_width, length, width;
  int width_factor, length_factor;
};

// Rows follow the order of ArrowKind, which is the index. The first one reads: length 0 to 95,
// width 5 to 100, starting at 60 by 40. A negative factor means that the value shrinks as the
// handle moves right or down.
constexpr ArrowDefaults kDefaults[kArrowKindCount] = {
    {"Standard Arrow", 95, 0, 100, 5, 60, 40, -2, 1},     {"Double Arrow", 90, 0, 100, 5, 60, 40, -2, 2},
    {"Quad Arrow", 70, 0, 100, 5, 60, 40, -2, 2},         {"Triple Arrow", 70, 0, 100, 5, 60, 40, -2, 2},
    {"Chevron Arrow", 95, 10, 100, 5, 60, 40, -2, -2},    {"BlockSingle Arrow", 95, 10, 100, 5, 60, 40, -2, -2},
    {"BlockDouble Arrow", 90, 20, 80, 5, 40, 20, -2, -3}, {"CornerSingle Arrow", 95, 0, 100, 5, 60, 40, 1, 1},
    {"CornerDouble Arrow", 90, 0, 69, 5, 60, 20, 1, 1},
};

const ArrowDefaults& DefaultsOf(ArrowKind kind) { return kDefaults[static_cast<int>(kind)]; }

// The minimum is applied last and wins when the limits cross: Clamp(50, 60, 40) gives 60.
// std::clamp would be undefined there.
double Clamp(double value, double minimum, double maximum) { return std::max(std::min(value, maximum), minimum); }

}  // namespace

ArrowShaft::ArrowShaft(ArrowKind kind)
    : kind_(kind),
      max_length_(DefaultsOf(kind).max_length),
      min_length_(DefaultsOf(kind).min_length),
      max_width_(DefaultsOf(kind).max_width),
      min_width_(DefaultsOf(kind).min_width),
      width_factor_(DefaultsOf(kind).width_factor),
      length_factor_(DefaultsOf(kind).length_factor) {
  // The setters read the limits, which the initializer list has already filled.
  SetLength(DefaultsOf(kind).length);
  SetWidth(DefaultsOf(kind).width);
}

void ArrowShaft::SetLength(double value) { length_ = Clamp(value, min_length_, max_length_); }
void ArrowShaft::SetWidth(double value) { width_ = Clamp(value, min_width_, max_width_); }

// The limit is stored as given, even below the minimum; the length then stops at the minimum. A
// chevron of length 60 and minimum 10 goes to 10 when its maximum becomes 5.
void ArrowShaft::SetMaxLength(double value) {
  max_length_ = value;
  if (value < length_) length_ = std::max(value, min_length_);
}
// A length below the new minimum rises to it without regard to the maximum, in keeping with Clamp.
void ArrowShaft::SetMinLength(double value) {
  min_length_ = value;
  if (value > length_) length_ = value;
}
void ArrowShaft::SetMaxWidth(double value) {
  max_width_ = value;
  if (value < width_) width_ = std::max(value, min_width_);
}
void ArrowShaft::SetMinWidth(double value) {
  min_width_ = value;
  if (value > width_) width_ = value;
}

// Works on a copy, so dx and dy are the whole way from the shaft this is called on, not steps
// since the last call. A standard arrow of 60 by 40 dragged by (10, 5) becomes 70 by 30.
ArrowShaft ArrowShaft::Dragged(double dx, double dy) const {
  ArrowShaft result = *this;
  result.width_ = std::min(std::max(width_ + width_factor_ * dy, min_width_), max_width_);
  // For kBlockDouble the factor -3 undoes the L / 3 of its handle: with dx = 5 the length falls
  // from 40 to 25 and the handle moves from 86.7 to 91.7, right along with the pointer.
  result.length_ = std::min(std::max(length_ + length_factor_ * dx, min_length_), max_length_);
  return result;
}

std::vector<QPointF> ArrowOutline(ArrowKind kind, double L, double W) {
  switch (kind) {
    // L is where the head begins: 60 by 40 gives a shaft between y 30 and 70 up to x 60, and a
    // head of full height from there to the tip.
    case ArrowKind::kStandard:
      return {{0, 50 - W / 2}, {L, 50 - W / 2}, {L, 0},          {100, 50},
              {L, 100},        {L, 50 + W / 2}, {0, 50 + W / 2}, {0, 50 - W / 2}};
    // L is centred on the grid, so 60 puts the bases of the heads at x 20 and 80.
    case ArrowKind::kDouble:
      return {{0, 50},   {50 - L / 2, 0},   {50 - L / 2, 50 - W / 2}, {50 + L / 2, 50 - W / 2}, {50 + L / 2, 0},
              {100, 50}, {50 + L / 2, 100}, {50 + L / 2, 50 + W / 2}, {50 - L / 2, 50 + W / 2}, {50 - L / 2, 100},
              {0, 50}};
    // W is the width of the heads, while the bars are half as thick: 40 gives heads from 30 to 70
    // and bars from 40 to 60.
    case ArrowKind::kQuad:
      return {{0, 50},
              {50 - L / 2, 50 - W / 2},
              {50 - L / 2, 50 - W / 4},
              {50 - W / 4, 50 - W / 4},
              {50 - W / 4, 50 - L / 2},
              {50 - W / 2, 50 - L / 2},
              {50, 0},
              {50 + W / 2, 50 - L / 2},
              {50 + W / 4, 50 - L / 2},
              {50 + W / 4, 50 - W / 4},
              {50 + L / 2, 50 - W / 4},
              {50 + L / 2, 50 - W / 2},
              {100, 50},
              {50 + L / 2, 50 + W / 2},
              {50 + L / 2, 50 + W / 4},
              {50 + W / 4, 50 + W / 4},
              {50 + W / 4, 50 + L / 2},
              {50 + W / 2, 50 + L / 2},
              {50, 100},
              {50 - W / 2, 50 + L / 2},
              {50 - W / 4, 50 + L / 2},
              {50 - W / 4, 50 + W / 4},
              {50 - L / 2, 50 + W / 4},
              {50 - L / 2, 50 + W / 2},
              {0, 50}};
    // The side heads rest on the bottom edge, and their axis is at 100 - W / 2. With W = 40 they
    // span y 60 to 100 and the bar between them 70 to 90.
    case ArrowKind::kTriple:
      return {{0, 100 - W / 2},
              {50 - L / 2, 100 - W},
              {50 - L / 2, 100 - 3 * W / 4},
              {50 - W / 4, 100 - 3 * W / 4},
              {50 - W / 4, 50 - L / 2},
              {50 - W / 2, 50 - L / 2},
              {50, 0},
              {50 + W / 2, 50 - L / 2},
              {50 + W / 4, 50 - L / 2},
              {50 + W / 4, 100 - 3 * W / 4},
              {50 + L / 2, 100 - 3 * W / 4},
              {50 + L / 2, 100 - W},
              {100, 100 - W / 2},
              {50 + L / 2, 100},
              {50 + L / 2, 100 - W / 4},
              {50 - L / 2, 100 - W / 4},
              {50 - L / 2, 100},
              {0, 100 - W / 2}};
    // Half of L is the depth of both the point and the notch, so a greater L shortens the straight
    // edges. At 60 the notch reaches x 30 and the point starts at 70.
    case ArrowKind::kChevron:
      return {{0, 50 - W / 2}, {100 - L / 2, 50 - W / 2},
              {100, 50},       {100 - L / 2, 50 + W / 2},
              {0, 50 + W / 2}, {L / 2, 50},
              {0, 50 - W / 2}};
    // L is the part to the right of the block, half neck and half head: at 60 the block ends at x
    // 40 and the neck at 70. The head's outer corners move inwards by W / 6 as the neck widens.
    case ArrowKind::kBlockSingle:
      return {{0, 0},
              {100 - L, 0},
              {100 - L, 50 - W / 2},
              {100 - L / 2, 50 - W / 2},
              {100 - L / 2, W / 6},
              {100, 50},
              {100 - L / 2, 100 - W / 6},
              {100 - L / 2, 50 + W / 2},
              {100 - L, 50 + W / 2},
              {100 - L, 100},
              {0, 100},
              {0, 0}};
    // The block lies between the arrows, from L / 2 to 100 - L / 2. Each head stands out 10 units
    // beyond its neck on both sides: with W = 20 the neck spans y 40 to 60 and the head 30 to 70.
    case ArrowKind::kBlockDouble:
      return {{L / 2, 0},
              {100 - L / 2, 0},
              {100 - L / 2, 50 - W / 2},
              {100 - L / 3, 50 - W / 2},
              {100 - L / 3, 40 - W / 2},
              {100, 50},
              {100 - L / 3, 60 + W / 2},
              {100 - L / 3, 50 + W / 2},
              {100 - L / 2, 50 + W / 2},
              {100 - L / 2, 100},
              {L / 2, 100},
              {L / 2, 50 + W / 2},
              {L / 3, 50 + W / 2},
              {L / 3, 60 + W / 2},
              {0, 50},
              {L / 3, 40 - W / 2},
              {L / 3, 50 - W / 2},
              {L / 2, 50 - W / 2},
              {L / 2, 0}};
    // The arm starts at y 10 to leave room for the head above it. With W = 40 the arm spans y 10
    // to 50, the head 0 to 60, and the tip is at 30.
    case ArrowKind::kCornerSingle:
      return {{0, 10},     {L, 10},     {L, 0},   {100, 10 + W / 2}, {L, 20 + W},
              {L, 10 + W}, {W, 10 + W}, {W, 100}, {0, 100},          {0, 10}};
    // Mirrored about the diagonal, so L and W shape both arms alike; the leg is set in by 10 to
    // make room for the lower head.
    case ArrowKind::kCornerDouble:
      return {{10, 10},    {L, 10},          {L, 0},      {100, 10 + W / 2}, {L, 20 + W},
              {L, 10 + W}, {10 + W, 10 + W}, {10 + W, L}, {20 + W, L},       {10 + W / 2, 100},
              {0, L},      {10, L},          {10, 10}};
  }
  return {};
}

// Each result is a corner of the same kind's outline, so the two switches must change together.
QPointF ArrowShaftHandle(ArrowKind kind, double L, double W) {
  switch (kind) {
    case ArrowKind::kStandard:
      return {L, 50 - W / 2};
    case ArrowKind::kDouble:
      return {50 + L / 2, 50 - W / 2};
    case ArrowKind::kQuad:
      return {50 + L / 2, 50 - W / 4};
    case ArrowKind::kTriple:
      return {50 + L / 2, 100 - 3 * W / 4};
    case ArrowKind::kChevron:
    case ArrowKind::kBlockSingle:
      return {100 - L / 2, 50 - W / 2};
    case ArrowKind::kBlockDouble:
      return {100 - L / 3, 50 - W / 2};
    case ArrowKind::kCornerSingle:
    case ArrowKind::kCornerDouble:
      return {L, 10 + W};
  }
  return {};
}

std::vector<LinkPoint> ArrowLinkPoints(ArrowKind kind, double L, double W) {
  using enum LinkSide;
  switch (kind) {
    case ArrowKind::kStandard:
    case ArrowKind::kDouble:
      return {{kLeft, {0, 50}}, {kRight, {100, 50}}};
    case ArrowKind::kQuad:
    case ArrowKind::kBlockDouble:
      return {{kUp, {50, 0}}, {kDown, {50, 100}}, {kLeft, {0, 50}}, {kRight, {100, 50}}};
    case ArrowKind::kTriple:
      return {{kUp, {50, 0}}, {kLeft, {0, 100 - W / 2}}, {kRight, {100, 100 - W / 2}}};
    // The left link sits at the bottom of the notch, not on the grid's edge.
    case ArrowKind::kChevron:
      return {{kLeft, {L / 2, 50}}, {kRight, {100, 50}}};
    // The upper and lower links are centred on the block alone: at L = 60 it ends at x 40, so they
    // are at 20.
    case ArrowKind::kBlockSingle:
      return {{kUp, {(100 - L) / 2, 0}}, {kDown, {(100 - L) / 2, 100}}, {kLeft, {0, 50}}, {kRight, {100, 50}}};
    case ArrowKind::kCornerSingle:
      return {{kDown, {W / 2, 100}}, {kRight, {100, 10 + W / 2}}};
    case ArrowKind::kCornerDouble:
      return {{kDown, {10 + W / 2, 100}}, {kRight, {100, 10 + W / 2}}};
  }
  return {};
}

QString ArrowCaption(ArrowKind kind) { return QString::fromLatin1(DefaultsOf(kind).caption); }

}  // namespace veldomark::app
