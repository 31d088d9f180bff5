// Going through bookmarks, annotations, attachments and layers by index, as the application does after every change.
// The time for each item must not grow with their number.
#include <benchmark/benchmark.h>

#include "engine/api/zalto_pdf.h"
#include "platform/system/files.h"
#include "platform/system/heap.h"
#include "platform/system/numbers.h"
#include "platform/system/unicode.h"

namespace veldomark {
namespace {

// Measures reading, removing and flattening items by index, in documents holding 2,000 and 20,000
// of them. Each benchmark hands Enumerate two callables: one adds an item to the document that is
// saved before the clock starts, the other is timed on each loaded copy.
std::u16string Title(int index) { return Latin1ToWide(IntToZeroPaddedStr(index, 6)); }

/// Each round loads the saved document anew, so that nothing is remembered.
template <class Add, class Visit>
void Enumerate(benchmark::State& state, Add add, Visit visit) {
  PrepareHeap();
  const int count = static_cast<int>(state.range(0));
  TZaltoPDF engine;
  for (int index = 1; index <= count; ++index) add(engine, index);
  const std::string pdf = engine.SaveToString();
  for (auto _ : state) {
    engine.LoadFromString(pdf, u"");
    // Indexes count from 1. The visit must return a value, which is kept here so that the compiler
    // cannot drop the calls behind it.
    for (int index = 1; index <= count; ++index) benchmark::DoNotOptimize(visit(engine, index));
    engine.RemoveDocument(engine.SelectedDocument());
  }
  // Three rounds over 2,000 items count as 6,000. The time they are set against includes loading
  // the document.
  state.SetItemsProcessed(state.iterations() * count);
}

// Two sizes ten times apart, so that their items per second can be compared.
void Sizes(benchmark::internal::Benchmark* benchmark) {
  benchmark->Arg(2'000)->Arg(20'000)->Unit(benchmark::kMillisecond);
}

void AddBookmark(TZaltoPDF& engine, int index) { engine.NewOutline(0, Title(index), 1, 0); }
void AddMarkup(TZaltoPDF& engine, int) { engine.AddTextMarkupAnnotation(2, 0, 9, 9, 9); }

void ReadBookmarks(benchmark::State& state) {
  // The index only finds the ID, which the title, page and parent are then asked by. Adding the
  // results up makes one value that depends on every call.
  Enumerate(state, AddBookmark, [](TZaltoPDF& engine, int index) {
    const int id = engine.GetOutlineID(index);
    return engine.OutlineCount() + engine.OutlineTitle(id).size() + engine.GetOutlinePage(id) +
           engine.GetParentOutline(id);
  });
}
BENCHMARK(ReadBookmarks)->Apply(Sizes);

void RemoveBookmarks(benchmark::State& state) {
  // Ignores the index and takes the first bookmark each time, as the rest move up once it is gone.
  Enumerate(state, AddBookmark, [](TZaltoPDF& engine, int) { return engine.RemoveOutline(engine.GetOutlineID(1)); });
}
BENCHMARK(RemoveBookmarks)->Apply(Sizes);

void ReadAnnotations(benchmark::State& state) {
  Enumerate(state, AddMarkup, [](TZaltoPDF& engine, int index) {
    return engine.GetAnnotStrProperty(index, 101).size() + engine.GetAnnotDblProperty(index, 105) +
           engine.IsAnnotFormField(index);
  });
}
BENCHMARK(ReadAnnotations)->Apply(Sizes);

void FlattenAnnotations(benchmark::State& state) {
  // Works from the end: the count is read again for each call, so the index follows the list as it
  // shrinks.
  Enumerate(state, AddMarkup, [](TZaltoPDF& engine, int) { return engine.FlattenAnnot(engine.AnnotationCount(), 0); });
}
BENCHMARK(FlattenAnnotations)->Apply(Sizes);

void ReadAttachments(benchmark::State& state) {
  // One file serves every attachment, under a different title each time. It has to live until
  // Enumerate returns, because the adding callable holds it by reference.
  const auto file = TempFile::Create(TempDirectory(), "bench");
  Enumerate(
      state,
      [&](TZaltoPDF& engine, int index) { engine.EmbedFile(Title(index), PathToWide(file->Path()), u"text/plain"); },
      [](TZaltoPDF& engine, int index) {
        return engine.EmbeddedFileCount() + engine.GetEmbeddedFileStrProperty(index, 1).size();
      });
}
BENCHMARK(ReadAttachments)->Apply(Sizes);

void ReadLayers(benchmark::State& state) {
  Enumerate(
      state, [](TZaltoPDF& engine, int index) { engine.NewOptionalContentGroup(Title(index)); },
      [](TZaltoPDF& engine, int index) {
        // Visibility is asked by the group's ID, the level in the order by the index itself.
        return engine.GetOptionalContentGroupVisible(engine.GetOptionalContentGroupID(index)) +
               engine.GetOptionalContentConfigOrderItemLevel(1, index);
      });
}
BENCHMARK(ReadLayers)->Apply(Sizes);

}  // namespace

}  // namespace veldomark
