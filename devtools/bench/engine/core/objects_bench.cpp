/*
 * Times the store of PDF objects on one page dictionary: parsing it from text, writing it back as
 * text, and adding, finding and removing a key. Each benchmark fills its own store before its
 * timed loop, except for parsing, where filling the store is the work measured.
 */
#include <benchmark/benchmark.h>

#include "engine/core/structure.h"

namespace veldomark {
namespace {

constexpr std::string_view kPage =
    "<</Type/Page/Parent 3 0 R/MediaBox[0 0 595.276 841.89]/Contents 1234 0 R/Annots[11 0 R 12 0 R 13 0 R]"
    "/Resources<</Font<</F1 7 0 R/F2 8 0 R>>/ProcSet[/PDF/Text]>>/Title(A plain title)>>";

void ParsePage(benchmark::State& state) {
  TPDFStructure store;
  for (auto _ : state) {
    benchmark::DoNotOptimize(store.Decode(kPage));
    // Parsed pages pile up in the store, so it is emptied past 10,000 objects to bound the memory.
    if (store.ObjectCount() > 10'000) store.Clear();
  }
  state.SetBytesProcessed(state.iterations() * std::ssize(kPage));
}
BENCHMARK(ParsePage);

void WritePage(benchmark::State& state) {
  TPDFStructure store;
  const TPDFObject* page = store.Decode(kPage);
  std::string text;
  for (auto _ : state) {
    text.clear();
    page->Output(text);
  }
}
BENCHMARK(WritePage);

/// The time must not depend on the argument, the number of objects that the store already holds.
void MakeFindAndDrop(benchmark::State& state) {
  TPDFStructure store;
  auto* page = As<TPDFDictionary>(store.Decode(kPage));
  while (store.ObjectCount() < static_cast<size_t>(state.range(0))) store.Decode(kPage);
  for (auto _ : state) {
    page->AddName("Name", "Value");
    benchmark::DoNotOptimize(page->Find("Name"));
    // Removing the key again lets each round start from the same dictionary.
    page->PurgeKey("Name");
  }
}
BENCHMARK(MakeFindAndDrop)->Arg(10)->Arg(1'000'000)->Iterations(1'000'000);

}  // namespace
}  // namespace veldomark
