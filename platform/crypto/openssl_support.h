// What the sources of this folder share for talking to OpenSSL. Not for use outside it.
#pragma once

#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/md5.h>
#include <openssl/pkcs12.h>
#include <openssl/pkcs7.h>
#include <openssl/provider.h>
#include <openssl/rand.h>

#include <memory>

#include "platform/crypto/digest.h"
#include "platform/system/shared_library.h"

namespace veldomark::openssl {

// Every OpenSSL function that this folder calls, as `openssl::EVP_MD_fetch(...)`. The library is bound when one is
// first called: most runs of the engine never hash, encrypt or sign.
#define VELDOMARK_OPENSSL_FUNCTIONS(X) \
  X(BIO_free_all)                      \
  X(BIO_write_ex)                      \
  X(d2i_PKCS12)                        \
  X(ERR_clear_error)                   \
  X(EVP_CIPHER_CTX_free)               \
  X(EVP_CIPHER_CTX_new)                \
  X(EVP_CIPHER_CTX_set_padding)        \
  X(EVP_CIPHER_fetch)                  \
  X(EVP_CIPHER_free)                   \
  X(EVP_CipherInit_ex)                 \
  X(EVP_CipherUpdate)                  \
  X(EVP_DigestFinal_ex)                \
  X(EVP_DigestInit_ex)                 \
  X(EVP_DigestUpdate)                  \
  X(EVP_MD_CTX_free)                   \
  X(EVP_MD_CTX_new)                    \
  X(EVP_MD_fetch)                      \
  X(EVP_MD_free)                       \
  X(EVP_PKEY_free)                     \
  X(MD5_Final)                         \
  X(MD5_Init)                          \
  X(MD5_Update)                        \
  X(i2d_PKCS7)                         \
  X(OPENSSL_init_crypto)               \
  X(OSSL_PROVIDER_try_load)            \
  X(OSSL_PROVIDER_unload)              \
  X(PKCS12_free)                       \
  X(PKCS12_parse)                      \
  X(PKCS7_dataFinal)                   \
  X(PKCS7_dataInit)                    \
  X(PKCS7_free)                        \
  X(PKCS7_sign)                        \
  X(PKCS7_sign_add_signer)             \
  X(RAND_bytes_ex)                     \
  X(X509_free)

VELDOMARK_BOUND_LIBRARY(VELDOMARK_OPENSSL_FUNCTIONS)

template <auto Free>
struct Deleter {
  template <class T>
  void operator()(T* object) const {
    Free(object);
  }
};

/// An OpenSSL object with the function that frees it.
template <class T, auto Free>
using Owned = std::unique_ptr<T, Deleter<Free>>;

/// Null when the system lacks the algorithm.
const EVP_MD* FindDigest(DigestAlgorithm algorithm);

}  // namespace veldomark::openssl
