// The live preview of a layout on the diagram canvas: the new page with its background, the picked page's content
// placed on it as the settings say, and the edited page box. Dragging, resizing and turning the blocks writes the
// free position, the scale, the angle and the box margins back into the settings.
#pragma once

#include <QLabel>
#include <QTimer>
#include <QWidget>
#include <functional>

#include "app/model/util/integer_list.h"
#include "app/model/util/units.h"
#include "app/tools/layout/layout_settings.h"
#include "app/tools/layout/preview_geometry.h"
#include "app/tools/layout/preview_picture.h"

namespace veldomark::app {

class ContentBlock;
class DiagramView;
class MediaBlock;
class PreviewBar;
class BoxBlock;
class DiagramItem;

/// Renders a page's content area (0 MediaBox to 4 ArtBox) as large as fits into the size.
using PreviewRenderer = std::function<PreviewPicture(int page, int content_area, QSize largest)>;

class LayoutPreview : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kInitialZoom = 20;
  static constexpr int kWheelZoomMinimum = 10;
  static constexpr int kWheelZoomMaximum = 500;
  static constexpr double kGridStep = 20;

  /// Previews `pages` of one document and edits `settings`, which outlive it.
  LayoutPreview(LayoutSettings& settings, LayoutMode mode, Unit unit, TIntegerList pages, PreviewRenderer render,
                int zoom_step, QWidget* parent = nullptr);
  ~LayoutPreview() override;

  /// Places the blocks anew after the dialog changed the settings.
  void Refresh();
  /// Renders the shown page again, after its content area changed.
  void RenderPage();
  /// Puts the content's rotation centre on another anchor (0 to 8, or 9 for its middle, which the user may drag),
  /// leaving the content where it stands: the free origin becomes the anchor's place on the page.
  void SetAnchor(int anchor);
  /// The box whose margins the box block shows (0 CropBox to 3 ArtBox), or -1 to hide it.
  void SetEditedBox(int box);
  /// Steps through the pages: the first, the previous, the next or the last one.
  void ShowPage(int index);
  int ShownPage() const { return pages_.empty() ? 0 : pages_[shown_]; }
  /// The shown page's content area, W x H in the user's unit.
  QSizeF ContentSize() const { return content_; }
  /// Whether the shown page has a background.
  bool ShownPageHasBackground() const { return has_background_; }
  int ZoomPercent() const { return zoom_; }
  void SetZoomPercent(int percent);
  /// Whether the content lies partly or wholly off the page, as the lamp says.
  ContentOutside Outside() const { return outside_; }

  DiagramView& Canvas() const { return *canvas_; }
  PreviewBar& Bar() const { return *bar_; }
  /// The blinking warning, which the dialog places in its status bar.
  QLabel* Lamp() const { return lamp_; }
  MediaBlock* Media() const { return media_; }
  ContentBlock* Content() const { return content_block_; }
  BoxBlock* Box() const { return box_; }

  QSize sizeHint() const override { return {420, 480}; }

 signals:
  /// The blocks changed the settings: the dialog shows them.
  void Edited();
  /// Another page was rendered, whose background the settings now hold.
  void PageRendered();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ConnectBar();
  void ConnectCanvas();
  void PlaceContentBlock();
  void PlaceBoxBlock();
  void ReadContentBlock();
  void ReadBoxBlock();
  void KeepBoxInside();
  void AfterContentEdit(bool switch_origin);
  void WarnContentOutside();
  void FitZoom();
  void Choose(DiagramItem* item);
  void UpdateActions();

  LayoutSettings& settings_;
  LayoutMode mode_;
  Unit unit_;
  TIntegerList pages_;
  PreviewRenderer render_;
  int zoom_step_;
  int shown_ = 0;
  int edited_box_ = -1;
  int zoom_ = kInitialZoom;
  QSizeF content_;
  bool has_background_ = false;
  ContentOutside outside_;
  PreviewBar* bar_;
  DiagramView* canvas_;
  QLabel* lamp_;
  QTimer blink_;
  bool blink_on_ = false;
  QColor lamp_colour_;
  QTimer resize_timer_;
  MediaBlock* media_;
  ContentBlock* content_block_;
  BoxBlock* box_;
};

}  // namespace veldomark::app
