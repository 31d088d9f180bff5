#include "platform/crypto/digest.h"

#include <stdexcept>

#include "platform/crypto/openssl_support.h"
#include "platform/system/byte_order.h"
#include "platform/system/text.h"

namespace veldomark {

const EVP_MD* openssl::FindDigest(DigestAlgorithm algorithm) {
  // Fetched once: an implicit fetch costs more than hashing an object key does.
  static const Owned<EVP_MD, openssl::EVP_MD_free> kDigests[] = {
      Owned<EVP_MD, openssl::EVP_MD_free>(openssl::EVP_MD_fetch(nullptr, "MD5", nullptr)),
      Owned<EVP_MD, openssl::EVP_MD_free>(openssl::EVP_MD_fetch(nullptr, "SHA1", nullptr)),
      Owned<EVP_MD, openssl::EVP_MD_free>(openssl::EVP_MD_fetch(nullptr, "SHA256", nullptr)),
      Owned<EVP_MD, openssl::EVP_MD_free>(openssl::EVP_MD_fetch(nullptr, "SHA384", nullptr)),
      Owned<EVP_MD, openssl::EVP_MD_free>(openssl::EVP_MD_fetch(nullptr, "SHA512", nullptr)),
  };
  return kDigests[static_cast<int>(algorithm)].get();
}

void Hasher::ContextDeleter::operator()(evp_md_ctx_st* context) const { openssl::EVP_MD_CTX_free(context); }

Hasher::Hasher(DigestAlgorithm algorithm) : context_(openssl::EVP_MD_CTX_new()) {
  if (!context_ || !openssl::EVP_DigestInit_ex(context_.get(), openssl::FindDigest(algorithm), nullptr)) {
    throw std::runtime_error("Hash not initialized");
  }
}

Hasher& Hasher::Update(std::string_view data) {
  openssl::EVP_DigestUpdate(context_.get(), data.data(), data.size());
  return *this;
}

std::string Hasher::Final() {
  std::string digest(EVP_MAX_MD_SIZE, '\0');
  unsigned size = 0;
  openssl::EVP_DigestFinal_ex(context_.get(), AsWritableUnsigned(digest), &size);
  digest.resize(size);
  openssl::EVP_DigestInit_ex(context_.get(), nullptr, nullptr);
  return digest;
}

std::string MD5Digest(std::string_view data) { return Hasher(DigestAlgorithm::kMD5).Update(data).Final(); }
std::string SHA256Digest(std::string_view data) { return Hasher(DigestAlgorithm::kSHA256).Update(data).Final(); }
std::string SHA384Digest(std::string_view data) { return Hasher(DigestAlgorithm::kSHA384).Update(data).Final(); }
std::string SHA512Digest(std::string_view data) { return Hasher(DigestAlgorithm::kSHA512).Update(data).Final(); }

std::string MD5DigestToHex(std::string_view digest) { return LowerCase(BytesToHex(digest)); }

}  // namespace veldomark
