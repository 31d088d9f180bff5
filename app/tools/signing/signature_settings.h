// What a signature is made with: the digital ID, the texts it carries, its format and its picture.
#pragma once

#include <QString>
#include <optional>
#include <string>

namespace veldomark::app {

/// The engine's numbers of SetSignProcessSubFilter; kDefault makes no call.
enum class SigningFormat { kDefault, kPkcs7Sha1, kDetachedSha1, kDetachedSha256, kDetachedSha384, kDetachedSha512 };
/// The layer of the appearance that shows the picture.
enum class ImageLayer { kNone, kN0, kN2 };
/// Kept for the templates; the key is held in memory only, so both come to the same.
enum class KeySet { kUser, kMachine };

struct SignatureSettings {
  bool operator==(const SignatureSettings&) const = default;

  /// Whether the digital ID travels with the settings rather than by path.
  bool HasEmbeddedKey() const { return embedded_key.has_value(); }
  bool HasKey() const { return HasEmbeddedKey() || !key_file.isEmpty(); }
  /// What signing needs at least.
  bool CanSign() const { return HasKey() && !field_name.isEmpty(); }
  /// What signing still lacks, in words; empty when it can sign.
  QString Lacking() const;
  bool HasImage() const { return !image.empty(); }
  /// The bytes of the digital ID; none when its file cannot be read.
  std::optional<std::string> KeyBytes() const;

  QString key_file;
  std::optional<std::string> embedded_key;
  QString key_password;  ///< In the clear only in memory.
  QString field_name;
  QString reason;
  QString location;
  QString contact_info;
  KeySet key_set = KeySet::kUser;
  SigningFormat format = SigningFormat::kDefault;
  ImageLayer layer = ImageLayer::kNone;
  /// The picture's file, when it came from one; its bytes stay in `image` either way.
  QString image_file;
  std::string image;
  QString image_type;  ///< Upper-case extension without the point, such as "PNG".
};

/// The texts that the signature dialogs show for the choices, in their order.
QStringList KeySetNames();
QStringList SigningFormatNames();
QStringList ImageLayerNames();

}  // namespace veldomark::app
