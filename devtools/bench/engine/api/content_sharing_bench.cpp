// A page drawn by engines on several threads at once, as the window's render workers draw the tiles of one page,
// with each engine cutting the content into tokens itself, and then sharing one reading of it
// (SharedContentReadings). Says whether every picture is the same to the byte, and the wall times.
//
//   content_sharing_bench FILE [DPI [PAGE [THREADS [ROUNDS]]]]
//
// Each round draws the page once on every thread, first alone and then sharing (a new sharing each round, as after
// an edit), and prints both wall times; the last line gives the medians and what the shared readings held.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/api/shared_content_readings.h"
#include "engine/api/zalto_pdf.h"
#include "platform/system/files.h"
#include "platform/system/numbers.h"

namespace veldomark {
namespace {

struct Job {
  std::shared_ptr<const std::string> file;
  double dpi = 72;
  int page = 1;
  int threads = 4;
};

/// The pictures of the page, one from each thread, and the seconds that they took together; empty pictures when an
/// engine could not load the file.
std::vector<std::string> DrawOnThreads(const Job& job, const SharedContentReadings* readings, double& seconds) {
  std::vector<std::string> pictures(static_cast<size_t>(job.threads));
  std::vector<std::unique_ptr<TZaltoPDF>> engines;
  for (int i = 0; i < job.threads; ++i) {
    auto& engine = engines.emplace_back(std::make_unique<TZaltoPDF>());
    engine->SetKemRFileName(u"HalvikPDFRenderer.dll");
    engine->SelectRenderer(3);
    if (engine->LoadFromSharedString(job.file, u"") != 1) {
      std::fprintf(stderr, "Cannot load the file: error %d\n", engine->LastErrorCode());
      return pictures;
    }
    engine->CreateRenderer();
    if (readings) engine->ShareContentReadings(*readings, 1);
  }
  const auto start = std::chrono::steady_clock::now();
  {
    std::vector<std::jthread> threads;
    for (int i = 0; i < job.threads; ++i) {
      threads.emplace_back([&, i] {
        pictures[i] = engines[i]->RenderPageToString(job.dpi, job.page, 0);
        if (pictures[i].empty()) std::fprintf(stderr, "Nothing drawn: error %d\n", engines[i]->LastErrorCode());
      });
    }
  }
  seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return pictures;
}

double Median(std::vector<double> values) {
  std::ranges::sort(values);
  return values[values.size() / 2];
}

int Run(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "Usage: %s FILE [DPI [PAGE [THREADS [ROUNDS]]]]\n", argv[0]);
    return 2;
  }
  const auto bytes = ReadFile(argv[1]);
  if (!bytes) {
    std::fprintf(stderr, "Cannot read %s\n", argv[1]);
    return 2;
  }
  Job job{.file = std::make_shared<const std::string>(*bytes)};
  if (argc > 2) job.dpi = ParseDecimalNumber(argv[2]);
  if (argc > 3) job.page = std::max(ParseInt(argv[3]).value_or(1), 1);
  if (argc > 4) job.threads = std::max(ParseInt(argv[4]).value_or(4), 1);
  const int rounds = argc > 5 ? std::max(ParseInt(argv[5]).value_or(3), 1) : 3;

  std::vector<double> alone_times, shared_times;
  bool same = true;
  size_t held = 0;
  for (int round = 0; round < rounds; ++round) {
    double alone = 0, shared = 0;
    const std::vector<std::string> expected = DrawOnThreads(job, nullptr, alone);
    const SharedContentReadings readings(size_t{64} << 20);
    const std::vector<std::string> pictures = DrawOnThreads(job, &readings, shared);
    held = std::max(held, readings.HeldBytes());
    same = same && !expected.front().empty();
    for (const std::string& picture : pictures) same = same && picture == expected.front();
    for (const std::string& picture : expected) same = same && picture == expected.front();
    alone_times.push_back(alone);
    shared_times.push_back(shared);
    std::printf("round %d: alone %.3f s, shared %.3f s\n", round + 1, alone, shared);
  }
  std::printf("%s: alone %.3f s, shared %.3f s (ratio %.2f), %zu bytes shared, pictures %s\n", argv[1],
              Median(alone_times), Median(shared_times), Median(shared_times) / Median(alone_times), held,
              same ? "the same" : "DIFFERENT");
  return same ? 0 : 1;
}

}  // namespace
}  // namespace veldomark

int main(int argc, char** argv) { return veldomark::Run(argc, argv); }
