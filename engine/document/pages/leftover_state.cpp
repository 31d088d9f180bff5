/*
 * Scans content for unbalanced saves and restores and for state changed outside any save, then
 * builds the "q" and "Q" runs that enclose it.
 */
#include "engine/document/pages/leftover_state.h"

#include "engine/document/pages/content_stream_processor.h"

namespace veldomark {
namespace {

class LeftoverScanner : public TPDFContentStreamProcessor {
 public:
  LeftoverState Scan(std::string_view content) {
    Process(content);
    return state_;
  }

 private:
  void ProcessToken(std::string_view token) override {
    if (token == "q") ++state_.depth;
    // "Q q" gives one excess restore and depth 1, so Saves yields "q q " and Restores two "Q",
    // which balances. The depth stays at zero or above.
    if (token == "Q") state_.depth > 0 ? --state_.depth : ++state_.excess_restores;
    if (state_.depth == 0 && (token == "cm" || token == "W" || token == "W*" || token == "gs")) {
      state_.leaves_state = true;
    }
  }

  LeftoverState state_;
};

}  // namespace

std::string LeftoverState::Saves() const {
  std::string saves = "q ";
  for (int i = 0; i < excess_restores; ++i) saves += "q ";
  return saves;
}

std::string LeftoverState::Restores() const {
  // The line feed ends a comment that the content may close with, which would otherwise swallow
  // the restores.
  std::string restores = "\nQ ";
  for (int i = 0; i < depth; ++i) restores += "Q ";
  return restores;
}

LeftoverState ScanLeftoverState(std::string_view content) { return LeftoverScanner().Scan(content); }

}  // namespace veldomark
