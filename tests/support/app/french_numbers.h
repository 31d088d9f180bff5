// Numbers as a French user writes them, with a decimal comma.
#pragma once

#include <filesystem>
#include <string>

namespace veldomark::test {

inline constexpr char kFrenchLocale[] = "fr_FR.UTF-8";

/// A folder for LOCPATH that holds kFrenchLocale, which few machines have installed. It is compiled once for each test
/// program; the test fails when it cannot be.
const std::filesystem::path& FrenchLocaleFolder();

/// While it lives, the C library and QLocale() write and read numbers as in France, as they do for a French user of the
/// program.
class FrenchNumbers {
 public:
  FrenchNumbers();
  ~FrenchNumbers();
  FrenchNumbers(const FrenchNumbers&) = delete;
  FrenchNumbers& operator=(const FrenchNumbers&) = delete;

 private:
  std::string before_;
};

}  // namespace veldomark::test
