// How a document was unlocked, and what that lets the user do.
#pragma once

#include <QString>

namespace veldomark::app {

/// Which password opened the document; the numbers are the engine's.
enum class PasswordLevel { kNone, kUser, kOwner, kBoth };

struct Access {
  bool operator==(const Access&) const = default;

  QString password;  ///< In the stored form, which differs each time a password is enciphered.
  PasswordLevel level = PasswordLevel::kNone;
  bool encrypted = false;
};

enum class Right { kPrint, kFullPrint, kChange, kCopy, kComment, kFillIn, kAccessibility, kAssemble };

}  // namespace veldomark::app
