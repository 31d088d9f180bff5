// The editor's reading of a page of a million operators after a retype of its text line, which stands at the top or
// at the end of the page, and read again unchanged (as after a restyle or a removal): the worker's reading from the
// listing before, then the segments moved over from the page shown before, as the window does.
//
// Usage: edited_page_bench
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/editing/content/path_segments.h"
#include "app/editor/edited_page.h"
#include "app/model/settings/settings.h"
#include "engine/api/page_object_listing.h"
#include "engine/api/zalto_pdf.h"

namespace veldomark::app {
namespace {

using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

constexpr int kStrokes = 250'000;
constexpr int kSaves = 125'000;
constexpr std::string_view kLine = "BT /F1 24 Tf 20 150 Td (Hello typing) Tj ET\n";

std::string Content(bool line_at_end) {
  std::string content = line_at_end ? "" : std::string(kLine);
  for (int i = 0; i < kStrokes; ++i) {
    content += std::to_string(i % 200) + " 10 m " + std::to_string(i % 200) + " 20 l S\n";
  }
  for (int i = 0; i < kSaves; ++i) content += "q Q\n";
  if (line_at_end) content += kLine;
  return content;
}

std::string FileOf(const std::string& content) {
  std::string pdf = "%PDF-1.4\n";
  std::vector<size_t> offsets;
  const auto add = [&](const std::string& body) {
    offsets.push_back(pdf.size());
    pdf += std::to_string(offsets.size()) + " 0 obj\n" + body + "\nendobj\n";
  };
  add("<< /Type /Catalog /Pages 2 0 R >>");
  add("<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  add("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Contents 4 0 R /Resources << /Font << /F1 5 0 R >> >> "
      ">>");
  add("<< /Length " + std::to_string(content.size()) + " >>\nstream\n" + content + "\nendstream");
  add("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>");
  const size_t xref = pdf.size();
  pdf += "xref\n0 " + std::to_string(offsets.size() + 1) + "\n0000000000 65535 f \n";
  for (const size_t offset : offsets) {
    char line[21];
    std::snprintf(line, sizeof line, "%010zu 00000 n \n", offset);
    pdf += line;
  }
  return pdf + "trailer\n<< /Size " + std::to_string(offsets.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
         std::to_string(xref) + "\n%%EOF\n";
}

void Load(TZaltoPDF& engine, const std::string& file) {
  if (engine.LoadFromString(file, u"") != 1 || engine.SelectPage(1) != 1) {
    throw std::runtime_error("The page cannot be loaded");
  }
}

enum Edit { kRetypeAtTheTop, kRetypeAtTheEnd, kNone };

/// The page read after the edit, from the page as it was shown.
void ReadAfterEdit(benchmark::State& state) {
  const auto edit = static_cast<Edit>(state.range(0));
  const std::string content = Content(edit != kRetypeAtTheTop);
  std::string edited = content;
  const std::string_view typed = "(Hello typing)";
  if (edit != kNone) edited.replace(edited.find(typed), typed.size(), "(Hello typingx)");
  TZaltoPDF before_engine;
  Load(before_engine, FileOf(content));
  TZaltoPDF after_engine;
  Load(after_engine, FileOf(edited));
  const ExtractionSettings extraction;
  const EditedPage shown = ReadEditedPage(before_engine, 1, extraction);
  double worker = 0;
  double window = 0;
  double ahead_fresh = 0;
  SegmentsTaken taken;
  for (auto _ : state) {
    state.PauseTiming();
    EditedPage before = shown;
    state.ResumeTiming();
    const Clock::time_point start = Clock::now();
    EditedPage read = ReadEditedPage(after_engine, 1, extraction, RenderChoice{}.box, shown.facts.SharedListing(),
                                     TakenOverSegments::kLeftOut);
    const Clock::time_point read_at = Clock::now();
    CompleteSegments(read, &before);
    worker += Milliseconds(read_at - start);
    window += Milliseconds(Clock::now() - read_at);
    taken = read.segments_taken_over;
    state.PauseTiming();
    // What making the segments ahead of where the listing started would cost the worker.
    const PageObjectListing& listing = *read.facts.Listing();
    const Clock::time_point fresh = Clock::now();
    benchmark::DoNotOptimize(ListPathSegments(read.frame, listing, 0, listing.resumed ? listing.resumed->paths : 0));
    ahead_fresh += Milliseconds(Clock::now() - fresh);
    state.ResumeTiming();
  }
  const auto iterations = static_cast<double>(state.iterations());
  state.counters["worker_ms"] = worker / iterations;
  state.counters["window_ms"] = window / iterations;
  state.counters["ahead_made_ms"] = ahead_fresh / iterations;
  state.counters["taken_ahead"] = static_cast<double>(taken.ahead);
  state.counters["taken_after"] = static_cast<double>(taken.after);
}

BENCHMARK(ReadAfterEdit)
    ->ArgName("edit")
    ->DenseRange(kRetypeAtTheTop, kNone)
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace veldomark::app
