// Text formatted with HTML-like tags.
#include "engine/content/html/html_text.h"

#include "engine/api/drawing_support.h"
#include "engine/document/fonts/html_fonts.h"
#include "engine/fonts/pdf_font.h"

namespace veldomark {
namespace {

// An ID that leads to no font gives 0 and leaves the style's present font in place. The setting
// belongs to the document's HTMLFonts component, and changing it does not mark the document as
// changed.
int SetHTMLFont(FacadeState& state, HTMLFontStyle style, int font_id) {
  TPDFFont* font = state.IDToDocumentObject<TPDFFont>(font_id);
  if (font) state.Document().Component<HTMLFonts>().SetHTMLFont(style, *font);
  return font != nullptr;
}

// NaN fails the comparison with 0, and AllFinite rules out infinity.
bool IsColumnWidth(double width) { return width > 0 && AllFinite(width); }

}  // namespace

int TZaltoPDF::SetHTMLNormalFont(std::u16string_view /*font_set*/, int font_id) {
  return SetHTMLFont(*state_, HTMLFontStyle::kNormal, font_id);
}

int TZaltoPDF::SetHTMLBoldFont(std::u16string_view /*font_set*/, int font_id) {
  return SetHTMLFont(*state_, HTMLFontStyle::kBold, font_id);
}

int TZaltoPDF::SetHTMLItalicFont(std::u16string_view /*font_set*/, int font_id) {
  return SetHTMLFont(*state_, HTMLFontStyle::kItalic, font_id);
}

int TZaltoPDF::SetHTMLBoldItalicFont(std::u16string_view /*font_set*/, int font_id) {
  return SetHTMLFont(*state_, HTMLFontStyle::kBoldItalic, font_id);
}

int TZaltoPDF::DrawHTMLText(double left, double top, double width, std::u16string_view html_text) {
  // The box method returns text, not success, so the checks on the numbers are repeated below to
  // get a result. Empty HTML with good numbers therefore draws nothing and still gives 1.
  DrawHTMLTextBox(left, top, width, 0, html_text);
  return IsColumnWidth(width) && AllFinite(left, top);
}

std::u16string TZaltoPDF::DrawHTMLTextBox(double left, double top, double width, double height,
                                          std::u16string_view html_text) {
  // Comes before the checks, so that refused input marks the document as changed too.
  state_->ChangeDocument();
  if (!IsColumnWidth(width) || !AllFinite(left, top, height) || html_text.empty()) return {};
  // The temporary HTMLScope lives to the end of the full expression, and so through the whole
  // drawing call. Storing its painter in a variable first would end the scope before anything is
  // drawn.
  return veldomark::DrawHTMLTextBox(HTMLScope(*state_).Painter(), state_->ToBox(left, top, width, height), html_text);
}

int TZaltoPDF::DrawHTMLTextMatrix(double width, std::u16string_view html_text, double m11, double m12, double m21,
                                  double m22, double mdx, double mdy) {
  state_->ChangeDocument();
  // The six numbers are used as given, while the width is converted with ToPoints. A caller who
  // works in another unit than points has to scale mdx and mdy himself.
  const Matrix matrix{m11, m12, m21, m22, mdx, mdy};
  if (!IsColumnWidth(width) || !matrix.IsFinite()) return 0;
  // Empty text is a success without drawing here, whereas the box variants answer it with an empty
  // text.
  if (!html_text.empty()) {
    veldomark::DrawHTMLTextMatrix(HTMLScope(*state_).Painter(), state_->ToPoints(width), html_text, matrix);
  }
  return 1;
}

std::u16string TZaltoPDF::DrawHTMLTextBoxMatrix(double width, double height, std::u16string_view html_text, double m11,
                                                double m12, double m21, double m22, double mdx, double mdy) {
  state_->ChangeDocument();
  const Matrix matrix{m11, m12, m21, m22, mdx, mdy};
  // Bad numbers and empty HTML both give an empty text, so the result does not tell them apart.
  if (!IsColumnWidth(width) || !AllFinite(height) || !matrix.IsFinite() || html_text.empty()) return {};
  return veldomark::DrawHTMLTextBoxMatrix(HTMLScope(*state_).Painter(), state_->ToPoints(width),
                                          state_->ToPoints(height), html_text, matrix);
}

// Measuring takes its painter from an HTMLScope as drawing does, but does not mark the document as
// changed. The width goes in as points and the height comes back in the caller's unit.
double TZaltoPDF::GetHTMLTextHeight(double width, std::u16string_view html_text) {
  if (!IsColumnWidth(width) || html_text.empty()) return 0;
  return state_->FromPoints(
      veldomark::GetHTMLTextHeight(HTMLScope(*state_).Painter(), state_->ToPoints(width), html_text));
}

// The width given is a limit for the layout; like the result, it is in the caller's unit.
double TZaltoPDF::GetHTMLTextWidth(double max_width, std::u16string_view html_text) {
  if (!IsColumnWidth(max_width) || html_text.empty()) return 0;
  return state_->FromPoints(
      veldomark::GetHTMLTextWidth(HTMLScope(*state_).Painter(), state_->ToPoints(max_width), html_text));
}

int TZaltoPDF::GetHTMLTextLineCount(double width, std::u16string_view html_text) {
  if (!IsColumnWidth(width) || html_text.empty()) return 0;
  // A count has no unit, so it is returned without FromPoints.
  return veldomark::GetHTMLTextLineCount(HTMLScope(*state_).Painter(), state_->ToPoints(width), html_text);
}

}  // namespace veldomark
