// The start of a benchmark program that needs widgets: a QApplication on the offscreen platform unless one is chosen,
// and the file to work on named by VELDOMARK_BENCH_PDF.
#pragma once

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>

#include "platform/system/heap.h"

namespace veldomark::app {

/// Runs the benchmarks that the command line selects; `wanted` says what VELDOMARK_BENCH_PDF must name.
inline int RunWidgetBenchmarks(int argc, char* argv[], const char* wanted = "a long PDF file") {
  PrepareHeap();
  benchmark::Initialize(&argc, argv);
  if (!QFile::exists(qEnvironmentVariable("VELDOMARK_BENCH_PDF"))) qFatal("Set VELDOMARK_BENCH_PDF to %s", wanted);
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  const QApplication application(argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

}  // namespace veldomark::app
