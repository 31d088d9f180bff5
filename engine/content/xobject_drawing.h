// Places images and other XObjects. The caller has entered each in the page's resources under its name.
#pragma once

#include <string_view>

#include "engine/content/captured_page.h"
#include "engine/content/shapes.h"

namespace veldomark {

class TPDFImage;

struct BoxSize {
  double width = 0;
  double height = 0;
};

// A stencil is painted in the fill colour. In a box, a metafile keeps its proportions and takes the smaller side.

void DrawImage(TPDFPainter& painter, const TPDFImage& image, const PageBox& box);
void DrawImageMatrix(TPDFPainter& painter, const TPDFImage& image, const Matrix& matrix);
void DrawRotatedImage(TPDFPainter& painter, const TPDFImage& image, const RotatedBox& box);
void DrawShearedImage(TPDFPainter& painter, const TPDFImage& image, const PageBox& box, Point shear);

// A form XObject whose own width or height is 0 is not drawn.

/// The captured page's box lands exactly in the given one.
void DrawXObject(TPDFPainter& painter, const TPDFCapturedPage& page, const PageBox& box);
/// In these two, `corner` is where the form's own box begins.
void DrawXObjectAngle(TPDFPainter& painter, std::string_view name, const RotatedBox& box, BoxSize original_size,
                      Point corner = {});
/// Maps the form onto the unit square that `matrix` places.
void DrawXObjectMatrix(TPDFPainter& painter, std::string_view name, const Matrix& matrix, BoxSize original_size,
                       Point corner = {});

void DrawPSXObject(TPDFPainter& painter, std::string_view name);

/// Makes the page's form a transparency group that blends in the named colour space.
void SetTransparencyGroup(const TPDFCapturedPage& page, std::string_view color_space, bool isolate, bool knockout);

}  // namespace veldomark
