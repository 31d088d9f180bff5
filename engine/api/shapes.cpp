// Paths and ready-made shapes.
#include "engine/content/shapes.h"

#include <cmath>

#include "engine/api/drawing_support.h"

namespace veldomark {
namespace {

constexpr int kFilledAndClosedArc = 3;
constexpr double kFullTurn = 360;
constexpr double kQuarterTurn = 90;

ArcStyle ToArcStyle(int pie, int draw_options) {
  const bool close = draw_options == kFilledAndClosedArc;
  return {.paint = close ? kPaintFillAndOutline : ToPaintMode(draw_options), .pie = pie == 1, .close = close};
}

RotatedBox ToRotatedBox(const FacadeState& state, double left, double bottom, double width, double height,
                        double angle) {
  return {state.ToPointsX(left), state.ToPointsY(bottom), state.ToPoints(width), state.ToPoints(height), angle};
}

int AddToPath(FacadeState& state, void (TPDFPainter::*add)(double, double), double x, double y) {
  if (!AllFinite(x, y)) return 0;
  (state.Painter().*add)(state.ToPointsX(x), state.ToPointsY(y));
  return 1;
}

}  // namespace

int TZaltoPDF::StartPath(double start_x, double start_y) {
  return AddToPath(*state_, &TPDFPainter::StartPath, start_x, start_y);
}

int TZaltoPDF::MovePath(double new_x, double new_y) { return AddToPath(*state_, &TPDFPainter::MovePath, new_x, new_y); }

int TZaltoPDF::AddLineToPath(double end_x, double end_y) {
  return AddToPath(*state_, &TPDFPainter::AddLineToPath, end_x, end_y);
}

int TZaltoPDF::AddCurveToPath(double ct_ax, double ct_ay, double ct_bx, double ct_by, double end_x, double end_y) {
  if (!AllFinite(ct_ax, ct_ay, ct_bx, ct_by, end_x, end_y)) return 0;
  const Point a = state_->ToPoint(ct_ax, ct_ay);
  const Point b = state_->ToPoint(ct_bx, ct_by);
  const Point end = state_->ToPoint(end_x, end_y);
  state_->Painter().AddCurveToPath(a.x, a.y, b.x, b.y, end.x, end.y);
  return 1;
}

int TZaltoPDF::AddArcToPath(double center_x, double center_y, double total_angle) {
  if (total_angle == 0 || !AllFinite(center_x, center_y, total_angle)) return 0;
  veldomark::AddArcToPath(state_->Painter(), state_->ToPoint(center_x, center_y), total_angle);
  return 1;
}

int TZaltoPDF::AddBoxToPath(double left, double top, double width, double height) {
  if (!AllFinite(left, top, width, height)) return 0;
  const PageBox box = state_->ToBox(left, top, width, height);
  state_->Painter().AddBoxToPath(box.left, box.top, box.width, box.height);
  return 1;
}

int TZaltoPDF::ClosePath() {
  state_->Painter().ClosePath();
  return 1;
}

int TZaltoPDF::DrawPath(int path_options) {
  state_->ChangePages().Painter().DrawPath(ToPaintMode(path_options));
  return 1;
}

int TZaltoPDF::DrawPathEvenOdd(int path_options) {
  state_->ChangePages().Painter().DrawPathEvenOdd(ToPaintMode(path_options));
  return 1;
}

int TZaltoPDF::SetClippingPath() {
  state_->ChangePages().Painter().SetClippingPath();
  return 1;
}

int TZaltoPDF::SetClippingPathEvenOdd() {
  state_->ChangePages().Painter().SetClippingPathEvenOdd();
  return 1;
}

int TZaltoPDF::DrawLine(double start_x, double start_y, double end_x, double end_y) {
  TPDFPainter& painter = state_->ChangePages().Painter();
  if (!AllFinite(start_x, start_y, end_x, end_y)) return 0;
  veldomark::DrawLine(painter, state_->ToPoint(start_x, start_y), state_->ToPoint(end_x, end_y));
  return 1;
}

int TZaltoPDF::DrawBox(double left, double top, double width, double height, int draw_options) {
  TPDFPainter& painter = state_->ChangePages().Painter();
  if (!AllFinite(left, top, width, height)) return 0;
  Rectangle(painter, state_->ToBox(left, top, width, height), ToPaintMode(draw_options));
  return 1;
}

int TZaltoPDF::DrawRotatedBox(double left, double bottom, double width, double height, double angle, int draw_options) {
  TPDFPainter& painter = state_->ChangePages().Painter();
  if (!AllFinite(left, bottom, width, height, angle)) return 0;
  RotatedRectangle(painter, ToRotatedBox(*state_, left, bottom, width, height, angle), ToPaintMode(draw_options));
  return 1;
}

int TZaltoPDF::DrawRoundedBox(double left, double top, double width, double height, double radius, int draw_options) {
  TPDFPainter& painter = state_->ChangePages().Painter();
  if (!AllFinite(left, top, width, height, radius)) return 0;
  RoundedRectangle(painter, state_->ToBox(left, top, width, height), state_->ToPoints(radius),
                   ToPaintMode(draw_options));
  return 1;
}

int TZaltoPDF::DrawRoundedRotatedBox(double left, double bottom, double width, double height, double radius,
                                     double angle, int draw_options) {
  TPDFPainter& painter = state_->ChangePages().Painter();
  if (!AllFinite(left, bottom, width, height, radius, angle)) return 0;
  RoundedRotatedRectangle(painter, ToRotatedBox(*state_, left, bottom, width, height, angle), state_->ToPoints(radius),
                          ToPaintMode(draw_options));
  return 1;
}

int TZaltoPDF::DrawCircle(double x_pos, double y_pos, double radius, int draw_options) {
  TPDFPainter& painter = state_->ChangePages().Painter();
  if (!AllFinite(x_pos, y_pos, radius)) return 0;
  Circle(painter, state_->ToPoint(x_pos, y_pos), state_->ToPoints(radius), ToPaintMode(draw_options));
  return 1;
}

int TZaltoPDF::DrawEllipse(double x_pos, double y_pos, double width, double height, int draw_options) {
  TPDFPainter& painter = state_->ChangePages().Painter();
  if (!AllFinite(x_pos, y_pos, width, height)) return 0;
  Ellipse(painter, state_->ToPoint(x_pos, y_pos), state_->ToPoints(width), state_->ToPoints(height),
          ToPaintMode(draw_options));
  return 1;
}

int TZaltoPDF::DrawArc(double x_pos, double y_pos, double radius, double start_angle, double end_angle, int pie,
                       int draw_options) {
  TPDFPainter& painter = state_->ChangePages().Painter();
  if (!AllFinite(x_pos, y_pos, radius) || radius == 0 || !(std::abs(end_angle - start_angle) <= kFullTurn)) return 0;
  Arc(painter, state_->ToPoint(x_pos, y_pos), state_->ToPoints(radius), start_angle, end_angle,
      ToArcStyle(pie, draw_options));
  return 1;
}

int TZaltoPDF::DrawEllipticArc(double x_pos, double y_pos, double width, double height, double start_angle,
                               double end_angle, int pie, int draw_options) {
  TPDFPainter& painter = state_->ChangePages().Painter();
  if (!AllFinite(x_pos, y_pos, width, height) || width == 0 || !(std::abs(end_angle - start_angle) <= kFullTurn))
    return 0;
  EllipticArc(painter, state_->ToPoint(x_pos, y_pos), state_->ToPoints(width), state_->ToPoints(height),
              start_angle + kQuarterTurn, end_angle + kQuarterTurn, ToArcStyle(pie, draw_options));
  return 1;
}

}  // namespace veldomark
