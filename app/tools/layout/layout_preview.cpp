/*
 * Shows the sheet, the content and the edited page box as blocks on a zoomable canvas and keeps
 * them in step with the layout settings. Data runs both ways: the Place methods derive the blocks'
 * frames from the settings, and the Read methods derive settings from the blocks while the user
 * drags them. RenderPage fetches the page's picture and content size, on which both directions
 * depend. Edited is emitted when the content is placed or a block is read back, so listeners must
 * not answer it by placing blocks again.
 */
#include "app/tools/layout/layout_preview.h"

#include <QKeyEvent>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "app/model/translation.h"
#include "app/tools/layout/layout_geometry.h"
#include "app/tools/layout/preview_bar.h"
#include "app/tools/layout/preview_blocks.h"
#include "app/tools/layout/preview_geometry.h"
#include "app/ui/cursors.h"
#include "app/ui/diagram/diagram_view.h"

namespace veldomark::app {
namespace {

constexpr int kFreePosition = 9;
constexpr int kBlinkMs = 500;
constexpr int kResizePauseMs = 300;
constexpr double kSceneExtent = 100000;  // Blocks may be moved far beyond the page.
constexpr double kSmallestBox = 10;
constexpr int kLargestPicture = 2400;
// Used while the content block has no size yet, as before the first page is drawn.
constexpr int kFirstPicture = 600;
constexpr int kRulerDivisions = 5;
constexpr int kFitMargin = 28;  // Room for the handle that turns the content, above its top edge.
// Indexed by edited_box_, so the order must match settings_.boxes and the list in the form.
constexpr const char* kBoxNames[] = {"CropBox", "BleedBox", "TrimBox", "ArtBox"};

}  // namespace

LayoutPreview::LayoutPreview(LayoutSettings& settings, LayoutMode mode, Unit unit, TIntegerList pages,
                             PreviewRenderer render, int zoom_step, QWidget* parent)
    : QWidget(parent),
      settings_(settings),
      mode_(mode),
      unit_(unit),
      pages_(std::move(pages)),
      render_(std::move(render)),
      zoom_step_(std::max(zoom_step, 1)),
      outside_(ContentOutside::kNone),
      bar_(new PreviewBar),
      canvas_(new DiagramView),
      lamp_(new QLabel) {
  canvas_->setSceneRect(-kSceneExtent, -kSceneExtent, 2 * kSceneExtent, 2 * kSceneExtent);
  canvas_->setBackgroundBrush(palette().color(QPalette::Button));
  canvas_->setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform | QPainter::TextAntialiasing);
  canvas_->SetRulers(true, UnitToPreview(1, unit), kRulerDivisions);
  canvas_->SetGrid(kGridStep, false, false);
  canvas_->setContextMenuPolicy(Qt::ActionsContextMenu);
  canvas_->addActions(bar_->MenuActions(this));
  // Both are watched because the events arrive at different objects: eventFilter takes keys and
  // resizes from the canvas, and the wheel from its viewport.
  canvas_->installEventFilter(this);
  canvas_->viewport()->installEventFilter(this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(bar_);
  layout->addWidget(canvas_, 1);
  lamp_->setAutoFillBackground(true);
  lamp_->hide();

  // The canvas takes ownership of the blocks; the raw pointers kept here are valid only as long as
  // it holds them.
  media_ = static_cast<MediaBlock*>(canvas_->Add(std::make_unique<MediaBlock>()));
  content_block_ = static_cast<ContentBlock*>(canvas_->Add(std::make_unique<ContentBlock>()));
  content_block_->setOpacity(mode == LayoutMode::kPageBoxes ? 1 : 0.5);
  auto box = std::make_unique<BoxBlock>();
  box->SetName("PageBox");
  box->setToolTip("CropBox");
  const QColor highlight = palette().color(QPalette::Highlight);
  box->SetColors(highlight, highlight);
  box->SetTransparency(50);
  box->SetRestrictions({.no_rotation = true, .no_rotation_centre_move = true, .no_delete = true, .no_edit = true});
  box->setZValue(1);
  box->hide();
  box_ = static_cast<BoxBlock*>(canvas_->Add(std::move(box)));
  // Outside the layout mode the content is there to be looked at: with no_select set, the Pressed
  // handler does not choose it either.
  if (mode != LayoutMode::kLayout) {
    BlockRestrictions fixed = content_block_->Restrictions();
    fixed.no_select = true;
    content_block_->SetRestrictions(fixed);
  }
  bar_->ShowGridBar(mode != LayoutMode::kBackground);

  blink_.setInterval(kBlinkMs);
  connect(&blink_, &QTimer::timeout, this, [this] {
    blink_on_ = !blink_on_;
    QPalette colours = lamp_->palette();
    colours.setColor(QPalette::Window, blink_on_ ? lamp_colour_ : Qt::transparent);
    colours.setColor(QPalette::WindowText, Qt::black);
    lamp_->setPalette(colours);
  });
  // A single shot that each resize or wheel step starts afresh, so a burst of them ends in one
  // rendering 300 ms after the last.
  resize_timer_.setSingleShot(true);
  resize_timer_.setInterval(kResizePauseMs);
  connect(&resize_timer_, &QTimer::timeout, this, [this] {
    FitZoom();
    RenderPage();
  });
  // The signals are connected after the blocks exist and before the two options are checked, so
  // that checking them already sets the blocks' ratio restriction and the state of the zoom
  // buttons. ShowPage then draws the first page, which gives the blocks their frames.
  ConnectBar();
  ConnectCanvas();
  bar_->KeepRatio()->setChecked(true);
  bar_->Fit()->setChecked(true);
  for (const int page : pages_) bar_->Pages()->addItem(QString::number(page));
  ShowPage(0);
  if (mode == LayoutMode::kPageBoxes) Choose(box_);
  if (mode == LayoutMode::kLayout) Choose(content_block_);
}

LayoutPreview::~LayoutPreview() = default;

void LayoutPreview::ConnectBar() {
  // The steps are functions because shown_ has to be read at the click, not when connecting. They
  // may go one past either end, since ShowPage clamps the index.
  const std::pair<PreviewBar::PageStep, std::function<int()>> steps[] = {
      {PreviewBar::kFirst, [] { return 0; }},
      {PreviewBar::kPrior, [this] { return shown_ - 1; }},
      {PreviewBar::kNext, [this] { return shown_ + 1; }},
      {PreviewBar::kLast, [this] { return static_cast<int>(pages_.size()) - 1; }},
  };
  for (const auto& [step, index] : steps)
    connect(bar_->Step(step), &QAction::triggered, this, [this, index = index] { ShowPage(index()); });
  // activated is emitted for the user's choice only, so filling the list in the constructor or
  // setting its index in ShowPage draws no page twice.
  connect(bar_->Pages(), &QComboBox::activated, this, [this](int index) { ShowPage(index); });
  connect(bar_->Fit(), &QAction::toggled, this, [this] {
    UpdateActions();
    FitZoom();
  });
  connect(bar_->ZoomOut(), &QAction::triggered, this, [this] {
    // The zoom has to stay above 0: with a step of 25, a zoom of 25 is left as it is.
    if (zoom_ - zoom_step_ > 0) SetZoomPercent(zoom_ - zoom_step_);
    RenderPage();
  });
  connect(bar_->ZoomIn(), &QAction::triggered, this, [this] {
    SetZoomPercent(zoom_ + zoom_step_);
    RenderPage();
  });
  bar_->ZoomEdit()->setSingleStep(zoom_step_);
  connect(bar_->ZoomEdit(), &QSpinBox::valueChanged, this, [this](int percent) {
    SetZoomPercent(percent);
    RenderPage();
  });
  connect(bar_->Grid(), &QAction::toggled, this, [this](bool on) { canvas_->SetGrid(kGridStep, on, on); });
  connect(bar_->KeepRatio(), &QAction::toggled, this, [this](bool on) {
    for (DiagramItem* block : {static_cast<DiagramItem*>(content_block_), static_cast<DiagramItem*>(box_)}) {
      BlockRestrictions restrictions = block->Restrictions();
      restrictions.keep_ratio = on;
      block->SetRestrictions(restrictions);
    }
  });
}

void LayoutPreview::ConnectCanvas() {
  connect(canvas_, &DiagramView::Pressed, this, [this](const DiagramPress& press) {
    if (press.item && !press.item->Restrictions().no_select && press.item->isVisible()) Choose(press.item);
  });
  // During a drag the settings just follow the block. The corrections wait for the handlers in
  // after, because moving the block back in mid-drag would work against the mouse.
  const auto live = [this](DiagramItem* item) {
    if (item == content_block_) ReadContentBlock();
    if (item == box_) ReadBoxBlock();
  };
  // The move signals carry no item, so the chosen block is taken as the moved one. With nothing
  // chosen the null matches neither block and the event is ignored.
  const auto chosen = [this]() -> DiagramItem* {
    const std::vector<DiagramItem*> items = canvas_->ChosenItems();
    return items.empty() ? nullptr : items.front();
  };
  connect(canvas_, &DiagramView::Moving, this, [live, chosen] { live(chosen()); });
  connect(canvas_, &DiagramView::Resizing, this, [live](DiagramItem* item, int) { live(item); });
  const auto after = [this](DiagramItem* item, bool switch_origin) {
    if (item == box_) KeepBoxInside();
    if (item == content_block_) AfterContentEdit(switch_origin);
  };
  // A move gives up the grid origin for the free one, while a resize further down keeps the origin
  // that is set.
  connect(canvas_, &DiagramView::AfterMove, this, [after, chosen] { after(chosen(), true); });
  connect(canvas_, &DiagramView::KeyMoved, this, [after, chosen] { after(chosen(), true); });
  connect(canvas_, &DiagramView::AfterResize, this, [after](DiagramItem* item, int) { after(item, false); });
  connect(canvas_, &DiagramView::Hovered, this, [this](DiagramItem* item, QPointF, QPoint pixel) {
    const bool turning = item && canvas_->HandleAt(*item, pixel) == kRotationHandle;
    canvas_->viewport()->setCursor(turning ? LoadCursor(ToolCursor::kRotate) : QCursor(Qt::CrossCursor));
  });
}

// The content goes first because it also sets the sheet's frame, against which the box is
// measured.
void LayoutPreview::Refresh() {
  PlaceContentBlock();
  PlaceBoxBlock();
}

void LayoutPreview::RenderPage() {
  if (pages_.empty()) return;
  // The picture is asked for at its size on screen: a block of 600 x 800 at 150 % needs 1200
  // pixels on its longer side. At 400 % it would be 3200, which is cut to 2400.
  const QSizeF drawn = content_block_->Frame().rect.size() * (zoom_ / 100.0);
  const int side = drawn.isEmpty() ? kFirstPicture : static_cast<int>(std::max(drawn.width(), drawn.height()));
  const int largest = std::clamp(side, 64, kLargestPicture);
  PreviewPicture page = render_(ShownPage(), settings_.content_area, {largest, largest});
  content_ = page.content;
  has_background_ = page.background.has_value();
  // A page with a background of its own replaces the style and colours in the settings, so turning
  // to it changes them. A page without one leaves them as they were.
  if (page.background) {
    settings_.background.style = page.background->style;
    settings_.background.start = page.background->start;
    settings_.background.end = page.background->end;
  }
  content_block_->SetPicture(page.picture);
  // Emitted before Refresh, so that settings changed by a directly connected slot still reach the
  // blocks.
  emit PageRendered();
  Refresh();
}

// Moves only the block's centre point, not its frame, and then reads the block back. The free
// origin thus becomes the place where the new anchor already is, and the content does not move.
void LayoutPreview::SetAnchor(int anchor) {
  settings_.anchor = anchor;
  content_block_->SetCentrePercent(GridAnchorPercent(anchor));
  ReadContentBlock();
}

void LayoutPreview::SetEditedBox(int box) {
  // An index outside the boxes becomes -1, which means that no box is edited and hides the block.
  edited_box_ = box >= 0 && box < std::ssize(settings_.boxes) ? box : -1;
  PlaceBoxBlock();
}

void LayoutPreview::ShowPage(int index) {
  if (pages_.empty()) return UpdateActions();
  shown_ = std::clamp(index, 0, static_cast<int>(pages_.size()) - 1);
  const QSignalBlocker quiet(bar_->Pages());
  bar_->Pages()->setCurrentIndex(shown_);
  RenderPage();
  UpdateActions();
}

// Scaling comes before centring, which depends on the new scale, and the rulers follow both. The
// field is updated with its signals blocked, or its handler would set the zoom again and render
// the page.
void LayoutPreview::SetZoomPercent(int percent) {
  zoom_ = std::clamp(percent, 1, 9999);
  canvas_->SetZoom(zoom_ / 100.0);
  canvas_->centerOn(media_->SceneBox().united(content_block_->SceneBox()).center());
  canvas_->RefreshRulers();
  const QSignalBlocker quiet(bar_->ZoomEdit());
  bar_->ZoomEdit()->setValue(zoom_);
}

void LayoutPreview::PlaceContentBlock() {
  const QPointF scale = ComputeContentScale(settings_, content_);
  // The manual factors show those in force, so that choosing the manual mode keeps the content's size.
  if (settings_.scale != ContentScale::kManual) settings_.manual_scale = scale;
  const PreviewFrames frames = PlacePreview(settings_, content_, scale, unit_);
  content_block_->SetFrame(frames.content);
  content_block_->SetCentrePercent(frames.anchor_percent);
  BlockRestrictions restrictions = content_block_->Restrictions();
  // The anchor is also the point the block turns about, so it may be dragged only while the anchor
  // is the free one.
  restrictions.no_rotation_centre_move = settings_.anchor != kFreePosition;
  content_block_->SetRestrictions(restrictions);
  media_->SetFrame(frames.media);
  media_->SetBackground(settings_.background);
  // Written back even while a grid position is in force, so that a later switch to the free one
  // starts from where the content stands.
  const PreviewPosition position = ReadCustomPosition(frames.media, frames.content, content_block_->Centre(), unit_);
  settings_.free_origin = position.free_origin;
  settings_.custom_anchor = position.custom_anchor;
  WarnContentOutside();
  FitZoom();
  emit Edited();
}

void LayoutPreview::PlaceBoxBlock() {
  // The visibility is settled first because FitZoom takes the box into account only when it is
  // visible.
  box_->setVisible(edited_box_ >= 0);
  if (edited_box_ < 0) return;
  box_->setToolTip(kBoxNames[edited_box_]);
  box_->SetFrame({BoxBlockOf(settings_.boxes.at(edited_box_), media_->Frame(), unit_), 0});
  FitZoom();
}

// Leaves the scale mode, the origin choice and the blocks alone, which is why it can run at each
// step of a drag. AfterContentEdit does the rest once the drag ends.
void LayoutPreview::ReadContentBlock() {
  const BoxFrame& frame = content_block_->Frame();
  settings_.angle = frame.angle;
  settings_.manual_scale = ScaleOfContentBlock(frame, content_, unit_);
  const PreviewPosition position = ReadCustomPosition(media_->Frame(), frame, content_block_->Centre(), unit_);
  settings_.free_origin = position.free_origin;
  settings_.custom_anchor = position.custom_anchor;
  WarnContentOutside();
  emit Edited();
}

// The block is read first, so that free_origin and manual_scale are current when PlaceContentBlock
// computes the frame from them. After a move the origin must be the free one, or the grid origin
// would pull the content back.
void LayoutPreview::AfterContentEdit(bool switch_origin) {
  ReadContentBlock();
  settings_.scale = DetectScaleMode(media_->Frame(), content_block_->Frame(), content_, unit_);
  if (switch_origin) settings_.origin = kFreePosition;
  // The page gets the content where its settings put it: after a resize or a turn about the middle, its anchor
  // goes back onto the origin.
  PlaceContentBlock();
}

void LayoutPreview::ReadBoxBlock() {
  if (edited_box_ < 0) return;
  settings_.boxes.at(edited_box_) = MarginsOfBoxBlock(box_->Frame().rect, media_->Frame(), unit_);
  emit Edited();
}

void LayoutPreview::KeepBoxInside() {
  QRectF rect = box_->Frame().rect;
  // The box grows from its top left corner to at least 10 on each side, so 4 x 30 becomes 10 x 30,
  // before it is brought inside the sheet.
  rect.setSize(rect.size().expandedTo({kSmallestBox, kSmallestBox}));
  // The app:: is needed because this method hides the function of the same name. Reading the block
  // afterwards replaces the margins stored during the drag with the corrected ones.
  box_->SetFrame({app::KeepBoxInside(rect, media_->Frame()), 0});
  ReadBoxBlock();
  FitZoom();
}

void LayoutPreview::WarnContentOutside() {
  outside_ = FindContentOutside(media_->Frame(), content_block_->Frame());
  if (outside_ == ContentOutside::kNone) {
    blink_.stop();
    lamp_->hide();
    return;
  }
  const bool all = outside_ == ContentOutside::kAll;
  lamp_->setText(all ? Tr("Le contenu ne sera pas affiché car il se situe en dehors de la page !")
                     : Tr("Une partie du contenu ne sera pas affiché car il se situe en dehors de la page !"));
  // The new colour shows at the next tick of the blink timer, which paints the lamp.
  lamp_colour_ = all ? QColor(Qt::red) : QColor(Qt::yellow);
  lamp_->show();
  // A running timer is not restarted: this is called at each step of a drag, and restarting would
  // keep putting off the next blink.
  if (!blink_.isActive()) blink_.start();
}

void LayoutPreview::FitZoom() {
  if (!bar_->Fit()->isChecked()) return;
  QRectF shown = media_->SceneBox().united(content_block_->SceneBox());
  if (box_->isVisible()) shown = shown.united(box_->SceneBox());
  const QSize room = canvas_->viewport()->size() - QSize(2 * kFitMargin, 2 * kFitMargin);
  if (shown.isEmpty() || room.isEmpty()) return;
  // The tighter direction decides: a viewport of 656 x 456 leaves room for 600 x 400, so 500 x 800
  // gives the smaller of 1.2 and 0.5, a zoom of 50 %. Rounding down keeps the whole within the
  // room.
  const double zoom = std::min(room.width() / shown.width(), room.height() / shown.height());
  SetZoomPercent(static_cast<int>(std::floor(zoom * 100)));
  // SetZoomPercent centres on the sheet and the content alone, so the view is centred again to
  // take in the box.
  canvas_->centerOn(shown.center());
}

void LayoutPreview::Choose(DiagramItem* item) {
  for (DiagramItem* block : canvas_->Items()) block->SetChosen(block == item);
}

void LayoutPreview::UpdateActions() {
  const int last = static_cast<int>(pages_.size()) - 1;
  bar_->Step(PreviewBar::kFirst)->setEnabled(shown_ > 0);
  bar_->Step(PreviewBar::kPrior)->setEnabled(shown_ > 0);
  bar_->Step(PreviewBar::kNext)->setEnabled(shown_ < last);
  bar_->Step(PreviewBar::kLast)->setEnabled(shown_ < last);
  const bool manual_zoom = !bar_->Fit()->isChecked();
  bar_->ZoomOut()->setEnabled(manual_zoom);
  bar_->ZoomIn()->setEnabled(manual_zoom);
  bar_->ZoomEdit()->setEnabled(manual_zoom);
}

bool LayoutPreview::eventFilter(QObject* watched, QEvent* event) {
  if (watched == canvas_->viewport() && event->type() == QEvent::Wheel) {
    const int direction = static_cast<QWheelEvent*>(event)->angleDelta().y() > 0 ? 1 : -1;
    // Fit goes off first, or the FitZoom run by resize_timer_ would undo the wheel's zoom.
    bar_->Fit()->setChecked(false);
    // kWheelZoomMinimum is both the step and the lower limit.
    SetZoomPercent(std::clamp(zoom_ + direction * kWheelZoomMinimum, kWheelZoomMinimum, kWheelZoomMaximum));
    resize_timer_.start();  // Once the wheel rests, the picture is drawn again at the new size.
    return true;
  }
  if (watched == canvas_ && event->type() == QEvent::Resize) resize_timer_.start();
  if (watched == canvas_ && event->type() == QEvent::KeyPress) {
    static constexpr std::pair<int, PreviewBar::PageStep> kKeys[] = {{Qt::Key_PageUp, PreviewBar::kPrior},
                                                                     {Qt::Key_PageDown, PreviewBar::kNext},
                                                                     {Qt::Key_End, PreviewBar::kLast},
                                                                     {Qt::Key_Home, PreviewBar::kFirst}};
    const int key = static_cast<QKeyEvent*>(event)->key();
    for (const auto& [bound, step] : kKeys) {
      if (key != bound) continue;
      if (bar_->Step(step)->isEnabled()) bar_->Step(step)->trigger();
      // The key is swallowed even when its step is disabled, so at the last page Page Down does
      // not fall through to the canvas.
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace veldomark::app
