// A short test of a file against a few of the requirements of PDF/A-1b.
#pragma once

#include <string>
#include <vector>

namespace veldomark {

class TSmartPDFLink;

/// One numbered line for each requirement that the file fails.
std::vector<std::string> CheckPDFACompliance(TSmartPDFLink& file, bool stop_at_first);

}  // namespace veldomark
