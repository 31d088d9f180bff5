/*
 * Runs PDF functions built from dictionary text and checks their outputs. Check wraps the text in
 * a stream, has the factory build the function, runs one point and compares with written-out
 * values. Many points at once are instead compared, to the bit, with RunFunction at each point,
 * with and without a shared CostlyResults. The last test gives the factory a function that lists
 * itself and a type it must refuse.
 */
#include "engine/graphics/functions/function.h"

#include <gmock/gmock.h>

#include <bit>

#include "engine/core/structure.h"
#include "engine/graphics/functions/calculator_operators.h"

namespace veldomark {
namespace {

using namespace std::string_literals;
using Values = std::vector<double>;

// The entries stand without their angle brackets, and data is the stream's content, empty for the
// kinds that need none.
struct Case {
  std::string entries;
  std::string data;
  Values inputs;
  Values outputs;
};

void Check(const Case& test) {
  SCOPED_TRACE(test.entries + " " + test.data);
  TPDFStructure store;
  auto* dictionary = As<TPDFDictionary>(store.Decode("<<" + test.entries + ">>"));
  const auto function = TPDFFunction::FunctionFactory(store.NewStreamWithDict(test.data, dictionary));
  ASSERT_TRUE(function);
  Values outputs(function->OutputValueCount());
  function->RunFunction(test.inputs, outputs);
  // Pointwise also fails when the sizes differ, so each case checks OutputValueCount as well.
  EXPECT_THAT(outputs, testing::Pointwise(testing::DoubleNear(1e-9), test.outputs));
}

TEST(Function, InterpolatesAndStitches) {
  const std::string sampled = "/FunctionType 0 /Domain [0 1] /Range [0 1] /Size [2] /BitsPerSample ";
  // Left open for the second function. Its /Encode pair runs backwards, so 1.25, a quarter into
  // the piece from 1 to 2, becomes 0.75, and the default ramp from 0 to 1 returns it; 5 is clamped
  // to 2, becomes 0 and gives 0.
  const std::string stitched =
      "/FunctionType 3 /Domain [0 2] /Bounds [1] /Encode [0 1 1 0] /Functions [<</FunctionType 2 /C0 [10] /C1 [20]>> ";
  // Missing values count as 0: with C0 [1 1] and C1 [3] the second output runs from 1 to 0 and is
  // 0.5 halfway.
  const Case cases[] = {
      {sampled + "8", "\x00\xFF"s, {0.25}, {0.25}},
      {sampled + "8", "\x00\xFF"s, {2}, {1}},
      {sampled + "4", "\x1F", {0}, {1.0 / 15}},
      {sampled + "32", "\0\0\0\0\xFF\xFF\xFF\xFF"s, {1}, {1}},
      {sampled + "8", "\xFF", {0.5}, {0.5}},  // A missing sample is 0.
      {sampled + "0", "\xFF\xFF", {0.5}, {0}},
      {"/FunctionType 0 /Domain [0 1 0 1] /Range [0 255 0 255] /Size [2 2] /BitsPerSample 8",
       "\x00\x01\x10\x01\x20\x03\x30\x03"s,
       {0.5, 0.25},
       {16, 1.5}},
      {"/FunctionType 2 /Domain [0 1] /N 2", "", {0.5}, {0.25}},
      {"/FunctionType 2 /Domain [0 1] /N 2", "", {2}, {4}},
      {"/FunctionType 2 /Domain [0 1] /C0 [1 1] /C1 [3]", "", {0.5}, {2, 0.5}},
      {stitched + "<</FunctionType 2>>]", "", {1}, {20}},
      {stitched + "<</FunctionType 2>>]", "", {1.25}, {0.75}},
      {stitched + "<</FunctionType 2>>]", "", {5}, {0}},
      {stitched + "null]", "", {1.5}, {0}},
  };
  for (const Case& test : cases) Check(test);
}

TEST(Function, RunsCalculatorPrograms) {
  // Programs start with 0.7 on the stack, and the outputs are its top values; what lies deeper is
  // dropped. An unknown word ends the program with what is there, 1.7 at foo. Results are clipped:
  // 700 to 500, and the result of 0 / 0 to -500. A hundred thousand open braces must not exhaust
  // the call stack.
  const std::pair<std::string, Values> programs[] = {
      {" % doubled\n{ dup 2 mul }", {0.7, 1.4}},
      {"{dup 0.5 gt{pop 1}{pop 0}ifelse}", {1}},
      {"{ 0.8 gt not { 1 2 lt { 7 } if } { 8 } ifelse 9 }", {7, 9}},
      {"{ 5 2 idiv -5 2 mod 2.5 round 2.7 cvi 1 0 idiv }", {2, -1, 2, 2, 0}},
      {"{ 1 -1 atan -1 1 atan 2 3 exp 100 log 90 sin }", {135, 315, 8, 2, 1}},
      {"{ 1 4 bitshift 16 -2 bitshift 6 3 xor 5 not }", {16, 4, 5, -6}},
      {"{ 1 2 3 3 1 roll }", {3, 1, 2}},
      {"{ 1 2 3 3 -7 roll }", {2, 3, 1}},
      {"{ 1 2 3 4 5 5 2 roll }", {0.7, 4, 5, 1, 2, 3}},
      {"{ 1 2 2 copy 3 index exch }", {1, 2, 1, 1, 2}},
      {"{ 99 copy -1 index 99 1 roll }", {0.7}},
      {"{ 1 add foo 1 add }", {1.7}},
      {"{ true { 2 } 3 }", {1}},
      {"{ 1000 mul 0 0 div }", {500, -500}},
      {std::string(100'000, '{'), {0.7}},
  };
  for (const auto& [program, outputs] : programs) {
    // A calculator has as many outputs as /Range has pairs, so one pair is written for each.
    std::string range;
    for (size_t i = 0; i < outputs.size(); ++i) range += "-500 500 ";
    Check({"/FunctionType 4 /Domain [0 1] /Range [" + range + "]", program, {0.7}, outputs});
  }
}

// Many points at once must give, to the bit, what each point gives alone: also where the points part ways at a
// conditional or at an operand that each computes, and at the edges of the stack.
TEST(Function, RunsAtManyPointsAsAtEach) {
  // Goes well past the 100 operands that PDF asks a calculator's stack to hold at least.
  std::string dups = "{";
  for (int i = 0; i < 300; ++i) dups += " dup";
  const std::string calculator =
      "/FunctionType 4 /Domain [0 1 0 1] /Range [-1000000 1000000 -1000000 1000000 -1000000 1000000]";
  const std::string sampled = "/FunctionType 0 /Domain [0 1 0 1] /Range [0 1 0 1 0 1] /Size [3 4] /BitsPerSample 8";
  std::string samples;
  // Three bytes at each of 3 x 4 grid points make 36. The cast wraps, so 4 * 71 = 284 is stored as
  // 28.
  for (int i = 0; i < 36; ++i) samples += static_cast<char>(i * 71);
  const std::pair<std::string, std::string> functions[] = {
      {calculator, "{ 2 copy mul 3 1 roll sub abs exch 0.5 }"},
      {calculator, "{ 2 copy gt { exch } if 2 copy add 2 div 3 1 roll dup 0.5 lt { pop 0.25 } { 0.75 mul } ifelse }"},
      {calculator, "{ 2 copy 0.5 gt exch 0.5 gt and { 1 } { 2 copy lt { 2 } { 3 } ifelse } ifelse }"},
      {calculator, "{ 10 mul cvi copy }"},
      {calculator, "{ 3 mul cvi index 7 }"},
      {calculator, "{ 2 exch 4 mul cvi roll 1 }"},
      {calculator, "{ pop pop add add exch }"},
      {calculator, "{ 0.5 sub sqrt exch 0.5 sub ln 2 copy 0 div }"},
      {calculator, "{ 1000000 mul cvi 7 and exch 1000 mul cvi 3 bitshift not }"},
      {calculator, "{ 360 mul sin exch 360 mul cos 2 copy atan }"},
      {calculator, "{ 2 copy exp 3 1 roll log exch 0.5 sub 0 mul sin }"},  // Signed zeros.
      {calculator, dups + " }"},
      // Results clipped to their ranges, NaN and infinities among them.
      {"/FunctionType 4 /Domain [0 1 0 1] /Range [0 0.5 -0.25 0.25 0.1 0.2]", "{ 0.5 sub sqrt exch 0.5 sub 0 div }"},
      {sampled, samples},
      {sampled + " /Encode [2 0 0 3] /Decode [1 0 0.5 0.25 0 1]", samples},
      {sampled, samples.substr(0, 25)},  // The last rows are missing, and count as 0.
      {"/FunctionType 0 /Domain [0 1 0 1] /Range [0 1] /Size [1 5] /BitsPerSample 4", samples},
      {"/FunctionType 2 /Domain [0 1] /C0 [0 1] /C1 [1 0] /N 2.5", ""},
  };
  constexpr int kPoints = 70;  // More than fit in one run of steps; the inputs repeat in runs, as a grid's do.
  Values inputs;
  for (int i = 0; i < kPoints; ++i) {
    // Points share this first input in pairs, 37 / 69 for points 2 and 3, and it jumps about
    // between 0 and 1. The second input stays the same for eight points.
    inputs.push_back((i / 2 * 37 % kPoints) / (kPoints - 1.0));
    inputs.push_back(i / 8 * 0.11);
  }
  // Also with the results of costly steps remembered, by every function in turn and twice over, as the points of
  // one drawing share them.
  CostlyResults costly;
  // The cast gives the list one element type, which its deduction needs. Functions are built anew
  // in each pass while `costly` lives on.
  for (CostlyResults* remembered : {static_cast<CostlyResults*>(nullptr), &costly, &costly}) {
    for (const auto& [entries, data] : functions) {
      SCOPED_TRACE(entries + " " + data);
      TPDFStructure store;
      auto* dictionary = As<TPDFDictionary>(store.Decode("<<" + entries + ">>"));
      const auto function = TPDFFunction::FunctionFactory(store.NewStreamWithDict(data, dictionary));
      // Room for more outputs than the function has, and for as many.
      for (const int outputs : {4, function->OutputValueCount()}) {
        // Starts at 1 where `alone` starts at 0, so an output that neither call writes shows as a
        // difference.
        Values together(kPoints * outputs, 1);
        function->RunFunctions(inputs, 2, together, outputs, remembered);
        for (int i = 0; i < kPoints; ++i) {
          Values alone(outputs);
          function->RunFunction(std::span(inputs).subspan(2 * i, 2), alone);
          for (int j = 0; j < outputs; ++j) {
            EXPECT_EQ(std::bit_cast<uint64_t>(together[outputs * i + j]), std::bit_cast<uint64_t>(alone[j]))
                << i << " " << j;
          }
        }
      }
    }
  }
}

TEST(Function, SurvivesAStitchingFunctionThatListsItself) {
  TPDFStructure store;
  auto* source = As<TPDFDictionary>(store.Decode("<</FunctionType 3 /Domain [0 1] /Range [0 1] /Functions []>>"));
  source->Find<TPDFArray>("Functions")->Add(source);
  const double input = 0.5;
  // Starts at 1 so that the expected 0 proves a write.
  double output = 1;
  TPDFFunction::FunctionFactory(source)->RunFunction({&input, 1}, {&output, 1});
  EXPECT_EQ(output, 0);
  EXPECT_FALSE(TPDFFunction::FunctionFactory(store.Decode("<</FunctionType 1>>")));
}

}  // namespace
}  // namespace veldomark
