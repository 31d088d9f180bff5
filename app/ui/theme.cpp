/*
 * Keeps the known colour sets by name and makes one of them current for the whole application.
 * LoadStyleFiles only adds to the map; Apply copies a set into the current colours, derives the
 * palette from it and then emits Changed. Code that paints by itself reads Theme::Colors(), while
 * ordinary widgets follow the palette, so both have to change together.
 */
#include "app/ui/theme.h"

#include <QApplication>
#include <QDir>
#include <QPalette>
#include <QToolTip>

#include "app/model/settings/ini_file.h"
#include "app/ui/flat_style.h"

namespace veldomark::app {
namespace {

// Ties each key of a style file to its member. A member left out here would silently keep its
// built-in colour in loaded styles.
constexpr std::pair<const char*, QColor ThemeColors::*> kColorKeys[] = {
    {"Chrome", &ThemeColors::chrome},
    {"Window", &ThemeColors::window},
    {"Base", &ThemeColors::base},
    {"Canvas", &ThemeColors::canvas},
    {"Button", &ThemeColors::button},
    {"Hover", &ThemeColors::hover},
    {"Border", &ThemeColors::border},
    {"Text", &ThemeColors::text},
    {"DimText", &ThemeColors::dim_text},
    {"DisabledText", &ThemeColors::disabled_text},
    {"Accent", &ThemeColors::accent},
    {"AccentText", &ThemeColors::accent_text},
    {"Selection", &ThemeColors::selection},
    {"Blue", &ThemeColors::blue},
    {"Green", &ThemeColors::green},
    {"Amber", &ThemeColors::amber},
    {"Red", &ThemeColors::red},
};

std::optional<ThemeColors> ReadColors(const IniFile& file) {
  ThemeColors colors;
  for (const auto& [key, member] : kColorKeys) {
    colors.*member = QColor::fromString(file.ReadString("Colors", key));
    // One unusable colour rejects the whole set, so no style mixes its own colours with built-in
    // ones.
    if (!(colors.*member).isValid()) return std::nullopt;
  }
  return colors;
}

QPalette PaletteOf(const ThemeColors& colors) {
  QPalette palette(colors.button, colors.window);
  for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::ToolTipText}) {
    palette.setColor(role, colors.text);
    // Must follow the line above, which sets the role for all states, the disabled one included.
    palette.setColor(QPalette::Disabled, role, colors.disabled_text);
  }
  palette.setColor(QPalette::Base, colors.base);
  palette.setColor(QPalette::AlternateBase, colors.window);
  palette.setColor(QPalette::ToolTipBase, colors.base);
  palette.setColor(QPalette::Highlight, colors.selection);
  palette.setColor(QPalette::HighlightedText, colors.text);
  palette.setColor(QPalette::Link, colors.blue);
  palette.setColor(QPalette::PlaceholderText, colors.dim_text);
  palette.setColor(QPalette::Disabled, QPalette::PlaceholderText, colors.disabled_text);
  // The roles of bevels, which a flat style has no use for, carry the remaining surfaces.
  palette.setColor(kChromeRole, colors.chrome);
  palette.setColor(kCanvasRole, colors.canvas);
  palette.setColor(kBorderRole, colors.border);
  // Where a Qt style etches disabled text, it draws the shifted copy in this colour; transparent
  // makes the copy vanish.
  palette.setColor(QPalette::Disabled, QPalette::Light, Qt::transparent);
  return palette;
}

}  // namespace

Theme& Theme::Instance() {
  static Theme instance;
  return instance;
}

void Theme::LoadStyleFiles(const QString& folder) {
  for (const QFileInfo& entry : QDir(folder).entryInfoList({"*.vsf"}, QDir::Files)) {
    const IniFile file(entry.filePath());
    const QString name = file.ReadString("Style", "Name");
    // A repeated name replaces the earlier set, even the built-in one. The current colours stay as
    // they are until Apply is called.
    if (const auto colors = ReadColors(file); colors && !name.isEmpty()) styles_[name] = *colors;
  }
}

QStringList Theme::Names() const {
  QStringList names;
  for (const auto& [name, colors] : styles_) names += name;
  return names;
}

bool Theme::Apply(const QString& name) {
  const auto found = styles_.find(name);
  if (found == styles_.end()) return false;
  // Set before the style and palette, because these cause repaints and the painting code reads the
  // current colours.
  colors_ = found->second;
  // The application owns the style, and later themes reuse it.
  if (!dynamic_cast<FlatStyle*>(QApplication::style())) QApplication::setStyle(new FlatStyle);
  QApplication::setPalette(PaletteOf(colors_));
  // The built-in window colour has a lightness of about 0.19 and so counts as dark.
  QIcon::setThemeName(colors_.window.lightnessF() < 0.5 ? "breeze-dark" : "breeze");  // For the toolkit's own dialogs.
  // Tooltips keep a palette of their own, which does not follow the application's.
  QToolTip::setPalette(QApplication::palette());
  emit Changed();
  return true;
}

}  // namespace veldomark::app
