/*
 * Opens a PKCS#12 container into a key and its certificate, and signs data with them as a PKCS#7
 * message. Import must succeed before Sign gives anything, and a failed import leaves no ID held.
 * Sign pulls the data piece by piece through a BIO chain that digests them, so the caller need not
 * hold them all at once.
 */
#include "platform/crypto/digital_id.h"

#include <openssl/err.h>
#include <openssl/pkcs12.h>
#include <openssl/pkcs7.h>
#include <openssl/provider.h>

#include "platform/crypto/openssl_support.h"
#include "platform/system/byte_order.h"

namespace veldomark {
namespace {

using openssl::Owned;

/// Adds the provider of the older ciphers, where it is installed, for the time of an import.
Owned<OSSL_PROVIDER, openssl::OSSL_PROVIDER_unload> LoadLegacyCiphers() {
  // Keeping the fallbacks lets the default provider still load by itself. The result is null where
  // the older ciphers are not installed, and the import then goes on without them.
  return Owned<OSSL_PROVIDER, openssl::OSSL_PROVIDER_unload>(
      openssl::OSSL_PROVIDER_try_load(nullptr, "legacy", /*retain_fallbacks=*/1));
}

std::string ToDER(const PKCS7& message) {
  const int size = openssl::i2d_PKCS7(&message, nullptr);
  if (size <= 0) return {};
  std::string der(static_cast<size_t>(size), '\0');
  // The encoder moves the pointer it is given past what it wrote, so it gets a separate one.
  unsigned char* cursor = AsWritableUnsigned(der);
  return openssl::i2d_PKCS7(&message, &cursor) == size ? der : std::string();
}

}  // namespace

struct DigitalID::Identity {
  Owned<EVP_PKEY, openssl::EVP_PKEY_free> key;
  Owned<X509, openssl::X509_free> certificate;
};

DigitalID::DigitalID() = default;
DigitalID::~DigitalID() = default;

DigitalID::ImportResult DigitalID::Import(std::string_view pkcs12, const std::string& password) {
  identity_.reset();
  const unsigned char* cursor = AsUnsigned(pkcs12);
  const Owned<PKCS12, openssl::PKCS12_free> container(
      openssl::d2i_PKCS12(nullptr, &cursor, static_cast<long>(pkcs12.size())));
  if (!container) {
    openssl::ERR_clear_error();
    return ImportResult::kBadFormat;
  }

  const auto legacy = LoadLegacyCiphers();
  EVP_PKEY* key = nullptr;
  X509* certificate = nullptr;  // The one that belongs to the key.
  const bool opened = openssl::PKCS12_parse(container.get(), password.c_str(), &key, &certificate, nullptr) == 1;
  auto identity = std::make_unique<Identity>();
  // Owned before any check, so that both are freed on every early return.
  identity->key.reset(key);
  identity->certificate.reset(certificate);
  openssl::ERR_clear_error();

  if (!opened) return ImportResult::kWrongPassword;
  if (!key || !certificate) return ImportResult::kNoPrivateKey;
  identity_ = std::move(identity);
  return ImportResult::kOkay;
}

std::string DigitalID::Sign(const PieceSource& data, DigestAlgorithm digest, Content content) const {
  if (!identity_) return {};
  // PKCS7_PARTIAL leaves the message open, so that the signer can be added with the digest asked
  // for; PKCS7_BINARY keeps the content from being translated as text.
  const int flags = PKCS7_BINARY | PKCS7_NOATTR | PKCS7_PARTIAL | (content == Content::kDetached ? PKCS7_DETACHED : 0);
  const Owned<PKCS7, openssl::PKCS7_free> message(openssl::PKCS7_sign(nullptr, nullptr, nullptr, nullptr, flags));
  if (!message || !openssl::PKCS7_sign_add_signer(message.get(), identity_->certificate.get(), identity_->key.get(),
                                                  openssl::FindDigest(digest), flags)) {
    return {};
  }

  const Owned<BIO, openssl::BIO_free_all> sink(openssl::PKCS7_dataInit(message.get(), nullptr));
  if (!sink) return {};
  for (std::string_view piece = data(); !piece.empty(); piece = data()) {
    size_t written = 0;
    if (!openssl::BIO_write_ex(sink.get(), piece.data(), piece.size(), &written) || written != piece.size()) return {};
  }
  // The signature is made only here, from the digest that the writes have built up.
  return openssl::PKCS7_dataFinal(message.get(), sink.get()) ? ToDER(*message) : std::string();
}

}  // namespace veldomark
