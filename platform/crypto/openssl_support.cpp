#include "platform/crypto/openssl_support.h"

#include <openssl/opensslv.h>

#include <stdexcept>
#include <string>

#include "platform/system/shared_library.h"

namespace veldomark::openssl {
namespace {

Functions Bind() {
  static const std::unique_ptr<SharedLibrary> library =
      SharedLibrary::Load("libcrypto.so." + std::to_string(OPENSSL_VERSION_MAJOR));
  if (!library) throw std::runtime_error("OpenSSL's library is missing");
  Functions functions;
#define VELDOMARK_OPENSSL_BIND(name) \
  if (!library->Bind(#name, functions.name)) throw std::runtime_error("OpenSSL lacks " #name);
  VELDOMARK_OPENSSL_FUNCTIONS(VELDOMARK_OPENSSL_BIND)
#undef VELDOMARK_OPENSSL_BIND
  return functions;
}

}  // namespace

const Functions& Library() {
  static const Functions functions = Bind();
  return functions;
}

}  // namespace veldomark::openssl
