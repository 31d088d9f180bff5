// The symbol characters of PDF417 (ISO/IEC 15438, Annex A).
#pragma once

#include <cstdint>

namespace veldomark {

constexpr int kPDF417Clusters = 3;
constexpr int kPDF417CodewordValues = 929;

/// Seventeen modules each, the leftmost in the highest bit; a set bit is dark.
extern const uint32_t kPDF417Patterns[kPDF417Clusters][kPDF417CodewordValues];

}  // namespace veldomark
