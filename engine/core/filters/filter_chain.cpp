#include "engine/core/filters/filter_chain.h"

#include "engine/core/filters/ascii85.h"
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

std::string DecodeFilters(std::string_view data, std::span<const FilterStep> steps, size_t limit) {
  // The steps share the bound: otherwise a chain of steps that each expand would do the bound's work once for each
  // step, from a few bytes. In real chains the early steps give a compressed form of what the last one gives.
  std::optional<std::string> decoded;
  size_t produced = 0;
  for (const FilterStep& step : steps) {
    if (produced >= limit) break;
    if (auto next = DecodeStep(decoded ? *decoded : data, step, limit - produced)) {
      produced += next->size();
      decoded = std::move(next);
    }
  }
  return decoded ? std::move(*decoded) : std::string(data);
}

}  // namespace veldomark
