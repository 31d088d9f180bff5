// Message digests: MD5 for the security handler's older revisions and for fingerprints, the SHA family for the rest.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace veldomark {

enum class DigestAlgorithm { kMD5, kSHA1, kSHA256, kSHA384, kSHA512 };

/// A digest of data that arrive in pieces. Throws std::runtime_error when the system lacks the algorithm.
class Hasher {
 public:
  explicit Hasher(DigestAlgorithm algorithm);
  ~Hasher();
  Hasher(Hasher&&) noexcept;
  Hasher& operator=(Hasher&&) noexcept;

  Hasher& Update(std::string_view data);
  /// The digest of everything given so far, as raw bytes. The hasher then starts afresh.
  std::string Final();

  class State;

 private:
  std::unique_ptr<State> state_;
};

/// One-shot digests, as raw bytes.
std::string MD5Digest(std::string_view data);
std::string SHA256Digest(std::string_view data);
std::string SHA384Digest(std::string_view data);
std::string SHA512Digest(std::string_view data);

/// Two lower-case hexadecimal digits for each byte of a digest.
std::string MD5DigestToHex(std::string_view digest);

}  // namespace veldomark
