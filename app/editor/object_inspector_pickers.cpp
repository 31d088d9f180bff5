// The inspector's rows that are chosen in a dialog or a picker of their own rather than in the cell.
#include <QColorDialog>
#include <QTableWidget>

#include "app/editor/inspector_cells.h"
#include "app/editor/object_inspector.h"
#include "app/editor/pickers/border_pickers.h"
#include "app/editor/pickers/text_pickers.h"

namespace veldomark::app {
namespace {

using R = InspectorRow;

/// The stamp picker's last item: a stamp made from an image.
constexpr int kImageStampItem = 14;

}  // namespace

void ObjectInspector::EditColor(InspectorRow row) {
  if (!shown_ || !shown_->state.Editable(row)) return;
  ObjectProperties value = shown_->values;
  // This points into the local copy, so the assignment after the dialog changes the record that
  // Commit receives. A row with no colour set opens the dialog on black.
  std::optional<EditorColor>* color = ColorOf(row, value);
  const QColor chosen = QColorDialog::getColor(*color ? ToQColor(**color) : Qt::black, this, Tr("Couleur"));
  if (!chosen.isValid()) return;  // Cancelled: nothing is written.
  *color = FromQColor(chosen);
  Commit(row, value);
}

void ObjectInspector::EditBorderStyle() {
  if (!shown_ || !shown_->state.Editable(R::kBorderStyle)) return;
  // The picker is created and connected once, on first use; connecting at each opening would
  // commit a choice several times.
  if (!border_style_) {
    border_style_ = new BorderStylePicker(this);
    connect(border_style_, &DropDownPicker::ClosedUp, this, [this](bool accepted) {
      // The selection may have gone while the picker was open, so shown_ is tested again and the
      // record is read at closing time.
      if (!accepted || !shown_) return;  // Cancelled: nothing is written.
      ObjectProperties value = shown_->values;
      value.border_style = border_style_->Style();
      // Other styles leave the held dash pattern in the record, so it does not count as a change
      // in Commit.
      if (value.border_style == BorderStylePicker::kDashed) value.dash = border_style_->Pattern();
      Commit(R::kBorderStyle, value);
    });
  }
  // The picker is reused, so its context and style are loaded from the current selection before
  // each opening; otherwise it would show those of the last one.
  border_style_->SetContext({.can_add_dash = shown_->state.can_add_dash}, shown_->values.dash, shown_->unit, '.');
  border_style_->SetStyle(shown_->values.border_style);
  DropDownFrom(*border_style_, R::kBorderStyle);
}

void ObjectInspector::DropDownFrom(DropDownPicker& picker, InspectorRow row) {
  // The grid has one row per InspectorRow in the enum's order, so the row's value is its grid
  // index. The anchor stays hidden and only lends its rectangle.
  picker_anchor_->setGeometry(grid_->visualItemRect(grid_->item(int(row), 1)));
  picker.DropDown(picker_anchor_);
}

void ObjectInspector::EditChoices() {
  if (!shown_ || !shown_->state.Editable(R::kChoice)) return;
  if (!choices_) {
    choices_ = new ChoiceListEditor(this);
    connect(choices_, &DropDownPicker::ClosedUp, this, [this](bool accepted) {
      if (!accepted || !shown_) return;
      ObjectProperties value = shown_->values;
      value.choices = choices_->Choices();
      Commit(R::kChoice, value);
    });
  }
  // Replaces whatever the reused editor still holds from an earlier opening, including choices
  // that were cancelled.
  choices_->SetChoices(shown_->values.choices);
  DropDownFrom(*choices_, R::kChoice);
}

void ObjectInspector::EditStyle() {
  if (!shown_ || !shown_->state.Editable(R::kStyle)) return;
  // Without a page the style row stands for a paint mode, which this picker does not offer.
  const std::optional<StylePicker::Page> page = StylePageOf(shown_->state.style_button);
  if (!page) return;
  if (!style_) {
    style_ = new StylePicker(this);
    connect(style_, &DropDownPicker::ClosedUp, this, [this](bool accepted) {
      // A negative item means that none is chosen, so there is nothing to write even when the
      // picker was accepted.
      if (!accepted || !shown_ || style_->Item() < 0) return;
      ObjectProperties value = shown_->values;
      if (style_->CurrentPage() == StylePicker::Page::kStamp && style_->Item() == kImageStampItem) {
        // The stamp made from an image takes its picture from a file, as the image row writes it; cancelling the
        // file leaves the stamp as it was.
        const std::optional<QString> file = ChooseImage(value.image_file);
        if (!file) return;
        value.image_file = *file;
        // This edit goes out as the image row, directly through apply_ and past Commit's
        // comparison with the held value. The style item is left alone, and the return keeps a
        // second edit from following.
        apply_({.row = R::kImage, .value = value, .unit = shown_->unit});
        return;
      }
      value.style_item = style_->Item();
      Commit(R::kStyle, value);
    });
  }
  // The page is set before the item, whose number counts within a page: 14 is the image stamp only
  // on the stamp page.
  style_->SetPage(*page);
  style_->SetItem(shown_->values.style_item);
  DropDownFrom(*style_, R::kStyle);
}

void ObjectInspector::EditFont() {
  if (!shown_ || !shown_->state.Editable(R::kFont)) return;
  if (!font_) {
    font_ = new FontPicker(this);
    connect(font_, &DropDownPicker::ClosedUp, this, [this](bool accepted) {
      if (!accepted || !shown_ || font_->FontName().isEmpty()) return;
      ObjectProperties value = shown_->values;
      value.font_name = font_->FontName();
      Commit(R::kFont, value);
    });
  }
  // The font list is asked for at each opening, and a selection that brings no source for it gets
  // an empty list.
  const QStringList fonts = shown_->fonts ? shown_->fonts() : QStringList();
  font_->SetFonts(fonts, fonts);
  DropDownFrom(*font_, R::kFont);
}

// Rows without a picker of their own are ignored, so a caller may pass any row. Each function
// called here tests for itself whether its row may be edited.
void ObjectInspector::EditWithPicker(InspectorRow row) {
  switch (row) {
    case R::kBorderStyle:
      return EditBorderStyle();
    case R::kChoice:
      return EditChoices();
    case R::kStyle:
      return EditStyle();
    case R::kFont:
      return EditFont();
    default:
      return;
  }
}

}  // namespace veldomark::app
