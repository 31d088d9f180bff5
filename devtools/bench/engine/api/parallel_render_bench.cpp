// Every page of a file drawn with all cores, against mutool drawing the same pages split over as many processes.
//
//   parallel_render_bench FILE [DPI [WORKERS [ROUNDS]]]
//
// Our side runs one engine on each worker thread, the workers taking the next page as they finish one; the other
// side runs mutool on an even share of the pages in each process. The two take turns, round by round, and each
// round prints both wall times; the last line gives the medians and their ratio. mutool must be on the path.
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "engine/api/zalto_pdf.h"
#include "platform/system/numbers.h"
#include "platform/system/stream.h"
#include "platform/system/unicode.h"

extern char** environ;

namespace veldomark {
namespace {

struct Job {
  std::string file;
  double dpi = 72;
  int workers = 1;
  int pages = 0;
};

/// Counts the picture's bytes and keeps none, as the other side writes its pictures to /dev/null.
class DiscardingStream final : public Stream {
 public:
  int64_t Size() const override { return Position(); }
  bool SetSize(int64_t) override { return false; }

 private:
  size_t ReadBytes(int64_t, std::span<char>) override { return 0; }
  bool WriteBytes(int64_t, std::string_view) override { return true; }
};

int CountPages(const std::string& file) {
  TZaltoPDF engine;
  return engine.LoadFromFile(Utf8ToWide(file), u"") == 1 ? engine.PageCount() : 0;
}

/// The pages drawn by engines on worker threads; false when one could not load the file or draw a page.
bool RenderWithEngines(const Job& job) {
  std::atomic<int> next_page = 1;
  std::atomic<bool> failed = false;
  std::vector<std::jthread> workers;
  for (int i = 0; i < job.workers; ++i) {
    workers.emplace_back([&] {
      TZaltoPDF engine;
      engine.SetKemRFileName(u"HalvikPDFRenderer.dll");
      engine.SelectRenderer(3);
      if (engine.LoadFromFile(Utf8ToWide(job.file), u"") != 1) {
        failed = true;
        return;
      }
      for (int page = next_page++; page <= job.pages && !failed; page = next_page++) {
        DiscardingStream out;
        if (!engine.RenderPageToStream(job.dpi, page, 0, out)) failed = true;
      }
    });
  }
  workers.clear();
  return !failed;
}

/// The pages drawn by mutool, in one process for each worker's share of them.
bool RenderWithMutool(const Job& job) {
  std::vector<pid_t> children;
  for (int i = 0; i < job.workers; ++i) {
    const int first = job.pages * i / job.workers + 1;
    const int last = job.pages * (i + 1) / job.workers;
    if (first > last) continue;
    std::vector<std::string> arguments{"mutool",
                                       "draw",
                                       "-q",
                                       "-r",
                                       FormatDecimalPlaces(job.dpi),
                                       "-F",
                                       "ppm",
                                       "-o",
                                       "/dev/null",
                                       job.file,
                                       std::to_string(first) + "-" + std::to_string(last)};
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    pid_t child = 0;
    if (posix_spawnp(&child, "mutool", nullptr, nullptr, argv.data(), environ) == 0) children.push_back(child);
  }
  bool done = std::ssize(children) == std::min(job.workers, job.pages);
  for (const pid_t child : children) {
    int status = 0;
    done = waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0 && done;
  }
  return done;
}

template <typename Work>
double WallSeconds(Work work, const Job& job) {
  const auto start = std::chrono::steady_clock::now();
  if (!work(job)) return -1;
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double Median(std::vector<double> values) {
  std::ranges::sort(values);
  const size_t middle = values.size() / 2;
  return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

int Run(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s FILE [DPI [WORKERS [ROUNDS]]]\n", argv[0]);
    return 2;
  }
  Job job{argv[1]};
  if (argc > 2) job.dpi = ParseDecimalNumber(argv[2]);
  const int cores = static_cast<int>(std::max(1U, std::thread::hardware_concurrency()));
  job.workers = argc > 3 ? std::clamp(static_cast<int>(ParseDecimalNumber(argv[3])), 1, 1024) : cores;
  const int rounds = argc > 4 ? std::clamp(static_cast<int>(ParseDecimalNumber(argv[4])), 1, 100) : 5;
  job.pages = CountPages(job.file);
  if (job.pages == 0 || !(job.dpi > 0)) {
    std::fprintf(stderr, "%s: no pages to draw\n", job.file.c_str());
    return 1;
  }

  std::printf("%d pages at %s dpi, %d workers\n", job.pages, FormatDecimalPlaces(job.dpi).c_str(), job.workers);
  std::vector<double> ours;
  std::vector<double> theirs;
  for (int round = 1; round <= rounds; ++round) {
    ours.push_back(WallSeconds(RenderWithEngines, job));
    theirs.push_back(WallSeconds(RenderWithMutool, job));
    std::printf("round %d: engine %.3f s, mutool %.3f s\n", round, ours.back(), theirs.back());
    if (ours.back() < 0 || theirs.back() < 0) {
      std::fprintf(stderr, "a round failed\n");
      return 1;
    }
  }
  const double ours_median = Median(ours);
  const double theirs_median = Median(theirs);
  std::printf("median: engine %.3f s, mutool %.3f s, mutool / engine %.2f\n", ours_median, theirs_median,
              theirs_median / ours_median);
  return 0;
}

}  // namespace
}  // namespace veldomark

int main(int argc, char** argv) { return veldomark::Run(argc, argv); }
