/*
 * Writes a text box as a FreeText annotation together with the form that draws it.
 * AddFreeTextAnnotation fills in the dictionary first, then joins one content string from the box
 * and the text, each drawn on a temporary painter with the settings of the caller's style. That
 * finished string is searched for the names of colour resources, because the form has its own
 * Resources and has to list what it uses. With an opacity, MakeTranslucent wraps the form twice,
 * and the outermost form becomes the appearance.
 */
#include "engine/content/annotations/free_text.h"

#include "engine/content/annotations/appearance.h"
#include "engine/content/annotations/new_annotations.h"
#include "engine/content/text/multi_line_text.h"
#include "engine/content/text/text_metrics.h"
#include "engine/core/dates.h"
#include "engine/core/inheritance.h"
#include "engine/core/structure.h"
#include "engine/fonts/pdf_font.h"
#include "platform/system/text.h"

namespace veldomark {
namespace {

/// The numbers before the last word; none when anything else stands there.
std::vector<double> ColorOperands(std::string_view line) {
  const std::vector<std::string_view> words = Split(Trim(line), ' ');
  std::vector<double> operands;
  // Stopping before the last word leaves out the operator: "1 0 0 rg" gives 1, 0 and 0. The sum on
  // the left also keeps an empty list from wrapping round below zero.
  for (size_t i = 0; i + 1 < words.size(); ++i) {
    const std::optional<double> operand = ParseDouble(words[i]);
    if (!operand) return {};
    operands.push_back(*operand);
  }
  return operands;
}

void AddBorderStyle(TPDFDictionary& annotation, std::string_view dash_line, double width) {
  TPDFDictionary* border = annotation.AddDictionary("BS");
  auto* dashes = As<TPDFArray>(annotation.Owner().Decode(dash_line));
  // Only an array with something in it counts as a dash; anything else is written as the solid
  // style S, without a D entry.
  const bool dashed = dashes && !dashes->IsEmpty();
  if (dashed) border->Add("D", dashes);
  border->AddName("S", dashed ? "D" : "S");
  border->AddNumber("W", width);
}

// Serves both as the DA entry and as operators within the form's content, so that the two agree on
// font, size and colours.
std::string DefaultAppearance(const PainterState& state) {
  return state.pen.color_line + ' ' + state.text.color_line + " 0 Tc 0 Tw 0 TL /" + state.font->Name() + ' ' +
         FormatDecimalPlaces(state.text_size, 2) + " Tf";
}

/// Lets a viewer that draws the box anew come to the same picture.
void DescribeText(TPDFDictionary& annotation, const TPDFPainter& style) {
  static constexpr const char* kAlignments[] = {"left", "center", "right"};
  // The alignment's value doubles as Q and as the index into kAlignments, so those past kRight
  // must become 0, which is left.
  const int quadding = style.TextAlign() <= TPDFAlignment::kRight ? static_cast<int>(style.TextAlign()) : 0;
  annotation.AddNumber("Q", quadding);
  annotation.AddString("DA", DefaultAppearance(style.State()));
  annotation.AddString("DS", "font: " + style.SelFont()->FontName() + ",sans-serif " +
                                 FormatDecimalPlaces(style.TextSize(), 1) + "pt; text-align:" + kAlignments[quadding] +
                                 "; color:" + (style.HexColorLine().empty() ? "#000000" : style.HexColorLine()));
}

std::string TextPart(const TPDFPainter& style, const Rect& box, std::u16string_view text, int angle, double inset) {
  TPDFPainter painter(style.PDFPrecNum());
  painter.SetState(style.GetState());
  // Strokes in the text part take the text's colour instead of the pen's.
  painter.SetLineColorLine(ToStrokeColorLine(style.State().text.color_line));
  // A remainder keeps its sign in C++, hence the added 4: -90 gives -1 and then 3, and 450 gives 5
  // and then 1.
  const int quarters = (angle / 90 % 4 + 4) % 4;
  // The corner of the box that is the lower left one for the turned text. At 90 degrees it is the
  // lower right: lines run upwards and the text's own up points left, back into the box. An odd
  // number of quarters also swaps the sides, so a box of 200 by 50 offers 50 by 200.
  const Point origins[] = {{0, 0}, {box.x1, 0}, {box.x1, box.y1}, {0, box.y1}};
  const Point size = quarters % 2 == 0 ? Point{box.x1, box.y1} : Point{box.y1, box.x1};

  painter.SaveState();
  if (quarters != 0) Rotate(painter, origins[quarters], quarters * 90);
  const double first_line = TextAscent(painter) + TextDescent(painter) + 2;
  DrawWrappedWideText(painter, {inset, size.y - inset - first_line}, size.x - 2 * inset, text, u"\r\n");
  painter.LoadState();
  return painter.Source();
}

std::string BoxPart(const TPDFPainter& style, const Rect& box, PaintMode mode, double border) {
  if (!mode.fill && !mode.outline) return {};
  TPDFPainter painter(style.PDFPrecNum());
  painter.SetFillColorLine(style.State().fill_color_line);
  painter.SetPen(style.State().pen);
  // Given as left, top, width and height, and drawn in by half the border so that the stroke stays
  // inside the box: 100 by 40 with a border of 2 gives 1, 39, 98 and 38.
  Rectangle(painter, {border / 2, box.y1 - border / 2, box.x1 - border, box.y1 - border}, mode);
  return painter.Source();
}

TPDFStream& NewForm(TPDFStructure& store, std::string content, const Rect& box) {
  TPDFStream& form = NewAppearanceForm(store, std::move(content), box, /*compress=*/false);
  form.Dictionary()->AddNumber("FormType", 1);
  form.Dictionary()->AddMatrix("Matrix", {});
  form.Dictionary()->AddDictionary("Resources")->AddArray("ProcSet")->AddName("PDF");
  return form;
}

/// Separations, shadings and patterns that the painter's colours name are among the page's resources.
void BorrowColorResources(TPDFStream& form, const TPDFDictionary& page, std::string_view content) {
  // A page may inherit its Resources from a node above it in the page tree.
  const auto* resources = FindInheritedValue<TPDFDictionary>(&page, "Resources");
  for (const std::string_view category : {"ColorSpace", "Pattern"}) {
    const auto* named = resources ? resources->Find<TPDFDictionary>(category) : nullptr;
    if (!named) continue;
    for (const auto& [name, value] : named->Entries()) {
      // The space after the name keeps /P1 from being found in /P10.
      if (Contains(content, '/' + std::string(name) + ' ')) FormResources(form, category).Add(name, value);
    }
  }
}

}  // namespace

// The forms nest: the outer one sets the state R0 and paints the group, and the group paints the
// drawing. The opacity thus stands outside the group and applies once to the finished picture.
TPDFStream& MakeTranslucent(TPDFStream& drawing, const Rect& box, double opacity) {
  TPDFStructure& store = drawing.Owner();
  TPDFArray* sets = drawing.Dictionary()->EnsureDictionary("Resources")->EnsureArray("ProcSet");
  // Forms from NewForm already list "PDF"; a drawing without a ProcSet gets it here.
  if (sets->IsEmpty()) sets->AddName("PDF");
  sets->AddName("Text");
  TPDFStream& group = NewForm(store, "/Form Do ", box);
  group.Dictionary()->AddDictionary("Group")->AddName("S", "Transparency");
  FormResources(group, "XObject").Add("Form", &drawing);

  TPDFDictionary* state = store.MakeIndirect(store.NewDictionary());
  state->AddBool("AIS", false);
  state->AddNumber("CA", opacity);
  state->AddNumber("ca", opacity);
  state->AddName("Type", "ExtGState");
  TPDFStream& outer = NewForm(store, "/R0 gs /RUVIDave Do ", box);
  FormResources(outer, "ExtGState").Add("R0", state);
  FormResources(outer, "XObject").Add("RUVIDave", &group);
  return outer;
}

void AddFreeTextAnnotation(TPDFDictionary& page, const PageBox& area, std::u16string_view text,
                           const TPDFPainter& style, const FreeTextOptions& options) {
  const PainterState& state = style.State();
  const double border = options.box.outline ? style.GetLineWidth() : 0;
  TPDFDictionary& annotation = AddAnnotation(page, "FreeText", BottomFirst(area));
  annotation.AddName("Subj", "Text Box");
  annotation.AddNumber("F", AnnotationFlags::kPrint);
  annotation.AddNumber("Rotate", options.angle);
  if (options.opacity) annotation.AddNumber("CA", *options.opacity);
  annotation.AddString("CreationDate", NowAsPDFDate());
  // A fill colour set through a named colour space has no plain list of numbers, and C is then
  // left out.
  if (const auto color = ColorOperands(state.fill_color_line); !color.empty()) annotation.AddNumbers("C", color);
  AddBorderStyle(annotation, state.pen.dash_line, border);
  annotation.AddText("Contents", text);
  DescribeText(annotation, style);

  const Rect box{0, 0, area.width, area.height};
  // Without a border the box is still drawn in as if by 2, and the text is inset by twice the
  // margin: a border of 3 gives 6, none gives 4.
  const double margin = border == 0 ? 2 : border;
  // The box comes first so that its fill lies beneath the text.
  const std::string content = "/Tx BMC q " + BoxPart(style, box, options.box, margin) + DefaultAppearance(state) + ' ' +
                              TextPart(style, box, text, options.angle, 2 * margin) + " Q EMC";
  TPDFStream& form = NewForm(page.Owner(), content, box);
  // The content selects the font by this name, so the form has to list it under the same one.
  FormResources(form, "Font").Add(state.font->Name(), state.font->IndRef());
  BorrowColorResources(form, page, content);
  SetNormalAppearance(annotation, options.opacity ? MakeTranslucent(form, box, *options.opacity) : form);
}

}  // namespace veldomark
