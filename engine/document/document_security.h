// A document's encryption. Objects in memory are always plain: they are deciphered when they are parsed, and
// enciphered on their way into a saved file.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>

#include "engine/core/security/encryption.h"
#include "engine/document/load_result.h"

namespace veldomark {

class TPDFDocument;
class TSmartPDFCrypt;

enum class TPDFEncrypted { kDecrypted, kEncrypted, kUnknownEncryption };

class DocumentSecurity {
 public:
  explicit DocumentSecurity(TPDFDocument& document) : document_(document) {}

  /// Takes the encryption, if any, from the trailer of a file being loaded, and opens it with `password` or else with
  /// the empty password.
  LoadResult Open(std::u16string_view password);

  TPDFEncrypted Encrypted() const;
  /// The encryption that saves use; null when there is none.
  const TSmartPDFCrypt* Crypt() const { return crypt_.get(); }
  /// As Crypt, but null for the objects that are always stored in the clear, such as the Encrypt dictionary.
  const TSmartPDFCrypt* CryptFor(int obj_num) const { return clear_objects_.contains(obj_num) ? nullptr : Crypt(); }
  /// What a save of the document opens with, as far as that is known; empty without encryption.
  std::u16string_view Password() const { return crypt_ ? password_ : std::u16string_view(); }
  /// Whether the encryption is another than the loaded file's.
  bool ChangedSinceLoading() const;

  /// For a document that is not encrypted. Raises its version to one that has the method.
  void Encrypt(const EncryptionRequest& request);
  /// False when the document is not encrypted.
  bool Decrypt();

  /// A text, enciphered under `key`, that carries the encryption with its file key; empty when there is none.
  std::string EncryptionFingerprint(std::string_view key) const;
  /// Gives a document that is not encrypted the encryption of a fingerprint. False when the text is no fingerprint.
  bool EncryptWithFingerprint(std::string_view fingerprint, std::string_view key);

 private:
  void Install(TSmartPDFCrypt crypt);

  TPDFDocument& document_;
  std::shared_ptr<const TSmartPDFCrypt> crypt_;
  std::u16string password_;
  std::unordered_set<int> clear_objects_;
};

}  // namespace veldomark
