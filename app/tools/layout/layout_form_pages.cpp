// The settings pages of the layout dialog.
#include <QColorDialog>
#include <QFormLayout>
#include <QLabel>
#include <QMenu>
#include <QRadioButton>
#include <QStandardItemModel>

#include "app/model/translation.h"
#include "app/tools/layout/layout_form.h"
#include "app/tools/layout/layout_preview.h"
#include "app/tools/layout/paper_table.h"
#include "app/tools/layout/preview_bar.h"

namespace veldomark::app {
namespace {

// Button ids 0 to 8 are the cells of a 3 x 3 grid, row by row, and 9 is the free position.
// layout_geometry.cpp and layout_preview.cpp test for the same number, so the three constants must
// change together.
constexpr int kFreePosition = 9;
constexpr int kGradientHeading = 1;
constexpr int kFreeOriginExtraDecimals = 2;

}  // namespace

// The controls get their starting values before the signals are connected here, so filling them
// sets off none of these handlers. The rotation handler also needs angle_, which PositionPage
// creates.
QWidget* LayoutForm::MediaPage() {
  auto* page = new QWidget;
  auto* form = new QFormLayout(page);
  paper_ = new QComboBox;
  // Entry 0 stands for a size that is no listed paper, so table row r sits at index r + 1 and the
  // conversions below add or take off that one.
  paper_->addItem(QStringLiteral("—"));
  for (int row = 0; row < std::ssize(PaperTable::Rows()); ++row)
    paper_->addItem(PaperTable::Name(row) + "  " + PaperTable::SizeText(row, request_.unit));
  paper_->setCurrentIndex(settings_.paper ? *settings_.paper + 1 : 0);
  form->addRow(Tr("&Tailles standards :"), paper_);
  landscape_ = new QCheckBox(Tr("&Mode paysage"));
  landscape_->setChecked(settings_.landscape);
  form->addRow(landscape_);
  width_ = Spin(ranges_.size_minimum, ranges_.maximum, ranges_.decimals, ranges_.step, settings_.media_width);
  height_ = Spin(ranges_.size_minimum, ranges_.maximum, ranges_.decimals, ranges_.step, settings_.media_height);
  form->addRow(Tr("&Largeur :"), width_);
  form->addRow(Tr("&Hauteur :"), height_);
  rotation_ = new QComboBox;
  rotation_->addItems({"0°", "90°", "180°", "270°"});
  rotation_->setCurrentIndex(settings_.rotation / 90);
  form->addRow(Tr("&Orientation :"), rotation_);
  // Runs for a new paper and for a change of landscape. Entry 0 leaves the typed size alone;
  // otherwise the table's size is written, swapped for landscape: 210 x 297 becomes 297 wide and
  // 210 high.
  const auto paper_chosen = [this] {
    if (paper_->currentIndex() < 1) return Update();
    const int row = paper_->currentIndex() - 1;
    const double width = PaperTable::Width(row, request_.unit), height = PaperTable::Height(row, request_.unit);
    // Without the blockers the new width would reach size_typed together with the old height,
    // which could match no paper and reset the list to entry 0.
    const QSignalBlocker quiet_width(width_), quiet_height(height_);
    width_->setValue(landscape_->isChecked() ? height : width);
    height_->setValue(landscape_->isChecked() ? width : height);
    Update();
  };
  connect(paper_, &QComboBox::currentIndexChanged, this, paper_chosen);
  connect(landscape_, &QCheckBox::toggled, this, paper_chosen);
  // A typed size selects the paper that has it, upright or turned.
  const auto size_typed = [this] {
    const auto match = PaperTable::Find(width_->value(), height_->value(), request_.unit);
    // Blocked so that paper_chosen does not write the table's size over the one being typed.
    // Without a match the list returns to entry 0 and landscape is unticked.
    const QSignalBlocker quiet_paper(paper_), quiet_landscape(landscape_);
    paper_->setCurrentIndex(match ? match->row + 1 : 0);
    landscape_->setChecked(match && match->landscape);
    Update();
  };
  connect(width_, &QDoubleSpinBox::valueChanged, this, size_typed);
  connect(height_, &QDoubleSpinBox::valueChanged, this, size_typed);
  // The content keeps its turn relative to the page.
  connect(rotation_, &QComboBox::currentIndexChanged, this, [this](int index) {
    // settings_.rotation must still hold the previous rotation here. With the angle at 100 and
    // that rotation at 90 the relative turn is 10, and choosing 270° gives 280. A relative turn of
    // -10 at 0° wraps to 350.
    const double relative = angle_->value() - settings_.rotation;
    double angle = index * 90 + relative;
    if (angle < 0) angle += 360;
    if (angle >= 360) angle -= 360;
    const QSignalBlocker quiet(angle_);
    angle_->setValue(angle);
    Update();
  });
  return page;
}

// The colour controls write straight into settings_.background, while the action, style and
// visibility handlers only call Update. List rows are cast from the enum values, so both must keep
// the same order.
QWidget* LayoutForm::BackgroundPage() {
  auto* page = new QWidget;
  auto* form = new QFormLayout(page);
  BackgroundSettings& background = settings_.background;
  action_ = new QComboBox;
  action_->addItems({Tr("Créer"), Tr("Modifier"), Tr("Supprimer")});
  const bool has_background = background.action != BackgroundAction::kCreate;
  auto* actions = qobject_cast<QStandardItemModel*>(action_->model());
  actions->item(0)->setEnabled(!has_background);
  actions->item(1)->setEnabled(has_background);
  actions->item(2)->setEnabled(has_background);
  action_->setCurrentIndex(static_cast<int>(background.action));
  form->addRow(Tr("&Action :"), action_);
  style_ = new QComboBox;
  style_->addItems(
      {Tr("Solide"), Tr("Dégradés"), Tr("Horizontal"), Tr("Vertical"), Tr("Diagonal avant"), Tr("Diagonal arrière")});
  // The heading cannot be picked but keeps row 1, so the styles after it start at 2 and the enum
  // values have to skip 1 as well.
  qobject_cast<QStandardItemModel*>(style_->model())->item(kGradientHeading)->setEnabled(false);
  style_->setCurrentIndex(static_cast<int>(background.style));
  form->addRow(Tr("Style de &remplissage :"), style_);
  start_ = ColorButton(&BackgroundSettings::start);
  end_ = ColorButton(&BackgroundSettings::end);
  form->addRow(Tr("&Début :"), start_);
  form->addRow(Tr("&Fin :"), end_);
  swap_ = new QPushButton(Tr("&Inverser les couleurs"));
  swap_->setAutoDefault(false);
  connect(swap_, &QPushButton::clicked, this, [this] {
    std::swap(settings_.background.start, settings_.background.end);
    Update();
  });
  form->addRow(swap_);
  visible_ = new QCheckBox(Tr("&Visible lors de l'ouverture du document"));
  visible_->setChecked(background.visible);
  form->addRow(visible_);
  for (QComboBox* combo : {action_, style_})
    connect(combo, &QComboBox::currentIndexChanged, this, [this] { Update(); });
  connect(visible_, &QCheckBox::toggled, this, [this] { Update(); });
  return page;
}

ColorSwatchButton* LayoutForm::ColorButton(QColor BackgroundSettings::*color) {
  auto* button = new ColorSwatchButton;
  button->setAutoDefault(false);  // Enter applies the dialog wherever the focus is.
  // The button's menu offers its own starting colour, or any other from the colour chooser.
  auto* menu = new QMenu(button);
  menu->addAction(Tr("Automatique"), this, [this, color] {
    settings_.background.*color = BackgroundSettings{}.*color;
    Update();
  });
  menu->addAction(Tr("Plus de couleurs ..."), this, [this, color] {
    const QColor chosen = QColorDialog::getColor(settings_.background.*color, this);
    // A cancelled chooser returns an invalid colour, which leaves the old one in place.
    if (chosen.isValid()) settings_.background.*color = chosen;
    Update();
  });
  button->setMenu(menu);
  return button;
}

QWidget* LayoutForm::ScalePage() {
  auto* page = new QWidget;
  auto* form = new QFormLayout(page);
  area_ = new QComboBox;
  area_->addItems({Tr("MediaBox (zone de support)"), Tr("CropBox (zone de cadrage)"),
                   Tr("BleedBox (zone de fond perdu)"), Tr("TrimBox (zone de rognage)"), Tr("ArtBox (zone d'image)")});
  area_->setCurrentIndex(settings_.content_area);
  form->addRow(Tr("&Contenu à conserver (zones actuelles) :"), area_);
  scale_ = new QComboBox;
  scale_->addItems({Tr("Taille originale"), Tr("Ajustement au média"), Tr("Taille manuelle")});
  scale_->setCurrentIndex(static_cast<int>(settings_.scale));
  form->addRow(Tr("&Echelle du contenu :"), scale_);
  scale_x_ = Spin(0, 100, 3, 0.001, settings_.manual_scale.x());
  scale_y_ = Spin(0, 100, 3, 0.001, settings_.manual_scale.y());
  form->addRow(Tr("&Largeur :"), scale_x_);
  form->addRow(Tr("&Hauteur :"), scale_y_);
  // The same choice as the preview's: both show it, and either changes it.
  QAction* ratio = preview_->Bar().KeepRatio();
  keep_ratio_ = new QCheckBox(ratio->text());
  keep_ratio_->setChecked(ratio->isChecked());
  form->addRow(keep_ratio_);
  connect(keep_ratio_, &QCheckBox::toggled, ratio, &QAction::setChecked);
  // Blocked because the box is only being brought into line with the action. Switching the ratio
  // on copies the width factor to the height, so 1.2 and 0.8 become 1.2 and 1.2, with a single
  // Update.
  connect(ratio, &QAction::toggled, this, [this](bool on) {
    const QSignalBlocker quiet(keep_ratio_);
    keep_ratio_->setChecked(on);
    if (!on) return;
    const QSignalBlocker quiet_height(scale_y_);
    scale_y_->setValue(scale_x_->value());
    Update();
  });
  // RenderPage draws the area found in settings_.content_area, so it has to follow Update.
  connect(area_, &QComboBox::currentIndexChanged, this, [this] {
    Update();
    preview_->RenderPage();
  });
  connect(scale_, &QComboBox::currentIndexChanged, this, [this](int mode) {
    // Fitted content covers the sheet exactly when centre lies on centre (button 4) and the angle
    // equals the rotation, which leaves a turn of 0. setChecked does not emit idClicked, so the
    // handlers in PositionPage stay silent.
    if (static_cast<ContentScale>(mode) == ContentScale::kFitMedia) {
      const QSignalBlocker quiet(angle_);
      origins_->button(4)->setChecked(true);
      anchors_->button(4)->setChecked(true);
      angle_->setValue(rotation_->currentIndex() * 90);
    }
    Update();
  });
  // Makes the handler for one factor, given the other's spin box. The other takes the same value,
  // not a proportional one, and its signals are blocked so that the two do not answer each other.
  const auto linked = [this](QDoubleSpinBox* other) {
    return [this, other](double value) {
      if (keep_ratio_->isChecked()) {
        const QSignalBlocker quiet(other);
        other->setValue(value);
      }
      Update();
    };
  };
  connect(scale_x_, &QDoubleSpinBox::valueChanged, this, linked(scale_y_));
  connect(scale_y_, &QDoubleSpinBox::valueChanged, this, linked(scale_x_));
  return page;
}

// Row 0 is left for the caption: button 5 goes to row 2, third column, and button 9 stands alone
// in row 4. The group is needed because both grids share a parent widget, where radio buttons
// would otherwise exclude one another across the grids.
QButtonGroup* LayoutForm::PositionGrid(QGridLayout* grid, int column, int selected) {
  auto* group = new QButtonGroup(this);
  for (int button = 0; button <= kFreePosition; ++button) {
    auto* radio = new QRadioButton;
    group->addButton(radio, button);
    grid->addWidget(radio, 1 + (button == kFreePosition ? 3 : button / 3),
                    column + (button == kFreePosition ? 0 : button % 3));
  }
  group->button(selected)->setChecked(true);
  return group;
}

QWidget* LayoutForm::PositionPage() {
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  auto* grids = new QGridLayout;
  grids->addWidget(new QLabel(Tr("&Positions :")), 0, 0, 1, 3);
  grids->addWidget(new QLabel(Tr("&Ancrages :")), 0, 4, 1, 3);
  origins_ = PositionGrid(grids, 0, settings_.origin);
  anchors_ = PositionGrid(grids, 4, settings_.anchor);
  layout->addLayout(grids);
  auto* form = new QFormLayout;
  // Finer than the sizes: they show where a drag in the preview left the anchor.
  const int decimals = ranges_.decimals + kFreeOriginExtraDecimals;
  origin_x_ = Spin(-ranges_.maximum, ranges_.maximum, decimals, ranges_.step, settings_.free_origin.x());
  origin_y_ = Spin(-ranges_.maximum, ranges_.maximum, decimals, ranges_.step, settings_.free_origin.y());
  angle_ = Spin(-360, 360, 2, 0.01, settings_.angle);
  form->addRow(Tr("Ancrage &horizontal :"), origin_x_);
  form->addRow(Tr("Ancrage &vertical :"), origin_y_);
  form->addRow(Tr("&Angle (débiaisage) :"), angle_);
  layout->addLayout(form);
  layout->addStretch();
  // A grid origin anchors the content's matching point.
  connect(origins_, &QButtonGroup::idClicked, this, [this](int button) {
    if (button != kFreePosition) anchors_->button(button)->setChecked(true);
    Update();
  });
  // Another anchor leaves the content where it stands: the free origin follows the anchor instead.
  connect(anchors_, &QButtonGroup::idClicked, this, [this](int button) {
    preview_->SetAnchor(button);
    Update();
  });
  for (QDoubleSpinBox* spin : {origin_x_, origin_y_, angle_})
    connect(spin, &QDoubleSpinBox::valueChanged, this, [this] { Update(); });
  return page;
}

// margins_ is filled in the order of sides and later read by the same index, so it must be empty
// when this runs. The list's rows are indexes into settings_.boxes and have to keep its order.
QWidget* LayoutForm::BoxesPage() {
  auto* page = new QWidget;
  auto* form = new QFormLayout(page);
  box_ = new QComboBox;
  box_->addItems({Tr("CropBox (zone de cadrage)"), Tr("BleedBox (zone de fond perdu)"), Tr("TrimBox (zone de rognage)"),
                  Tr("ArtBox (zone d'image)")});
  form->addRow(Tr("&Zone à éditer :"), box_);
  const std::pair<Msg, double TBoxMargins::*> sides[] = {{Msg("&Gauche :"), &TBoxMargins::left},
                                                         {Msg("&Droite :"), &TBoxMargins::right},
                                                         {Msg("&Haute :"), &TBoxMargins::top},
                                                         {Msg("&Basse :"), &TBoxMargins::bottom}};
  for (const auto& [caption, side] : sides) {
    QDoubleSpinBox* spin = Spin(0, ranges_.maximum, ranges_.decimals, ranges_.step, settings_.boxes[0].*side);
    margins_.push_back(spin);
    form->addRow(caption.Text(), spin);
    // A typed margin goes straight into the box selected at that moment, so each box keeps its own
    // margins while another is shown.
    connect(spin, &QDoubleSpinBox::valueChanged, this, [this, side = side](double value) {
      settings_.boxes.at(box_->currentIndex()).*side = value;
      Update();
    });
  }
  connect(box_, &QComboBox::currentIndexChanged, this, [this, sides](int box) {
    for (size_t index = 0; index < margins_.size(); ++index) {
      // The list already points at the new box, so an unblocked setValue would write each margin
      // back rounded to the field's decimals, and call Update once per changed side.
      const QSignalBlocker quiet(margins_[index]);
      margins_[index]->setValue(settings_.boxes.at(box).*sides[index].second);
    }
    Update();
  });
  return page;
}

}  // namespace veldomark::app
