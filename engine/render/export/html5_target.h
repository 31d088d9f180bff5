// A page as an HTML document whose script draws it on a canvas. Only paths and their plain colours are written.
#pragma once

#include "engine/render/render_target.h"
#include "engine/render/surface/drawing_model.h"

namespace veldomark {

class HTML5Target final : public FileTarget, private DrawingModel, private PathSink {
 public:
  Placement Begin(const PageLayout& page, const RenderOptions& options) override;
  void Finish() override;

 private:
  ModelTraits Traits() const override { return {.kind = TPDFPinturaModel::kHTML5}; }
  void PaintPath(const CanvasPath& path, PathPainting painting, const DrawingStyle& style) override;

  void MoveTo(Point p) override { Call("moveTo", {p}); }
  void LineTo(Point p) override { Call("lineTo", {p}); }
  void CurveTo(Point a, Point b, Point end) override { Call("bezierCurveTo", {a, b, end}); }
  void QuadraticTo(Point, Point control, Point end) override { Call("quadraticCurveTo", {control, end}); }
  void Close() override { Call("closePath", {}); }

  void Call(std::string_view method, std::initializer_list<Point> points);
  void Paint(std::string_view method, TColor color);

  PixelLayout layout_;
};

}  // namespace veldomark
