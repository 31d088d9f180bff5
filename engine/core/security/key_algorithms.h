// The key and password algorithms of the standard security handler, revisions 2 to 6 (ISO 32000-2, 7.6.4).
// Passwords are bytes here: Windows-1252 up to revision 4, UTF-8 from revision 5 on.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/security/encryption.h"

namespace veldomark {

/// The file key, when `password` is the user password (or the owner password).
std::optional<std::string> FileKeyFromUserPassword(const TPDFEncryption& encryption, std::string_view file_id,
                                                   std::string_view password);
std::optional<std::string> FileKeyFromOwnerPassword(const TPDFEncryption& encryption, std::string_view file_id,
                                                    std::string_view password);

/// The tamper-proof copy of P that revisions 5 and 6 keep in Perms; nothing when it does not decipher.
std::optional<int32_t> ProtectedPermissions(const TPDFEncryption& encryption, std::string_view file_key);

/// Fills in the password entries of an encryption whose other fields are set, and returns its file key.
std::string ComputePasswordEntries(TPDFEncryption& encryption, std::string_view file_id,
                                   std::string_view owner_password, std::string_view user_password);

/// The key under which the strings and stream data of one indirect object are enciphered.
std::string ComputeObjectKey(const TPDFEncryption& encryption, std::string_view file_key, int obj_num, int gen_num);

}  // namespace veldomark
