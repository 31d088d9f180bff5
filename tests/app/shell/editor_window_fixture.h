// The main window in the editor's mode on one document, with the pointer's clicks and drags given in page points.
#pragma once

#include <QTest>
#include <string>

#include "app/editor/editor_surface.h"
#include "app/model/documents/doc_item.h"
#include "app/model/documents/engine_session.h"
#include "app/viewer/page_view.h"
#include "engine/api/zalto_pdf.h"
#include "tests/app/shell/main_window_fixture.h"

namespace veldomark::app {

class EditorWindowFixture : public MainWindowFixture {
 protected:
  /// Opens `pdf` under `name`, enters the editor and shows the whole page.
  EditorSurface& Edit(const QString& name, const std::string& pdf) {
    document_ = &Open(name, pdf);
    Run("EditorSelect");
    View().SetZoomMode(TZoomMode::kFitPage);
    QTest::qWait(100);
    auto* surface = dynamic_cast<EditorSurface*>(&View().Interaction());
    EXPECT_TRUE(surface);
    return *surface;
  }
  /// The canvas pixel that shows a point of the page.
  QPoint At(EditorSurface& surface, double x, double y) const {
    const QPointF pixel = View().TransformOf(0).ToImage(TPointEx{x, y});
    const QWidget* canvas = surface.Canvas()->viewport();
    return (pixel - QPointF(canvas->mapTo(View().viewport(), QPoint(0, 0)))).toPoint();
  }
  void Click(EditorSurface& surface, double x, double y, Qt::KeyboardModifiers keys = {}) {
    QTest::mouseClick(surface.Canvas()->viewport(), Qt::LeftButton, keys, At(surface, x, y));
    QTest::qWait(30);
  }
  /// Presses at `from`, moves through the middle to `to` and lets go there.
  void Drag(EditorSurface& surface, QPointF from, QPointF to) {
    QWidget* canvas = surface.Canvas()->viewport();
    const QPoint a = At(surface, from.x(), from.y()), b = At(surface, to.x(), to.y());
    QTest::mousePress(canvas, Qt::LeftButton, {}, a);
    QTest::mouseMove(canvas, (a + b) / 2);
    QTest::mouseMove(canvas, b);
    QTest::mouseRelease(canvas, Qt::LeftButton, {}, b);
    QTest::qWait(30);
  }
  std::string Saved() const { return EngineScope(*document_)->SaveToString(); }

  TDocItem* document_ = nullptr;
};

}  // namespace veldomark::app
