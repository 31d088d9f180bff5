// The project that the open documents belong to.
#pragma once

#include <QString>

namespace veldomark::app {

struct ProjectState {
  bool IsOpen() const { return !name.isEmpty(); }
  /// Any change of the open documents: marks an open project modified.
  void UpdateProModified() { modified |= IsOpen(); }

  QString name;  ///< The project file's full path; empty when no project is open.
  bool modified = false;
  bool saved = false;  ///< The last save wrote the file.
  QString password;    ///< The opening password, in the stored form; empty for none.
  /// Kept as the file holds it.
  QString second_password;
};

}  // namespace veldomark::app
