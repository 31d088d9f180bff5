/*
 * Compiles a French locale once per process, then lets an object switch both the C library and
 * Qt's default locale to French and back, since each keeps a setting of its own.
 */
#include "tests/support/app/french_numbers.h"

#include <gtest/gtest.h>

#include <QLocale>
#include <clocale>
#include <cstdlib>

#include "tests/support/process.h"
#include "tests/support/temp_dir.h"

namespace veldomark::test {

const std::filesystem::path& FrenchLocaleFolder() {
  static const TempDir folder;
  static const bool made = [] {
    const ProcessResult result =
        RunProgram({"localedef", "-i", "fr_FR", "-f", "UTF-8", (folder / kFrenchLocale).string()});
    // Warnings give a non-zero exit code to a usable locale.
    return std::filesystem::exists(folder / kFrenchLocale / "LC_NUMERIC") ||
           (ADD_FAILURE() << "localedef: " << result.output << result.errors, false);
  }();
  (void)made;
  return folder.Path();
}

// The name is copied, because a later setlocale call may overwrite the string that this one
// returns.
FrenchNumbers::FrenchNumbers() : before_(std::setlocale(LC_ALL, nullptr)) {
  // This comes before setlocale, which looks for the locale's files in that folder.
  setenv("LOCPATH", FrenchLocaleFolder().c_str(), 1);
  if (!std::setlocale(LC_ALL, kFrenchLocale) || std::localeconv()->decimal_point != std::string(",")) {
    ADD_FAILURE() << "No decimal comma in " << kFrenchLocale;
  }
  QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
}

FrenchNumbers::~FrenchNumbers() {
  QLocale::setDefault(QLocale::c());
  std::setlocale(LC_ALL, before_.c_str());
  unsetenv("LOCPATH");
}

}  // namespace veldomark::test
