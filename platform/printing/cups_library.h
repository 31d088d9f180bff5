// CUPS, bound on first use: loading it would slow every start. Private to this library.
#pragma once

#include <cups/cups.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

// clang-format off
#define VELDOMARK_CUPS_FUNCTIONS(F) \
  F(cupsGetDests2) F(cupsGetNamedDest) F(cupsFreeDests) F(cupsCopyDestInfo) F(cupsFreeDestInfo) \
  F(cupsFindDestSupported) F(cupsFindDestDefault) F(cupsGetDestMediaByName) F(cupsGetDestMediaCount) \
  F(cupsGetDestMediaByIndex) F(cupsGetOption) F(cupsAddOption) F(cupsFreeOptions) F(cupsCreateDestJob) \
  F(cupsStartDestDocument) F(cupsWriteRequestData) F(cupsFinishDestDocument) F(cupsCancelDestJob) F(cupsGetJobs2) \
  F(cupsFreeJobs) F(cupsDoRequest) F(cupsUser) F(ippNewRequest) F(ippAddString) F(ippDelete) F(ippGetStatusCode) \
  F(ippFindAttribute) F(ippGetCount) F(ippGetString) F(ippGetInteger) F(ippGetResolution) F(pwgMediaForPPD)
// clang-format on

namespace veldomark {

struct Cups {
#define VELDOMARK_CUPS_MEMBER(name) decltype(&::name) name = nullptr;
  VELDOMARK_CUPS_FUNCTIONS(VELDOMARK_CUPS_MEMBER)
#undef VELDOMARK_CUPS_MEMBER

  /// Null when the library is not installed.
  static const Cups* Get();

  /// The values of an attribute, which may be null.
  std::vector<std::string> Strings(ipp_attribute_t* attribute) const;
};

/// A queue of the spooler, or a printer on the network for which it makes one.
class CupsDestination {
 public:
  /// The name may be "queue/instance", in any letter case; an empty one is the default printer. Null when unknown.
  static std::unique_ptr<CupsDestination> Find(std::string_view name);
  static std::string NameOf(const cups_dest_t& destination);

  CupsDestination(const CupsDestination&) = delete;
  CupsDestination& operator=(const CupsDestination&) = delete;
  ~CupsDestination();

  const Cups& Library() const { return cups_; }
  cups_dest_t* Handle() const { return destination_; }
  /// Asks the spooler on first use; null when that fails.
  cups_dinfo_t* Info();
  /// What the user or the spooler has set; empty when neither has.
  std::string_view Option(const char* name) const;
  ipp_attribute_t* Supported(const char* option);
  ipp_attribute_t* Default(const char* option);

 private:
  CupsDestination(const Cups& cups, cups_dest_t* destination) : cups_(cups), destination_(destination) {}

  const Cups& cups_;
  cups_dest_t* destination_;
  cups_dinfo_t* info_ = nullptr;
};

}  // namespace veldomark
