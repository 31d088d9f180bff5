// The main window of a benchmark, shown at a size of its own, and the file of VELDOMARK_BENCH_PDF opened in it.
#pragma once

#include <QApplication>
#include <QTemporaryDir>

#include "app/shell/main_form.h"
#include "app/viewer/document_views.h"
#include "app/viewer/page_view.h"
#include "app/viewer/tile_cache.h"

namespace veldomark::app {

class BenchWindow {
 public:
  explicit BenchWindow(QSize size) {
    window_.setWindowState({});
    window_.resize(size);
    window_.show();
    Paint();
  }

  /// Until the workers have drawn what the views asked for, and the views have shown it.
  void Paint() {
    QApplication::processEvents();
    while (Tiles().Busy()) QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    QApplication::processEvents();
  }
  TileCache& Tiles() { return window_.findChild<DocumentViews*>()->PageTiles(); }
  Workspace& Model() { return window_.Parts().workspace; }
  PageView& View() { return *window_.findChild<DocumentViews*>()->Active(); }

  TDocItem& Open() {
    window_.Open({qEnvironmentVariable("VELDOMARK_BENCH_PDF")});
    Paint();
    return *Model().documents.Active();
  }

 private:
  QTemporaryDir folder_;
  TMainForm window_{{QApplication::applicationDirPath(), folder_.path(), folder_.path()}};
};

}  // namespace veldomark::app
