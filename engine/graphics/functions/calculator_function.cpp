#include "engine/graphics/functions/calculator_function.h"

#include <array>
#include <cstring>
#include <memory>

#include "engine/core/syntax.h"
#include "platform/system/numbers.h"
#include "platform/system/vector_versions.h"

namespace veldomark {
namespace {

constexpr int kMaxNesting = 512;  // Long chains of "ifelse" serve as tables.
constexpr size_t kLanes = 4;

bool IsBrace(char c) { return c == '{' || c == '}'; }

/// Empty at the end of the text.
std::string_view TakeToken(std::string_view& text) {
  text.remove_prefix(SkipWhitespaceAndComments(text, 0));
  size_t length = 0;
  while (length < text.size() && !IsPdfWhitespace(text[length]) && !IsBrace(text[length]) && text[length] != '%')
    ++length;
  const std::string_view token = text.substr(0, std::max<size_t>(length, 1));
  text.remove_prefix(token.size());
  return token;
}

using Lanes = double __attribute__((vector_size(kLanes * sizeof(double))));

/// Interval::Clip of each of `count` values, a whole number of times kLanes x `period`, four at a time: the bounds of
/// value i are lows[i mod (kLanes x period)] and highs[i mod (kLanes x period)].
VECTORISED void ClipLanes(double* values, size_t count, const double* lows, const double* highs, size_t period) {
  for (size_t first = 0; first < count; first += kLanes * period) {
    for (size_t offset = 0; offset < kLanes * period; offset += kLanes) {
      Lanes value, low, high;
      std::memcpy(&value, values + first + offset, sizeof value);
      std::memcpy(&low, lows + offset, sizeof low);
      std::memcpy(&high, highs + offset, sizeof high);
      const Lanes raised = value > low ? value : low;
      const Lanes clipped = high < raised ? high : raised;
      std::memcpy(values + first + offset, &clipped, sizeof clipped);
    }
  }
}

}  // namespace

TPDFType4Function::TPDFType4Function(const TPDFDictionary& dictionary, std::string_view program)
    : TPDFFunction(dictionary) {
  if (std::string_view body = program; TakeToken(body) == "{") program = body;
  CompileBlock(program, 0);
  for (int i = 0; i < OutputValueCount(); ++i) ranges_.push_back(Range(i));
}

bool TPDFType4Function::CompileBlock(std::string_view& text, int depth) {
  for (auto token = TakeToken(text); !token.empty() && token != "}"; token = TakeToken(text)) {
    if (token == "{") {
      if (!CompileConditional(text, depth + 1)) return false;
    } else if (token[0] < 'a' || token[0] > 'z') {
      code_.push_back({.code = CalculatorCode::kPush, .number = ParseDecimalNumber(token)});
    } else if (const auto code = FindCalculatorOperator(token)) {
      code_.push_back({.code = *code});
    } else {
      return false;
    }
  }
  return true;
}

// The test stays a stop until the whole conditional has proved sound.
bool TPDFType4Function::CompileConditional(std::string_view& text, int depth) {
  const size_t test = code_.size();
  code_.emplace_back();
  if (depth > kMaxNesting || !CompileBlock(text, depth)) return false;
  size_t otherwise = code_.size();
  if (const std::string_view token = TakeToken(text); token == "{") {
    const size_t skip = otherwise++;
    code_.emplace_back();
    if (!CompileBlock(text, depth) || TakeToken(text) != "ifelse") return false;
    code_[skip] = {.code = CalculatorCode::kJump, .target = static_cast<uint32_t>(code_.size())};
  } else if (token != "if") {
    return false;
  }
  code_[test] = {.code = CalculatorCode::kJumpUnlessTrue, .target = static_cast<uint32_t>(otherwise)};
  return true;
}

void TPDFType4Function::Evaluate(std::span<const double> inputs, std::span<double> outputs) const {
  std::array<double, kMaxValues> storage;
  const std::span arguments = std::span(storage).first(InputValueCount());
  for (size_t i = 0; i < arguments.size(); ++i) arguments[i] = ValueAt(inputs, i);
  std::array<double, kMaxValues> results;
  RunCalculatorProgram(code_, arguments, std::span(results).first(ranges_.size()));
  for (size_t i = 0; i < outputs.size(); ++i) outputs[i] = ranges_[i].Clip(results[i]);
}

void TPDFType4Function::EvaluateMany(std::span<const double> inputs, size_t input_count, std::span<double> outputs,
                                     size_t output_count, size_t used, CostlyResults* costly) const {
  const size_t points = inputs.size() / input_count;
  const auto arity = static_cast<size_t>(InputValueCount());
  std::unique_ptr<double[]> arguments;  // Only when the points have more or fewer inputs than the program takes.
  if (arity != input_count) {
    arguments = std::make_unique_for_overwrite<double[]>(points * arity);
    for (size_t point = 0; point < points; ++point) {
      for (size_t i = 0; i < arity; ++i)
        arguments[point * arity + i] = i < input_count ? inputs[point * input_count + i] : 0;
    }
  }
  const size_t result_count = ranges_.size();
  // The results go straight to the outputs where they take the same places, and are clipped there.
  const bool in_place = output_count == result_count && used == result_count;
  std::unique_ptr<double[]> apart;
  if (!in_place) apart = std::make_unique_for_overwrite<double[]>(points * result_count);
  double* const results = in_place ? outputs.data() : apart.get();
  RunCalculatorProgramMany(code_, points, arguments ? std::span(arguments.get(), points * arity) : inputs,
                           {results, points * result_count}, costly);
  if (in_place) return ClipInPlace(results, points * result_count);
  for (size_t i = 0; i < used; ++i) {  // One output of every point at a time, its range held in registers.
    const Interval range = ranges_[i];
    const double* result = results + i;
    double* output = outputs.data() + i;
    for (size_t point = 0; point < points; ++point)
      output[point * output_count] = range.Clip(result[point * result_count]);
  }
}

void TPDFType4Function::ClipInPlace(double* results, size_t count) const {
  const size_t period = ranges_.size();
  if (period == 0) return;
  std::array<double, kLanes * kMaxValues> lows, highs;  // Each range four times over, as far as it repeats.
  for (size_t i = 0; i < kLanes * period; ++i) {
    lows[i] = ranges_[i % period].from;
    highs[i] = ranges_[i % period].to;
  }
  const size_t whole = count / (kLanes * period) * (kLanes * period);
  ClipLanes(results, whole, lows.data(), highs.data(), period);
  for (size_t i = whole; i < count; ++i) results[i] = ranges_[i % period].Clip(results[i]);
}

}  // namespace veldomark
