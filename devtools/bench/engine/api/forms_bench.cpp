// Each of these must take time in proportion to the number of fields.
#include <benchmark/benchmark.h>

#include "engine/api/zalto_pdf.h"

namespace veldomark {
namespace {

// Times reading, filling and flattening the fields of forms with 1,250, 5,000 and 20,000 text
// fields. FormWith builds and saves a form before the clock starts; OnLoadedForm then loads it in
// each round and hands it to the work, so the times include loading.
constexpr int kFieldsPerPage = 25;
constexpr int kTextField = 1;

std::string FormWith(int64_t field_count) {
  TZaltoPDF pdf;
  for (int i = 0; i < field_count; ++i) {
    // The first 25 fields go on the page a new document starts with; field 25 opens the second. So
    // 1,250 fields fill 50 pages.
    if (i > 0 && i % kFieldsPerPage == 0) pdf.NewPage();
    const std::string title = "field" + std::to_string(i);
    const int field = pdf.NewFormField(std::u16string(title.begin(), title.end()), kTextField);
    // Tops run from 780 down to 60 in steps of 30, leaving 10 between fields 20 high.
    pdf.SetFormFieldBounds(field, 50, 780 - 30 * (i % kFieldsPerPage), 200, 20);
    pdf.SetFormFieldValue(field, u"Valeur accentuée");
  }
  return pdf.SaveToString();
}

/// Loads the form afresh for each run of `work`.
template <class Work>
void OnLoadedForm(benchmark::State& state, Work work) {
  const std::string file = FormWith(state.range());
  for (auto _ : state) {
    // A new engine each round, so that filling and flattening never meet a form they have already
    // changed.
    TZaltoPDF pdf;
    pdf.LoadFromString(file, u"");
    work(pdf);
  }
  state.SetComplexityN(state.range());
}

void ListFields(benchmark::State& state) {
  OnLoadedForm(state, [](TZaltoPDF& pdf) {
    for (int field = 1; field <= pdf.FormFieldCount(); ++field) {
      benchmark::DoNotOptimize(pdf.GetFormFieldTitle(field));
      benchmark::DoNotOptimize(pdf.GetFormFieldValue(field));
      benchmark::DoNotOptimize(pdf.GetFormFieldPage(field));
      benchmark::DoNotOptimize(pdf.GetFormFieldTabOrderEx(field, 0));
    }
  });
}

void FillFields(benchmark::State& state) {
  OnLoadedForm(state, [](TZaltoPDF& pdf) {
    for (int field = 1; field <= pdf.FormFieldCount(); ++field) pdf.SetFormFieldValue(field, u"Autre valeur");
  });
}

void FlattenFields(benchmark::State& state) {
  OnLoadedForm(state, [](TZaltoPDF& pdf) { pdf.FlattenAllFormFields(0); });
}

void Sizes(benchmark::internal::Benchmark* benchmark) {
  // Each size is four times the one before. Complexity without an argument lets the library choose
  // the curve that fits best.
  benchmark->Arg(1250)->Arg(5000)->Arg(20000)->Complexity()->Unit(benchmark::kMillisecond);
}

BENCHMARK(ListFields)->Apply(Sizes);
BENCHMARK(FillFields)->Apply(Sizes);
BENCHMARK(FlattenFields)->Apply(Sizes);

}  // namespace
}  // namespace veldomark
