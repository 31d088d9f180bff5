#include <QComboBox>
#include <QMenu>
#include <QSlider>
#include <QVBoxLayout>
#include <QWidgetAction>

#include "app/ui/widgets/parts.h"
#include "app/viewer/commands/commands.h"

namespace veldomark::app {
namespace {

constexpr int kHighestSpeed = 500;
constexpr int kShortestInterval = 10;

constexpr std::pair<Msg, QPointF> kDirections[] = {
    {Msg("Vers le bas"), {0, 1}},
    {Msg("Vers le haut"), {0, -1}},
    {Msg("Vers la droite"), {1, 0}},
    {Msg("Vers la gauche"), {-1, 0}},
};

/// Moves the active view by a pixel at each tick, until it reaches an edge or the user turns to something else.
class AutoScroller : public QObject {
 public:
  explicit AutoScroller(const ViewerParts& parts) : QObject(&parts.views), parts_(parts) {
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, [this] { CanMove() ? parts_.views.Active()->ScrollBy(Step()) : Stop(); });
    connect(&parts.views, &DocumentViews::ActiveChanged, this, &AutoScroller::Stop);
    connect(&parts.views, &DocumentViews::Created, this,
            [this](PageView& view) { connect(&view, &PageView::ModeChanged, this, &AutoScroller::Stop); });
    parts.window.installEventFilter(this);
  }

  bool IsPlaying() const { return timer_.isActive(); }
  bool CanMove() const { return parts_.views.Active() && parts_.views.Active()->CanScrollBy(Step()); }
  void Toggle() { IsPlaying() ? Stop() : timer_.start(Interval()); }

  QWidget* MakeSettingsPanel() {
    auto* direction = new QComboBox;
    for (const auto& [caption, step] : kDirections) direction->addItem(caption.Text());
    direction->setCurrentIndex(direction_);
    connect(direction, &QComboBox::activated, this, [this](int index) {
      direction_ = index;
      parts_.actions.Refresh();
    });
    auto* speed = new QSlider(Qt::Horizontal);
    speed->setRange(1, kHighestSpeed);
    speed->setValue(parts_.workspace.settings->viewer.scroll_speed);
    speed->setMinimumWidth(200);
    connect(speed, &QSlider::valueChanged, this, [this](int value) {
      parts_.workspace.settings.Change([&](Settings& settings) { settings.viewer.scroll_speed = value; });
      timer_.setInterval(Interval());
    });

    auto* panel = new QWidget;
    auto* layout = new QVBoxLayout(panel);
    layout->addWidget(MakeLabel(Tr("Sens de défilement")));
    layout->addWidget(direction);
    layout->addWidget(MakeLabel(Tr("Vitesse de défilement")));
    layout->addWidget(speed);
    return panel;
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::WindowBlocked) Stop();
    return false;
  }

 private:
  QPointF Step() const { return kDirections[direction_].second; }
  int Interval() const { return kHighestSpeed - parts_.workspace.settings->viewer.scroll_speed + kShortestInterval; }

  void Stop() {
    if (IsPlaying()) parts_.actions.ScheduleRefresh();
    timer_.stop();
  }

  ViewerParts parts_;
  QTimer timer_;
  int direction_ = 0;
};

}  // namespace

void RegisterAutoScroll(const ViewerParts& parts) {
  auto* scroller = new AutoScroller(parts);
  parts.actions.Add({.id = "ViewerPlayScroll",
                     .caption = Msg("Lecture automatique"),
                     .icon = Icon("play"),
                     .places = {{kDisplayGroup, ButtonStyle::kSmall}},
                     .enabled = [scroller] { return scroller->CanMove(); },
                     .checked = [scroller] { return scroller->IsPlaying(); },
                     .run = [scroller] { scroller->Toggle(); }});
  parts.actions.Add({.id = "ViewerPlayScrollSettings",
                     .caption = Msg("Défilement"),
                     .hint = Msg("Paramètrer le défilement automatique"),
                     .icon = Icon("settings"),
                     .places = {{kDisplayGroup, ButtonStyle::kSmall}},
                     .fill_menu =
                         [scroller](QMenu& menu) {
                           auto* holder = new QWidgetAction(&menu);
                           holder->setDefaultWidget(scroller->MakeSettingsPanel());
                           menu.addAction(holder);
                         },
                     .enabled = parts.When()});
}

}  // namespace veldomark::app
