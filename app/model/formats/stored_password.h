// The enciphered form in which passwords are held, in memory and in files, once they have been typed.
#pragma once

#include <QString>

namespace veldomark::app {

/// Hexadecimal text, different at each call and never empty. `key` is Settings::password_key.
QString EncryptStoredPassword(const QString& password, const QString& key);
/// Empty for a form that does not decipher under the key.
QString DecryptStoredPassword(const QString& stored, const QString& key);

}  // namespace veldomark::app
