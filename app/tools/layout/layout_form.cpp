/*
 * Builds the settings pages for one mode and keeps their controls, the settings and the preview in
 * step. Update carries control values into settings_ and refreshes the preview; the preview's
 * signals lead to Reflect, which writes settings_ back into the controls and ends in
 * EnableControls, where the result is copied to the caller's request. Only the pages of the
 * current mode are built, so each group of controls is used only after a null test.
 */
#include "app/tools/layout/layout_form.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QStandardItemModel>
#include <QTabWidget>

#include "app/model/translation.h"
#include "app/tools/layout/layout_preview.h"
#include "app/tools/layout/preview_picture.h"

namespace veldomark::app {
namespace {

// The origin button id that stands for a freely chosen position; it alone enables the anchor
// buttons and the origin spins.
constexpr int kFreePosition = 9;
// This row of the style list is a heading, not a style. It takes up number 1, so that the other
// rows match the BackgroundStyle values.
constexpr int kGradientHeading = 1;

}  // namespace

// The values follow the field order of UnitRanges: decimals, step, smallest size, maximum.
LayoutForm::UnitRanges LayoutForm::RangesOf(Unit unit) {
  switch (unit) {
    case Unit::kMillimetres:
      return {0, 1, 1, 5000};
    case Unit::kInches:
      return {2, 0.01, 0.01, 200};
    default:
      return {0, 1, 1, 14000};
  }
}

QDoubleSpinBox* LayoutForm::Spin(double minimum, double maximum, int decimals, double step, double value) {
  auto* spin = new QDoubleSpinBox;
  // Range and decimals come before the value, because a QDoubleSpinBox clamps and rounds what it
  // is given, and its default maximum is 99.99.
  spin->setRange(minimum, maximum);
  spin->setDecimals(decimals);
  spin->setSingleStep(step);
  spin->setValue(value);
  return spin;
}

LayoutForm::LayoutForm(QWidget* parent, const TDocItem& document, LayoutRequest& request, int zoom_step)
    : QDialog(parent), request_(request), settings_(request.settings), ranges_(RangesOf(request.unit)) {
  static constexpr Msg kCaptions[] = {Msg("Mise en page de la sélection"), Msg("Fond de page de la sélection"),
                                      Msg("Zones de pages de la sélection")};
  // Indexed by the mode's number, so the captions must keep the order of LayoutMode.
  setWindowTitle(kCaptions[static_cast<int>(request.mode)].Text());
  // The renderer holds the document by reference, so the document must outlive the form.
  preview_ = new LayoutPreview(
      settings_, request.mode, request.unit, request.pages,
      [&document, unit = request.unit](int page, int area, QSize largest) {
        return RenderPreviewPage(document, page, area, unit, largest);
      },
      zoom_step);
  auto* pages = new QTabWidget;
  switch (request.mode) {
    case LayoutMode::kLayout:
      pages->addTab(MediaPage(), Tr("Taille du média (page)"));
      pages->addTab(ScalePage(), Tr("Echelle du contenu"));
      pages->addTab(PositionPage(), Tr("Position du contenu"));
      break;
    case LayoutMode::kBackground:
      pages->addTab(BackgroundPage(), Tr("Fond de média (page)"));
      break;
    case LayoutMode::kPageBoxes:
      pages->addTab(BoxesPage(), Tr("Zones de page"));
      break;
  }
  auto* buttons = new QDialogButtonBox;
  buttons->addButton(Tr("&Appliquer"), QDialogButtonBox::AcceptRole)->setDefault(true);
  buttons->addButton(Tr("A&nnuler"), QDialogButtonBox::RejectRole);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* status = new QHBoxLayout;
  status->addWidget(preview_->Lamp(), 1);
  status->addWidget(buttons);
  auto* layout = new QGridLayout(this);
  layout->addWidget(pages, 0, 0);
  layout->addWidget(preview_, 0, 1);
  layout->addLayout(status, 1, 0, 1, 2);
  layout->setColumnStretch(1, 1);
  connect(preview_, &LayoutPreview::Edited, this, [this] { Reflect(); });
  connect(preview_, &LayoutPreview::PageRendered, this, [this] { Reflect(); });
  // Comes last because it reads the controls that the pages have just created and starts the first
  // refresh of the preview.
  Update();
}

void LayoutForm::Update() {
  if (paper_) {
    // Row 0 means no named paper, so the paper index is one less than the row: row 3 gives paper
    // 2.
    settings_.paper = paper_->currentIndex() > 0 ? std::optional(paper_->currentIndex() - 1) : std::nullopt;
    settings_.landscape = landscape_->isChecked();
    settings_.media_width = width_->value();
    settings_.media_height = height_->value();
    // The rows are quarter turns, so row 3 gives 270 degrees.
    settings_.rotation = rotation_->currentIndex() * 90;
  }
  if (scale_) {
    settings_.content_area = area_->currentIndex();
    settings_.scale = static_cast<ContentScale>(scale_->currentIndex());
    settings_.manual_scale = {scale_x_->value(), scale_y_->value()};
  }
  if (origins_) {
    settings_.origin = origins_->checkedId();
    settings_.anchor = anchors_->checkedId();
    settings_.free_origin = {origin_x_->value(), origin_y_->value()};
    settings_.angle = angle_->value();
  }
  if (action_) {
    BackgroundSettings& background = settings_.background;
    background.action = static_cast<BackgroundAction>(action_->currentIndex());
    // Picking the heading keeps the previous style, and Reflect then moves the list back to it.
    if (style_->currentIndex() != kGradientHeading)
      background.style = static_cast<BackgroundStyle>(style_->currentIndex());
    background.visible = visible_->isChecked();
  }
  // -1 tells the preview that no page box is being edited, as in the modes without a box list.
  preview_->SetEditedBox(box_ ? box_->currentIndex() : -1);
  preview_->Refresh();
}

void LayoutForm::Reflect() {
  const auto show = [](QDoubleSpinBox* spin, double value) {
    // The blocker stops the spin from signalling this value as though the user had typed it.
    const QSignalBlocker quiet(spin);
    spin->setValue(value);
  };
  if (scale_) {
    const QSignalBlocker quiet(scale_);
    scale_->setCurrentIndex(static_cast<int>(settings_.scale));
    show(scale_x_, settings_.manual_scale.x());
    show(scale_y_, settings_.manual_scale.y());
  }
  if (origins_) {
    origins_->button(settings_.origin)->setChecked(true);
    anchors_->button(settings_.anchor)->setChecked(true);
    show(origin_x_, settings_.free_origin.x());
    show(origin_y_, settings_.free_origin.y());
    show(angle_, settings_.angle);
  }
  if (box_) {
    const TBoxMargins& margins = settings_.boxes.at(box_->currentIndex());
    // The order left, right, top, bottom must match the order in which the spins were put into
    // margins_.
    const double values[] = {margins.left, margins.right, margins.top, margins.bottom};
    for (size_t side = 0; side < margins_.size(); ++side) show(margins_[side], values[side]);
  }
  if (action_) {
    // What the shown page offers: a new background, or changing or removing its own.
    const bool has_background = preview_->ShownPageHasBackground();
    // The cast relies on the combo box using a QStandardItemModel, its default, whose items can be
    // disabled one by one.
    auto* actions = qobject_cast<QStandardItemModel*>(action_->model());
    actions->item(0)->setEnabled(!has_background);
    actions->item(1)->setEnabled(has_background);
    actions->item(2)->setEnabled(has_background);
    const QSignalBlocker quiet_action(action_), quiet_style(style_);
    // If the preview turns to a page without a background while "modify" or "delete" is chosen,
    // the action becomes "create". Settings and list are both set here, because the blocked signal
    // will not trigger Update.
    if (!actions->item(action_->currentIndex())->isEnabled()) {
      settings_.background.action = has_background ? BackgroundAction::kModify : BackgroundAction::kCreate;
      action_->setCurrentIndex(static_cast<int>(settings_.background.action));
    }
    style_->setCurrentIndex(static_cast<int>(settings_.background.style));
  }
  EnableControls();
}

void LayoutForm::EnableControls() {
  // Orientation applies only to a named paper.
  if (paper_) landscape_->setEnabled(settings_.paper.has_value());
  if (scale_) {
    const bool manual = settings_.scale == ContentScale::kManual;
    for (QWidget* widget :
         {static_cast<QWidget*>(scale_x_), static_cast<QWidget*>(scale_y_), static_cast<QWidget*>(keep_ratio_)})
      widget->setEnabled(manual);
  }
  if (origins_) {
    const bool free = settings_.origin == kFreePosition;
    for (QAbstractButton* button : anchors_->buttons()) button->setEnabled(free);
    origin_x_->setEnabled(free);
    origin_y_->setEnabled(free);
  }
  if (action_) {
    const BackgroundSettings& background = settings_.background;
    const bool drawn = background.action != BackgroundAction::kDelete;
    const bool gradient = background.style != BackgroundStyle::kSolid;
    for (QWidget* widget :
         {static_cast<QWidget*>(style_), static_cast<QWidget*>(start_), static_cast<QWidget*>(visible_)})
      widget->setEnabled(drawn);
    // A solid background has no second colour to choose or swap.
    end_->setEnabled(drawn && gradient);
    swap_->setEnabled(drawn && gradient);
    start_->SetColor(background.start);
    end_->SetColor(background.end);
  }
  // Runs on each pass, so the request already holds the current settings when the dialog is
  // accepted.
  request_.settings = settings_;
}

}  // namespace veldomark::app
