// The place of each setting in the ini file.
#pragma once

#include <QColor>
#include <QString>
#include <limits>
#include <span>
#include <variant>

#include "app/model/translation.h"
#include "app/model/util/units.h"

namespace veldomark::app {

class IniFile;
struct Settings;

/// One value of the ini file, and where it is kept in memory. Integers are brought into their range when read.
struct SettingKey {
  const char* section;
  const char* name;
  std::variant<bool*, int*, double*, QString*, QColor*, Language*, Unit*> value;
  int minimum = -std::numeric_limits<int>::max();
  int maximum = std::numeric_limits<int>::max();
};

/// Missing and unreadable values keep what they hold.
void ReadKeys(const IniFile& file, std::span<const SettingKey> keys);
void WriteKeys(std::span<const SettingKey> keys, IniFile& file);

/// Settings that are written together. The others keep whatever the file holds.
enum class SettingsGroup {
  kSession,  ///< Written when the program closes.
  kLanguage,
  kInterface,
  kViewer,
  kUpdates,
  kNews,
  kSearch,
  kExtraction,
  kCreate,
  kReadOnly,  ///< Changed only by hand.
};

/// Missing and unreadable values keep their defaults; numbers are brought into their range.
Settings ReadSettings(const IniFile& file);
void WriteSettings(const Settings& settings, SettingsGroup group, IniFile& file);
void DeleteRetiredKeys(IniFile& file);

}  // namespace veldomark::app
