// The user's settings, as typed values. The initial values are the defaults; settings_keys.cpp gives each its key.
#pragma once

#include <QColor>
#include <QRect>
#include <QString>

#include "app/model/translation.h"
#include "app/model/util/units.h"

namespace veldomark::app {

struct InterfaceSettings {
  QString theme_name = "Carbon";
  Language language = Language::kSystem;
  Unit measures = Unit::kPoints;
  bool inactive_form = true;  ///< Dim and blur the window behind a modal dialog.
  int inactive_form_blur = 5;
  int inactive_form_color_alpha = 100;
  bool speed_mode = true;   ///< Keep every open document loaded in the engine.
  int history_limit = 100;  ///< The most changes of a document that can be undone; the oldest go first.
  bool save_form_size = true;
  bool capture_hint = true;  ///< Tab hints show a picture of the document.
  bool show_mouse_pos = true;
  bool apply_initial_view = true;
  int limit_resume_views = 10000;
  QString maker_address;  ///< Named in the Creator entry of new documents when it is set.
};

struct ViewerSettings {
  int margins_h = 10;
  int margins_v = 10;
  int zoom_step = 20;
  int scroll_speed = 200;
  QColor pages_border{192, 192, 192};
  QColor highlight_border{0, 0, 128};
  QColor highlight_brush{157, 157, 206};
  QColor color_picked{255, 255, 255};
  int thumbs_rows = 5;
  int thumbs_cols = 2;
  int cards_rows = 2;
  int cards_cols = 5;
};

struct DashboardSettings {
  bool automatic = true;  ///< Show only the pages that have content.
  bool overlay = false;
  int width = 300;
  int page = 1;
  int sort_attach = 0;
  int sort_field = 0;
  int sort_annot = 0;
  bool thumbs_roll = false;  ///< Each page's tool panel is rolled up.
  bool fields_roll = false;
  bool annots_roll = false;
  bool outlines_roll = false;
  bool attachs_roll = false;
  bool ocg_roll = false;
};

struct EditorSettings {
  bool show_rulers = true;
  bool active_grid = false;
  int grid_size_x = 8;
  int grid_size_y = 8;
};

struct RenderSettings {
  bool operator==(const RenderSettings&) const = default;

  bool gdi_path_auto = true;
  QString gdi_path = "gdiplus.dll";
  bool smooth_text = true;
  bool smooth_image = true;
  bool interpolation = true;
  bool null_path = true;
  int thin_lines = 1;
  int threshold = 0;
  int smoothing_mode = 2;
  int interpolation_mode = 0;
  int pixel_offset_mode = 0;
  bool gamma_correct = true;
  bool icc_colorspaces = true;
};

struct UpdateSettings {
  bool check = false;
  int news_date = 0;
  bool proxy_unicode = true;
  bool proxy_system = true;
  QString proxy_name;
  int proxy_port = 80;
  QString proxy_user;  ///< In the stored-password form, like the password.
  QString proxy_password;
};

struct SearchSettings {
  bool texts = true;
  bool bookmarks = false;
  bool form_fields = false;
  bool comments = false;
  bool match_case = false;
  bool whole_word = false;
  bool select_line = true;
};

struct ExtractionSettings {
  double word_gap = 0.7;
  bool ignore_font = false;
  bool ignore_color = false;
  bool ignore_blocks = false;
  bool ignore_font_eval = false;
  bool ignore_overlaps = false;
  bool ignore_repeated = false;
  bool ignore_rotated = false;
  bool sort_blocks = false;
  bool split_dbl_space = false;
  bool special_match = false;
  bool trim_whitespace = false;
  bool trim_out_area = false;
  bool output_non_ascii = false;
  bool output_cmyk = false;
  bool underscore = false;
};

struct CreateSettings {
  QString page_format = "LETTER";
  double page_width = 612;  ///< Points.
  double page_height = 792;
  bool page_portrait = true;
  bool embed_std_fonts = false;
};

struct WindowPlacement {
  bool maximized = true;
  int left = 0;
  int top = 0;
  int width = 0;  ///< 0: as large as the desktop.
  int height = 0;
};

struct Settings {
  InterfaceSettings ui;
  ViewerSettings viewer;
  DashboardSettings dashboard;
  EditorSettings editor;
  RenderSettings render;
  UpdateSettings updates;
  SearchSettings search;
  ExtractionSettings extraction;
  CreateSettings create;
  WindowPlacement window;
  /// Enciphers the passwords in projects and templates. Files made under another key lose their passwords.
  QString password_key = "vLd7#mK2qZ9xT4wB";
};

}  // namespace veldomark::app
