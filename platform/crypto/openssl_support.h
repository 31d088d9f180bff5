// What the sources of this folder share for talking to OpenSSL. Not for use outside it.
#pragma once

#include <openssl/evp.h>

#include <memory>

#include "platform/crypto/digest.h"

namespace veldomark::openssl {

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
