// A document's main view: it hands the pointer, the wheel and the keys to the interaction installed in it, paints
// the overlays over its pages, and keeps the history of its views.
#pragma once

#include <QTimer>
#include <memory>

#include "app/viewer/emfp_viewer.h"
#include "app/viewer/interaction/marked_object.h"
#include "app/viewer/interaction/page_interaction.h"
#include "app/viewer/interaction/page_marks.h"
#include "app/viewer/view_history.h"

namespace veldomark::app {

class TileCache;
struct Destination;

class PageView : public TEMFpViewer {
  Q_OBJECT

 public:
  PageView(const TDocItem& document, TileCache& tiles);
  ~PageView() override;

  const TDocItem& Document() const { return document_; }

  /// Events go to `interaction` before the view's own handling; null installs one that takes nothing. `mode` names
  /// it among the viewer's modes. What the previous interaction was doing is dropped, and so is the highlight.
  void Install(std::unique_ptr<PageInteraction> interaction, std::string mode = {});
  PageInteraction& Interaction() const { return *interaction_; }
  const std::string& Mode() const { return mode_; }

  /// Until the buttons are released, the pointer is given on this page, even beside it.
  void HoldPointer(const PagePointer& pointer) { pressed_ = pointer; }
  /// Repaints what covers a quadrilateral of a page's coordinates.
  void UpdatePageArea(int index, const Quad& corners);
  /// Whether the view shows `corners` of page `index` (from 0) as the document now stands, rather than as the page was
  /// before its last change, which it shows until the new picture has come.
  bool ShowsPresentState(int index, const Quad& corners) const;

  /// The pointer is over something that a click would act on.
  bool HoverHotSpot() const { return hover_hot_spot_; }
  void SetHoverHotSpot(bool hot) { hover_hot_spot_ = hot; }

  /// Marks a quadrilateral of page coordinates, which later layouts keep in view; one at a time.
  void SetHighlight(int index, const Quad& corners, bool scroll_into_view);
  /// Marks several quadrilaterals of one page at once, such as the lines of a selected text.
  void SetHighlight(int index, const std::vector<Quad>& areas, bool scroll_into_view);
  void ClearHighlight();
  const PageMarks& Highlight() const { return highlight_; }
  /// What the user has marked, which the object menu and the copy keys act on while it is highlighted. It is
  /// dropped with the interaction.
  const std::optional<MarkedObject>& Marked() const { return marked_; }
  void SetMarked(std::optional<MarkedObject> marked) { marked_ = std::move(marked); }
  /// Painted over the pages above the highlight and under the interaction. It stays until removed, and its owner asks
  /// for repaints.
  void AddOverlay(const PageOverlay& overlay);
  void RemoveOverlay(const PageOverlay& overlay);

  void SetZoomStep(int percent) { zoom_step_ = percent; }
  /// Negative steps zoom out, as long as some zoom is left.
  void StepZoom(int steps);

  /// A view is recorded once it has been left alone for two seconds.
  const TViewsItems& Views() const { return views_; }
  void SelectView(int index);
  /// Shows a view as the newest of the history.
  void AddView(const TViewItem& view);
  /// Records the present view at once, as a jump does before and after it, so that going back returns.
  void RecordView();
  /// Goes back to the first view and forgets them all.
  void ResetViews();

  /// Shows the page, and scrolls to the destination's corner unless whole pages are fitted.
  void GoToDestination(const Destination& destination);
  QColor ColorAt(QPointF pixel) const;

 signals:
  /// A button pressed over a page, after the interaction and the view have handled it.
  void ItemMouseDown(const PagePointer& pointer, const QMouseEvent& event);
  /// The pointer over a page, after the interaction and the view have handled its move.
  void ItemMouseMove(const PagePointer& pointer, const QMouseEvent& event);
  void ItemMouseLeave();
  void ContextMenuRequested(QPoint screen_position);
  void ViewsChanged();
  void InteractionChanged();

 protected:
  void PaintItem(QPainter& painter, const PageImage& image, const QRect& area) override;
  void PaintOverItem(QPainter& painter, int index) override;
  std::optional<QRectF> AreaKeptInView() const override;
  void keyPressEvent(QKeyEvent* event) override;
  bool event(QEvent* event) override;
  bool viewportEvent(QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  /// On the page where the button went down, for as long as it is held.
  PagePointer PointerAt(QPointF pixel) const;
  void TurnWheel(const QWheelEvent& event);
  void UpdateCursor(bool over_page);
  void KeepCurrentPageInSight();
  void LeaveItem();

  const TDocItem& document_;
  TileCache& tiles_;
  std::unique_ptr<PageInteraction> interaction_;
  std::string mode_;
  PageMarks highlight_;
  std::optional<MarkedObject> marked_;
  std::vector<const PageOverlay*> overlays_;
  bool hover_hot_spot_ = false;
  bool over_item_ = false;
  int zoom_step_ = 20;
  int wheel_remainder_ = 0;
  std::optional<PagePointer> pressed_;
  TViewsItems views_;
  QTimer views_timer_;
};

}  // namespace veldomark::app
