// The editor in the real window: dragging one text block frame by frame, and from the release to the rewritten page
// on the screen, snapshot included.
// Usage: VELDOMARK_BENCH_PDF=manual.pdf [VELDOMARK_BENCH_PAGE=12] editor_bench
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QTemporaryDir>

#include "app/editor/editor_surface.h"
#include "app/shell/main_form.h"
#include "app/ui/diagram/box_block.h"
#include "app/viewer/document_views.h"
#include "app/viewer/page_view.h"
#include "devtools/bench/app/bench_application.h"
#include "devtools/bench/app/longest_text.h"

namespace veldomark::app {
namespace {

// Drives the real window with synthetic mouse events and times what follows each of them. A
// Session opens the document, goes to the page and enters the editor mode in its constructor;
// DragFrames then chooses a text block, presses on its centre, moves in sixty steps and releases.
// Send delivers an event at once, and Paint handles whatever it left in the queue, so a timed span
// covers both. Frames and releases are gathered apart over all iterations and summed up by
// Percentiles after the loop.
class Session {
 public:
  Session() {
    window_.setWindowState({});
    window_.resize(1920, 1080);
    window_.show();
    window_.Open({qEnvironmentVariable("VELDOMARK_BENCH_PDF")});
    Paint();
    Views().Active()->SetZoomMode(TZoomMode::kFitWidth);
    // An unset variable or one that is not a number reads as 0, and so gives page 12.
    Views().Active()->SetPage(qEnvironmentVariableIntValue("VELDOMARK_BENCH_PAGE") > 0
                                  ? qEnvironmentVariableIntValue("VELDOMARK_BENCH_PAGE")
                                  : 12);
    Views().Modes().Choose("EditorSelect");
    Paint();
  }

  static void Paint() { QApplication::processEvents(); }
  DocumentViews& Views() { return *window_.findChild<DocumentViews*>(); }
  // The cast to a reference throws when the active view's interaction is not the editor, so the
  // constructor chooses the editor mode before anything calls this.
  EditorSurface& Surface() { return dynamic_cast<EditorSurface&>(Views().Active()->Interaction()); }

  /// Chooses the longest editable text line of the page, and gives the pixel of its block's centre.
  QPoint ChooseText() {
    EditorSurface& surface = Surface();
    SelectLongestText(surface);
    Paint();
    const auto* block = dynamic_cast<BoxBlock*>(surface.Canvas()->ChosenItems().front());
    return surface.Canvas()->mapFromScene(block->Frame().rect.center());
  }

  void Send(QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
    QWidget* canvas = Surface().Canvas()->viewport();
    // A move names no button of its own, for no button changed; `buttons` is what is held after
    // the event, hence none on a release.
    QMouseEvent event(type, at, canvas->mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                      buttons, {});
    QApplication::sendEvent(canvas, &event);
  }

 private:
  QTemporaryDir folder_;
  TMainForm window_{{QApplication::applicationDirPath(), folder_.path(), folder_.path()}};
};

// Takes its own copy to sort, and needs at least one value. With 600 frames the median is at index
// 300 and p95 at 570; with 10 releases p95 is at index 9, the same value as the worst.
void Percentiles(benchmark::State& state, std::vector<double> frames, const char* prefix) {
  std::ranges::sort(frames);
  state.counters[std::string(prefix) + "median_ms"] = frames[frames.size() / 2];
  state.counters[std::string(prefix) + "p95_ms"] = frames[frames.size() * 95 / 100];
  state.counters[std::string(prefix) + "worst_ms"] = frames.back();
}

/// Each frame: one step of the pointer, and the paint that follows it.
void DragFrames(benchmark::State& state) {
  Session session;
  std::vector<double> frames;
  std::vector<double> releases;
  for (auto _ : state) {
    // Chosen anew in each iteration, because the drag before it moved the block and the press must
    // land on its present centre.
    const QPoint from = session.ChooseText();
    session.Send(QEvent::MouseButtonPress, from, Qt::LeftButton);
    for (int step = 1; step <= 60; ++step) {
      QElapsedTimer timer;
      timer.start();
      session.Send(QEvent::MouseMove, from + QPoint(step, step / 3), Qt::LeftButton);
      Session::Paint();
      frames.push_back(timer.nsecsElapsed() / 1e6);
    }
    QElapsedTimer timer;
    timer.start();
    // The point of the last move, step 60 with 60 / 3 = 20, so the release itself adds no
    // movement.
    session.Send(QEvent::MouseButtonRelease, from + QPoint(60, 20), Qt::NoButton);
    Session::Paint();
    releases.push_back(timer.nsecsElapsed() / 1e6);
  }
  Percentiles(state, frames, "frame_");
  Percentiles(state, releases, "release_");
}

BENCHMARK(DragFrames)->Iterations(10)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace veldomark::app

int main(int argc, char* argv[]) { return veldomark::app::RunWidgetBenchmarks(argc, argv, "a PDF file"); }
