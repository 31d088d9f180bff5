/*
 * A floating frame of appearance controls and three commands that stands beside the object being
 * inserted or the selection. AttachObjectPalette joins it to a surface, whose signals queue a
 * check that creates the frame when missing, then calls Place(true) or hides it. Place takes its
 * position from ReferenceRect, and Execute brings the controls up to date through UpdateState
 * before showing them. User input goes from the sliders to the AppearanceEditor and from the
 * command buttons to the surface or the action table.
 */
#include "app/editor/palette/object_palette.h"

#include <QAction>
#include <QGraphicsOpacityEffect>
#include <QGridLayout>
#include <QSlider>
#include <QTimer>
#include <cmath>

#include "app/editor/editor_surface.h"
#include "app/editor/tools/barcode_insert_tool.h"
#include "app/model/translation.h"
#include "app/model/workspace.h"
#include "app/ui/action_table.h"
#include "app/ui/diagram/box_block.h"
#include "app/ui/diagram/group_frame.h"
#include "app/ui/icons.h"

namespace veldomark::app {
namespace {

/// The main window's command that keeps the height to width ratio, which the palette's toggle runs.
constexpr std::string_view kKeepRatioCommand = "EditorSizeRatio";
constexpr std::string_view kDeleteCommand = "EditorDelete";
constexpr int kButtonSize = 22;

QToolButton* MakeCommand(QWidget* parent, Icon icon) {
  auto* button = new QToolButton(parent);
  button->setIcon(LoadIcon(icon));
  button->setAutoRaise(true);
  button->setFocusPolicy(Qt::NoFocus);
  button->setFixedSize(kButtonSize, kButtonSize);
  return button;
}

QSlider* MakeTrackBar(QWidget* parent, int maximum) {
  auto* bar = new QSlider(Qt::Horizontal, parent);
  bar->setRange(0, maximum);
  bar->setSingleStep(1);
  bar->setFocusPolicy(Qt::NoFocus);
  return bar;
}

}  // namespace

// The QPointer to the surface turns null when the surface dies; the editor and the action table
// are plain references and must outlive the palette. Retranslate reads the buttons and the
// transparency slider, so it runs after they are made. The final hide keeps the frame hidden even
// when its parent is shown later.
TPopEditObjectForm::TPopEditObjectForm(AppearanceEditor& editor, ActionTable& actions, EditorSurface& surface,
                                       QWidget* parent)
    : QFrame(parent), editor_(editor), actions_(actions), surface_(&surface), controls_(editor, this) {
  setObjectName(QStringLiteral("Insertion"));
  setFrameShape(QFrame::StyledPanel);
  setAutoFillBackground(true);
  auto* opacity = new QGraphicsOpacityEffect(this);
  opacity->setOpacity(kOpacity);
  setGraphicsEffect(opacity);
  auto* layout = new QGridLayout(this);
  layout->setContentsMargins(3, 3, 3, 3);
  layout->setSpacing(1);
  constexpr AppearanceButton kFirstRow[] = {AppearanceButton::kTextColor,   AppearanceButton::kBorderColor,
                                            AppearanceButton::kBackColor,   AppearanceButton::kFill,
                                            AppearanceButton::kAlign,       AppearanceButton::kBorderWidth,
                                            AppearanceButton::kBorderStyle, AppearanceButton::kFont};
  constexpr AppearanceButton kSecondRow[] = {AppearanceButton::kTextSize, AppearanceButton::kStyle,
                                             AppearanceButton::kChoice};
  int column = 0;
  for (const AppearanceButton which : kFirstRow) {
    QToolButton* button = controls_.Button(which);
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    button->setFixedSize(kButtonSize + 6, kButtonSize);
    layout->addWidget(button, 0, column++);
  }
  column = 0;
  for (const AppearanceButton which : kSecondRow) {
    QToolButton* button = controls_.Button(which);
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    button->setFixedSize(kButtonSize + 6, kButtonSize);
    layout->addWidget(button, 1, column++);
  }
  barcode_ = MakeCommand(this, Icon("barcode"));
  layout->addWidget(barcode_, 1, column++);
  keep_ratio_ = MakeCommand(this, Icon("keep-ratio"));
  keep_ratio_->setCheckable(true);
  layout->addWidget(keep_ratio_, 1, column++);
  transparency_ = MakeTrackBar(this, 100);
  smoothing_ = MakeTrackBar(this, 10);
  // The second row's buttons fill columns 0 to 4, so column is 5 here and the sliders span 5 to 6
  // and 7 to 8. That makes nine columns, the span of the command row below; a button added to
  // kSecondRow needs a wider one.
  layout->addWidget(transparency_, 1, column, 1, 2);
  layout->addWidget(smoothing_, 1, column + 2, 1, 2);
  apply_keep_ = MakeCommand(this, Icon("palette-insert-keep"));
  apply_ = MakeCommand(this, Icon("yes"));
  cancel_ = MakeCommand(this, Icon("no"));
  auto* commands = new QHBoxLayout;
  commands->addStretch();
  for (QToolButton* button : {apply_keep_, apply_, cancel_}) commands->addWidget(button);
  layout->addLayout(commands, 2, 0, 1, 9);

  connect(apply_keep_, &QToolButton::clicked, this, [this] { EditorCommandExecute(Command::kApplyKeep); });
  connect(apply_, &QToolButton::clicked, this, [this] { EditorCommandExecute(Command::kApply); });
  connect(cancel_, &QToolButton::clicked, this, [this] { EditorCommandExecute(Command::kCancel); });
  // Connected to clicked, which setChecked does not emit, so UpdateState can set the toggle
  // without running the command.
  connect(keep_ratio_, &QToolButton::clicked, this, &TPopEditObjectForm::ToggleKeepRatio);
  // The picker drops down under the button that opens it.
  connect(barcode_, &QToolButton::clicked, this, [this] {
    if (auto* inserted = surface_ ? dynamic_cast<BarcodeInsertTool*>(surface_->Insertion()) : nullptr)
      inserted->Change(barcode_->mapToGlobal(barcode_->rect().bottomLeft()));
  });
  connect(transparency_, &QSlider::valueChanged, this, [this](int value) {
    transparency_->setToolTip(Tr("Transparence de l'objet : %d", value));
    editor_.SetTransparency(value);
  });
  connect(smoothing_, &QSlider::valueChanged, this, [this](int value) { editor_.SetSmoothing(value); });
  // Skipped while hidden, since Execute calls UpdateState before it shows the frame again.
  const auto refresh = [this] {
    if (isVisible()) UpdateState();
  };
  connect(&editor_.Model(), &AppearanceModel::Changed, this, refresh);
  // The keep-ratio toggle follows its command's rule, which the action table evaluates.
  connect(&actions_, &ActionTable::Refreshed, this, refresh);
  Retranslate();
  hide();
}

void TPopEditObjectForm::Retranslate() {
  apply_keep_->setToolTip(Tr("Insérer le nouvel objet et conserver le mode d'insertion actif"));
  apply_->setToolTip(Tr("Insérer le nouvel objet"));
  keep_ratio_->setToolTip(Tr("Conserver le ratio hauteur / largeur"));
  barcode_->setToolTip(Tr("Type de code-barres"));
  smoothing_->setToolTip(Tr("Lissage du tracé"));
  transparency_->setToolTip(Tr("Transparence de l'objet : %d", transparency_->value()));
  // The cancel button's wording depends on whether an insertion is pending, so Execute calls
  // Retranslate each time before showing the frame.
  const bool inserting = surface_ && surface_->InsertCode() >= 0;
  cancel_->setToolTip(inserting ? Tr("Annuler l'insertion de l'objet") : Tr("Supprimer la sélection"));
  cancel_->setText(inserting ? Tr("Annuler") : Tr("Supprimer"));
}

QToolButton* TPopEditObjectForm::CommandButton(Command command) const {
  switch (command) {
    case Command::kApplyKeep:
      return apply_keep_;
    case Command::kApply:
      return apply_;
    case Command::kCancel:
      return cancel_;
  }
  return nullptr;
}

// For a new object the fill default comes first, then the preview's look and the picture's ratio,
// and the controls are updated last, before the frame appears. FitPictureRatio may call
// Place(false), which moves the frame without calling Execute, so there is no recursion.
void TPopEditObjectForm::Execute() {
  if (!surface_) return;
  const PaletteContext context = editor_.Context();
  object_created_ = !context.new_object;
  // A new text is filled, not outlined, until the user says otherwise.
  if (context.new_object && context.insert_code == insert_code::kText && editor_.Settings().fill != FillMode::kFill)
    editor_.SetFill(FillMode::kFill);
  if (context.new_object) {
    if (InsertTool* insertion = surface_->Insertion()) insertion->ShowLook();
    FitPictureRatio();
  }
  Retranslate();
  UpdateState();
  show();
  raise();
}

void TPopEditObjectForm::UpdateState() {
  const PaletteEnabling e = editor_.Enabling();
  controls_.Refresh(e);
  apply_keep_->setEnabled(e.apply);
  apply_->setEnabled(e.apply);
  cancel_->setEnabled(e.cancel);
  transparency_->setEnabled(e.transparency);
  smoothing_->setEnabled(e.smooth);
  barcode_->setEnabled(e.barcode);
  const AppearanceSettings& look = editor_.Settings();
  {
    // Unblocked, a setValue that changes the slider would emit valueChanged, and the slots would
    // write the value back through the editor as if the user had moved it.
    const QSignalBlocker quiet_transparency(transparency_);
    const QSignalBlocker quiet_smoothing(smoothing_);
    transparency_->setValue(look.transparency);
    smoothing_->setValue(look.smoothing);
  }
  // The toggle shows the main window's command, which it runs; without it there is nothing to toggle.
  QAction* ratio = actions_.Find(kKeepRatioCommand);
  keep_ratio_->setVisible(ratio != nullptr);
  keep_ratio_->setEnabled(ratio && ratio->isEnabled() && e.keep_ratio);
  keep_ratio_->setChecked(ratio && ratio->isChecked());
}

// The click has already flipped the checkable button, so its mark is read back from the command's
// action after the run; if the command changed nothing, the mark returns to its former state.
void TPopEditObjectForm::ToggleKeepRatio() {
  actions_.Run(kKeepRatioCommand);
  QAction* ratio = actions_.Find(kKeepRatioCommand);
  keep_ratio_->setChecked(ratio && ratio->isChecked());
  FitPictureRatio();
}

bool TPopEditObjectForm::FitPictureRatio() {
  // A picture being placed with its ratio kept takes the picture's height for the block's width.
  auto* box = surface_ ? dynamic_cast<BoxBlock*>(surface_->NewObjectBlock()) : nullptr;
  if (!box || !surface_->Selected().KeepRatio() || surface_->InsertCode() != insert_code::kImage ||
      box->Picture().isNull())
    return false;
  BoxFrame frame = box->Frame();
  // The width stays and the height follows: a block 200 wide with a picture of 800 by 400 gets 200
  // * 400 / 800 = 100. The max keeps a picture width of zero out of the division.
  const double height = frame.rect.width() * box->Picture().height() / std::max(1, box->Picture().width());
  if (std::abs(height - frame.rect.height()) < 1e-6) return false;
  frame.rect.setHeight(height);
  box->SetFrame(frame);
  Place(false);
  return true;
}

QRect TPopEditObjectForm::ReferenceRect() const {
  if (!surface_ || !surface_->Canvas()) return {};
  DiagramView* canvas = surface_->Canvas();
  DiagramItem* reference = nullptr;
  QRectF box;
  const int code = surface_->InsertCode();
  if (code >= 0 && surface_->InsertWritten()) {
    box = surface_->Insertion()->WrittenBox();
  } else if (code >= 0) {
    reference = surface_->NewObjectBlock();
  } else {
    const std::vector<DiagramItem*> chosen = canvas->ChosenItems();
    if (!chosen.empty()) reference = chosen.front();
    if (reference && reference->Group()) reference = reference->Group();
  }
  if (reference) box = reference->SceneBox();
  if (box.isNull()) return {};
  // The viewport polygon is reduced to its bounding rectangle and moved into the parent's
  // coordinates. mapTo needs that parent to be an ancestor of the viewport, as the canvas's parent
  // is.
  const QRect shown = canvas->mapFromScene(box).boundingRect();
  return QRect(canvas->viewport()->mapTo(parentWidget(), shown.topLeft()), shown.size());
}

// Stands below the object, shifted left or put above when room is short. In a parent of 1000 by
// 800, a palette of 240 by 75 and an object at left 900, top 700, bottom 749 give an excess of
// 140, so x is 760; 75 + 750 exceeds 800, so y is 700 - 75 - 20 = 605. Without a reference
// rectangle, even `start` shows nothing.
void TPopEditObjectForm::Place(bool start) {
  if (!surface_ || !parentWidget()) return;
  adjustSize();
  QPoint at(0, 0);
  if (surface_->InsertCode() != insert_code::kFreeHand) {
    const QRect reference = ReferenceRect();
    if (reference.isNull()) return;
    const QSize room = parentWidget()->size();
    // QRect::bottom() is the last pixel row inside the rectangle, so + 1 gives the row under it.
    const QPoint bottom_left(reference.left(), reference.bottom() + 1);
    const int excess = width() + bottom_left.x() - room.width();
    at.setX(excess > 0 ? bottom_left.x() - excess : bottom_left.x());
    at.setY(height() + bottom_left.y() - room.height() > 0 ? reference.top() - height() - kGapAbove : bottom_left.y());
    at = QPoint(std::max(0, at.x()), std::max(0, at.y()));
  }
  move(at);
  if (start) {
    Execute();
  } else if (isVisible()) {
    raise();
  }
}

void TPopEditObjectForm::EditorCommandExecute(Command command) {
  if (!surface_) return;
  EditorSurface& surface = *surface_;
  if (command == Command::kCancel && surface.InsertCode() < 0) {
    // The main window's deletion, which asks first; declined, the palette stays with the selection.
    actions_.Run(kDeleteCommand);
    // A selection that is still there means nothing was deleted, so the palette stays and the
    // focus is not moved.
    if (!surface.Selection().empty()) return;
  } else if (command == Command::kCancel) {
    surface.CancelInsert();
  } else {
    surface.ConfirmInsert(command == Command::kApplyKeep);
  }
  // The check that AttachObjectPalette queues on a change runs from the event loop, so a palette
  // needed again by the next insertion is shown after this hide.
  if (surface.Canvas()) surface.Canvas()->setFocus();
  hide();
}

// The palette does not exist yet when the connections are made, so the lambdas share one QPointer
// to it. They also keep references to the editor and the action table, which must outlive the
// surface.
void AttachObjectPalette(EditorSurface& surface, AppearanceEditor& editor, ActionTable& actions) {
  // Made once the surface lies over a page, as a child of the page view so that it may stand beside the page; it
  // goes with the surface.
  auto palette = std::make_shared<QPointer<TPopEditObjectForm>>();
  const auto made = [&surface, &editor, &actions, palette]() -> TPopEditObjectForm* {
    if (!*palette && surface.Canvas() && surface.Canvas()->parentWidget()) {
      *palette = new TPopEditObjectForm(editor, actions, surface, surface.Canvas()->parentWidget());
      // The palette is a child of the canvas's parent, not of the surface, so the surface's end
      // has to delete it explicitly.
      QObject::connect(&surface, &QObject::destroyed, palette->data(), &QObject::deleteLater);
      QObject::connect(surface.Canvas(), &DiagramView::Released, palette->data(), [palette] {
        if (*palette && (*palette)->isVisible()) (*palette)->UpdateState();
      });
    }
    return *palette;
  };
  // What the surface shows is settled once its handlers are done: within the same frame.
  const auto follow = [&surface, made] {
    // The state is read when the timer fires, not when the signal came, so several signals in a
    // row settle on the latest state. With the surface as context, the call is dropped if the
    // surface is destroyed first.
    QTimer::singleShot(0, &surface, [&surface, made] {
      TPopEditObjectForm* form = made();
      if (!form) return;
      const int code = surface.InsertCode();
      // A free-hand insertion has a fixed place in the corner and shows the palette at once; other
      // insertions wait for a preview block or a written object to stand beside.
      if (code == insert_code::kFreeHand || (code >= 0 && (surface.NewObjectBlock() || surface.InsertWritten()))) {
        form->Place(true);
      } else if (code < 0 && !surface.Selection().empty()) {
        form->Place(true);
      } else {
        form->hide();
      }
    });
  };
  QObject::connect(&surface, &EditorSurface::InsertChanged, &surface, follow);
  QObject::connect(&surface, &EditorSurface::SelectionChanged, &surface, follow);
  // Made, hidden, as soon as the surface lies over a page, so that showing it later costs nothing.
  QObject::connect(&surface, &EditorSurface::Laid, &surface, [palette, made] {
    if (TPopEditObjectForm* form = made(); form && form->isVisible()) form->Place(false);
  });
}

// Looks among the direct children of the canvas's parent, where the palette was made, and skips
// palettes of other surfaces. The palette is hidden, not deleted, so it can be shown again.
void CloseObjectPalette(const EditorSurface& surface) {
  QWidget* holder = surface.Canvas() ? surface.Canvas()->parentWidget() : nullptr;
  if (!holder) return;
  for (TPopEditObjectForm* palette : holder->findChildren<TPopEditObjectForm*>(Qt::FindDirectChildrenOnly)) {
    if (palette->Addresses(surface)) palette->hide();
  }
}

}  // namespace veldomark::app
