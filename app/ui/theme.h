// The look of the application: a set of colours, read from a style file, behind one palette and one style.
#pragma once

#include <QColor>
#include <QObject>
#include <QPalette>
#include <QStringList>
#include <map>

namespace veldomark::app {

/// The initial values are those of the built-in style.
struct ThemeColors {
  QColor chrome{0x1f2125};  ///< Behind the ribbon's tabs, the document tabs and the status bar.
  QColor window{0x2d3036};  ///< Ribbon pages, panels and dialogs.
  QColor base{0x24262b};    ///< Lists and input fields.
  QColor canvas{0x3a3e45};  ///< Behind the pages.
  QColor button{0x3b3f47};
  QColor hover{0x434852};
  QColor border{0x484d57};
  QColor text{0xe4e6ea};
  QColor dim_text{0x9ba1ab};
  QColor disabled_text{0x676c76};
  QColor accent{0x2f7bd3};
  QColor accent_text{0xffffff};
  QColor selection{0x2c4d75};  ///< A quiet accent under ordinary text: pressed buttons, selected rows.
  QColor blue{0x6cb2ff};       ///< The tints of icons.
  QColor green{0x6fcf97};
  QColor amber{0xf2c063};
  QColor red{0xf28080};
};

/// Palette roles that follow the theme, for setBackgroundRole and setForegroundRole.
inline constexpr QPalette::ColorRole kChromeRole = QPalette::Shadow;
inline constexpr QPalette::ColorRole kCanvasRole = QPalette::Dark;
inline constexpr QPalette::ColorRole kBorderRole = QPalette::Mid;
inline constexpr QPalette::ColorRole kDimTextRole = QPalette::PlaceholderText;

class Theme : public QObject {
  Q_OBJECT

 public:
  static constexpr char kDefaultName[] = "Carbon";

  static Theme& Instance();
  static const ThemeColors& Colors() { return Instance().colors_; }

  /// Adds each valid "*.vsf" of the folder: an ini file with Style/Name and the section Colors.
  void LoadStyleFiles(const QString& folder);
  QStringList Names() const;
  /// False, changing nothing, for an unknown name.
  bool Apply(const QString& name);

 signals:
  void Changed();

 private:
  std::map<QString, ThemeColors> styles_{{kDefaultName, {}}};
  ThemeColors colors_;
};

}  // namespace veldomark::app
