#include "engine/core/filters/filter_chain.h"

#include <algorithm>

#include "engine/core/filters/ascii85.h"
#include "engine/core/filters/decode_allowance.h"
#include "engine/core/filters/decoded_reader.h"
#include "engine/core/filters/flate.h"
#include "engine/core/filters/lzw.h"
#include "engine/core/filters/run_length.h"
#include "platform/system/text.h"

namespace veldomark {
namespace {

struct FilterName {
  Filter filter;
  std::string_view name;
  std::string_view abbreviation;
};

constexpr FilterName kFilterNames[] = {
    {Filter::kFlate, "FlateDecode", "Fl"},
    {Filter::kLZW, "LZWDecode", "LZW"},
    {Filter::kRunLength, "RunLengthDecode", "RL"},
    {Filter::kASCII85, "ASCII85Decode", "A85"},
    {Filter::kASCIIHex, "ASCIIHexDecode", "AHx"},
    {Filter::kDCT, "DCTDecode", "DCT"},
    {Filter::kCCITTFax, "CCITTFaxDecode", "CCF"},
    {Filter::kJPX, "JPXDecode"},
    {Filter::kJBIG2, "JBIG2Decode"},
    {Filter::kCrypt, "Crypt"},
};

/// More steps than this serve only to exhaust the reader.
constexpr int kMaxSteps = 16;

/// Empty when the step is not one of ours.
std::optional<std::string> DecodeStep(std::string_view data, const FilterStep& step, size_t limit) {
  switch (step.filter) {
    case Filter::kFlate:
      return UndoPredictor(FlateDecompressString(data, limit), PredictorOf(step.parms));
    case Filter::kLZW:
      return UndoPredictor(LZWDecode(data, !step.parms || step.parms->IntValue("EarlyChange", 1) == 1, limit),
                           PredictorOf(step.parms));
    case Filter::kRunLength:
      return RunLengthDecode(data, limit);
    case Filter::kASCII85:
      return ASCII85Decode(data, limit);
    case Filter::kASCIIHex:
      return HexToBytes(data.substr(0, data.find('>')));
    default:
      return std::nullopt;
  }
}

}  // namespace

PredictorParms PredictorOf(const TPDFDictionary* parms) {
  if (!parms) return {};
  return {.predictor = parms->IntValue("Predictor", 1),
          .colors = parms->IntValue("Colors", 1),
          .bits_per_component = parms->IntValue("BitsPerComponent", 8),
          .columns = parms->IntValue("Columns", 1)};
}

Filter FilterNamed(std::string_view name) {
  for (const FilterName& known : kFilterNames) {
    if (!name.empty() && (name == known.name || name == known.abbreviation)) return known.filter;
  }
  return Filter::kUnknown;
}

std::vector<FilterStep> FiltersOf(TPDFObject* filter, TPDFObject* decode_parms) {
  std::vector<FilterStep> steps;
  const auto add_step = [&](std::string_view name, int index) {
    if (name.empty()) return;
    const auto* parms_list = Resolve<TPDFArray>(decode_parms);
    TPDFObject* parms = parms_list ? parms_list->GetItem(index) : steps.empty() ? decode_parms : nullptr;
    steps.push_back({FilterNamed(name), Resolve<TPDFDictionary>(parms)});
  };
  if (const auto* names = Resolve<TPDFArray>(filter)) {
    for (int i = 0; i < std::min(names->Count(), kMaxSteps); ++i) add_step(names->NameAt(i), i);
  } else {
    add_step(NameOf(filter), 0);
  }
  return steps;
}

std::vector<FilterStep> FiltersOf(const TPDFDictionary& stream_dictionary) {
  TPDFObject* parms = stream_dictionary.FindRaw("DecodeParms");
  return FiltersOf(stream_dictionary.FindRaw("Filter"), parms ? parms : stream_dictionary.FindRaw("DP"));
}

namespace {

/// What a step must give for `wanted` bytes to come out of it: a PNG predictor takes a byte more for each row.
size_t InputFor(size_t wanted, const FilterStep& step) {
  if (step.filter != Filter::kFlate && step.filter != Filter::kLZW) return wanted;
  const PredictorParms predictor = PredictorOf(step.parms);
  const size_t row = predictor.RowSize();
  if (!predictor.IsPng() || row == 0) return wanted;
  const size_t rows = wanted / row + 1;
  return rows > kMaxDecodedSize / (row + 1) ? kMaxDecodedSize : rows * (row + 1);
}

bool IsDecodedHere(Filter filter) {
  using enum Filter;
  return filter == kFlate || filter == kLZW || filter == kRunLength || filter == kASCII85 || filter == kASCIIHex;
}

/// The first `wanted` bytes of a chain of steps, read through its steps side by side, so that only what the last step
/// gives is held, not each step's whole: in a chain of steps that each expand, a middle one may give a gigabyte for
/// a few kilobytes, of which a few megabytes are wanted. The output takes its room from the process's allowance as it
/// grows.
std::string DecodeChain(std::string_view data, std::span<const FilterStep> steps, size_t limit, size_t wanted) {
  constexpr size_t kFirstPiece = 1 << 16;
  DecodedReader reader(data, steps, limit);
  DecodeAllowance allowance;
  const size_t most = std::min(limit, wanted);
  std::string out;
  out.reserve(most);  // Address space alone until written: the output is never copied to grow.
  while (out.size() < most) {
    const size_t start = out.size();
    const size_t room = allowance.TakeUpTo(std::min(most - start, std::max(kFirstPiece, start)));
    if (room == 0) break;
    out.resize(start + room);
    const size_t count = reader.Read({out.data() + start, room});
    out.resize(start + count);
    if (count < room) break;
  }
  return out;
}

std::string Decode(std::string_view data, std::span<const FilterStep> steps, size_t limit, size_t wanted) {
  const auto is_decoded_here = [](const FilterStep& step) { return IsDecodedHere(step.filter); };
  if (wanted < limit && std::ranges::count_if(steps, is_decoded_here) > 1)
    return DecodeChain(data, steps, limit, wanted);
  // The steps share the bound: otherwise a chain of steps that each expand would do the bound's work once for each
  // step, from a few bytes. In real chains the early steps give a compressed form of what the last one gives.
  const auto last =
      std::find_if(steps.rbegin(), steps.rend(), [](const FilterStep& step) { return IsDecodedHere(step.filter); });
  const FilterStep* last_decoded = last == steps.rend() ? nullptr : &*last;
  std::optional<std::string> decoded;
  size_t produced = 0;
  for (const FilterStep& step : steps) {
    if (produced >= limit) break;
    size_t step_limit = limit - produced;
    if (&step == last_decoded) step_limit = std::min(step_limit, InputFor(wanted, step));
    if (auto next = DecodeStep(decoded ? *decoded : data, step, step_limit)) {
      produced += next->size();
      decoded = std::move(next);
    }
  }
  return decoded ? std::move(*decoded) : std::string(data);
}

}  // namespace

std::string DecodeFilters(std::string_view data, std::span<const FilterStep> steps, size_t limit) {
  return Decode(data, steps, limit, kMaxDecodedSize);
}

std::string DecodeFiltersUpTo(std::string_view data, std::span<const FilterStep> steps, size_t wanted) {
  return Decode(data, steps, kMaxDecodedSize, wanted);
}

}  // namespace veldomark
