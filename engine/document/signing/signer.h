// Turns a prepared signature dictionary into a signed revision.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "platform/crypto/digital_id.h"

namespace veldomark {

class Stream;
class TPDFDictionary;
class TPDFDocument;

struct SignedRevision {
  std::string bytes;
  std::array<int64_t, 4> byte_range{};
};

class TZaltoPDFSigner {
 public:
  /// Signs with the ID, which must outlive the signer. "adbe.pkcs7.detached" signs the bytes themselves, with
  /// `detached_hash`; "adbe.pkcs7.sha1" embeds their SHA-1 digest; any other sub-filter fails.
  TZaltoPDFSigner(const DigitalID& id, std::string sub_filter, DigestAlgorithm detached_hash);
  /// Leaves so many zero bytes for a signature that is made elsewhere.
  explicit TZaltoPDFSigner(size_t passthrough_size) : passthrough_size_(passthrough_size) {}

  /// The room that the signature needs.
  size_t SignatureSize() const;

  /// The bytes that, added to `source`, give the signed file. It is made in memory, so no file ever holds a revision
  /// whose signature is missing. Nothing when the signature cannot be made or does not fit.
  std::optional<SignedRevision> ApplySignature(TPDFDocument& document, const TPDFDictionary& signature,
                                               Stream& source) const;

 private:
  std::string SignData(const DigitalID::PieceSource& data) const;

  const DigitalID* id_ = nullptr;
  std::string sub_filter_;
  DigestAlgorithm detached_hash_ = DigestAlgorithm::kSHA256;
  size_t passthrough_size_ = 0;
};

}  // namespace veldomark
