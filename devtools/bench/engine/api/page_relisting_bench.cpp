// Listing a page of a million operators again after an edit, from the listing before it: an edit at its top, in its
// middle and at its end, with the text line at the top or at the end of the page, and the undo of each; the listing
// before copied from, or moved from by a caller that has no more use for it.
//
// Usage: page_relisting_bench
#include <benchmark/benchmark.h>

#include <cstdio>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/api/listing_checkpoints.h"
#include "engine/api/page_object_listing.h"
#include "engine/api/zalto_pdf.h"

namespace veldomark {
namespace {

constexpr int kStrokes = 250'000;
constexpr int kSaves = 125'000;
constexpr std::string_view kLine = "BT /F1 24 Tf 20 150 Td (Hello typing) Tj ET\n";
constexpr std::string_view kDirectFont = "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>";

/// A quarter of a million short strokes and saved states, with the text line before them or after them.
std::string Content(bool line_at_end) {
  std::string content = line_at_end ? "" : std::string(kLine);
  for (int i = 0; i < kStrokes; ++i) {
    content += std::to_string(i % 200) + " 10 m " + std::to_string(i % 200) + " 20 l S\n";
  }
  for (int i = 0; i < kSaves; ++i) content += "q Q\n";
  if (line_at_end) content += kLine;
  return content;
}

/// The page, with its font held in its resources or, as a retype leaves it, as an object of its own.
std::string FileOf(const std::string& content, bool font_object) {
  std::string pdf = "%PDF-1.4\n";
  std::vector<size_t> offsets;
  const auto add = [&](const std::string& body) {
    offsets.push_back(pdf.size());
    pdf += std::to_string(offsets.size()) + " 0 obj\n" + body + "\nendobj\n";
  };
  add("<< /Type /Catalog /Pages 2 0 R >>");
  add("<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  add("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Contents 4 0 R /Resources << /Font << /F1 " +
      std::string(font_object ? "5 0 R" : kDirectFont) + " >> >> >>");
  add("<< /Length " + std::to_string(content.size()) + " >>\nstream\n" + content + "\nendstream");
  if (font_object) add(std::string(kDirectFont));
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

std::string Replaced(std::string text, std::string_view what, std::string_view with) {
  const size_t at = text.find(what);
  if (at == std::string::npos) throw std::runtime_error("Nothing to replace");
  return text.replace(at, what.size(), with);
}

enum Place { kTop, kMiddle, kEnd, kRetypeAtTheEnd };

/// The page before and after the edit.
std::pair<std::string, std::string> Files(Place place) {
  const std::string content = Content(place == kRetypeAtTheEnd);
  switch (place) {
    case kTop:
      return {FileOf(content, false), FileOf(Replaced(content, "(Hello typing)", "(Hello typingx)"), true)};
    case kMiddle: {
      // A stroke halfway down the content.
      const size_t at = content.size() / 2;
      const size_t line = content.find("\n", at) + 1;
      std::string edited = content;
      edited.insert(line, "0 0 m 9 9 l S\n");
      return {FileOf(content, false), FileOf(edited, false)};
    }
    case kEnd:
      return {FileOf(content, false), FileOf(content + "0 0 m 9 9 l S\n", false)};
    case kRetypeAtTheEnd:
      return {FileOf(content, false), FileOf(Replaced(content, "(Hello typing)", "(Hello typingx)"), true)};
  }
  return {};
}

void Load(TZaltoPDF& engine, const std::string& file) {
  if (engine.LoadFromString(file, u"") != 1 || engine.SelectPage(1) != 1) {
    throw std::runtime_error("The page cannot be loaded");
  }
}

/// Lists the edited page from the listing before the edit, or with `undo` the page before it from the listing of the
/// edited one, as the editor's worker does, each state in a document of its own. With `moved`, from a copy of that
/// listing that it moves from, made and let go outside the time measured.
void RelistPage(benchmark::State& state) {
  const auto place = static_cast<Place>(state.range(0));
  const bool undo = state.range(1) != 0;
  const bool moved = state.range(2) != 0;
  const auto [before_file, after_file] = Files(place);
  TZaltoPDF before;
  Load(before, before_file);
  TZaltoPDF after;
  Load(after, after_file);
  const PageObjectListing listed = before.GetPageObjectListing();
  const PageObjectListing relisted = after.GetPageObjectListing(listed);
  TZaltoPDF& engine = undo ? before : after;
  const PageObjectListing& previous = undo ? relisted : listed;
  uint64_t taken_over = 0;
  uint64_t taken_before = 0;
  for (auto _ : state) {
    std::optional<PageObjectListing> given;
    if (moved) {
      state.PauseTiming();
      given.emplace(previous);
      state.ResumeTiming();
    }
    const PageObjectListing listing =
        given ? engine.GetPageObjectListing(*std::move(given)) : engine.GetPageObjectListing(previous);
    taken_over = listing.checkpoints ? listing.checkpoints->operators_taken_over : 0;
    taken_before = listing.checkpoints ? listing.checkpoints->operators_taken_before : 0;
    benchmark::DoNotOptimize(listing.paths.size());
    if (given) {
      state.PauseTiming();
      given.reset();
      state.ResumeTiming();
    }
  }
  state.counters["operators"] = static_cast<double>(listed.checkpoints ? listed.checkpoints->end.operators : 0);
  state.counters["taken_over"] = static_cast<double>(taken_over);
  state.counters["taken_before"] = static_cast<double>(taken_before);
}

void WholePage(benchmark::State& state) {
  TZaltoPDF engine;
  Load(engine, Files(kTop).first);
  for (auto _ : state) benchmark::DoNotOptimize(engine.GetPageObjectListing().paths.size());
}

BENCHMARK(WholePage)->Unit(benchmark::kMillisecond);
BENCHMARK(RelistPage)
    ->ArgNames({"place", "undo", "moved"})
    ->ArgsProduct({{kTop, kMiddle, kEnd, kRetypeAtTheEnd}, {0, 1}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace veldomark
