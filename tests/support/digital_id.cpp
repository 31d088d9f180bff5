/*
 * Makes a self-signed certificate and its unencrypted key as files, which Pkcs12 then packs anew
 * on each call.
 */
#include "tests/support/digital_id.h"

#include "tests/support/process.h"

namespace veldomark::test {

DigitalId::DigitalId() {
  OutputOf({"openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-subj", "/CN=Tester", "-keyout", dir_ / "key",
            "-out", dir_ / "certificate"});
  bytes_ = Pkcs12();
}

std::string DigitalId::Pkcs12(std::vector<std::string> options) const {
  // With no -out among the options, openssl writes the PKCS#12 bytes to its standard output.
  options.insert(options.begin(), {"openssl", "pkcs12", "-export", "-inkey", dir_ / "key", "-in", dir_ / "certificate",
                                   "-passout", std::string("pass:") + kPassword});
  return OutputOf(options);
}

}  // namespace veldomark::test
