// The graphics and text state that a painter remembers between drawing operations.
#pragma once

#include <string>
#include <vector>

namespace veldomark {

class HTMLHost;
class TPDFFont;

enum class TPDFAlignment { kLeft, kCenter, kRight, kJustified, kForceJustified, kLastJustified };
enum class TPDFUnderlineStyle { kNone, kSingle, kDouble, kStrikeout, kOver };
enum class TPDFHighlightStyle { kNone, kSquare, kRounded };

/// The parts of the state that are written as an operator line, each only when it has changed.
enum class StateLine {
  kTextMode,
  kFont,
  kFontColor,
  kFontScaling,
  kFontRise,
  kFontSpacing,
  kLineColor,
  kFillColor,
  kLineWidth,
  kLineDash,
};

/// Everything that decides how a stroke looks.
struct PenState {
  std::string color_line = "0 0 0 RG";
  std::string width_line = "1 w";  ///< Miter limit, width, cap and join in one line.
  std::string dash_line = "[] 0 d";
  double width = 1;
  double miter_limit = 10;
  int cap = 0;
  int join = 0;
};

struct UnderlineState {
  TPDFUnderlineStyle style = TPDFUnderlineStyle::kNone;
  std::string color_line = "0 0 0 RG";
  std::string custom_dash;  ///< A whole dash line, which replaces `dash_on` and `dash_off`.
  double dash_on = 0;       ///< In multiples of `width`; the underline is solid while either length is 0.
  double dash_off = 0;
  double width = 0;
  double distance = 0;  ///< From the style's usual position.
};

/// The text settings that outlast a change of font.
struct TextFormat {
  std::string color_line = "0 0 0 rg";
  double scaling = 100;  ///< Horizontal, in percent.
  std::string scaling_line = "100 Tz";
  double rise = 0;
  std::string rise_line = "0 Ts";
  double char_spacing = 0;
  double word_spacing = 0;
  std::string spacing_line = "0 Tw 0 Tc";
  double line_spacing = 0;  ///< Added to the line height in multi-line text.
  int mode = 0;             ///< The text rendering mode, 0..7.
  TPDFAlignment align = TPDFAlignment::kLeft;
  TPDFHighlightStyle highlight = TPDFHighlightStyle::kNone;
  std::string highlight_color_line = "0.5 0.5 0.5 rg";

  bool StrokesGlyphs() const { return mode % 4 == 1 || mode % 4 == 2; }
};

/// Device-context settings that the metafile converter saves and restores with the rest of the state.
struct MetafileState {
  int text_align = 0;
  int text_angle = 0;
  int fill_mode = 1;
};

struct PainterState {
  TPDFFont* font = nullptr;
  double text_size = 0;
  std::string font_line;
  TextFormat text;
  UnderlineState underline;
  std::string fill_color_line = "1 1 1 rg";
  PenState pen;
  MetafileState metafile;
};

/// The fonts and extra tags of HTML-formatted text.
struct THTMLSettings {
  struct TagEquivalent {
    std::string new_tag;
    std::string existing_tag;  ///< A tag name, then any attributes, each after a colon.
  };

  TPDFFont* normal_font = nullptr;
  TPDFFont* bold_font = nullptr;
  TPDFFont* italic_font = nullptr;
  TPDFFont* bold_italic_font = nullptr;
  std::vector<TagEquivalent> equivalent_tags;
  HTMLHost* host = nullptr;  ///< Set while the painter writes into a page.
};

}  // namespace veldomark
