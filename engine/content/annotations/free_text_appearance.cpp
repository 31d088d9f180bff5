/*
 * Draws a free-text annotation from its dictionary, and measures how large its rectangle must be
 * for the text. FrameOf settles the turn, the border and the insets, and LinesWithin lays the text
 * out on a throwaway painter just to count its lines. The two measuring functions bisect on that
 * count, with the same style, insets and text box call that NewFreeTextAppearance draws with. A
 * change to the layout in one place therefore has to be made in the other.
 */
#include "engine/content/annotations/free_text_appearance.h"

#include "engine/content/annotations/appearance.h"
#include "engine/content/annotations/border_style.h"
#include "engine/content/annotations/markup_appearance.h"
#include "engine/content/forms/default_appearance.h"
#include "engine/content/painter.h"
#include "engine/content/text/text_box.h"
#include "engine/core/structure.h"
#include "engine/fonts/pdf_font.h"

namespace veldomark {
namespace {

constexpr double kAutomaticSize = 12;
constexpr double kPadding = 2;  // Between the border and the text.
constexpr int kMostDecimals = 5;
// Ends the searches for breadths and side insets as well as depths. Narrowing 1e6 down to it takes
// 27 halvings, each of which lays the text out again.
constexpr double kDepthTolerance = 0.01;
// Stands for unlimited room: across, so that lines end only at their own breaks; down, so that
// none is cut off. It is also the upper end of the searches.
constexpr double kEndless = 1e6;

TPDFAlignment AlignmentOf(const TPDFDictionary& annotation) {
  switch (annotation.IntValue("Q")) {
    case 1:
      return TPDFAlignment::kCenter;
    case 2:
      return TPDFAlignment::kRight;
    default:
      return TPDFAlignment::kLeft;
  }
}

/// A non-stroking colour operator made the stroking one.
std::string Stroking(std::string fill) {
  for (const std::string_view name : {" rg", " g", " k"}) {
    if (const size_t at = fill.rfind(name); at != fill.npos) {
      // Upper-cases from the operator to the next space: "1 0 0 rg" becomes "1 0 0 RG". A line
      // with none of the three operators comes back as it is.
      for (size_t i = at + 1; i < fill.size() && fill[i] != ' '; ++i)
        fill[i] = static_cast<char>(std::toupper(fill[i]));
      return fill;
    }
  }
  return fill;
}

/// Of the text within the box, which may be turned by quarters in our own text boxes.
struct TextFrame {
  int quarters = 0;
  double across = 0;
  double down = 0;
  double side = 0;  ///< From the left and right edges to the text.
  double top = 0;   ///< From the top and bottom edges to the text.
};

void SelectTextStyle(TPDFPainter& painter, const TPDFDictionary& annotation, TPDFFont& font) {
  const DefaultAppearance appearance(annotation.StringValue("DA"));
  if (const std::string color = appearance.Color().FillLine(); !color.empty()) painter.SetTextColorLine(color);
  // A size of 0, which in PDF asks for automatic sizing, is drawn at 12.
  painter.SelectFont(&font, appearance.FontSize() > 0 ? appearance.FontSize() : kAutomaticSize);
  painter.SetTextAlign(AlignmentOf(annotation));
}

/// The number of lines drawn when the text frame reaches `down`.
int LinesWithin(const TPDFDictionary& annotation, TPDFFont& font, const TextFrame& frame, double down) {
  TPDFPainter painter(kMostDecimals);
  SelectTextStyle(painter, annotation, font);
  // The text area is given by its left, top, width and height. With insets of 3, 100 across and 50
  // down, it starts at (3, 47) and is 94 wide and 44 high.
  return DrawWideTextBox(painter, {frame.side, down - frame.top, frame.across - 2 * frame.side, down - 2 * frame.top},
                         annotation.TextValue("Contents"), {.vertical = VerticalAlignment::kTop}, u"\r\n");
}

/// The inset from the sides: the border and a padding, which gives way, down to none, where it would cost a line. The
/// text may fill the whole rectangle within the border, and most writers size a box to its text without a padding.
double SideInset(const TPDFDictionary& annotation, TPDFFont& font, TextFrame frame, double border) {
  // Without text, or without room between the sides, there are no lines to save.
  if (annotation.TextValue("Contents").empty() || frame.across <= 2 * frame.side) return frame.side;
  const double padded = frame.side;
  frame.side = border;
  // The border alone leaves the widest lines, and so sets the count to match. The depth is endless
  // here so that wrapping alone decides the count.
  const int fewest = LinesWithin(annotation, font, frame, kEndless);
  frame.side = padded;
  if (LinesWithin(annotation, font, frame, kEndless) <= fewest) return padded;
  double low = border, high = padded;
  // At low the text keeps the fewest lines, and at high it takes more. From a border of 1 and a
  // padded inset of 3, the first try is 2, and 8 halvings reach the tolerance. Returning low means
  // that the chosen inset costs no line.
  while (high - low > kDepthTolerance) {
    frame.side = (low + high) / 2;
    (LinesWithin(annotation, font, frame, kEndless) <= fewest ? low : high) = frame.side;
  }
  return low;
}

TextFrame FrameOf(const TPDFDictionary& annotation, TPDFFont& font, const Rect& rect) {
  const int quarters = (annotation.IntValue("Rotate") / 90 % 4 + 4) % 4;
  const bool turned = quarters % 2 == 1;
  const double border = ReadBorderStyle(annotation).width;
  // Across and down follow the text, not the page: a rectangle of 200 by 50 whose text is turned
  // by 90 degrees is 50 across and 200 down.
  TextFrame frame{quarters, turned ? rect.Height() : rect.Width(), turned ? rect.Width() : rect.Height(),
                  border + kPadding, border + kPadding};
  // Comes last because it needs the breadth and the padded side that the frame already holds.
  frame.side = SideInset(annotation, font, frame, border);
  return frame;
}

}  // namespace

double FreeTextBreadthNeeded(const TPDFDictionary& annotation, TPDFFont& font) {
  const std::optional<Rect> rect = annotation.RectValue("Rect");
  if (!rect || rect->IsEmpty()) return 0;
  TextFrame frame = FrameOf(annotation, font, *rect);
  if (annotation.TextValue("Contents").empty()) return frame.across;
  // Kept aside because lines_at overwrites the frame's breadth. The side inset stays the one found
  // for the present rectangle at every breadth tried.
  const double has = frame.across;
  const auto lines_at = [&](double across) {
    frame.across = across;
    return LinesWithin(annotation, font, frame, kEndless);
  };
  // With endless room, only the breaks in the text itself make lines.
  const int unwrapped = lines_at(kEndless);
  if (has > 2 * frame.side && lines_at(has) <= unwrapped) return has;
  // Anything up to twice the inset leaves the text no room, so the search starts no lower. At high
  // no line wraps, which is why high is the result.
  double low = std::max(has, 2 * frame.side), high = kEndless;
  while (high - low > kDepthTolerance) {
    const double middle = (low + high) / 2;
    (lines_at(middle) <= unwrapped ? high : low) = middle;
  }
  return high;
}

double FreeTextDepthNeeded(const TPDFDictionary& annotation, TPDFFont& font) {
  const std::optional<Rect> rect = annotation.RectValue("Rect");
  if (!rect || rect->IsEmpty()) return 0;
  const TextFrame frame = FrameOf(annotation, font, *rect);
  if (annotation.TextValue("Contents").empty() || frame.across <= 2 * frame.side) return frame.down;
  const int all = LinesWithin(annotation, font, frame, kEndless);
  // The present depth is enough when it shows as many lines as endless depth does.
  if (frame.down > 2 * frame.top && LinesWithin(annotation, font, frame, frame.down) >= all) return frame.down;
  // Low is too shallow and high deep enough throughout, so the result errs by at most the
  // tolerance, on the deep side.
  double low = frame.down, high = kEndless;
  while (high - low > kDepthTolerance) {
    const double middle = (low + high) / 2;
    (LinesWithin(annotation, font, frame, middle) >= all ? high : low) = middle;
  }
  return high;
}

TPDFStream* NewFreeTextAppearance(const TPDFDictionary& annotation, TPDFFont& font, TPDFDictionary& resources,
                                  TPDFStructure& store) {
  const std::optional<Rect> rect = annotation.RectValue("Rect");
  if (!rect || rect->IsEmpty()) return nullptr;
  const double width = rect->Width(), height = rect->Height();
  const DefaultAppearance appearance(annotation.StringValue("DA"));
  const std::string text_color = appearance.Color().FillLine();
  const BorderStyle border = ReadBorderStyle(annotation);

  std::string content = "q\n";
  if (const std::string background = AnnotationColorOperator(annotation, /*stroke=*/false); !background.empty()) {
    content += background + "0 0 " + FormatDecimalPlaces(width) + ' ' + FormatDecimalPlaces(height) + " re f\n";
  }
  if (border.width > 0) {
    // A stroke lies half on either side of its path. Drawn in by half its width, a border of 2 on
    // 100 by 40 becomes "1 1 98 38 re" and is not clipped by the BBox.
    const double half = border.width / 2;
    content += Stroking(text_color.empty() ? "0 g" : text_color) + '\n' + border.DashOperator() +
               FormatDecimalPlaces(border.width) + " w " + FormatDecimalPlaces(half) + ' ' + FormatDecimalPlaces(half) +
               ' ' + FormatDecimalPlaces(width - border.width) + ' ' + FormatDecimalPlaces(height - border.width) +
               " re S\n";
  }

  TPDFPainter painter(store.PDFPrecNum());
  SelectTextStyle(painter, annotation, font);
  const TextFrame frame = FrameOf(annotation, font, *rect);
  const double side = frame.side, top = frame.top, across = frame.across, down = frame.down;
  const int quarters = frame.quarters;
  const std::u16string text = annotation.TextValue("Contents");
  // When the insets leave no room for text, the background and border are still drawn.
  if (!text.empty() && across > 2 * side && down > 2 * top) {
    DrawWideTextBox(painter, {side, down - top, across - 2 * side, down - 2 * top}, text,
                    {.vertical = VerticalAlignment::kTop}, u"\r\n");
  }
  // These turn the text alone, since the background and border come before them in the content.
  // For one quarter and a width of 200, (x, y) goes to (200 - y, x): the text's origin lands at
  // the lower right and its lines run upwards.
  const std::string turns[] = {"", "0 1 -1 0 " + FormatDecimalPlaces(width) + " 0 cm\n",
                               "-1 0 0 -1 " + FormatDecimalPlaces(width) + ' ' + FormatDecimalPlaces(height) + " cm\n",
                               "0 -1 1 0 0 " + FormatDecimalPlaces(height) + " cm\n"};

  TPDFStream& form =
      NewAppearanceForm(store, content + turns[quarters] + painter.Source() + "\nQ", {0, 0, width, height}, false);
  form.Dictionary()->Add("Resources", &resources);
  return &form;
}

}  // namespace veldomark
