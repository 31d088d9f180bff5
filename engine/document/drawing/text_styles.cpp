/*
 * Copies the painter's whole state and its kerning flag under a name, and later replays the text
 * part of it through the painter's setters. Both ways go through the page tree's current painter,
 * so a style saved on one page can be applied on another.
 */
#include "engine/document/drawing/text_styles.h"

#include "engine/document/pages/page_tree.h"

namespace veldomark {
namespace {

void ApplyFormat(TPDFPainter& painter, const TextFormat& format) {
  painter.SetTextColorLine(format.color_line);
  painter.SetTextAlign(format.align);
  painter.SetTextScaling(format.scaling);
  painter.SetTextCharSpacing(format.char_spacing);
  painter.SetTextWordSpacing(format.word_spacing);
  painter.SetTextSpacing(format.line_spacing);
  painter.SetTextHighlight(format.highlight);
  painter.SetHighlightColorLine(format.highlight_color_line);
  painter.SetTextMode(format.mode);
  painter.SetTextRise(format.rise);
}

}  // namespace

void TextStyles::SaveStyle(std::string_view name) {
  const TPDFPainter& painter = PageTree(document_).Painter();
  styles_[std::string(name)] = {painter.State(), painter.UseKerning()};
}

bool TextStyles::ApplyStyle(std::string_view name) {
  const auto found = styles_.find(name);
  if (found == styles_.end()) return false;
  const auto& [state, use_kerning] = found->second;
  TPDFPageTree& pages = PageTree(document_);
  TPDFPainter& painter = pages.Painter();
  // A state may have no font, so the pointer is tested before it is dereferenced; SelectFont is
  // then still called, with null and the saved size.
  if (state.font) pages.Resources().UseFont(*state.font);
  painter.SelectFont(state.font, state.text_size);
  ApplyFormat(painter, state.text);
  painter.SetUnderline(state.underline);
  if (state.text.StrokesGlyphs()) painter.SetPen(state.pen);
  painter.SetUseKerning(use_kerning);
  return true;
}

}  // namespace veldomark
