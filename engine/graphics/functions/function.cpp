/*
 * Builds functions from PDF objects and holds the evaluation that all kinds share. FunctionLoader
 * picks the class by FunctionType and loads the parts of a type 3 function by calling itself.
 * RunFunction and RunFunctions settle how many outputs are wanted and which must be made 0, then
 * hand over to Evaluate or EvaluateMany, which the derived classes supply or override.
 */
#include "engine/graphics/functions/function.h"

#include <algorithm>
#include <unordered_map>

#include "engine/core/objects.h"
#include "engine/core/visited_set.h"
#include "engine/graphics/functions/calculator_function.h"
#include "engine/graphics/functions/interpolating_functions.h"
#include "platform/system/numbers.h"

namespace veldomark {
namespace {

class FunctionLoader {
 public:
  std::unique_ptr<TPDFFunction> Load(TPDFObject* source) {
    const TPDFDictionary* dictionary = DictionaryOf(source);
    const auto level = visited_.Enter(dictionary);
    if (!level) return nullptr;
    // Called for types 0 and 4 alone, so the other types decode no stream. A source that is not a
    // stream gives empty data.
    const auto data = [&] {  // No function has a use for more than a table of samples holds.
      const auto* stream = Resolve<TPDFStream>(source);
      return stream ? stream->GetDecodedStream(TPDFType0Function::kMostDataBytes) : std::string();
    };
    switch (dictionary->IntValue("FunctionType", -1)) {
      case 0:
        return std::make_unique<TPDFType0Function>(*dictionary, data());
      case 2:
        return std::make_unique<TPDFType2Function>(*dictionary);
      case 3:
        return std::make_unique<TPDFType3Function>(*dictionary, LoadParts(dictionary->Find<TPDFArray>("Functions")));
      case 4:
        return std::make_unique<TPDFType4Function>(*dictionary, data());
    }
    return nullptr;
  }

 private:
  static constexpr int kMaxDepth = 32;

  /// A part that is listed many times, at many levels, is still read only once.
  TPDFType3Function::Parts LoadParts(const TPDFArray* list) {
    TPDFType3Function::Parts parts;
    for (int i = 0; list && i < list->Count(); ++i) {
      TPDFObject* source = list->At(i);
      if (!loaded_.contains(source)) loaded_.emplace(source, Load(source));
      // A part that could not be loaded is still added, as null, so that the later ones keep the
      // places that match their bounds and encoding.
      parts.push_back(loaded_[source]);
    }
    return parts;
  }

  VisitedSet visited_{kMaxDepth};
  std::unordered_map<TPDFObject*, std::shared_ptr<const TPDFFunction>> loaded_;
};

}  // namespace

std::unique_ptr<TPDFFunction> TPDFFunction::FunctionFactory(TPDFObject* source) {
  return FunctionLoader().Load(source);
}

TPDFFunction::TPDFFunction(const TPDFDictionary& dictionary)
    : domain_(dictionary.NumbersValue("Domain")),
      range_(dictionary.NumbersValue("Range")),
      input_count_(static_cast<int>(std::min<size_t>(domain_.size() / 2, kMaxValues))) {
  // Without a Range this is 0, and a derived constructor may set the count afterwards, as those of
  // types 2 and 3 do.
  SetOutputValueCount(range_.size() / 2);
}

void TPDFFunction::RunFunction(std::span<const double> inputs, std::span<double> outputs) const {
  std::ranges::fill(outputs, 0);
  Evaluate(inputs, outputs.first(std::min<size_t>(outputs.size(), output_count_)));
}

void TPDFFunction::RunFunctions(std::span<const double> inputs, size_t input_count, std::span<double> outputs,
                                size_t output_count, CostlyResults* costly) const {
  if (input_count == 0 || output_count == 0) {
    std::ranges::fill(outputs, 0);
    return;
  }
  // Whole points that both spans can hold: 10 inputs taken by 2 and 12 outputs taken by 3 give 4
  // points, not 5.
  const size_t points = std::min(inputs.size() / input_count, outputs.size() / output_count);
  const size_t used = std::min<size_t>(output_count, output_count_);
  // Only what the evaluation leaves is made 0 first: the outputs of a shading's points fill many pages of memory.
  std::ranges::fill(OverwritesEveryOutput() && used == output_count ? outputs.subspan(points * output_count) : outputs,
                    0);
  EvaluateMany(inputs.first(points * input_count), input_count, outputs.first(points * output_count), output_count,
               used, costly);
}

void TPDFFunction::EvaluateMany(std::span<const double> inputs, size_t input_count, std::span<double> outputs,
                                size_t output_count, size_t used, CostlyResults* /*costly*/) const {
  // The length of `inputs` ends the loop, so `input_count` must not be 0; RunFunctions returns
  // before that can happen.
  for (size_t point = 0; point * input_count < inputs.size(); ++point) {
    Evaluate(inputs.subspan(point * input_count, input_count), outputs.subspan(point * output_count, used));
  }
}

void TPDFFunction::SetOutputValueCount(size_t count) {
  // The limit is applied before the cast, so a huge count cannot wrap to a negative one.
  output_count_ = static_cast<int>(std::min<size_t>(count, kMaxValues));
}

void TPDFFunction::SetSteps(double steps) {
  constexpr int kMaxSteps = 1 << 16;
  // A type 3 function adds up the steps of its parts, which may be nested, so the sum needs this
  // bound.
  steps_ = ClampToInt(std::rint(steps), 0, kMaxSteps);
}

}  // namespace veldomark
