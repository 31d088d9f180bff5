// A throw-away digital ID, made by openssl for one test.
#pragma once

#include <string>
#include <vector>

#include "tests/support/temp_dir.h"

namespace veldomark::test {

class DigitalId {
 public:
  /// The password of every ID made here.
  static constexpr const char* kPassword = "clé";
  static constexpr const char16_t* kWidePassword = u"clé";

  DigitalId();

  /// A PKCS#12 file of the key and its certificate; `options` go to "openssl pkcs12", such as "-legacy".
  std::string Pkcs12(std::vector<std::string> options = {}) const;
  /// The same with no options, made once.
  const std::string& Bytes() const { return bytes_; }

 private:
  TempDir dir_;
  std::string bytes_;
};

}  // namespace veldomark::test
