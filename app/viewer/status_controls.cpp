/*
 * Builds the status bar of the viewer: page navigation, pointer read-out and zoom controls in one
 * row. Controls that depend on the active view are refreshed through callbacks given to
 * `parts_.Follow`, which must cope with a null view. Pointer signals from each newly created view
 * update one shared position and the hovered colour, and ShowPointer turns that position and the
 * current settings into text. The zoom slider works both ways, so its refresh must not be taken
 * for a move by the user.
 */
#include "app/viewer/status_controls.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QSlider>

#include "app/ui/flat_style.h"
#include "app/ui/ribbon/ribbon_button.h"
#include "app/ui/theme.h"
#include "app/ui/widgets/parts.h"
#include "app/viewer/commands/commands.h"

namespace veldomark::app {

// A small filled rectangle that shows one colour, with its meaning and RGB values as the tooltip.
class ColorSwatch : public QWidget {
 public:
  explicit ColorSwatch(Msg meaning) : meaning_(meaning) { setFixedSize(20, 14); }

  void SetColor(const QColor& color) {
    color_ = color;
    update();
  }

 protected:
  void enterEvent(QEnterEvent*) override {
    // Built when the pointer enters, not in SetColor, which runs at every mouse move over a page.
    setToolTip(meaning_.Text() + '\n' + Format("R=%d, G=%d, B=%d", color_.red(), color_.green(), color_.blue()));
  }

  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setOpacity(isEnabled() ? 1 : 0.25);
    DrawSurface(painter, rect(), color_, Theme::Colors().disabled_text);
  }

 private:
  Msg meaning_;
  QColor color_ = Qt::white;
};

ViewerStatus::ViewerStatus(const ViewerParts& parts)
    : parts_(parts),
      position_label_(MakeLabel()),
      hovered_color_(new ColorSwatch(Msg("Couleur survolée"))),
      picked_color_(new ColorSwatch(Msg("Couleur sélectionnée"))) {
  position_label_->setForegroundRole(kDimTextRole);
  QWidget* pointer = MakeRow({hovered_color_, picked_color_, MakeDivider(), position_label_}, 4);
  parts_.Follow(pointer, [this](const PageView*) { ShowPointer(); });
  // Reaches only the views created after this connection is made.
  connect(&parts_.views, &DocumentViews::Created, this, &ViewerStatus::FollowPointer);

  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(2, 0, 2, 0);
  layout->setSpacing(4);
  layout->addWidget(MakeNavigation());
  layout->addWidget(MakeDivider());
  layout->addWidget(pointer);
  layout->addStretch(1);
  layout->addWidget(MakeZoom());
}

QWidget* ViewerStatus::MakeNavigation() {
  QLabel* count = MakeLabel();
  count->setContentsMargins(4, 0, 4, 0);
  // Without a view the count reads "/ 0".
  parts_.Follow(count, [count](const PageView* view) { count->setText(Format("/ %d", view ? view->PageCount() : 0)); });
  return MakeRow({parts_.Button("ViewerPageFirst"), parts_.Button("ViewerPagePrior"), MakePageField(parts_), count,
                  parts_.Button("ViewerPageNext"), parts_.Button("ViewerPageLast"), MakeDivider(),
                  parts_.Button("ViewerViewPrior"), parts_.Button("ViewerViewNext")});
}

QWidget* ViewerStatus::MakeZoom() {
  auto* track = new QSlider(Qt::Horizontal);
  SetHint(track, Msg("Facteur de zoom"));
  // These are track positions, not percents; TrackPositionOfZoom and ZoomOfTrackPosition convert
  // between the two.
  track->setRange(1, 100);
  track->setFixedWidth(140);
  track->setFocusPolicy(Qt::TabFocus);
  parts_.Follow(track, [this, track](const PageView* view) {
    track->setEnabled(view && !parts_.views.Instead());  // Not for the cards of the page manager.
    // Without this, setValue would emit valueChanged, and the handler below would set the view's
    // zoom to that of a whole track position, losing a zoom that lies between two positions.
    const QSignalBlocker quiet(track);
    track->setValue(TrackPositionOfZoom(view ? view->Layout().zoom_value : 100));
  });
  connect(track, &QSlider::valueChanged, this, [this](int position) {
    // Reached when the user moves the slider, since the refresh above is silent. With no active
    // view the move changes nothing.
    if (PageView* view = parts_.views.Active()) view->SetZoomValue(ZoomOfTrackPosition(position));
  });

  auto* presets = new RibbonButton(parts_.actions.Find("ViewerZoomPreset"), ButtonStyle::kSmall);
  presets->setPopupMode(QToolButton::InstantPopup);
  // A constant width keeps the slider from moving under the pointer.
  QWidget* presets_holder = MakeRow({nullptr, presets});
  presets_holder->setFixedWidth(fontMetrics().horizontalAdvance("10000%") + 24);
  return MakeRow({parts_.Button("ViewerZoomMinus"), track, parts_.Button("ViewerZoomPlus"), presets_holder,
                  MakeDivider(), parts_.Button("ViewerFullScreen")});
}

// The lambda may hold `view` by reference because the view is also the sender: its connections end
// with it.
void ViewerStatus::FollowPointer(PageView& view) {
  connect(&view, &PageView::ItemMouseMove, this, [this, &view](const PagePointer& pointer) {
    // The pixel is turned into a position on the page under the pointer, by that page's own
    // transform, and kept in points until ShowPointer converts it.
    position_ = view.TransformOf(pointer.index).MousePosToPagePos(pointer.pixel);
    hovered_color_->SetColor(view.ColorAt(pointer.pixel));
    ShowPointer();
  });
  connect(&view, &PageView::ItemMouseLeave, this, [this] {
    // Only the position is cleared; the swatch keeps the last colour hovered.
    position_.reset();
    ShowPointer();
  });
}

// Reads the settings anew at each call, so a changed unit, picked colour or visibility shows from
// the next pointer event or view refresh on.
void ViewerStatus::ShowPointer() {
  const Settings& settings = *parts_.workspace.settings;
  const Unit unit = settings.ui.measures;
  picked_color_->SetColor(settings.viewer.color_picked);
  position_label_->setVisible(settings.ui.show_mouse_pos);
  // With no position the label shows zeros but still names the unit.
  position_label_->setText(position_ ? Format("X=%.2f / Y=%.2f %s", PointsToUserUnit(position_->x(), unit),
                                              PointsToUserUnit(position_->y(), unit), GetUserUnitLabel(unit))
                                     : Format("X=0 / Y=0 %s", GetUserUnitLabel(unit)));
}

}  // namespace veldomark::app
