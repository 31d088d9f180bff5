// What a change costs in the real window, on the file of VELDOMARK_BENCH_PDF and on a page of a million operators
// made here: a character typed into the longest text line until the view shows it, until its write has settled
// (beyond the typing pause), an undo until it has settled, a move of that line by the keyboard until it has settled
// (beyond the keys' pause) and its undo, the bytes that each change adds to the history on the disk,
// and the memory that the window holds.
// Usage: VELDOMARK_BENCH_PDF=manual.pdf [VELDOMARK_BENCH_PAGE=12] history_bench
#include <benchmark/benchmark.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <filesystem>

#include "app/editor/editor_surface.h"
#include "app/model/documents/doc_item.h"
#include "app/shell/main_form.h"
#include "app/viewer/document_views.h"
#include "app/viewer/page_view.h"
#include "app/viewer/tile_cache.h"
#include "devtools/bench/app/bench_application.h"
#include "devtools/bench/app/longest_text.h"
#include "devtools/bench/app/process_memory.h"

namespace veldomark::app {
namespace {

constexpr int kLongestWaitMs = 60000;
/// Moves measured after the typing.
constexpr int kMoves = 3;

/// The bytes of the files that the process holds open under `folder`, named or not: where the history lies.
double HeldMegabytes(const QString& folder) {
  double total = 0;
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
    std::error_code error;
    const std::string target = std::filesystem::read_symlink(entry.path(), error).string();
    struct stat facts {};
    if (!error && target.starts_with(folder.toStdString()) && stat(entry.path().c_str(), &facts) == 0 &&
        S_ISREG(facts.st_mode))
      total += static_cast<double>(facts.st_size);
  }
  return total / (1 << 20);
}

/// A page of one text line over a million operators: a quarter of a million short strokes, and saved states.
QString MadePage(const QString& folder) {
  std::string content = "BT /F1 24 Tf 20 150 Td (Hello typing) Tj ET\n";
  for (int i = 0; i < 250'000; ++i)
    content += std::to_string(i % 200) + " 10 m " + std::to_string(i % 200) + " 20 l S\n";
  for (int i = 0; i < 125'000; ++i) content += "q Q\n";
  std::string pdf = "%PDF-1.4\n";
  std::vector<std::size_t> offsets;
  const auto add = [&](const std::string& body) {
    offsets.push_back(pdf.size());
    pdf += std::to_string(offsets.size()) + " 0 obj\n" + body + "\nendobj\n";
  };
  add("<< /Type /Catalog /Pages 2 0 R >>");
  add("<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  add("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Contents 4 0 R /Resources << /Font << /F1 << /Type "
      "/Font /Subtype /Type1 /BaseFont /Helvetica >> >> >> >>");
  add("<< /Length " + std::to_string(content.size()) + " >>\nstream\n" + content + "\nendstream");
  const std::size_t xref = pdf.size();
  pdf += "xref\n0 " + std::to_string(offsets.size() + 1) + "\n0000000000 65535 f \n";
  for (const std::size_t offset : offsets) {
    char line[21];
    std::snprintf(line, sizeof line, "%010zu 00000 n \n", offset);
    pdf += line;
  }
  pdf += "trailer\n<< /Size " + std::to_string(offsets.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
         std::to_string(xref) + "\n%%EOF\n";
  const QString path = QDir(folder).filePath("made.pdf");
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(pdf.data(), std::ssize(pdf)) != std::ssize(pdf)) {
    qFatal("Cannot write the made page");
  }
  return path;
}

class Session {
 public:
  Session(const QString& path, int page) {
    window_.setWindowState({});
    window_.resize(1600, 1000);
    window_.show();
    const double before = ResidentMegabytes();
    window_.Open({path});
    Settle();
    opened_megabytes_ = ResidentMegabytes() - before;
    Views().Active()->SetZoomMode(TZoomMode::kFitWidth);
    Views().Active()->SetPage(std::min(page, Views().Active()->PageCount()));
    Settle();
    Views().Modes().Choose("EditorSelect");
    Settle();
  }

  double OpenedMegabytes() const { return opened_megabytes_; }
  DocumentViews& Views() { return *window_.findChild<DocumentViews*>(); }
  EditorSurface& Surface() { return dynamic_cast<EditorSurface&>(Views().Active()->Interaction()); }
  const TDocItem& Document() { return Views().Active()->Document(); }
  QString TempFolder() const { return folder_.path(); }

  /// Until the workers have drawn every tile asked for, and the events that followed are handled.
  void Settle() {
    QElapsedTimer clock;
    clock.start();
    do {
      QApplication::processEvents();
    } while ((Views().PageTiles().Busy() || Views().ThumbnailTiles().Busy()) && clock.elapsed() < kLongestWaitMs);
    QApplication::processEvents();
  }

  /// Chooses the longest editable text line of the page, and types into it from its end.
  void ChooseText() {
    SelectLongestText(Surface());
    Settle();
  }

  void Type(QChar character) {
    QLineEdit* input = Surface().TypingInput();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(character));
    QApplication::sendEvent(input, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(character));
    QApplication::sendEvent(input, &release);
  }

  /// The page view as the user sees it, with the editor's canvas over it.
  QImage Shown() { return Views().Active()->viewport()->grab().toImage(); }

  /// Ctrl and an arrow on the canvas, which moves the selected blocks by a point, written once the keys rest.
  void MoveRight() {
    QWidget* canvas = Surface().Canvas();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Right, Qt::ControlModifier);
    QApplication::sendEvent(canvas, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Right, Qt::ControlModifier);
    QApplication::sendEvent(canvas, &release);
  }

  void Trigger(const char* action) {
    for (QAction* found : window_.actions()) {
      if (found->objectName() == action) return found->trigger();
    }
    qFatal("No action %s", action);
  }

 private:
  QTemporaryDir folder_;
  TMainForm window_{{QApplication::applicationDirPath(), folder_.path(), folder_.path()}};
  double opened_megabytes_ = 0;
};

void Median(benchmark::State& state, std::vector<double> values, const std::string& name) {
  std::ranges::sort(values);
  state.counters[name + "_median_ms"] = values[values.size() / 2];
  state.counters[name + "_worst_ms"] = values.back();
}

void TypeAndUndo(benchmark::State& state, const QString& path, int page) {
  Session session(path, page);
  session.ChooseText();
  std::vector<double> drawn, settled, undone;
  std::vector<double> grown;
  const double start_megabytes = ResidentMegabytes();
  for (auto _ : state) {
    const double held = HeldMegabytes(session.TempFolder());
    const std::size_t steps = session.Document().History().Snapshots().size();
    const QImage before = session.Shown();
    QElapsedTimer clock;
    clock.start();
    session.Type('x');
    // Drawn: the first picture of the view that differs from what it showed before the key.
    while (session.Shown() == before && clock.elapsed() < kLongestWaitMs) QApplication::processEvents();
    drawn.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e6);
    // Settled: the line written as a new step of the history, and the page drawn anew from it.
    while (session.Document().History().Snapshots().size() == steps && clock.elapsed() < kLongestWaitMs)
      QApplication::processEvents();
    session.Settle();
    settled.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e6 - EditorSurface::kTypingPauseMs);
    grown.push_back((HeldMegabytes(session.TempFolder()) - held) * 1024);

    clock.restart();
    session.Trigger("DocUndo");
    session.Settle();
    undone.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e6);
    session.ChooseText();  // The undo took the line back: typing starts a step of its own again.
  }
  // A move of the line by the keyboard, until its write has settled (beyond the keys' pause), and its undo.
  std::vector<double> moved, move_undone;
  for (int i = 0; i < kMoves; ++i) {
    const std::size_t steps = session.Document().History().Snapshots().size();
    QElapsedTimer clock;
    clock.start();
    session.MoveRight();
    while (session.Document().History().Snapshots().size() == steps && clock.elapsed() < kLongestWaitMs)
      QApplication::processEvents();
    session.Settle();
    moved.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e6 - EditorSurface::kKeyMovePauseMs);
    clock.restart();
    session.Trigger("DocUndo");
    session.Settle();
    move_undone.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e6);
    session.ChooseText();
  }
  Median(state, moved, "move_settled");
  Median(state, move_undone, "move_undo_settled");
  Median(state, drawn, "typed_drawn");
  Median(state, settled, "edit_settled");
  Median(state, undone, "undo_settled");
  std::ranges::sort(grown);
  state.counters["history_KB_per_change"] = grown[grown.size() / 2];
  state.counters["history_MB"] = HeldMegabytes(session.TempFolder());
  state.counters["opened_MB"] = session.OpenedMegabytes();
  state.counters["editing_MB"] = ResidentMegabytes() - start_megabytes;
  state.counters["resident_MB"] = ResidentMegabytes();
}

void OnTheFile(benchmark::State& state) {
  const int page = qEnvironmentVariableIntValue("VELDOMARK_BENCH_PAGE");
  TypeAndUndo(state, qEnvironmentVariable("VELDOMARK_BENCH_PDF"), page > 0 ? page : 12);
}

void OnAMillionOperators(benchmark::State& state) {
  const QTemporaryDir folder;
  TypeAndUndo(state, MadePage(folder.path()), 1);
}

BENCHMARK(OnTheFile)->Iterations(8)->Unit(benchmark::kMillisecond);
BENCHMARK(OnAMillionOperators)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace veldomark::app

int main(int argc, char* argv[]) { return veldomark::app::RunWidgetBenchmarks(argc, argv, "a long PDF file"); }
