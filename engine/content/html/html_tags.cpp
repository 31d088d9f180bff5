// What each tag does to the renderer.
#include <algorithm>
#include <iterator>
#include <optional>
#include <utility>

#include "engine/content/html/html_colors.h"
#include "engine/content/html/html_renderer.h"
#include "platform/system/text.h"

namespace veldomark {
namespace {

// Each of these removes the top style, whichever tag had pushed it: in b, i, /b the italic style
// goes.
constexpr std::string_view kClosingStyleTags[] = {"/b", "/strong", "/i",   "/em", "/span",
                                                  "/a", "/sup",    "/sub", "/u",  "/font"};
constexpr std::pair<std::string_view, TPDFUnderlineStyle> kUnderlineStyles[] = {
    {"double", TPDFUnderlineStyle::kDouble},
    {"strikeout", TPDFUnderlineStyle::kStrikeout},
    {"over", TPDFUnderlineStyle::kOver}};
constexpr std::pair<std::string_view, TPDFAlignment> kAlignments[] = {
    {"center", TPDFAlignment::kCenter},
    {"right", TPDFAlignment::kRight},
    {"justified", TPDFAlignment::kJustified},
    {"forcejustified", TPDFAlignment::kForceJustified},
    {"lastjustified", TPDFAlignment::kLastJustified}};

// In multiples of the font size.
constexpr double kScriptSize = 2.0 / 3;
// At text size 12 a bullet list is indented by 15 and a numbered one by 20.
constexpr double kBulletIndent = 15.0 / 12;
constexpr double kNumberIndent = 20.0 / 12;

template <typename Value, size_t kCount>
Value LookUp(const std::pair<std::string_view, Value> (&table)[kCount], std::optional<std::string_view> key,
             Value otherwise) {
  // A missing attribute equals no name, so it gives the fallback just as an unknown value does.
  for (const auto& [name, value] : table) {
    if (name == key) return value;
  }
  return otherwise;
}

/// The number in a value such as "12pt".
std::optional<double> LengthInPoints(std::optional<std::string_view> value) {
  // The unit is required: a plain number is no length here, so ApplyFont reads it on another
  // scale, and a paragraph spacing or outline width without the unit is ignored.
  if (!value || !value->ends_with("pt")) return std::nullopt;
  return ParseDecimalNumber(*value);
}

TPDFFont* BoldFace(const THTMLSettings& fonts, TPDFFont* font) {
  // Normal turns bold and italic turns bold italic, while other fonts stay as they are. A face
  // that is not configured also leaves the font unchanged.
  TPDFFont* bold = font == fonts.normal_font   ? fonts.bold_font
                   : font == fonts.italic_font ? fonts.bold_italic_font
                                               : font;
  return bold ? bold : font;
}

TPDFFont* ItalicFace(const THTMLSettings& fonts, TPDFFont* font) {
  TPDFFont* italic = font == fonts.normal_font ? fonts.italic_font
                     : font == fonts.bold_font ? fonts.bold_italic_font
                                               : font;
  return italic ? italic : font;
}

void ApplyBackground(const THTMLTag& tag, THTMLStackItem& style) {
  // An empty value removes the inherited background, whereas a missing attribute keeps it.
  if (const auto color = tag.Attribute("background"); color) {
    style.back_color = color->empty() ? "" : ResolveHTMLColor(*color);
  }
  if (EqualsIgnoreCase(tag.Attribute("roundback").value_or(""), "yes")) style.flags |= THTMLStackItem::kRoundBackground;
}

void ApplyFont(const THTMLTag& tag, THTMLStackItem& style) {
  if (const auto size = tag.Attribute("size")) {
    // With a unit the size is taken directly, so 12pt gives 12. Without one it is a step on a
    // scale: 5 gives (5 + 1) * 2 = 12.
    style.size = LengthInPoints(size).value_or((ParseDecimalNumber(*size) + 1) * 2);
  }
  if (const auto color = tag.Attribute("color")) style.color = ResolveHTMLColor(*color);
  ApplyBackground(tag, style);
}

/// These are no part of the style, so they outlast the closing tag.
void ApplyOutline(const THTMLTag& tag, TPDFPainter& painter) {
  // These are text comparisons, so the length must be tested too: "10" also sorts between "0" and
  // "7".
  if (const auto mode = tag.Attribute("mode"); mode && mode->size() == 1 && *mode >= "0" && *mode <= "7") {
    painter.SetTextMode(mode->front() - '0');
  }
  if (const auto color = tag.Attribute("outlinecolor")) painter.SetLineColor(ParseHTMLColor(*color));
  if (const auto width = LengthInPoints(tag.Attribute("outlinewidth"))) painter.SetLineWidth(*width);
}

}  // namespace

// Returns true when the tag has been dealt with, and false to pass it on to HandleBlockTag.
// Opening tags change a copy of the current style and push it, so nested tags add to what
// surrounds them and a closing tag brings the previous style back.
bool THTMLRenderer::HandleStyleTag(const THTMLTag& tag) {
  const std::string& name = tag.tag_type;
  if (std::ranges::find(kClosingStyleTags, name) != std::end(kClosingStyleTags)) {
    // The base style stays even when there are more closing tags than opening ones, because Style
    // reads the top of the stack without a check.
    if (formatting_.stack.size() > 1) formatting_.stack.pop_back();
    painter_.SelectFont(Style().font, Style().size);
    return true;
  }

  THTMLStackItem style = Style();
  if (name == "b" || name == "strong") {
    style.font = BoldFace(painter_.HTMLSettings(), style.font);
  } else if (name == "i" || name == "em") {
    style.font = ItalicFace(painter_.HTMLSettings(), style.font);
  } else if (name == "span") {
    ApplyBackground(tag, style);
  } else if (name == "a") {
    // Without a target the style is still pushed, so that the closing tag has an entry of its own
    // to remove.
    if (const auto target = tag.Attribute("href")) style.link = *target;
  } else if (name == "sup" || name == "sub") {
    const unsigned flag = name == "sup" ? THTMLStackItem::kSuperscript : THTMLStackItem::kSubscript;
    if (style.flags & flag) return true;
    // Text of size 12 shrinks to 8. The two flags are separate, so a subscript inside a
    // superscript shrinks once more.
    style.flags |= flag;
    style.size *= kScriptSize;
  } else if (name == "u") {
    style.underline = LookUp(kUnderlineStyles, tag.Attribute("style"), TPDFUnderlineStyle::kSingle);
  } else if (name == "font") {
    ApplyFont(tag, style);
    ApplyOutline(tag, painter_);
  } else {
    return false;
  }
  Push(std::move(style));
  return true;
}

void THTMLRenderer::HandleBlockTag(const THTMLTag& tag) {
  const std::string& name = tag.tag_type;
  if (name == "p") {
    StartParagraph(tag);
  } else if (name == "/p") {
    // The alignment returns to left for text behind the paragraph, but the paragraph's last line
    // still uses the old one. Plain justification leaves that last line ragged, while the forced
    // and last-line kinds stretch it.
    const TPDFAlignment align = std::exchange(formatting_.align, TPDFAlignment::kLeft);
    FlushLine(align == TPDFAlignment::kJustified ? TPDFAlignment::kLeft : align);
    first_paragraph_ = false;
  } else if (name == "br") {
    BreakLine();
  } else if (name == "iskvsbr") {
    if (tag.Attribute("hyphen") == "true") MarkSoftHyphen();
  } else if (name == "ul" || name == "ol") {
    // The pending text is closed first, so that it does not pick up the new list's marker.
    FlushLine();
    StartList(name == "ul" ? HTMLListType::kUnordered : HTMLListType::kOrdered);
  } else if (name == "/ul" || name == "/ol") {
    FlushLine();
    formatting_.list = HTMLListType::kNone;
    indent_ = 0;
    // The flush placed the pen with the old indent, so it has to be set again.
    pen_x_ = LineStart();
  } else if (name == "li") {
    FlushLine();
    // An item outside a list starts a bullet list. Within a list, the counter and indent carry on
    // from the previous item.
    if (formatting_.list == HTMLListType::kNone) StartList(HTMLListType::kUnordered);
    marker_pending_ = true;
    pen_x_ = LineStart();
  }
}

void THTMLRenderer::StartParagraph(const THTMLTag& tag) {
  FlushLine();
  // The gap is half the text size, such as 5 at size 10. It comes after the flush, so it lies
  // below the closed line, and the first paragraph goes without it.
  if (!std::exchange(first_paragraph_, false)) layout_.height += Style().size / 2;
  formatting_.align = LookUp(kAlignments, tag.Attribute("align"), TPDFAlignment::kLeft);
  if (const auto spacing = LengthInPoints(tag.Attribute("spacing"))) {
    THTMLStackItem style = Style();
    // The style carries the spacing into each block, where HTMLLine::Advance takes it from the
    // line's last one.
    style.spacing = *spacing;
    painter_.SetTextSpacing(*spacing);
    Push(std::move(style));
  }
}

void THTMLRenderer::BreakLine() {
  const auto* previous =
      element_index_ > 0 ? std::get_if<THTMLTag>(&parser_.Elements()[element_index_ - 1].content) : nullptr;
  if (previous && previous->tag_type == "br") AddBlock(u" ");  // Gives the empty line a height.
  // The mark goes on the last pending block, so it must be set before FlushLine hands the blocks
  // over.
  MarkSoftHyphen();
  const TPDFAlignment align = formatting_.align;
  // A line ended by a break is not stretched under plain or last-line justification. Forced
  // justification still applies to it.
  const bool stays_ragged = align == TPDFAlignment::kJustified || align == TPDFAlignment::kLastJustified;
  FlushLine(stays_ragged ? TPDFAlignment::kLeft : align);
}

void THTMLRenderer::StartList(HTMLListType type) {
  formatting_.list = type;
  list_counter_ = 1;
  // The indent is fixed by the text size selected now, so later size changes inside the list do
  // not move it.
  indent_ = painter_.TextSize() * (type == HTMLListType::kOrdered ? kNumberIndent : kBulletIndent);
  marker_pending_ = true;
}

void THTMLRenderer::MarkSoftHyphen() {
  // A break counts as inside a word only when no blank stands on either side and words follow
  // directly: "co", br, "op" marks "co", but "co " stays unmarked. An empty first word in the next
  // run is a blank there.
  if (blocks_.empty() || blocks_.back().text.ends_with(u' ') || element_index_ + 1 == parser_.Elements().size()) return;
  const auto* next = std::get_if<THTMLWords>(&parser_.Elements()[element_index_ + 1].content);
  if (next && !next->words.front().empty()) blocks_.back().soft_hyphen = true;
}

}  // namespace veldomark
