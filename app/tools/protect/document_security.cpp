#include "app/tools/protect/document_security.h"

#include "app/model/translation.h"
#include "app/model/util/text.h"
#include "engine/api/zalto_pdf.h"

namespace veldomark::app {
namespace {

// The answers of SecurityInfo.
constexpr int kPrintItem = 3;
constexpr int kMethodItem = 10;
constexpr int kOpenedWithUserItem = 11;
constexpr int kOpenedWithOwnerItem = 12;
constexpr int kPrintAllowed = 4;
constexpr int kPrintLowQuality = 10;
constexpr int kAllowed = 6;
constexpr int kYes = 3;

/// The item that tells each of the permissions after printing.
struct PermissionItem {
  Permission permission;
  int item;
};
constexpr PermissionItem kPermissionItems[] = {
    {Permission::kChange, 4},     {Permission::kCopy, 5},          {Permission::kAddNotes, 6},
    {Permission::kFillFields, 7}, {Permission::kAccessibility, 8}, {Permission::kAssemble, 9},
};

/// The method that SecurityInfo reports for each level.
constexpr int kMethodOfLevel[] = {0, 7, 8, 12, 13, 15};
/// RC4 with a key between 40 and 128 bits, which no level writes.
constexpr int kRc4OddKeyMethod = 14;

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
  const int permissions =
      engine.EncodePermissions(Flag(settings, kPrint), Flag(settings, kCopy), Flag(settings, kChange),
                               Flag(settings, kAddNotes), Flag(settings, kFillFields), Flag(settings, kAccessibility),
                               Flag(settings, kAssemble), Flag(settings, kFullPrint));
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
  const bool encrypted = engine.EncryptionStrength() != 0;
  // What puts the earlier protection back if the new one cannot be applied.
  const std::u16string earlier = encrypted ? engine.GetEncryptionFingerprint() : std::u16string();
  const QString failed = settings.level == EncryptionLevel::kNone
                             ? Tr("Erreur rencontrée lors du décryptage du document \"%s\" !", title)
                             : Tr("Erreur rencontrée lors de l'encryptage du document \"%s\" !", title);
  if (encrypted && engine.Decrypt() != 1) return ProtectionFailure{failed, engine.LastErrorCode()};
  if (settings.level == EncryptionLevel::kNone) return std::nullopt;

  int error_code = 0;
  if (Encrypt(engine, settings, error_code)) return std::nullopt;
  if (encrypted) engine.EncryptWithFingerprint(earlier);
  return ProtectionFailure{failed, error_code};
}

}  // namespace veldomark::app
