// Reads and writes the Encrypt dictionary of the standard security handler.
#pragma once

#include <optional>

#include "engine/core/security/encryption.h"

namespace veldomark {

class TPDFDictionary;
class TPDFStructure;

/// Nothing for another handler, or for a combination of version, revision and crypt filters that we cannot handle.
std::optional<TPDFEncryption> ReadEncryptDictionary(const TPDFDictionary& dictionary);

TPDFDictionary* NewEncryptDictionary(TPDFStructure& structure, const TPDFEncryption& encryption);

}  // namespace veldomark
