#include "platform/crypto/openssl_support.h"

#include <openssl/opensslv.h>

#include <string>

#include "platform/system/shared_library.h"

namespace veldomark::openssl {

namespace {

/// Before any other call, since it holds for the whole process: freeing OpenSSL's tables as the process ends only
/// costs time, a tenth of a small encrypted file's. (Its error texts stay loaded: other users of the library in the
/// process, such as the application's network access, may show them.)
void SetUp(const Functions& functions) { functions.OPENSSL_init_crypto(OPENSSL_INIT_NO_ATEXIT, nullptr); }

}  // namespace

VELDOMARK_BIND_LIBRARY_AND_SET_UP(VELDOMARK_OPENSSL_FUNCTIONS, "libcrypto.so." + std::to_string(OPENSSL_VERSION_MAJOR),
                                  "OpenSSL", SetUp)

}  // namespace veldomark::openssl
