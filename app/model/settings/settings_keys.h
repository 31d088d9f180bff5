// The place of each setting in the ini file.
#pragma once

namespace veldomark::app {

class IniFile;
struct Settings;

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
  kFlatten,
  kReadOnly,  ///< Changed only by hand.
};

/// Missing and unreadable values keep their defaults; numbers are brought into their range.
Settings ReadSettings(const IniFile& file);
void WriteSettings(const Settings& settings, SettingsGroup group, IniFile& file);
void DeleteRetiredKeys(IniFile& file);

}  // namespace veldomark::app
