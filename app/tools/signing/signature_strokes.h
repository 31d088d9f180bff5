// A hand-drawn signature: its strokes and the pen they are drawn with, and the pad's own ".sig" files.
#pragma once

#include <QColor>
#include <QImage>
#include <QPointF>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace veldomark::app {

/// The numbers are the menu's: solid, dash, dot, dash-dot, dash-dot-dot.
enum class PenStyle { kSolid, kDash, kDot, kDashDot, kDashDotDot };

struct SignatureStrokes {
  bool operator==(const SignatureStrokes&) const = default;

  bool Empty() const { return strokes.empty(); }
  /// The strokes as they are drawn: each point the mean of its neighbours within `smoothing`.
  std::vector<std::vector<QPointF>> Smoothed() const;
  /// The strokes on white, at the pad's size.
  QImage ToImage(QSize size) const;

  std::string Save() const;
  /// Nothing for a file that is not one of ours, or is damaged.
  static std::optional<SignatureStrokes> Load(std::string_view bytes);

  std::vector<std::vector<QPointF>> strokes;
  QColor color = Qt::black;
  int width = 1;  ///< 1 to 9.
  PenStyle style = PenStyle::kSolid;
  int smoothing = 0;  ///< 0 to 10.
};

}  // namespace veldomark::app
