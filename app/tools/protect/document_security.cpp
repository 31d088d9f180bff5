/*
 * Translates between the engine's security codes and the application's SecuritySettings, in both
 * directions. GetPermissions asks the engine item by item and maps each answer to a permission, a
 * level or a flag. SetPermissions works in a fixed order: it records the earlier encryption,
 * removes it, and then encrypts under the new settings. The engine's error code is read right
 * after the call that failed, before another call can replace it.
 */
#include "app/tools/protect/document_security.h"

#include "app/model/translation.h"
#include "app/model/util/text.h"
#include "engine/api/facade_codes.h"
#include "engine/api/zalto_pdf.h"

namespace veldomark::app {
namespace {

// The answers of SecurityInfo.
constexpr int kPrintItem = security_item::kPrinting;
constexpr int kMethodItem = security_item::kMethod;
constexpr int kOpenedWithUserItem = security_item::kOpenedAsUser;
constexpr int kOpenedWithOwnerItem = security_item::kOpenedAsOwner;
constexpr int kPrintAllowed = security_answer::kFullQuality;
constexpr int kPrintLowQuality = security_answer::kLowQuality;
constexpr int kAllowed = security_answer::kAllowed;
constexpr int kYes = security_answer::kYes;

/// The item that tells each of the permissions after printing.
struct PermissionItem {
  Permission permission;
  int item;
};
// The two print permissions are missing because a single item answers for both; GetPermissions
// reads it separately.
constexpr PermissionItem kPermissionItems[] = {
    {Permission::kChange, security_item::kChanging},
    {Permission::kCopy, security_item::kCopying},
    {Permission::kAddNotes, security_item::kAnnotating},
    {Permission::kFillFields, security_item::kFillingFields},
    {Permission::kAccessibility, security_item::kAccessibility},
    {Permission::kAssemble, security_item::kAssembling},
};

/// The method that SecurityInfo reports for each level.
constexpr int kMethodOfLevel[] = {security_answer::kNone,       security_answer::kRc4Bits40,
                                  security_answer::kRc4Bits128, security_answer::kAes128,
                                  security_answer::kAes256,     security_answer::kAes256Revision6};
/// RC4 with a key between 40 and 128 bits, which no level writes.
constexpr int kRc4OddKeyMethod = security_answer::kRc4OtherBits;

// A level is the index of its method in the table, so the table must keep the order of the
// enumeration. AES with 128 bits, for example, stands at index 3 and gives level 3. The search
// starts at 1 because index 0 is the absence of encryption.
EncryptionLevel LevelOfMethod(int method) {
  // Read as no encryption, such a file would lose its protection when the settings are applied again.
  if (method == kRc4OddKeyMethod) return EncryptionLevel::kRc4Bits128;
  for (int level = 1; level < static_cast<int>(std::size(kMethodOfLevel)); ++level) {
    if (kMethodOfLevel[level] == method) return static_cast<EncryptionLevel>(level);
  }
  return EncryptionLevel::kNone;
}

int Flag(const SecuritySettings& settings, Permission permission) { return settings.Allows(permission) ? 1 : 0; }

/// Encrypts under the settings; false with the engine's code when it refuses.
bool Encrypt(TZaltoPDF& engine, const SecuritySettings& settings, int& error_code) {
  using enum Permission;
  // The arguments are told apart by position alone, as they are all 0 or 1. Copying comes before
  // changing here, the reverse of their order in the item table.
  const int permissions =
      engine.EncodePermissions(Flag(settings, kPrint), Flag(settings, kCopy), Flag(settings, kChange),
                               Flag(settings, kAddNotes), Flag(settings, kFillFields), Flag(settings, kAccessibility),
                               Flag(settings, kAssemble), Flag(settings, kFullPrint));
  // The engine counts strengths from 0 while level 0 means no encryption, so level 1 becomes
  // strength 0 and level 5 becomes strength 4. The caller must have dealt with kNone, which would
  // give -1.
  const int strength = static_cast<int>(settings.level) - 1;
  if (engine.Encrypt(ToWide(settings.EffectiveOwnerPassword()), ToWide(settings.user_password), strength,
                     permissions) == 1) {
    return true;
  }
  error_code = engine.LastErrorCode();
  return false;
}

}  // namespace

SecuritySettings GetPermissions(TZaltoPDF& engine) {
  SecuritySettings settings;
  const int printing = engine.SecurityInfo(kPrintItem);
  // One answer sets two permissions: low quality allows printing but not full printing, and full
  // quality allows both.
  settings.Allow(Permission::kPrint, printing == kPrintAllowed || printing == kPrintLowQuality);
  settings.Allow(Permission::kFullPrint, printing == kPrintAllowed);
  for (const auto [permission, item] : kPermissionItems)
    settings.Allow(permission, engine.SecurityInfo(item) == kAllowed);
  settings.level = LevelOfMethod(engine.SecurityInfo(kMethodItem));
  settings.opened_with_user = engine.SecurityInfo(kOpenedWithUserItem) == kYes;
  settings.opened_with_owner = engine.SecurityInfo(kOpenedWithOwnerItem) == kYes;
  return settings;
}

std::optional<ProtectionFailure> SetPermissions(TZaltoPDF& engine, const SecuritySettings& settings,
                                                const QString& title) {
  // The fingerprint has to be taken while the document is still encrypted, so this comes before
  // the call to Decrypt.
  const bool encrypted = engine.EncryptionStrength() != 0;
  // What puts the earlier protection back if the new one cannot be applied.
  const std::u16string earlier = encrypted ? engine.GetEncryptionFingerprint() : std::u16string();
  // The wording follows what the user asked for. A failed decryption on the way to a new level is
  // therefore reported as an encryption error.
  const QString failed = settings.level == EncryptionLevel::kNone
                             ? Tr("Erreur rencontrée lors du décryptage du document \"%s\" !", title)
                             : Tr("Erreur rencontrée lors de l'encryptage du document \"%s\" !", title);
  // A document without encryption skips this step; asking for no encryption then succeeds without
  // changing anything.
  if (encrypted && engine.Decrypt() != 1) return ProtectionFailure{failed, engine.LastErrorCode()};
  if (settings.level == EncryptionLevel::kNone) return std::nullopt;

  int error_code = 0;
  if (Encrypt(engine, settings, error_code)) return std::nullopt;
  // The error code is already stored, so this call cannot replace the one that is reported.
  if (encrypted) engine.EncryptWithFingerprint(earlier);
  return ProtectionFailure{failed, error_code};
}

}  // namespace veldomark::app
