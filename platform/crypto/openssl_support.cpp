#include "platform/crypto/openssl_support.h"

#include <openssl/opensslv.h>

#include <string>

#include "platform/system/shared_library.h"

namespace veldomark::openssl {

VELDOMARK_BIND_LIBRARY(VELDOMARK_OPENSSL_FUNCTIONS, "libcrypto.so." + std::to_string(OPENSSL_VERSION_MAJOR), "OpenSSL")

}  // namespace veldomark::openssl
