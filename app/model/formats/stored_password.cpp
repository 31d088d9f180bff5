#include "app/model/formats/stored_password.h"

#include "app/model/formats/text_codecs.h"
#include "platform/crypto/cipher.h"

namespace veldomark::app {
namespace {

constexpr size_t kKeyBytes = 16;

std::string KeyBytes(const QString& key) {
  std::string bytes = TextToAnsi(key);
  bytes.resize(kKeyBytes);
  return bytes;
}

}  // namespace

QString EncryptStoredPassword(const QString& password, const QString& key) {
  return TextToHex(AnsiToText(AESEncryptWithRandomIV(KeyBytes(key), password.toStdString())));
}

QString DecryptStoredPassword(const QString& stored, const QString& key) {
  return QString::fromStdString(AESDecryptWithIVPrefix(KeyBytes(key), TextToAnsi(HexToText(stored))));
}

}  // namespace veldomark::app
