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

/// What a hasher does with its data; one kind for each way of reaching OpenSSL.
class Hasher::State {
 public:
  virtual ~State() = default;
  virtual void Update(std::string_view data) = 0;
  /// Also starts afresh.
  virtual std::string Final() = 0;
};

namespace {

/// Through OpenSSL's providers, so that the system's policy on algorithms holds.
class ProvidedDigest final : public Hasher::State {
 public:
  explicit ProvidedDigest(DigestAlgorithm algorithm) : context_(openssl::EVP_MD_CTX_new()) {
    if (!context_ || !openssl::EVP_DigestInit_ex(context_.get(), openssl::FindDigest(algorithm), nullptr)) {
      throw std::runtime_error("Hash not initialized");
    }
  }

  void Update(std::string_view data) override { openssl::EVP_DigestUpdate(context_.get(), data.data(), data.size()); }

  std::string Final() override {
    std::string digest(EVP_MAX_MD_SIZE, '\0');
    unsigned size = 0;
    openssl::EVP_DigestFinal_ex(context_.get(), AsWritableUnsigned(digest), &size);
    digest.resize(size);
    openssl::EVP_DigestInit_ex(context_.get(), nullptr, nullptr);
    return digest;
  }

 private:
  openssl::Owned<EVP_MD_CTX, openssl::EVP_MD_CTX_free> context_;
};

/// MD5 is part of the file format (the older security handlers derive every object's key with it), not a choice of
/// strength that a policy could refuse, so it is hashed by OpenSSL's own MD5 functions directly: the providers' first
/// lookup of an algorithm costs more than opening a small encrypted file does.
class FormatMD5 final : public Hasher::State {
 public:
  FormatMD5() { openssl::MD5_Init(&context_); }

  void Update(std::string_view data) override { openssl::MD5_Update(&context_, data.data(), data.size()); }

  std::string Final() override {
    std::string digest(MD5_DIGEST_LENGTH, '\0');
    openssl::MD5_Final(AsWritableUnsigned(digest), &context_);
    openssl::MD5_Init(&context_);
    return digest;
  }

 private:
  MD5_CTX context_;
};

std::unique_ptr<Hasher::State> MakeState(DigestAlgorithm algorithm) {
  if (algorithm == DigestAlgorithm::kMD5) return std::make_unique<FormatMD5>();
  return std::make_unique<ProvidedDigest>(algorithm);
}

}  // namespace

Hasher::Hasher(DigestAlgorithm algorithm) : state_(MakeState(algorithm)) {}
Hasher::~Hasher() = default;
Hasher::Hasher(Hasher&&) noexcept = default;
Hasher& Hasher::operator=(Hasher&&) noexcept = default;

Hasher& Hasher::Update(std::string_view data) {
  state_->Update(data);
  return *this;
}

std::string Hasher::Final() { return state_->Final(); }

std::string MD5Digest(std::string_view data) { return Hasher(DigestAlgorithm::kMD5).Update(data).Final(); }
std::string SHA256Digest(std::string_view data) { return Hasher(DigestAlgorithm::kSHA256).Update(data).Final(); }
std::string SHA384Digest(std::string_view data) { return Hasher(DigestAlgorithm::kSHA384).Update(data).Final(); }
std::string SHA512Digest(std::string_view data) { return Hasher(DigestAlgorithm::kSHA512).Update(data).Final(); }

std::string MD5DigestToHex(std::string_view digest) { return LowerCase(BytesToHex(digest)); }

}  // namespace veldomark
