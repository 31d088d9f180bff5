// A recorded path, such as the outline of a glyph, to be replayed on any canvas.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/system/geometry.h"

namespace veldomark {

enum class TPDFGenericShapeCommandType : uint8_t {
  kBegin,
  kMove,
  kLine,
  kBezier,
  kQBezier,
  kClose,
  kStroke,
  kFill,
  kStrokeAndFill
};

struct TPDFGenericShapeCommand {
  TPDFGenericShapeCommandType type;
  /// The control points, if any, and then the end point.
  std::array<Point, 3> points{};
};

class TPDFGenericShape {
 public:
  using Type = TPDFGenericShapeCommandType;

  void MoveTo(double x, double y) { AddCommand({Type::kMove, {{{x, y}}}}); }
  void AddLineToPath(double x, double y) { AddCommand({Type::kLine, {{{x, y}}}}); }
  void AddBezierToPath(double ax, double ay, double bx, double by, double x, double y) {
    AddCommand({Type::kBezier, {{{ax, ay}, {bx, by}, {x, y}}}});
  }
  void AddQBezierToPath(double qx, double qy, double x, double y) {
    AddCommand({Type::kQBezier, {{{qx, qy}, {x, y}}}});
  }
  void ClosePath() { AddCommand({Type::kClose}); }
  void StrokePath() { AddCommand({Type::kStroke}); }
  void FillPath() { AddCommand({Type::kFill}); }
  void StrokeAndFillPath() { AddCommand({Type::kStrokeAndFill}); }

  std::span<const TPDFGenericShapeCommand> Commands() const { return commands_; }
  bool Empty() const { return commands_.empty(); }
  /// Forgets the commands but keeps their room, for a shape that records one path after another.
  void Clear() { commands_.clear(); }

  /// Names what has been recorded, for caches that outlive the shape: in one process, shapes with the same serial
  /// always hold the same commands. 0 while the shape is empty.
  uint64_t Serial() const { return commands_.empty() ? 0 : serial_; }
  /// Serials `first` to `first + count - 1`, which no recording is given, for shapes that `Rename` names.
  static uint64_t ReserveSerials(uint64_t count);
  /// Names what has been recorded by a reserved serial. The caller gives it only to shapes of the same commands: the
  /// outline of one glyph of one program, recorded again after it was dropped, keeps what caches made of it.
  void Rename(uint64_t reserved_serial) { serial_ = reserved_serial; }

 private:
  void AddCommand(const TPDFGenericShapeCommand& command);

  std::vector<TPDFGenericShapeCommand> commands_;
  uint64_t serial_ = 0;
};

}  // namespace veldomark
