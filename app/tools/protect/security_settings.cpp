/*
 * Keeps a level and its permissions consistent. Normalize corrects a whole set of settings, Toggle
 * carries one tick over to the permission tied to it, and Editable tells which permissions the
 * level leaves to the user.
 */
#include "app/tools/protect/security_settings.h"

namespace veldomark::app {
namespace {

constexpr Permission kExtended[] = {Permission::kFillFields, Permission::kAccessibility, Permission::kAssemble};

bool HasExtendedPermissions(EncryptionLevel level) {
  return level == EncryptionLevel::kRc4Bits128 || level == EncryptionLevel::kAes128;
}

bool IsExtended(Permission permission) {
  return permission == Permission::kFillFields || permission == Permission::kAccessibility ||
         permission == Permission::kAssemble;
}

}  // namespace

void SecuritySettings::Normalize() {
  if (level == EncryptionLevel::kNone) allowed.fill(true);
  // At kAes256, for example, a ticked kAssemble is cleared here; the passwords are left alone at
  // every level.
  if (level != EncryptionLevel::kNone && !HasExtendedPermissions(level)) {
    for (const Permission permission : kExtended) Allow(permission, false);
  }
}

void SecuritySettings::Toggle(Permission permission, bool allow) {
  Allow(permission, allow);
  if (permission == Permission::kPrint) {
    // At 40 bits full quality cannot be set by itself, so it follows kPrint both ways. At kAes128,
    // ticking kPrint leaves kFullPrint as it was, and unticking it clears both.
    if (level == EncryptionLevel::kRc4Bits40) {
      Allow(Permission::kFullPrint, allow);
    } else if (!allow) {
      Allow(Permission::kFullPrint, false);
    }
  } else if (permission == Permission::kFullPrint && allow) {
    Allow(Permission::kPrint, true);
  }
}

bool SecuritySettings::Editable(Permission permission) const {
  if (level == EncryptionLevel::kNone) return false;
  if (IsExtended(permission)) return HasExtendedPermissions(level);
  if (permission == Permission::kFullPrint) return level != EncryptionLevel::kRc4Bits40;
  return true;
}

}  // namespace veldomark::app
