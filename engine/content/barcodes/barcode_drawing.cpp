/*
 * Turns encoded symbols into filled PDF paths, working in a frame where the symbol stands upright
 * with its origin at the bottom left. FrameOf maps that frame to the page for the four rotations.
 * The linear and four-state drawings install it as a matrix between SaveState and LoadState, while
 * DrawModules transforms box by box and leaves the matrix alone. The background goes first, then
 * the bars are gathered into one path, which FillInLineColor paints. Bearer bars come after it
 * because they rely on the colour it has set.
 */
#include "engine/content/barcodes/barcode_drawing.h"

#include <algorithm>

#include "engine/content/painter.h"
#include "engine/content/text/single_line_text.h"
#include "engine/content/text/text_metrics.h"
#include "platform/system/unicode.h"

namespace veldomark {
namespace {

/// From a symbol's own frame, whose origin is its bottom left corner when upright, to the page.
Matrix FrameOf(const BarcodePlacement& placement, double width, double height) {
  // The offsets keep the turned symbol's top left corner on the given point. With width 100,
  // height 20 and top left (10, 200), anticlockwise sends the origin to (30, 100), the lower right
  // corner of the turned box.
  const auto [left, top] = placement.top_left;
  switch (placement.rotation) {
    case TBarcodeRotation::kAntiClockwise:
      return {0, 1, -1, 0, left + height, top - width};
    case TBarcodeRotation::kUpsideDown:
      return {-1, 0, 0, -1, left + width, top};
    case TBarcodeRotation::kClockwise:
      return {0, -1, 1, 0, left, top};
    case TBarcodeRotation::kNormal:
      break;
  }
  return Matrix::Translation(left, top - height);
}

// Callers give the vertical edges in either order, top first in AddBars and bottom first for the
// four-state bars; the re operator accepts a negative height too.
void AddBox(TPDFPainter& painter, const Rect& box) {
  painter.AddOperator({box.x0, box.y0, box.Width(), box.Height()}, "re");
}

void FillBackground(TPDFPainter& painter, const Rect& box) {
  AddBox(painter, box);
  painter.WriteLine(StateLine::kFillColor);
  painter.Add("f");
}

// Paints the pending path. The stream's fill colour then no longer matches the painter's own, so
// the line is marked for writing again before a later fill.
void FillInLineColor(TPDFPainter& painter) {
  painter.Add(ToFillColorLine(painter.State().pen.color_line));
  painter.Add("f");
  painter.MarkChanged(StateLine::kFillColor);
}

void AddPostnetBars(TPDFPainter& painter, const LinearSymbol& symbol, double width, double height) {
  constexpr double kBarWidth = 1.44, kPitch = 3.6, kTall = 9, kShort = 3.6;
  // Here total_width counts bars, not modules. Five digits give 32 bars, so the row is 31 * 3.6 +
  // 1.44 = 113.04 wide and the rest is split evenly on both sides.
  double x = (width - ((symbol.total_width - 1) * kPitch + kBarWidth)) / 2;
  for (const TBarcodeBar& bar : symbol.bars) {
    painter.AddOperator({x, (height - kTall) / 2, kBarWidth, bar.filled ? kTall : kShort}, "re");
    x += kPitch;
  }
}

bool IsLongBar(size_t element, EANStyle style) {
  // Indices into EncodeEAN13's 59 elements: 0 to 2 are the left guard, 27 to 31 the middle, 56 to
  // 58 the right. UPC-A also lengthens the bars of the first and last drawn digit.
  constexpr size_t kGuards[] = {0, 2, 28, 30, 56, 58};
  constexpr size_t kOuterDigits[] = {4, 6, 52, 54};
  return (style != EANStyle::kBarsOnly && std::ranges::count(kGuards, element) > 0) ||
         (style == EANStyle::kUPCA && std::ranges::count(kOuterDigits, element) > 0);
}

void AddBars(TPDFPainter& painter, const LinearSymbol& symbol, double module, double height,
             const LinearBarcodeStyle& style) {
  constexpr double kLongBarExtra = 5, kReductionEachSide = 0.05;
  double x = 0;
  for (size_t i = 0; i < symbol.bars.size(); ++i) {
    const double width = symbol.bars[i].width * module;
    if (symbol.bars[i].filled) {
      // The inset narrows the bar about its centre while x still advances by the full width, so
      // the pitch is unchanged: a bar 2 wide is drawn 1.8 wide.
      const double inset = style.reduce_bar_width ? kReductionEachSide * width : 0;
      AddBox(painter, {x + inset, height, x + width - inset, IsLongBar(i, style.ean) ? -kLongBarExtra * module : 0});
    }
    x += width;
  }
}

void DrawBearerBars(TPDFPainter& painter, double width, double height) {
  constexpr double kThickness = 6;
  for (const double y : {height - kThickness, 0.0}) painter.AddOperator({0, y, width, kThickness}, "re f");
}

/// Positions and widths are in modules.
void DrawEANDigits(TPDFPainter& painter, std::u16string_view digits, double module, EANStyle style) {
  constexpr double kSymbolWidth = 95, kLeadingDigitX = -11, kRightMargin = 7;
  const bool upc = style == EANStyle::kUPCA;
  const size_t group = upc ? 5 : 6;
  const double group_width = upc ? 33.6 : 42, first_center = upc ? 28 : 24.5;
  // The font is scaled until one group of digits fills its half: a group measuring 30 at size 10,
  // with a module of 1 and a target of 42, gives size 14. A group without width would divide by
  // zero, hence the return.
  const double measured = WideTextWidth(painter, digits.substr(1, group));
  if (!(measured > 0)) return;
  painter.SelectFont(painter.SelFont(), painter.TextSize() * group_width * module / measured);

  const auto draw = [&](TPDFAlignment align, double x, std::u16string_view text) {
    painter.SetTextAlign(align);
    DrawWideText(painter, {x * module, -TextAscent(painter) - module}, text);
  };
  // UPC-A data still has 13 digits; the first is not shown, leaving 1, 5, 5 and 1.
  if (upc) digits.remove_prefix(1);
  draw(TPDFAlignment::kLeft, kLeadingDigitX, digits.substr(0, 1));
  draw(TPDFAlignment::kCenter, first_center, digits.substr(1, group));
  draw(TPDFAlignment::kCenter, kSymbolWidth - first_center, digits.substr(1 + group, group));
  if (style != EANStyle::kWithDigits) {
    const std::u16string_view last = upc ? digits.substr(1 + 2 * group) : u">";
    draw(TPDFAlignment::kRight, kSymbolWidth + std::max(kRightMargin, WideTextWidth(painter, last) / module + 1), last);
  }
  painter.SetTextAlign(TPDFAlignment::kLeft);
}

}  // namespace

void DrawBarcode(TPDFPainter& painter, const BarcodePlacement& placement, double width, double height,
                 Symbology symbology, std::string_view data, const LinearBarcodeStyle& style) {
  // The size is that of the box on the page, but bars are laid out in the symbol's frame. A
  // quarter turn in a box 40 wide and 100 high needs bars 40 high along a length of 100.
  if (placement.rotation == TBarcodeRotation::kClockwise || placement.rotation == TBarcodeRotation::kAntiClockwise) {
    std::swap(width, height);
  }
  const LinearSymbol symbol = EncodeLinearSymbol(symbology, data);
  const double module = width / symbol.total_width;
  painter.SaveState();
  painter.AddMatrix(FrameOf(placement, width, height));
  if (symbology == Symbology::kPostnet) {
    AddPostnetBars(painter, symbol, width, height);
  } else {
    if (placement.background) FillBackground(painter, {0, height, width, 0});
    AddBars(painter, symbol, module, height, style);
  }
  FillInLineColor(painter);
  if (style.bearer_bars) DrawBearerBars(painter, width, height);
  // Relies on the order of EANStyle: the styles from kWithDigits on show digits.
  if (style.ean >= EANStyle::kWithDigits) {
    // Text is filled with the same non-stroking colour as paths, which FillInLineColor has just
    // changed.
    painter.MarkChanged(StateLine::kFontColor);
    DrawEANDigits(painter, Latin1ToWide(data), module, style.ean);
  }
  painter.LoadState();
  painter.Changed();
}

void DrawIntelligentMailBarcode(TPDFPainter& painter, const BarcodePlacement& placement, std::string_view bars,
                                const FourStateBarSizes& sizes) {
  const double pitch = sizes.bar_width + sizes.space_width;
  const double length = static_cast<double>(bars.size()) * pitch - sizes.space_width;
  // With a full height of 10 and a tracker height of 4 the extender is 3: "T" spans 3 to 7, "D" 0
  // to 7, "A" 3 to 10 and "F" 0 to 10.
  const double extender = (sizes.full_height - sizes.tracker_height) / 2;
  painter.SaveState();
  painter.AddMatrix(FrameOf(placement, length, sizes.full_height));
  if (placement.background) FillBackground(painter, {0, sizes.full_height, length, 0});
  for (size_t i = 0; i < bars.size(); ++i) {
    const bool descends = bars[i] == 'F' || bars[i] == 'D', ascends = bars[i] == 'F' || bars[i] == 'A';
    const double x = static_cast<double>(i) * pitch;
    AddBox(painter, {x, descends ? 0 : extender, x + sizes.bar_width, sizes.full_height - (ascends ? 0 : extender)});
  }
  FillInLineColor(painter);
  painter.LoadState();
  painter.Changed();
}

void DrawModules(TPDFPainter& painter, const BarcodePlacement& placement, const ModuleMatrix& modules,
                 const ModuleSizes& sizes) {
  if (modules.Rows() == 0) return;
  // Computed from the module counts, this is already the size in the symbol's own frame, so no
  // swap is needed for quarter turns.
  const double width = modules.Cols() * sizes.width, height = modules.Rows() * sizes.height;
  const Matrix frame = FrameOf(placement, width, height);
  if (placement.background)
    FillBackground(painter, frame.Bounds({0, 0, width, height}).Inflated(sizes.background_margin));
  for (int row = 0; row < modules.Rows(); ++row) {
    for (int column = 0; column < modules.Cols(); ++column) {
      if (!modules.GetModule(row, column)) continue;
      // Row 0 is the top row, whereas y grows upwards.
      const double x = column * sizes.width, y = height - row * sizes.height;
      AddBox(painter, frame.Bounds({x, y - sizes.height, x + sizes.width, y}));
    }
  }
  FillInLineColor(painter);
  painter.MarkChanged(StateLine::kFontColor);
  painter.Changed();
}

}  // namespace veldomark
