#include "engine/document/document_security.h"

#include "engine/core/security/encrypt_dictionary.h"
#include "engine/core/security/security_handler.h"
#include "engine/document/document.h"
#include "engine/document/file/reader.h"
#include "engine/document/metadata/catalog.h"
#include "platform/crypto/cipher.h"
#include "platform/system/text.h"

namespace veldomark {
namespace {

// A fingerprint is this marker and an array of the Encrypt dictionary, the first ID and the file key.
constexpr std::string_view kFingerprintMarker = "ZaltoPDFFingerprint";

void RaiseVersionFor(TPDFDocument& document, const TPDFEncryption& encryption) {
  constexpr int kExtensionLevelOfRevision6 = 8;
  if (encryption.algorithm == TPDFEncryptionAlgorithm::kAES128) document.SetMinimumVersion("1.6");
  if (encryption.algorithm == TPDFEncryptionAlgorithm::kAES256) document.SetMinimumVersion("1.7");
  if (encryption.r == 6) SetExtensionLevel(document, kExtensionLevelOfRevision6);
}

/// A number, a missing object or a damaged one enciphers nothing, nor does a dictionary of the standard handler
/// without the password strings that its key comes from: that is what the parser makes of a damaged one.
bool CanEncipher(const TPDFDictionary* dictionary) {
  if (!dictionary) return false;
  return dictionary->NameValue("Filter") != "Standard" ||
         (dictionary->Find<TPDFString>("O") && dictionary->Find<TPDFString>("U"));
}

}  // namespace

LoadResult DocumentSecurity::Open(std::u16string_view password) {
  crypt_.reset();
  clear_objects_.clear();
  TPDFDictionary& trailer = document_.Trailer();
  const auto* dictionary = trailer.Find<TPDFDictionary>("Encrypt");
  if (!CanEncipher(dictionary)) {
    const TPDFObject* value = trailer.FindRaw("Encrypt");
    if (!value || value->Kind() == ObjectKind::kNull) {
      trailer.PurgeKey("Encrypt");
      return LoadResult::kLoaded;
    }
    // A file in memory whose index was read as it stands is read again with a rebuilt one, which may find the object.
    TSmartPDFReader* reader = document_.Reader();
    const bool rebuild_follows = reader && reader->Source().IsInMemory() && !reader->Index().IsRebuilt();
    if (trailer.FindRef("Encrypt") && rebuild_follows) return LoadResult::kUnreadable;
    // Otherwise the entry enciphers nothing, as other readers agree: the file opens as a damaged one without
    // encryption.
    if (reader) reader->NoteDamage();
    trailer.PurgeKey("Encrypt");
    return LoadResult::kLoaded;
  }

  const std::optional<TPDFEncryption> encryption = ReadEncryptDictionary(*dictionary);
  if (!encryption) return LoadResult::kUnknownEncryption;
  std::optional<TSmartPDFCrypt> crypt = TSmartPDFCrypt::Open(*encryption, document_.GetDocID(0), password);
  if (!crypt) return LoadResult::kWrongPassword;

  // Whatever had to be read to find the key cannot have been enciphered under it.
  for (const int number : document_.Objects().Numbers()) {
    if (document_.Objects().IsParsed(number)) clear_objects_.insert(number);
  }
  crypt_ = std::make_shared<const TSmartPDFCrypt>(std::move(*crypt));
  password_ = crypt_->HasUserPassword() ? password : u"";
  document_.Reader()->SetCrypt(crypt_);
  return LoadResult::kLoaded;
}

TPDFEncrypted DocumentSecurity::Encrypted() const {
  if (crypt_) return TPDFEncrypted::kEncrypted;
  return document_.Trailer().Has("Encrypt") ? TPDFEncrypted::kUnknownEncryption : TPDFEncrypted::kDecrypted;
}

bool DocumentSecurity::ChangedSinceLoading() const {
  return Crypt() != (document_.Reader() ? document_.Reader()->Crypt() : nullptr);
}

void DocumentSecurity::Encrypt(const EncryptionRequest& request) {
  if (document_.GetDocID(0).empty()) document_.Trailer().PurgeKey("ID");
  document_.GetID();
  Install(TSmartPDFCrypt::SetupEncryption(request, document_.GetDocID(0)));
  password_ = request.user_password;
}

void DocumentSecurity::Install(TSmartPDFCrypt crypt) {
  TPDFStructure& structure = document_.Structure();
  TPDFIndRef* dictionary = structure.NewObjRef(NewEncryptDictionary(structure, crypt.Encryption()));
  document_.Trailer().Add("Encrypt", dictionary);
  document_.SetDocID(crypt.FileID(), document_.GetDocID(1));  // As direct strings, which are never enciphered.
  RaiseVersionFor(document_, crypt.Encryption());
  clear_objects_ = {dictionary->ObjNum()};
  crypt_ = std::make_shared<const TSmartPDFCrypt>(std::move(crypt));
}

bool DocumentSecurity::Decrypt() {
  if (!crypt_) return false;
  if (const TPDFIndRef* dictionary = document_.Trailer().FindRef("Encrypt")) {
    document_.Objects().DeleteIndObj(dictionary->ObjNum());
  }
  document_.Trailer().PurgeKey("Encrypt");
  clear_objects_.clear();
  crypt_.reset();  // The reader keeps its own, for the objects that are still to be parsed.
  return true;
}

std::string DocumentSecurity::EncryptionFingerprint(std::string_view key) const {
  if (!crypt_) return {};
  TPDFStructure store;
  const TPDFArray* fields = store.NewArray({NewEncryptDictionary(store, crypt_->Encryption()),
                                            store.NewString(crypt_->FileID()), store.NewString(crypt_->FileKey())});
  return BytesToHex(RC4Crypt(key, std::string(kFingerprintMarker) + fields->Output()));
}

bool DocumentSecurity::EncryptWithFingerprint(std::string_view fingerprint, std::string_view key) {
  const std::string text = RC4Crypt(key, HexToBytes(fingerprint));
  if (!text.starts_with(kFingerprintMarker)) return false;
  TPDFStructure store;
  const auto* fields = As<TPDFArray>(store.Decode(std::string_view(text).substr(kFingerprintMarker.size())));
  if (!fields || !fields->At<TPDFDictionary>(0) || !fields->At<TPDFString>(1) || !fields->At<TPDFString>(2))
    return false;
  const std::optional<TPDFEncryption> encryption = ReadEncryptDictionary(*fields->At<TPDFDictionary>(0));
  if (!encryption) return false;

  Install({*encryption, std::string(fields->At<TPDFString>(1)->AsString()),
           std::string(fields->At<TPDFString>(2)->AsString())});
  document_.RenewDocID();
  return true;
}

}  // namespace veldomark
