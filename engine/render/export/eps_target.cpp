/*
 * Turns paths, clips and images into PostScript operators, which one export object gathers into a
 * document. Filling, stroking and clipping all start by replaying the path in device coordinates
 * as PostScript's current path, and the operator that follows consumes it. Colours are set just
 * before they are needed, and changes of the matrix or the line style stay inside a save and
 * restore.
 */
#include "engine/render/export/eps_target.h"

#include "engine/render/surface/device_drawing.h"

namespace veldomark {
namespace {

TPDFEPSFillMode FillModeOf(const DrawingStyle& style) {
  return style.fill_mode == TPDFFillMode::kWinding ? TPDFEPSFillMode::kNonZeroWinding : TPDFEPSFillMode::kEvenOdd;
}

}  // namespace

RenderTarget::Placement EPSTarget::Begin(const PageLayout& page, const RenderOptions&) {
  eps_.StartDocument(page.area);
  return {*this, {}};
}

void EPSTarget::SetPath(const CanvasPath& path, const DrawingStyle& style) {
  eps_.PSNewPath();
  ToDevicePath(path, style).Replay(eps_);  // Which begins each figure with a move, as PostScript demands.
}

void EPSTarget::SetColor(const Ink& ink) {
  // An ink that brings no PostScript of its own is painted black.
  eps_.PSSetColor(ink.postscript ? std::string_view(*ink.postscript) : "0 setgray");
}

void EPSTarget::PaintPath(const CanvasPath& path, PathPainting painting, const DrawingStyle& style) {
  SetPath(path, style);
  if (painting.fill) {
    SetColor(style.fill);
    if (painting.stroke) eps_.PSSaveGraphicsState();  // Filling uses the path up.
    eps_.PSFill(FillModeOf(style));
    if (painting.stroke) eps_.PSRestoreGraphicsState();
  }
  if (painting.stroke && IsUsable(style.xform)) Stroke(style);
}

void EPSTarget::Stroke(const DrawingStyle& style) {
  const LineStyle& line = style.line;
  SetColor(style.stroke);
  eps_.PSSaveGraphicsState();
  if (style.xform != Matrix{}) eps_.PSConcat(style.xform);
  eps_.PSSetLineWidth(line.width);
  eps_.PSSetLineCap(std::clamp(line.cap, 0, 2));
  eps_.PSSetLineJoin(std::clamp(line.join, 0, 2));
  // PostScript raises an error for a miter limit below 1, as it does for caps and joins outside 0
  // to 2.
  eps_.PSSetMiterLimit(std::max(line.miter_limit, 1.0));
  eps_.PSSetDash(line.dashes, line.dash_phase);
  eps_.PSStroke();
  eps_.PSRestoreGraphicsState();
}

void EPSTarget::ClipToPath(const CanvasPath& path, const DrawingStyle& style) {
  SetPath(path, style);
  eps_.PSClip(FillModeOf(style));
}

void EPSTarget::DrawImage(const CanvasImage& image, const DrawingStyle& style) {
  if (image.bitmap.Empty() || !IsUsable(style.xform)) return;
  if (image.is_stencil) SetColor(style.fill);
  eps_.PSSaveGraphicsState();
  eps_.PSConcat(style.xform);
  // Counting up first names the images Image1, Image2 and so on, each name once per target.
  eps_.PSImageFromBitmap(image.bitmap, "Image" + std::to_string(++image_count_), image.is_stencil);
  eps_.PSRestoreGraphicsState();
}

}  // namespace veldomark
