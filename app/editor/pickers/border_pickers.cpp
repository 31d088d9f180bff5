/*
 * Builds two drop-down pickers for an object's border. The style picker pairs a list of styles
 * with a dash editor shown for the dashed one; DashList holds the numbers, the buttons change it,
 * and ShowDash then writes the rows anew and has UpdateCommands set which buttons apply.
 * SetContext has to come before the picker drops down, since AboutToDropDown picks the pattern
 * from what it stored. The width picker ties a spin box and a dial together, each following the
 * other, in the unit that UpdateWidthUnit sets.
 */
#include "app/editor/pickers/border_pickers.h"

#include <QBoxLayout>
#include <QDial>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QToolButton>

#include "app/editing/properties/dash_text.h"
#include "app/model/translation.h"

namespace veldomark::app {
namespace {

constexpr double kMaxWidthPoints = 10;
constexpr int kDialSteps = 10 * 4;
constexpr int kDialResolution = 1000;

QToolButton* ToolButton(QWidget* parent, QBoxLayout& layout) {
  auto* button = new QToolButton(parent);
  layout.addWidget(button);
  return button;
}

}  // namespace

// Retranslate, called before the signals are connected, writes into rows and a menu that must
// exist by then: this is why the styles are added with empty texts and the presets get an empty
// menu first.
BorderStylePicker::BorderStylePicker(QWidget* parent) : DropDownPicker(parent) {
  auto* layout = new QVBoxLayout(this);
  styles_ = new QListWidget(this);
  for (int i = 0; i < 5; ++i) styles_->addItem(QString());
  layout->addWidget(styles_);
  pages_ = new QStackedWidget(this);
  // Page 0 stays blank for the styles without a pattern, page 1 is the dash editor; the page
  // switches below rely on this order.
  pages_->addWidget(new QWidget(pages_));
  auto* dash = new QWidget(pages_);
  auto* dash_layout = new QVBoxLayout(dash);
  title_ = new QLabel(dash);
  values_ = new QListWidget(dash);
  auto* tools = new QHBoxLayout;
  length_ = new QDoubleSpinBox(dash);
  length_->setRange(0, 99.9999);
  length_->setDecimals(4);
  length_->setSingleStep(0.01);
  tools->addWidget(length_);
  update_ = ToolButton(dash, *tools);
  add_ = ToolButton(dash, *tools);
  delete_ = ToolButton(dash, *tools);
  presets_ = ToolButton(dash, *tools);
  presets_->setPopupMode(QToolButton::InstantPopup);
  presets_->setMenu(new QMenu(presets_));
  dash_layout->addWidget(title_);
  dash_layout->addWidget(values_);
  dash_layout->addLayout(tools);
  pages_->addWidget(dash);
  layout->addWidget(pages_);
  AddCommands(*layout);
  Retranslate();

  connect(styles_, &QListWidget::currentRowChanged, this, [this](int row) {
    pages_->setCurrentIndex(row == kDashed ? 1 : 0);
    UpdateCommands();
  });
  connect(styles_, &QListWidget::itemDoubleClicked, this, [this] { CloseUp(true); });
  connect(values_, &QListWidget::currentRowChanged, this, [this](int row) {
    // The items are written with the user's decimal separator.
    if (row >= 0 && row < dash_.Count())
      length_->setValue(QString(dash_.Items()[row]).replace(separator_, '.').toDouble());
    UpdateCommands();
  });
  auto number = [this] { return DashFigure(length_->value(), separator_); };
  connect(update_, &QToolButton::clicked, this, [this, number] {
    dash_.Update(values_->currentRow(), number());
    ShowDash();
  });
  connect(add_, &QToolButton::clicked, this, [this, number] {
    dash_.Add(number());
    ShowDash();
    // Comes after ShowDash, which makes the new row with the list's signals blocked; this change
    // of row is heard, and loads the new length into the spin box.
    values_->setCurrentRow(dash_.Count() - 1);
  });
  connect(delete_, &QToolButton::clicked, this, [this] {
    const int next = dash_.Delete(values_->currentRow());
    ShowDash();
    values_->setCurrentRow(next);
  });
  // Fires on Enter and when the box loses the focus. A chosen item that may be changed takes the
  // length; otherwise the length is appended, if the pattern may grow.
  connect(length_, &QDoubleSpinBox::editingFinished, this, [this] {
    if (update_->isEnabled()) {
      update_->click();
    } else if (add_->isEnabled()) {
      add_->click();
    }
  });
}

void BorderStylePicker::Retranslate() {
  const QString names[] = {Tr("Continu"), Tr("Discontinu"), Tr("Elevé"), Tr("Abaissé"), Tr("Souligné")};
  for (int i = 0; i < 5; ++i) styles_->item(i)->setText(names[i]);
  length_->setToolTip(Tr("Largeur du segment"));
  update_->setToolTip(Tr("Modifier le segment"));
  add_->setToolTip(Tr("Ajouter un segment"));
  delete_->setToolTip(Tr("Supprimer le segment"));
  presets_->setToolTip(Tr("Motifs prédéfinis"));
  update_->setText("=");
  add_->setText("+");
  delete_->setText("-");
  presets_->setText("...");
  QMenu* menu = presets_->menu();
  menu->clear();
  const std::pair<DashPreset, QString> presets[] = {{DashPreset::kDash, Tr("&Tirets")},
                                                    {DashPreset::kDot, Tr("&Pointillés")},
                                                    {DashPreset::kDashDot, Tr("&Mixte")},
                                                    {DashPreset::kDashDotDot, Tr("&Double mixte")}};
  for (const auto& [preset, caption] : presets) {
    QAction* action = menu->addAction(caption);
    action->setEnabled(DashList::CanUsePreset(preset, context_));
    connect(action, &QAction::triggered, this, [this, preset] {
      dash_ = DashList::Preset(preset, unit_, separator_);
      ShowDash();
    });
  }
}

void BorderStylePicker::SetContext(const DashContext& context, const QString& selected_pattern, Unit unit,
                                   QChar separator) {
  context_ = context;
  selected_pattern_ = selected_pattern;
  unit_ = unit;
  separator_ = separator;
}

// Outside an insertion the selected object's pattern is parsed at each drop, which replaces what
// was left in the list. In an insertion the list stays as it is, except the first time: then one
// point on, one off is converted to the user's unit, or taken unconverted if that fails.
void BorderStylePicker::AboutToDropDown() {
  if (!context_.insert_mode) {
    dash_ = DashList::Parse(selected_pattern_);
  } else if (default_pending_) {
    dash_ = DashList::Parse(ConvertDashText("[1 1] 0", true, DashDirection::kToUserUnit, unit_, separator_)
                                .value_or(QStringLiteral("[1 1] 0")));
    default_pending_ = false;
  }
  if (styles_->currentRow() < 0) styles_->setCurrentRow(0);
  pages_->setCurrentIndex(styles_->currentRow() == kDashed ? 1 : 0);
  ShowDash();
}

int BorderStylePicker::Style() const { return styles_->currentRow(); }

// Taking the enabled flag from a row does not unselect it, so a chosen row among those after the
// dashed one falls back to row 0.
void BorderStylePicker::SetFieldStylesEnabled(bool enabled) {
  for (int row = kDashed + 1; row < styles_->count(); ++row) {
    QListWidgetItem* item = styles_->item(row);
    item->setFlags(enabled ? item->flags() | Qt::ItemIsEnabled : item->flags() & ~Qt::ItemIsEnabled);
  }
  if (!enabled && styles_->currentRow() > kDashed) styles_->setCurrentRow(0);
}
void BorderStylePicker::SetStyle(int style) { styles_->setCurrentRow(style); }

// Writes the rows from dash_ and keeps the chosen one. clear() drops the current row, so it is
// read first; if row 3 was the last and one item went, row 2 is chosen. Signals are blocked so
// that the refill does not overwrite the length in the spin box, hence the direct call of
// UpdateCommands.
void BorderStylePicker::ShowDash() {
  const QSignalBlocker blocker(values_);
  const int row = values_->currentRow();
  values_->clear();
  for (int i = 0; i < dash_.Count(); ++i) {
    const QString role = i == 0 ? Tr("Phase") : (i % 2 == 1 ? Tr("Trait") : Tr("Espace"));
    values_->addItem(role + " : " + dash_.Items()[i]);
  }
  values_->setCurrentRow(std::min(row, dash_.Count() - 1));
  title_->setText(dash_.Title());
  UpdateCommands();
}

void BorderStylePicker::UpdateCommands() {
  const int chosen = values_->currentRow();
  update_->setEnabled(dash_.CanUpdate(chosen, context_));
  add_->setEnabled(dash_.CanAdd(context_));
  delete_->setEnabled(dash_.CanDelete(chosen, context_));
  if (ApplyButton()) ApplyButton()->setEnabled(styles_->currentRow() >= 0);
}

BorderWidthPicker::BorderWidthPicker(QWidget* parent) : DropDownPicker(parent) {
  auto* layout = new QVBoxLayout(this);
  auto* row = new QHBoxLayout;
  label_ = new QLabel(this);
  width_ = new QDoubleSpinBox(this);
  width_->setDecimals(4);
  width_->setValue(1);
  dial_ = new QDial(this);
  dial_->setRange(0, kDialResolution);
  dial_->setNotchesVisible(true);
  dial_->setPageStep(kDialResolution / kDialSteps);
  row->addWidget(label_);
  row->addWidget(width_);
  layout->addLayout(row);
  layout->addWidget(dial_);
  AddCommands(*layout);
  Retranslate();
  connect(width_, &QDoubleSpinBox::valueChanged, this, [this](double value) {
    // Without the blocker the dial would answer and round a typed width to its own step: with a
    // maximum of 10, 1.3 puts the dial at 130, which would come back as 1.25.
    const QSignalBlocker blocker(dial_);
    dial_->setValue(static_cast<int>(std::lround(value / width_->maximum() * kDialResolution)));
  });
  connect(dial_, &QDial::valueChanged, this, [this](int value) {
    // The dial turns in steps of a fortieth of its range.
    const double step = width_->maximum() / kDialSteps;
    // With a maximum of 10 a step is 0.25: dial 137 stands for 1.37, or 5.48 steps, which rounds
    // to 5 and gives 1.25. When that changes the width, the handler above moves the dial to 125.
    width_->setValue(std::round(value * width_->maximum() / kDialResolution / step) * step);
  });
}

void BorderWidthPicker::Retranslate() {
  width_->setToolTip(Tr("Largeur de la bordure"));
  label_->setText(QString("%1 [%2] :").arg(Tr("&Largeur"), GetUserUnitLabel(unit_)));
}

void BorderWidthPicker::UpdateWidthUnit(Unit unit) {
  unit_ = unit;
  const double maximum = PointsToUserUnit(kMaxWidthPoints, unit);
  // Taken before setRange, which would clamp the number to the new maximum. Only the first call
  // converts; after it the number counts as being in the user's unit.
  const double value = in_points_ ? PointsToUserUnit(width_->value(), unit) : width_->value();
  width_->setRange(0, maximum);
  width_->setSingleStep(maximum / 100);
  in_points_ = false;
  width_->setValue(value);
  Retranslate();
}

void BorderWidthPicker::AboutToDropDown() {
  UpdateWidthUnit(unit_);
  // The dial shows a share of the maximum, so a new maximum under an unchanged width sends no
  // signal and leaves it stale: width 1 belongs at 100 when the maximum is 10.
  const QSignalBlocker blocker(dial_);
  dial_->setValue(static_cast<int>(std::lround(width_->value() / width_->maximum() * kDialResolution)));
}

double BorderWidthPicker::Width() const { return width_->value(); }
void BorderWidthPicker::SetWidth(double width) { width_->setValue(width); }

}  // namespace veldomark::app
