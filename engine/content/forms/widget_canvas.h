// What the appearances of all kinds of field have in common: the rotated box, the background and the border.
#pragma once

#include <string>

#include "engine/content/painter.h"
#include "engine/core/objects.h"

namespace veldomark {

struct FrameOptions {
  bool round = false;
  int cells = 0;  ///< A solid border is divided into as many.
  /// Any border width is the line width too, and bevels are three times as thick. Without this, a width above 3 only
  /// pushes the text inwards.
  bool heavy = false;
};

/// A painter whose origin is the bottom left corner of the widget's content, turned as the widget asks.
class WidgetCanvas {
 public:
  explicit WidgetCanvas(const TPDFDictionary& widget);

  TPDFPainter& Painter() { return painter_; }
  /// Of the content: the two are swapped in a widget that is turned on its side.
  double Width() const { return width_; }
  double Height() const { return height_; }

  void DrawBorderAndBackground(const FrameOptions& options);
  /// The room that the border takes, once it is drawn.
  double BorderWidth() const { return border_width_; }
  double LineWidth() const { return line_width_; }

  void FillPolygon(std::initializer_list<Point> corners);

  /// All that has been drawn so far, between "q" and "Q".
  std::string Content() const { return "q " + painter_.Source() + " Q"; }

 private:
  void DrawBorder(const FrameOptions& options);
  void DrawOutline(bool round);
  void DrawDividers(int cells);
  void SelectDash();
  void DrawBevels(bool inset, const FrameOptions& options);

  const TPDFDictionary& widget_;
  TPDFPainter painter_;
  double width_;
  double height_;
  double border_width_ = 1;
  double line_width_ = 1;
};

/// Makes a stream a form XObject of that size with that content, dropping any transformation that it had.
void WriteAppearance(TPDFStream& stream, double width, double height, std::string content);

}  // namespace veldomark
