// A certificate with its private key, imported from PKCS#12 data, and the PKCS#7 signatures made with it.
// The key lives in memory only.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/crypto/digest.h"

namespace veldomark {

class DigitalID {
 public:
  enum class ImportResult { kOkay, kBadFormat, kWrongPassword, kNoPrivateKey };
  enum class Content { kDetached, kEmbedded };
  /// Gives the next piece of the data to sign, and an empty one at their end.
  using PieceSource = std::function<std::string_view()>;

  DigitalID();
  ~DigitalID();

  /// Replaces the ID held. The password is UTF-8. Files protected with the older ciphers (RC2, RC4) open too.
  ImportResult Import(std::string_view pkcs12, const std::string& password);

  /// DER-encoded SignedData that carries the signer's certificate and no attributes; empty on failure.
  std::string Sign(const PieceSource& data, DigestAlgorithm digest, Content content) const;

 private:
  struct Identity;
  std::unique_ptr<Identity> identity_;
};

}  // namespace veldomark
