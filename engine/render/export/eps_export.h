// Writes an Encapsulated PostScript file, in the short operators of PDF content, which its prolog defines.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "engine/render/surface/canvas_path.h"

namespace veldomark {

class Bitmap;

enum class TPDFEPSFillMode { kNonZeroWinding, kEvenOdd };

/// As a sink, it adds to the current path.
class TPDFEPSExport final : public PathSink {
 public:
  void StartDocument(const Rect& box);
  /// Gives the whole file.
  std::string FinishDocument();

  void PSSaveGraphicsState();
  void PSRestoreGraphicsState();
  void PSConcat(const Matrix& matrix);
  /// Takes the PostScript that sets a colour, and writes it unless it is in force.
  void PSSetColor(std::string_view color);
  void PSSetLineWidth(double width);
  void PSSetLineCap(int cap) { AddOperator({1.0 * cap}, "J"); }
  void PSSetLineJoin(int join) { AddOperator({1.0 * join}, "j"); }
  void PSSetMiterLimit(double limit) { AddOperator({limit}, "M"); }
  void PSSetDash(std::span<const double> dashes, double phase);

  void PSNewPath() { AddLine("n"); }
  void MoveTo(Point p) override { AddOperator({p.x, p.y}, "m"); }
  void LineTo(Point p) override { AddOperator({p.x, p.y}, "l"); }
  void CurveTo(Point a, Point b, Point end) override { AddOperator({a.x, a.y, b.x, b.y, end.x, end.y}, "c"); }
  void Close() override { AddLine("h"); }
  void PSClip(TPDFEPSFillMode mode) { AddLine(mode == TPDFEPSFillMode::kEvenOdd ? "W*" : "W"); }
  void PSFill(TPDFEPSFillMode mode) { AddLine(mode == TPDFEPSFillMode::kEvenOdd ? "f*" : "f"); }
  void PSStroke() { AddLine("s"); }

  /// Fills the unit square. A bitmap with alpha gets a dithered mask; one that `is_mask` paints its set bits in the
  /// current colour.
  void PSImageFromBitmap(const Bitmap& bitmap, const std::string& res_name, bool is_mask);

 private:
  struct ImageData;

  void AddLine(std::string_view line);
  void AddOperator(std::initializer_list<double> operands, std::string_view name);
  void AddImage(const ImageData& image, const std::string& stream_name, const std::string& dictionary_name);
  std::string CustomColorComments() const;

  Rect box_;
  std::string body_;
  std::string last_color_;
  std::vector<std::string> color_stack_;
  std::vector<std::string> custom_colors_;  ///< Each as "c m y k (name)".
};

}  // namespace veldomark
