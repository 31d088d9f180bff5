// The encryption of the selected document.
#include "engine/api/encryption_arguments.h"
#include "engine/api/facade_state.h"
#include "engine/core/security/security_handler.h"
#include "engine/core/security/security_info.h"
#include "engine/document/metadata/document_metadata.h"
#include "platform/system/unicode.h"

namespace veldomark {
namespace {

struct FingerprintSettings : FamilyState {
  std::string key = "ZaltoPDFPrint";
};

}  // namespace

int TZaltoPDF::EncryptionStatus() { return static_cast<int>(state_->Document().Security().Encrypted()); }

int TZaltoPDF::EncryptionStrength() {
  const TSmartPDFCrypt* crypt = state_->Document().Security().Crypt();
  return crypt ? crypt->Encryption().key_bits : 0;
}

int TZaltoPDF::EncryptionAlgorithm() {
  const TSmartPDFCrypt* crypt = state_->Document().Security().Crypt();
  return crypt ? static_cast<int>(crypt->Encryption().algorithm) + 1 : 0;
}

int TZaltoPDF::Encrypt(std::u16string_view owner, std::u16string_view user, int strength, int permissions) {
  TPDFDocument& document = state_->ChangeDocument();
  state_->ClearError();
  if (!PDFAModeFeature(document, TZovPDFAFeature::kEncryption)) return state_->Fail(ErrorCode::kNotAllowedInPDFA);
  if (EncryptionStatus() != 0) return state_->Fail(ErrorCode::kAlreadyEncrypted);
  const std::optional<TPDFEncryptionStrength> method = DecodeStrength(strength);
  if (!method) return state_->Fail(ErrorCode::kBadStrength);
  const std::optional<uint8_t> flags = DecodePermissionFlags(permissions);
  if (!flags) return state_->Fail(ErrorCode::kBadPermissions);

  const bool encrypted = Guarded([&] {
    document.Security().Encrypt({*method, std::u16string(owner), std::u16string(user), *flags});
    return true;
  });
  return encrypted ? 1 : state_->Fail(ErrorCode::kEncryptionFailed);
}

int TZaltoPDF::Decrypt() { return state_->ChangeDocument().Security().Decrypt(); }

int TZaltoPDF::EncodePermissions(int can_print, int can_copy, int can_change, int can_add_notes, int can_fill_fields,
                                 int can_copy_access, int can_assemble, int can_print_full) {
  uint8_t flags = 0;
  uint8_t flag = 1;
  for (const int granted : {can_print, can_copy, can_change, can_add_notes, can_fill_fields, can_copy_access,
                            can_assemble, can_print_full}) {
    if (granted == 1) flags |= flag;
    flag <<= 1;
  }
  return EncodePermissionFlags(flags);
}

int TZaltoPDF::SecurityInfo(int security_item) {
  state_->ClearError();
  const DocumentSecurity& security = state_->Document().Security();
  if (security.Encrypted() == TPDFEncrypted::kUnknownEncryption) {
    return static_cast<int>(SecurityAnswer::kUnknownEncryption);
  }
  return veldomark::SecurityInfo(security.Crypt(), security_item);
}

int TZaltoPDF::CheckPassword(std::u16string_view password) {
  const TSmartPDFCrypt* crypt = state_->Document().Security().Crypt();
  const PasswordMatch match = crypt ? crypt->CheckPassword(password) : PasswordMatch();
  return (match.user ? 1 : 0) + (match.owner ? 2 : 0);
}

std::u16string TZaltoPDF::GetEncryptionFingerprint() {
  return Latin1ToWide(state_->Document().Security().EncryptionFingerprint(state_->Family<FingerprintSettings>().key));
}

int TZaltoPDF::EncryptWithFingerprint(std::u16string_view fingerprint) {
  TPDFDocument& document = state_->ChangeDocument();
  state_->ClearError();
  if (EncryptionStatus() != 0) return state_->Fail(ErrorCode::kAlreadyEncrypted);
  return document.Security().EncryptWithFingerprint(WideToAnsi(fingerprint), state_->Family<FingerprintSettings>().key);
}

int TZaltoPDF::SetFingerprintKey(std::string_view key) {
  if (key.empty()) return 0;
  state_->Family<FingerprintSettings>().key = key;
  return 1;
}

}  // namespace veldomark
