#include "engine/content/forms/field_text.h"

#include <algorithm>

#include "engine/content/forms/field_font.h"
#include "engine/content/forms/field_options.h"
#include "engine/content/forms/field_values.h"
#include "engine/content/forms/form.h"
#include "engine/content/forms/widget_settings.h"
#include "engine/content/text/multi_line_text.h"
#include "engine/content/text/single_line_text.h"
#include "engine/content/text/text_box.h"
#include "engine/content/text/text_metrics.h"
#include "engine/core/text_strings.h"

namespace veldomark {
namespace {

constexpr double kAutomaticLineSize = 12;  // Of list rows, and the most that several lines get.
constexpr double kSmallestAutomaticSize = 4;
constexpr double kLargestShareOfHeight = 0.74;
constexpr double kTallestLine = 1.6;  // In multiples of the font size.

bool HasTextFlag(const TPDFField& field, int flag) {
  return field.StoredType() == TPDFFieldType::kText && field.HasFlag(flag);
}

std::u16string ShownText(TPDFField& field, const TPDFDictionary& widget) {
  if (field.StoredType() == TPDFFieldType::kPushButton) return GetCaption(widget);
  if (field.StoredType() != TPDFFieldType::kText) return {};
  const bool is_formatted =
      field.Form().FormatMode() == TPDFFormFormatMode::kUserSupplied && !field.Holder().FormattedValue().empty();
  const std::u16string text = is_formatted ? field.Holder().FormattedValue() : GetValue(field);
  return field.HasFlag(field_flag::kPassword) ? std::u16string(UTF16ToCodePoints(text).size(), u'*') : text;
}

/// The options of a choice field, and which of them its value names.
class Choices {
 public:
  explicit Choices(const TPDFField& field) : options_(GetOptions(field)), value_(GetValue(field)) {}

  int Count() const { return static_cast<int>(options_.size()); }
  const std::u16string& Display(int index) const { return options_[index].display; }
  const std::u16string& Value() const { return value_; }
  bool IsSelected(int index) const { return std::ranges::count(Split(value_, u'\r'), options_[index].value) > 0; }

  std::optional<int> FirstSelected(int from) const {
    for (int index = from; index < Count(); ++index) {
      if (IsSelected(index)) return index;
    }
    return std::nullopt;
  }

 private:
  std::vector<ChoiceOption> options_;
  std::u16string value_;
};

class TextLayout {
 public:
  TextLayout(WidgetCanvas& canvas, TPDFField& field, const TPDFDictionary& widget)
      : painter_(canvas.Painter()),
        field_(field),
        widget_(widget),
        appearance_(GetDefaultAppearance(field, widget)),
        width_(canvas.Width()),
        height_(canvas.Height()),
        border_(canvas.BorderWidth()),
        line_(canvas.LineWidth()) {}

  void Draw() {
    if (std::string color = appearance_.Color().FillLine(); !color.empty()) {
      painter_.SetTextColorLine(std::move(color));
    }
    if (field_.StoredType() == TPDFFieldType::kChoice) {
      const Choices choices(field_);
      return field_.HasFlag(field_flag::kCombo) ? DrawComboBox(choices) : DrawListBox(choices);
    }
    const std::u16string text = ShownText(field_, widget_);
    if (field_.StoredType() == TPDFFieldType::kText) Align();
    // A button's caption stands in its middle, as every reader shows it: Q aligns only what users type.
    if (field_.StoredType() == TPDFFieldType::kPushButton) painter_.SetTextAlign(TPDFAlignment::kCenter);
    if (HasTextFlag(field_, field_flag::kMultiLine)) return DrawLines(WithCarriageReturns(text));
    DrawSingleLine(text);
  }

 private:
  bool HasAutomaticSize() const { return appearance_.FontSize() == 0; }
  double Margin() const { return 2 * border_; }
  double InnerWidth() const { return width_ - 2 * Margin(); }
  double InnerHeight() const { return height_ - 2 * Margin(); }

  TPDFFont& FieldFont() {
    DefaultResources& resources = field_.Form().Resources();
    const std::string key = appearance_.FontKey();
    TPDFFont* font = key == StandardFontKey(TPDFStdFont::kZapfDingbats) ? nullptr : resources.GetFont(key);
    if (font) return *font;
    const std::string_view helvetica = StandardFontKey(TPDFStdFont::kHelvetica);
    field_.SourceDict().AddString("DA", appearance_.WithFont(helvetica));
    return *resources.GetFont(helvetica);
  }

  void SelectFont(std::u16string_view text, double automatic_size) {
    TPDFFont& font = field_.Form().Resources().FontForText(FieldFont(), text);
    painter_.SelectFont(&font, HasAutomaticSize() ? automatic_size : appearance_.FontSize());
  }

  void Align() {
    const int alignment = GetAlignment(field_, widget_);
    if (alignment == 1) painter_.SetTextAlign(TPDFAlignment::kCenter);
    if (alignment == 2) painter_.SetTextAlign(TPDFAlignment::kRight);
  }

  void DrawSingleLine(std::u16string_view text) {
    SelectFont(text, InnerHeight());
    if (text.empty()) return;
    if (HasAutomaticSize()) ShrinkToFit(text);
    if (const int cells = CombCells(field_)) return WideComb(painter_, {0, height_, width_, height_}, text, cells);
    double x = Margin();
    if (painter_.TextAlign() == TPDFAlignment::kCenter) x = width_ / 2;
    if (painter_.TextAlign() == TPDFAlignment::kRight) x = width_ - Margin();
    DrawWideText(painter_, {x, (height_ - LineHeight()) / 2 - TextDescent(painter_)}, text);
  }

  /// That of the font's bounding box, unless this is missing, or so tall that it would push the text out of the field.
  double LineHeight() const {
    const double height = TextHeight(painter_);
    return height > 0 && height <= kTallestLine * painter_.TextSize() ? height : painter_.TextSize();
  }

  void ShrinkToFit(std::u16string_view text) {
    const double text_width = WideTextWidth(painter_, text);
    if (!(text_width > 0)) return;
    const double fitting = InnerWidth() / text_width * painter_.TextSize();
    const double tallest = kLargestShareOfHeight * (height_ - 2 * border_);
    const double size = tallest < fitting ? tallest : std::min(fitting, painter_.TextSize());
    painter_.SelectFont(painter_.SelFont(), std::max(size, kSmallestAutomaticSize));
  }

  void DrawLines(std::u16string_view text) {
    SelectFont(text, kAutomaticLineSize);
    if (text.empty()) return;
    const double left = border_ + line_;
    const double column = InnerWidth() + line_ / 2;
    if (HasAutomaticSize()) {
      const double top = height_ - Margin() + TextBound(painter_, FontEdge::kBottom);
      return FitWideTextBox(painter_, {left, top, column, InnerHeight()}, text, {.vertical = VerticalAlignment::kTop},
                            u"\r");
    }
    const double inset = 1.5 * border_ + line_ / 2;
    const double y = height_ - inset - TextHeight(painter_);
    DrawWrappedWideText(painter_, {left, y < inset ? 2 * inset : y}, column, text, u"\r");
  }

  void DrawComboBox(const Choices& choices) {
    const std::optional<int> selected = choices.FirstSelected(0);
    const bool is_editable = field_.HasFlag(field_flag::kEdit);
    const std::u16string text = selected ? choices.Display(*selected) : is_editable ? choices.Value() : u"";
    SelectFont(text, kAutomaticLineSize);
    Align();
    const PageBox box{Margin(), height_ - Margin(), InnerWidth(), InnerHeight()};
    DrawWideTextBox(painter_, box, text, {.single_line = true}, u"\n");
  }

  void DrawListBox(const Choices& choices) {
    std::u16string all_text;
    for (int index = 0; index < choices.Count(); ++index) all_text += choices.Display(index);
    SelectFont(all_text, kAutomaticLineSize);

    const double row_height = LineHeight();
    const int rows = ClampToInt(height_ / row_height, 0, choices.Count());
    const int first = std::min(choices.FirstSelected(1).value_or(0), choices.Count() - rows);
    field_.Holder().SourceDict().AddNumber("TI", first);

    const auto row_top = [&](int row) { return height_ - border_ - row * row_height; };
    painter_.SetFillColor({0.600006, 0.756866, 0.854904});
    for (int row = 0; row < rows; ++row) {
      if (!choices.IsSelected(first + row)) continue;
      Rectangle(painter_, {border_, row_top(row), width_ - 2 * border_, row_height}, kPaintFill);
    }
    for (int row = 0; row < rows; ++row) {
      DrawWideText(painter_, {Margin(), row_top(row + 1) - TextDescent(painter_)}, choices.Display(first + row));
    }
  }

  TPDFPainter& painter_;
  TPDFField& field_;
  const TPDFDictionary& widget_;
  DefaultAppearance appearance_;
  double width_;
  double height_;
  double border_;
  double line_;
};

}  // namespace

int CombCells(const TPDFField& field) {
  const bool is_comb =
      HasTextFlag(field, field_flag::kComb) && !field.HasFlag(field_flag::kPassword | field_flag::kFileSelect);
  return is_comb ? std::max(GetMaxLen(field), 0) : 0;
}

void DrawFieldText(WidgetCanvas& canvas, TPDFField& field, const TPDFDictionary& widget) {
  TextLayout(canvas, field, widget).Draw();
}

}  // namespace veldomark
