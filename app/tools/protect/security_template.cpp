/*
 * Turns settings into the bytes of a template and back. Save and Load must go through the fields
 * in the same order: stamp, user password, owner password, level, then one integer for each
 * permission. Load reads them all before it touches `current`.
 */
#include "app/tools/protect/security_template.h"

#include "app/model/formats/stored_password.h"
#include "app/model/formats/stream_fields.h"

namespace veldomark::app {
namespace {

/// Builds up to this one wrote a further integer after the build.
constexpr int kLastBuildWithSpareField = 80;

}  // namespace

std::string SecurityTemplate::Save(const SecuritySettings& settings, const QString& key) {
  std::string bytes;
  StreamWriteStamp(bytes);
  StreamWriteString(bytes, EncryptStoredPassword(settings.user_password, key));
  StreamWriteString(bytes, EncryptStoredPassword(settings.owner_password, key));
  StreamWriteInteger(bytes, static_cast<int32_t>(settings.level));
  for (const bool allowed : settings.allowed) StreamWriteInteger(bytes, allowed ? 1 : 0);
  return bytes;
}

std::optional<SecuritySettings> SecurityTemplate::Load(std::string_view bytes, const QString& key,
                                                       SecuritySettings current) {
  FieldReader stream(bytes);
  // The extra integer has to be consumed, or every later field would be read one place off: build
  // 80 has it, build 81 does not.
  if (StreamReadStamp(stream).build <= kLastBuildWithSpareField) StreamReadInteger(stream);
  const QString user = StreamReadString(stream);
  const QString owner = StreamReadString(stream);
  constexpr int kLevels = static_cast<int>(EncryptionLevel::kAes256Revision6) + 1;
  // kLevels is 6, so the numbers 0 to 5 are accepted.
  const std::optional<int> level = StreamReadChoice(stream, kLevels);
  std::array<bool, kPermissionCount> allowed{};
  for (bool& allow : allowed) allow = StreamReadInteger(stream) == 1;
  if (stream.Failed()) return std::nullopt;

  current.user_password = DecryptStoredPassword(user, key);
  current.owner_password = DecryptStoredPassword(owner, key);
  if (level) current.level = static_cast<EncryptionLevel>(*level);
  current.allowed = allowed;
  // These tell how a document was opened, which a template does not record.
  current.opened_with_user = current.opened_with_owner = false;
  // A level kept from `current` may not suit the permissions just read.
  current.Normalize();
  return current;
}

}  // namespace veldomark::app
