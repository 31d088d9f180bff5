#include "app/tools/signing/signature_settings.h"

#include <QStringList>

#include "app/model/translation.h"
#include "app/model/util/files.h"

namespace veldomark::app {

std::optional<std::string> SignatureSettings::KeyBytes() const {
  return HasEmbeddedKey() ? embedded_key : ReadFileBytes(key_file);
}

QString SignatureSettings::Lacking() const {
  if (!HasKey()) return Tr("Choisissez l'identité digitale (PKCS#12) qui signe.");
  if (field_name.isEmpty()) return Tr("Donnez un nom au champ conteneur de la signature.");
  return {};
}

QStringList KeySetNames() { return {Tr("Clé utilisateur (défaut)"), Tr("Clé machine")}; }

QStringList SigningFormatNames() {
  return {Tr("Aucun"),
          "adbe.pkcs7.sha1",
          "adbe.pkcs7.detached SHA-1",
          "adbe.pkcs7.detached SHA-256",
          "adbe.pkcs7.detached SHA-384",
          "adbe.pkcs7.detached SHA-512"};
}

QStringList ImageLayerNames() { return {Tr("Aucune"), "n0", "n2"}; }

}  // namespace veldomark::app
