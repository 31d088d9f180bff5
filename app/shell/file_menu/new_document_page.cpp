/*
 * Edits the page size, direction and font option that blank documents start from. Fill copies the
 * stored settings into the controls, and TakeControls gathers all the controls and writes them
 * back through Change. The size is stored in points, the named formats are given in millimetres,
 * and the fields show the user's own unit, so both ways convert. The flag filling_ stops the
 * signals that Fill causes from being written back half done.
 */
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QRadioButton>

#include "app/model/util/page_formats.h"
#include "app/model/workspace.h"
#include "app/shell/file_menu/settings_pages.h"
#include "app/ui/widgets/parts.h"

namespace veldomark::app {
namespace {

// Stored in place of a format name to mark a size given by hand; Fill treats any other text as a
// named format.
constexpr char kCustomFormat[] = "CUSTOM";

/// The size of the blank page that new documents get, from a named format or given by hand.
class NewDocumentPage : public SettingsPage {
 public:
  explicit NewDocumentPage(const WindowParts& parts)
      : SettingsPage(parts, Msg("Format par défaut d'un nouveau PDF"), Msg("Taille de la page vierge créée :"),
                     {SettingsGroup::kCreate}) {
    standard_ = new QRadioButton;
    custom_ = new QRadioButton;
    direction_ = new QComboBox;
    formats_ = new QComboBox;
    width_ = MakeSpin();
    height_ = MakeSpin();
    fonts_ = new QCheckBox;
    auto* form = new QFormLayout;
    form->addRow(standard_);
    // The direction combo takes the label column of this row, so it sits beside the formats it
    // turns.
    form->addRow(direction_, formats_);
    form->addRow(custom_);
    width_label_ = MakeLabel(Msg("&Largeur"));
    height_label_ = MakeLabel(Msg("&Hauteur"));
    // The buddy gives the label's shortcut letter a field to move the focus to.
    width_label_->setBuddy(width_);
    height_label_->setBuddy(height_);
    form->addRow(width_label_, width_);
    form->addRow(height_label_, height_);
    form->addRow(fonts_);
    Body().addLayout(form);
    Body().addStretch(1);
    AddSaveButton();

    OnRetranslate(this, [this] {
      standard_->setText(Tr("Taille &standard"));
      custom_->setText(Tr("Taille &personnalisée"));
      fonts_->setText(Tr("&Inclure les polices standards"));
      fonts_->setToolTip(
          Tr("Les polices standards sont disponibles dans tous les viewer PDF (Courier, Courier Bold, "
             "Courier Bold Oblique, Courier Oblique, Helvetica, Helvetica Bold, Helvetica Bold "
             "Oblique, Helvetica Oblique, TimesRoman, Times Bold, Times Italic, Times Bold Italic, "
             "Symbol, ZapfDingbats)"));
      // Rebuilding the list loses the row, so it is remembered first. On an empty list it is -1,
      // which becomes 0, portrait.
      const int direction = direction_->currentIndex();
      direction_->clear();
      direction_->addItems({Tr("Portrait"), Tr("Paysage")});
      direction_->setCurrentIndex(std::max(direction, 0));
    });
    // One connection serves both radio buttons: they exclude each other, so choosing the custom
    // size also toggles this one. The custom size then starts from the width and height already
    // shown in the fields.
    connect(standard_, &QRadioButton::toggled, this, [this] {
      if (!filling_) TakeControls();
    });
    // The two combos need no filling_ test, because activated is sent for the user's choices and
    // not for rows set by code.
    connect(direction_, &QComboBox::activated, this, [this] { TakeControls(); });
    connect(formats_, &QComboBox::activated, this, [this] { TakeControls(); });
    // Without the test, setting the width in Fill would at once store it together with the old
    // height.
    connect(width_, &QDoubleSpinBox::valueChanged, this, [this] {
      if (!filling_) TakeControls();
    });
    connect(height_, &QDoubleSpinBox::valueChanged, this, [this] {
      if (!filling_) TakeControls();
    });
    connect(fonts_, &QCheckBox::toggled, this, [this] {
      if (!filling_) TakeControls();
    });
    // Also catches changes made elsewhere, such as another unit of measure, which alters the
    // labels, steps and numbers here.
    connect(&parts_.workspace.settings, &SettingsStore::Changed, this, [this] { Fill(); });
    Fill();
  }

 private:
  static QDoubleSpinBox* MakeSpin() {
    auto* spin = new QDoubleSpinBox;
    spin->setRange(1, 99999);
    spin->setMaximumWidth(140);
    return spin;
  }

  Unit UserUnit() const { return parts_.workspace.settings->ui.measures; }

  void Fill() {
    // Keeps a settings change that arrives during a fill from starting a second one inside it.
    if (filling_) return;
    filling_ = true;
    const CreateSettings& create = parts_.workspace.settings->create;
    const Unit unit = UserUnit();
    const bool standard = create.page_format != kCustomFormat;
    (standard ? standard_ : custom_)->setChecked(true);
    direction_->setCurrentIndex(create.page_portrait ? 0 : 1);
    // Must follow the direction, which FillPageFormats reads to turn the sizes. A custom size, or
    // a name for which the search gives a negative index, selects row 0.
    FillPageFormats(std::max(standard ? FindPageFormat(create.page_format.toStdString()) : 0, 0));
    // Points move by 1 and show no decimals, millimetres move by 0.5, and other units by 0.25; all
    // but points show two decimals.
    const double step = unit == Unit::kPoints ? 1 : unit == Unit::kMillimetres ? 0.5 : 0.25;
    for (QDoubleSpinBox* spin : {width_, height_}) {
      spin->setSingleStep(step);
      spin->setDecimals(unit == Unit::kPoints ? 0 : 2);
      spin->setSuffix(' ' + GetUserUnitLabel(unit));
    }
    // Comes after setDecimals, since the spin box rounds a value to the decimals it has when set.
    // A stored width of 72 points appears as 25.40 in millimetres.
    width_->setValue(PointsToUserUnit(create.page_width, unit));
    height_->setValue(PointsToUserUnit(create.page_height, unit));
    fonts_->setChecked(create.embed_std_fonts);
    // The casts give the braced list a single element type. Just the controls of the chosen kind
    // of size stay enabled.
    for (QWidget* control : {static_cast<QWidget*>(direction_), static_cast<QWidget*>(formats_)})
      control->setEnabled(standard);
    for (QWidget* control : {static_cast<QWidget*>(width_), static_cast<QWidget*>(height_),
                             static_cast<QWidget*>(width_label_), static_cast<QWidget*>(height_label_)})
      control->setEnabled(!standard);
    filling_ = false;
  }

  /// Each row shows the format's size in the user's unit, upright or turned by the direction.
  void FillPageFormats(int selected) {
    const Unit unit = UserUnit();
    // Tests for row 1, so a list without a current row counts as portrait.
    const bool portrait = direction_->currentIndex() != 1;
    const QString label = GetUserUnitLabel(unit);
    formats_->clear();
    for (const PageFormat& format : StandardPageFormats()) {
      // Turning swaps the two sides: a format of 210 by 297 mm is listed as 297 by 210 in
      // landscape.
      const double width = portrait ? format.width : format.height, height = portrait ? format.height : format.width;
      formats_->addItem(Format("%s - %s %s x %s %s", QString::fromUtf8(format.name), FormatMMInUserUnit(width, unit),
                               label, FormatMMInUserUnit(height, unit), label));
    }
    formats_->setCurrentIndex(selected);
  }

  // Stores every control at once, whichever one changed, so format, direction and size cannot
  // drift apart in the settings.
  void TakeControls() {
    const bool standard = standard_->isChecked(), portrait = direction_->currentIndex() != 1;
    const int chosen = std::max(formats_->currentIndex(), 0);
    // The row number is the index in the standard list, so rows must be added in that list's
    // order, without sorting or skipping.
    const PageFormat& format = StandardPageFormats()[chosen];
    const Unit unit = UserUnit();
    Change([&](Settings& settings) {
      CreateSettings& create = settings.create;
      create.page_portrait = portrait;
      create.embed_std_fonts = fonts_->isChecked();
      if (standard) {
        create.page_format = QString::fromUtf8(format.name);
        // Computed from the format's millimetres, not from the rounded fields. For 210 by 297 mm
        // in landscape, the width comes from 297, about 842 points, and the height from 210, about
        // 595.
        create.page_width = UserUnitToPoints(portrait ? format.width : format.height, Unit::kMillimetres);
        create.page_height = UserUnitToPoints(portrait ? format.height : format.width, Unit::kMillimetres);
      } else {
        create.page_format = kCustomFormat;
        // The fields hold the user's unit, so the same unit must be used here as in the last Fill,
        // or the stored size would be scaled wrongly.
        create.page_width = UserUnitToPoints(width_->value(), unit);
        create.page_height = UserUnitToPoints(height_->value(), unit);
      }
    });
  }

  QRadioButton* standard_;
  QRadioButton* custom_;
  QComboBox* direction_;
  QComboBox* formats_;
  QDoubleSpinBox* width_;
  QDoubleSpinBox* height_;
  QLabel* width_label_;
  QLabel* height_label_;
  QCheckBox* fonts_;
};

}  // namespace

BackstagePage* MakeNewDocumentPage(const WindowParts& parts) { return new NewDocumentPage(parts); }

}  // namespace veldomark::app
