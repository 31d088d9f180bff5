// The standard security handler: opens an encryption with a password, and ciphers the objects under it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/security/encryption.h"

namespace veldomark {

class TPDFObject;

/// Which of the two passwords a text is.
struct PasswordMatch {
  bool user = false;
  bool owner = false;
};

/// An encryption together with its file key: a handler exists only once the key is known.
class TSmartPDFCrypt {
 public:
  /// Nothing unless `password`, or failing that the empty one, is the user or the owner password.
  /// `file_id` is the first element of the trailer's ID.
  static std::optional<TSmartPDFCrypt> Open(TPDFEncryption encryption, std::string file_id,
                                            std::u16string_view password);
  /// A new encryption, counted as opened by its owner.
  static TSmartPDFCrypt SetupEncryption(const EncryptionRequest& request, std::string file_id);
  /// An encryption whose key is known without any password.
  TSmartPDFCrypt(TPDFEncryption encryption, std::string file_id, std::string file_key);

  const TPDFEncryption& Encryption() const { return encryption_; }
  const std::string& FileKey() const { return file_key_; }
  const std::string& FileID() const { return file_id_; }

  PasswordMatch CheckPassword(std::u16string_view password) const;
  /// What the password that opened the file was.
  PasswordMatch OpenedWith() const { return opened_with_; }
  /// Whether opening takes a password.
  bool HasUserPassword() const { return has_user_password_; }
  /// False when the owner password is known to be the same as the user password.
  bool HasOwnerPassword() const { return has_owner_password_; }

  std::string GetObjectKey(int obj_num, int gen_num) const;

  /// These cipher the strings and stream data of one indirect object in place. Both pass over what files store in the
  /// clear: a signature's Contents, cross-reference streams, metadata when the encryption exempts them, and streams
  /// that ask for the Identity crypt filter.
  void EncryptObjectTree(std::string_view object_key, TPDFObject& object) const;
  void DecryptObjectTree(std::string_view object_key, TPDFObject& object) const;

 private:
  /// Takes the key and returns true when the password is one of the two.
  bool TryPassword(std::u16string_view password);
  std::string PasswordBytes(std::u16string_view password) const;

  TPDFEncryption encryption_;
  std::string file_id_;
  std::string file_key_;
  PasswordMatch opened_with_;
  bool has_user_password_ = true;
  bool has_owner_password_ = true;
};

}  // namespace veldomark
