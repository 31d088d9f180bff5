#include "app/model/settings/settings_keys.h"

#include <limits>
#include <variant>

#include "app/model/settings/ini_file.h"
#include "app/model/settings/settings.h"
#include "app/model/util/colors.h"

namespace veldomark::app {
namespace {

using enum SettingsGroup;

constexpr int kLargest = std::numeric_limits<int>::max();

struct Key {
  const char* section;
  const char* name;
  SettingsGroup group;
  decltype(SettingKey::value) value;
  int minimum = -kLargest;
  int maximum = kLargest;

  SettingKey Setting() const { return {section, name, value, minimum, maximum}; }
};

std::vector<Key> KeysOf(Settings& s) {
  return {
      {"Interface", "ThemeName", kInterface, &s.ui.theme_name},
      {"Interface", "InactiveForm", kInterface, &s.ui.inactive_form},
      {"Interface", "InactiveFormBlur", kInterface, &s.ui.inactive_form_blur, 0, 20},
      {"Interface", "InactiveFormColorAlpha", kInterface, &s.ui.inactive_form_color_alpha, 0, 255},
      {"Interface", "Language", kLanguage, &s.ui.language, 0, 6},
      {"Interface", "SpeedMode", kSession, &s.ui.speed_mode},
      {"Interface", "HistoryLimit", kSession, &s.ui.history_limit, 1, 100000},
      {"Interface", "CheckUpdate", kUpdates, &s.updates.check},
      {"Interface", "CheckNewsDate", kNews, &s.updates.news_date},
      {"Interface", "SaveFormSize", kInterface, &s.ui.save_form_size},
      {"Interface", "MeasuresPDF", kViewer, &s.ui.measures, 0, 2},
      {"Interface", "ViewerMarginsH", kViewer, &s.viewer.margins_h, 0, 1000},
      {"Interface", "ViewerMarginsV", kViewer, &s.viewer.margins_v, 0, 1000},
      {"Interface", "ViewerZoomStep", kViewer, &s.viewer.zoom_step, 1, 10000},
      {"Interface", "ViewerScrollSpeed", kSession, &s.viewer.scroll_speed, 1, 500},
      {"Interface", "ViewerPagesBorder", kViewer, &s.viewer.pages_border},
      {"Interface", "HighlightBorder", kViewer, &s.viewer.highlight_border},
      {"Interface", "HighlightBrush", kViewer, &s.viewer.highlight_brush},
      {"Interface", "ColorPicked", kSession, &s.viewer.color_picked},
      {"Interface", "CaptureHint", kInterface, &s.ui.capture_hint},
      {"Interface", "ShowMousePos", kInterface, &s.ui.show_mouse_pos},
      {"Interface", "ApplyInitialView", kInterface, &s.ui.apply_initial_view},
      {"Interface", "LimitResumeViews", kSession, &s.ui.limit_resume_views, 0},
      {"Interface", "DashboardAuto", kInterface, &s.dashboard.automatic},
      {"Interface", "DashboardOverlay", kSession, &s.dashboard.overlay},
      {"Interface", "DashboardWidth", kSession, &s.dashboard.width, 120, 4000},
      {"Interface", "DashboardPage", kSession, &s.dashboard.page, 1},
      {"Interface", "DashboardSortAttach", kSession, &s.dashboard.sort_attach, 0, 3},
      {"Interface", "DashboardSortField", kSession, &s.dashboard.sort_field, 0, 3},
      {"Interface", "DashboardSortAnnot", kSession, &s.dashboard.sort_annot, 0, 2},
      {"Interface", "DashboardThumbsRoll", kSession, &s.dashboard.thumbs_roll},
      {"Interface", "DashboardFieldsRoll", kSession, &s.dashboard.fields_roll},
      {"Interface", "DashboardAnnotsRoll", kSession, &s.dashboard.annots_roll},
      {"Interface", "DashboardOutlinesRoll", kSession, &s.dashboard.outlines_roll},
      {"Interface", "DashboardAttachsRoll", kSession, &s.dashboard.attachs_roll},
      {"Interface", "DashboardOCGRoll", kSession, &s.dashboard.ocg_roll},
      {"Interface", "ThumbsRows", kSession, &s.viewer.thumbs_rows, 1, 9999},
      {"Interface", "ThumbsCols", kSession, &s.viewer.thumbs_cols, 1, 9999},
      {"Interface", "CardsPagesRows", kSession, &s.viewer.cards_rows, 1, 9999},
      {"Interface", "CardsPagesCols", kSession, &s.viewer.cards_cols, 1, 9999},
      {"Interface", "MakerAddress", kReadOnly, &s.ui.maker_address},
      {"Interface", "PasswordKey", kReadOnly, &s.password_key},
      {"Editor", "ShowRulers", kSession, &s.editor.show_rulers},
      {"Editor", "ActiveSnapGrid", kSession, &s.editor.active_grid},
      {"Editor", "SnapGridSizeX", kSession, &s.editor.grid_size_x, 1},
      {"Editor", "SnapGridSizeY", kSession, &s.editor.grid_size_y, 1},
      {"Render", "GDIPathAuto", kSession, &s.render.gdi_path_auto},
      {"Render", "GDIPath", kSession, &s.render.gdi_path},
      {"Render", "GDISmooth", kSession, &s.render.smooth_text},
      {"Render", "GDIImage", kSession, &s.render.smooth_image},
      {"Render", "GDIInterpolation", kSession, &s.render.interpolation},
      {"Render", "GDINullPath", kSession, &s.render.null_path},
      {"Render", "GDIThinLines", kSession, &s.render.thin_lines},
      {"Render", "GDIThreshold", kSession, &s.render.threshold},
      {"Render", "GDISmoothingMode", kSession, &s.render.smoothing_mode},
      {"Render", "GDIInterpolationMode", kSession, &s.render.interpolation_mode},
      {"Render", "GDIPixelOffsetMode", kSession, &s.render.pixel_offset_mode},
      {"Render", "GammaCorrect", kSession, &s.render.gamma_correct},
      {"Render", "ICCColorspaces", kSession, &s.render.icc_colorspaces},
      {"Updates", "ProxyUnicode", kUpdates, &s.updates.proxy_unicode},
      {"Updates", "ProxyIE", kUpdates, &s.updates.proxy_system},
      {"Updates", "ProxyName", kUpdates, &s.updates.proxy_name},
      {"Updates", "ProxyPort", kUpdates, &s.updates.proxy_port},
      {"Updates", "ProxyUser", kUpdates, &s.updates.proxy_user},
      {"Updates", "ProxyPassword", kUpdates, &s.updates.proxy_password},
      {"Search", "Texts", kSearch, &s.search.texts},
      {"Search", "Bookmarks", kSearch, &s.search.bookmarks},
      {"Search", "FormFields", kSearch, &s.search.form_fields},
      {"Search", "Comments", kSearch, &s.search.comments},
      {"Search", "Case", kSearch, &s.search.match_case},
      {"Search", "Word", kSearch, &s.search.whole_word},
      {"Search", "Line", kSearch, &s.search.select_line},
      {"Export", "TXT_WordGap", kExtraction, &s.extraction.word_gap},
      {"Export", "TXT_IgnoreFont", kExtraction, &s.extraction.ignore_font},
      {"Export", "TXT_IgnoreColor", kExtraction, &s.extraction.ignore_color},
      {"Export", "TXT_IgnoreBlocks", kExtraction, &s.extraction.ignore_blocks},
      {"Export", "TXT_IgnoreFontEval", kExtraction, &s.extraction.ignore_font_eval},
      {"Export", "TXT_IgnoreOverlaps", kExtraction, &s.extraction.ignore_overlaps},
      {"Export", "TXT_IgnoreRepeated", kExtraction, &s.extraction.ignore_repeated},
      {"Export", "TXT_IgnoreRotated", kExtraction, &s.extraction.ignore_rotated},
      {"Export", "TXT_SortBlocks", kExtraction, &s.extraction.sort_blocks},
      {"Export", "TXT_SplitDblSpace", kExtraction, &s.extraction.split_dbl_space},
      {"Export", "TXT_SpecialMatch", kExtraction, &s.extraction.special_match},
      {"Export", "TXT_TrimWhitespace", kExtraction, &s.extraction.trim_whitespace},
      {"Export", "TXT_TrimOutArea", kExtraction, &s.extraction.trim_out_area},
      {"Export", "TXT_OutputNonAscii", kExtraction, &s.extraction.output_non_ascii},
      {"Export", "TXT_OutputCMYK", kExtraction, &s.extraction.output_cmyk},
      {"Export", "TXT_OutputUnderscore", kExtraction, &s.extraction.underscore},
      {"Create", "PageFormat", kCreate, &s.create.page_format},
      {"Create", "PageWidth", kCreate, &s.create.page_width},
      {"Create", "PageHeight", kCreate, &s.create.page_height},
      {"Create", "PagePortrait", kCreate, &s.create.page_portrait},
      {"Create", "EmbedStdFonts", kCreate, &s.create.embed_std_fonts},
      {"Form", "Left", kSession, &s.window.left, -32000, 32000},
      {"Form", "Top", kSession, &s.window.top, -32000, 32000},
      {"Form", "Width", kSession, &s.window.width, 0, 32000},
      {"Form", "Height", kSession, &s.window.height, 0, 32000},
      {"Form", "Maximized", kSession, &s.window.maximized},
  };
}

/// How a file holds "no colour": a value beyond every colour's, so that it reads back as none and not as black.
constexpr int kNoColor = 0x1FFFFFFF;

int StoredColor(const QColor& color) { return color.isValid() ? ColorValue(color) : kNoColor; }
QColor ColorFromStored(int value) { return value == kNoColor ? QColor() : ColorFromValue(value); }

struct KeyReader {
  void operator()(bool* value) const { *value = file.ReadBool(key.section, key.name, *value); }
  void operator()(double* value) const { *value = file.ReadFloat(key.section, key.name, *value); }
  void operator()(QString* value) const { *value = file.ReadString(key.section, key.name, *value); }
  void operator()(int* value) const {
    *value = std::clamp(file.ReadInteger(key.section, key.name, *value), key.minimum, key.maximum);
  }
  void operator()(QColor* value) const {
    *value = ColorFromStored(file.ReadInteger(key.section, key.name, StoredColor(*value)));
  }
  template <typename Enum>
  void operator()(Enum* value) const {
    const int number = file.ReadInteger(key.section, key.name, -1);
    if (number >= key.minimum && number <= key.maximum) *value = static_cast<Enum>(number);
  }

  const IniFile& file;
  const SettingKey& key;
};

struct KeyWriter {
  void operator()(double* value) const { file.WriteFloat(key.section, key.name, *value); }
  void operator()(QString* value) const { file.WriteString(key.section, key.name, *value); }
  void operator()(QColor* value) const { file.WriteInteger(key.section, key.name, StoredColor(*value)); }
  void operator()(auto* value) const { file.WriteInteger(key.section, key.name, static_cast<int>(*value)); }

  IniFile& file;
  const SettingKey& key;
};

struct RetiredKeys {
  const char* section;
  const char* names;
};

constexpr RetiredKeys kRetiredKeys[] = {
    {"Interface",
     "Theme ThemeWindows ThemeDefault ThemeAeroBlur ThemeLayeredBorders ThemeAlphaBlendForms ThemeSkinEffects "
     "ThemeGlowButtons ThemeInactiveEffect CheckFocus ColorFocusGUI AutoPreview ColumnsDoc ColumnsPage ThumbDPIauto "
     "ThumbDPI ThumbJPEG ThumbFormat TransparencyPNG DashboardSplitter DashboardCollapsed CardsDocsRows CardsDocsCols "
     "GDIActive ColorFocusPDF LocaleHelp StartupHelp StartupHelpEdit"},
    {"Editor", "GridSizeX GridSizeY"},
    {"Export", "Format"},
    {"Extract", "FormatText WordGap"},
    {"Search", "Select Pattern"},
    {"Render", "RenderKemR"},
};

}  // namespace

Settings ReadSettings(const IniFile& file) {
  Settings settings;
  settings.window.maximized = !file.HasSection("Form");
  for (const Key& key : KeysOf(settings)) {
    const SettingKey setting = key.Setting();
    std::visit(KeyReader{file, setting}, setting.value);
  }
  if (!settings.ui.save_form_size) settings.window = {};
  if (settings.ui.theme_name.isEmpty()) settings.ui.theme_name = InterfaceSettings().theme_name;
  return settings;
}

void WriteSettings(const Settings& settings, SettingsGroup group, IniFile& file) {
  Settings copy = settings;
  for (const Key& key : KeysOf(copy)) {
    if (key.group != group) continue;
    const SettingKey setting = key.Setting();
    std::visit(KeyWriter{file, setting}, setting.value);
  }
}

void ReadKeys(const IniFile& file, std::span<const SettingKey> keys) {
  for (const SettingKey& key : keys) std::visit(KeyReader{file, key}, key.value);
}

void WriteKeys(std::span<const SettingKey> keys, IniFile& file) {
  for (const SettingKey& key : keys) std::visit(KeyWriter{file, key}, key.value);
}

void DeleteRetiredKeys(IniFile& file) {
  file.EraseSection("MainToolBar");
  for (const auto& [section, names] : kRetiredKeys) {
    for (const QString& name : QString(names).split(' ')) file.DeleteKey(section, name);
  }
}

}  // namespace veldomark::app
