// Builds the views of one document, and connects them to each other, to the document and to the settings.
#pragma once

#include <QPointer>
#include <QWidget>

#include "app/viewer/page_view.h"
#include "app/viewer/thumbnails_view.h"

namespace veldomark::app {

class SettingsStore;
struct InitialViewSummary;

/// The render choice in words, such as "CropBox, Rendu intégral".
QString GetRenderState(const RenderChoice& choice);

class TViewerForm : public QWidget {
  Q_OBJECT

 public:
  TViewerForm(TDocItem& document, const SettingsStore& settings, TileCache& page_tiles, TileCache& thumbnail_tiles);
  ~TViewerForm() override { delete thumbnails_; }

  PageView& View() const { return *view_; }
  /// Shown by the dashboard, but it lives and dies with this form.
  ThumbnailsView& Thumbnails() const { return *thumbnails_; }

  void ApplyInitialView(const InitialViewSummary& initial);

 private:
  void ConnectViews();
  void SetViewerPages();
  void ApplySettings();
  void Repaint();

  TDocItem& document_;
  const SettingsStore& settings_;
  PageView* view_;
  QPointer<ThumbnailsView> thumbnails_;
};

}  // namespace veldomark::app
