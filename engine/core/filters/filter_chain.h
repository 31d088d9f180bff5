// The filters that a stream or an inline image names, and their decoding.
#pragma once

#include "engine/core/filters/predictors.h"
#include "engine/core/filters/size_limit.h"
#include "engine/core/objects.h"

namespace veldomark {

enum class Filter { kUnknown, kFlate, kLZW, kRunLength, kASCII85, kASCIIHex, kCrypt, kDCT, kJPX, kCCITTFax, kJBIG2 };

/// Knows the abbreviations of inline images too.
Filter FilterNamed(std::string_view name);

struct FilterStep {
  Filter filter;
  TPDFDictionary* parms;  ///< May be null.
};

/// The steps for the values of Filter and DecodeParms, either of which may be null.
std::vector<FilterStep> FiltersOf(TPDFObject* filter, TPDFObject* decode_parms);
std::vector<FilterStep> FiltersOf(const TPDFDictionary& stream_dictionary);

/// From the parameters of a Flate or LZW step, which may be null.
PredictorParms PredictorOf(const TPDFDictionary* parms);

/// Undoes the general-purpose filters in order and passes over the others, so an image codec gets its own data.
/// Damaged data gives what could be decoded. The steps together give at most `limit` bytes (or a few more), so data
/// that would decode to more gives a partial result.
std::string DecodeFilters(std::string_view data, std::span<const FilterStep> steps, size_t limit = kMaxDecodedSize);
/// The same where only the first `wanted` bytes of the result are of use, as the samples of an image of known size:
/// the last step stops once it has given them, so that a few bytes claiming to expand to the bound cost no more than
/// the image. The bytes given are those that DecodeFilters gives first.
std::string DecodeFiltersUpTo(std::string_view data, std::span<const FilterStep> steps, size_t wanted);

}  // namespace veldomark
