// The descriptive entries of a document that the user may edit, as the properties page and its templates hold them.
#pragma once

#include <QString>
#include <vector>

namespace veldomark {
class TZaltoPDF;
}

namespace veldomark::app {

struct CustomProperty {
  bool operator==(const CustomProperty&) const = default;

  QString name;
  QString value;
};

struct TPropertySheet {
  /// The entries of the selected document, custom ones in the order of its information dictionary.
  static TPropertySheet Read(TZaltoPDF& engine);
  bool operator==(const TPropertySheet&) const = default;

  /// -1 when no custom entry has the name, compared without regard to case.
  int FindCustom(const QString& name) const;

  QString base_url;
  QString title;
  QString author;
  QString subject;
  QString keywords;
  std::vector<CustomProperty> custom;
};

enum class NameVerdict {
  kAccepted,
  kRefused,  ///< Empty, one of the standard entries, or a name that a PDF name cannot carry.
  kExists,   ///< Already the name of a custom entry.
};

/// Whether `name` may become a new custom entry of `sheet`.
NameVerdict CheckCustomPropertyName(const TPropertySheet& sheet, const QString& name);

/// The keys of GetCustomKeys, which gives each in double quotes and separates them by commas.
std::vector<QString> SplitCustomKeys(const QString& list);

}  // namespace veldomark::app
