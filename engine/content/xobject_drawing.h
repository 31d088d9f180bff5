// Places images and other XObjects. The caller has entered each in the page's resources under its name.
#pragma once

#include <string_view>

#include "engine/content/captured_page.h"
#include "platform/system/geometry.h"

namespace veldomark {

class TPDFImage;
class TPDFPainter;

struct BoxSize {
  double width = 0;
  double height = 0;
};

// A stencil is painted in the fill colour. In a box, a metafile keeps its proportions and takes the smaller side.

void DrawImage(TPDFPainter& painter, const TPDFImage& image, Point top_left, BoxSize size);
void DrawImageMatrix(TPDFPainter& painter, const TPDFImage& image, const Matrix& matrix);
/// Turned anticlockwise about its bottom left corner.
void DrawRotatedImage(TPDFPainter& painter, const TPDFImage& image, Point bottom_left, BoxSize size, double degrees);
void DrawShearedImage(TPDFPainter& painter, const TPDFImage& image, Point top_left, BoxSize size, Point shear);

// A form XObject whose own width or height is 0 is not drawn.

/// The captured page's box lands exactly in the given one.
void DrawXObject(TPDFPainter& painter, const TPDFCapturedPage& page, Point top_left, BoxSize size);
void DrawXObjectAngle(TPDFPainter& painter, std::string_view name, Point bottom_left, BoxSize size,
                      BoxSize original_size, double degrees);
/// Maps the form onto the unit square that `matrix` places.
void DrawXObjectMatrix(TPDFPainter& painter, std::string_view name, const Matrix& matrix, BoxSize original_size);

void DrawPSXObject(TPDFPainter& painter, std::string_view name);

/// Makes the page's form a transparency group that blends in the named colour space.
void SetTransparencyGroup(const TPDFCapturedPage& page, std::string_view color_space, bool isolate, bool knockout);

}  // namespace veldomark
