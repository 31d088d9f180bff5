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
constexpr double kDepthTolerance = 0.01;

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
  double inset = 0;
};

TextFrame FrameOf(const TPDFDictionary& annotation, const Rect& rect) {
  const int quarters = (annotation.IntValue("Rotate") / 90 % 4 + 4) % 4;
  const bool turned = quarters % 2 == 1;
  return {quarters, turned ? rect.Height() : rect.Width(), turned ? rect.Width() : rect.Height(),
          ReadBorderStyle(annotation).width + kPadding};
}

void SelectTextStyle(TPDFPainter& painter, const TPDFDictionary& annotation, TPDFFont& font) {
  const DefaultAppearance appearance(annotation.StringValue("DA"));
  if (const std::string color = appearance.Color().FillLine(); !color.empty()) painter.SetTextColorLine(color);
  painter.SelectFont(&font, appearance.FontSize() > 0 ? appearance.FontSize() : kAutomaticSize);
  painter.SetTextAlign(AlignmentOf(annotation));
}

/// The number of lines drawn when the text frame reaches `down`.
int LinesWithin(const TPDFDictionary& annotation, TPDFFont& font, const TextFrame& frame, double down) {
  TPDFPainter painter(kMostDecimals);
  SelectTextStyle(painter, annotation, font);
  return DrawWideTextBox(painter,
                         {frame.inset, down - frame.inset, frame.across - 2 * frame.inset, down - 2 * frame.inset},
                         annotation.TextValue("Contents"), {.vertical = VerticalAlignment::kTop}, u"\r\n");
}

}  // namespace

double FreeTextBreadthNeeded(const TPDFDictionary& annotation, TPDFFont& font) {
  const std::optional<Rect> rect = annotation.RectValue("Rect");
  if (!rect || rect->IsEmpty()) return 0;
  TextFrame frame = FrameOf(annotation, *rect);
  if (annotation.TextValue("Contents").empty()) return frame.across;
  constexpr double kEndless = 1e6;
  const double has = frame.across;
  const auto lines_at = [&](double across) {
    frame.across = across;
    return LinesWithin(annotation, font, frame, kEndless);
  };
  const int unwrapped = lines_at(kEndless);
  if (has > 2 * frame.inset && lines_at(has) <= unwrapped) return has;
  double low = std::max(has, 2 * frame.inset), high = kEndless;
  while (high - low > kDepthTolerance) {
    const double middle = (low + high) / 2;
    (lines_at(middle) <= unwrapped ? high : low) = middle;
  }
  return high;
}

double FreeTextDepthNeeded(const TPDFDictionary& annotation, TPDFFont& font) {
  const std::optional<Rect> rect = annotation.RectValue("Rect");
  if (!rect || rect->IsEmpty()) return 0;
  const TextFrame frame = FrameOf(annotation, *rect);
  if (annotation.TextValue("Contents").empty() || frame.across <= 2 * frame.inset) return frame.down;
  constexpr double kEndless = 1e6;
  const int all = LinesWithin(annotation, font, frame, kEndless);
  if (frame.down > 2 * frame.inset && LinesWithin(annotation, font, frame, frame.down) >= all) return frame.down;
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
    const double half = border.width / 2;
    content += Stroking(text_color.empty() ? "0 g" : text_color) + '\n' + border.DashOperator() +
               FormatDecimalPlaces(border.width) + " w " + FormatDecimalPlaces(half) + ' ' + FormatDecimalPlaces(half) +
               ' ' + FormatDecimalPlaces(width - border.width) + ' ' + FormatDecimalPlaces(height - border.width) +
               " re S\n";
  }

  TPDFPainter painter(store.PDFPrecNum());
  SelectTextStyle(painter, annotation, font);
  const TextFrame frame = FrameOf(annotation, *rect);
  const double inset = frame.inset, across = frame.across, down = frame.down;
  const int quarters = frame.quarters;
  const std::u16string text = annotation.TextValue("Contents");
  if (!text.empty() && across > 2 * inset && down > 2 * inset) {
    DrawWideTextBox(painter, {inset, down - inset, across - 2 * inset, down - 2 * inset}, text,
                    {.vertical = VerticalAlignment::kTop}, u"\r\n");
  }
  const std::string turns[] = {"", "0 1 -1 0 " + FormatDecimalPlaces(width) + " 0 cm\n",
                               "-1 0 0 -1 " + FormatDecimalPlaces(width) + ' ' + FormatDecimalPlaces(height) + " cm\n",
                               "0 -1 1 0 0 " + FormatDecimalPlaces(height) + " cm\n"};

  TPDFStream& form =
      NewAppearanceForm(store, content + turns[quarters] + painter.Source() + "\nQ", {0, 0, width, height}, false);
  form.Dictionary()->Add("Resources", &resources);
  return &form;
}

}  // namespace veldomark
