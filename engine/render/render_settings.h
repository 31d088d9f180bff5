// The choices that every rendering and printing is given.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

namespace veldomark {

class TPDFDictionary;

enum class TGDIPlusDLLStartup { kNever, kNotIfPiggyback, kAlways };
enum class TKemPathCombineMode { kNormalPaths, kCombinePaths };

/// Receives the reports of progress: the caller's own message number and data, and a value.
using ProgressWindow = std::function<void(int message, int data, int value)>;

struct TGDIPlusSettings {
  // What is drawn, in every model.
  bool render_form_fields = true;
  bool render_annotations = true;
  bool render_form_fields_only = false;
  bool use_gamma_correction = true;  ///< CMYK as it prints, rather than by plain subtraction.
  bool ignore_icc_profiles = false;
  bool is_printing = false;
  int mono_threshold = 0;  ///< For black-and-white output.
  int print_mode = 0;

  // For the GDI+ model alone.
  std::filesystem::path file_name = "gdiplus.dll";
  bool use_gdi_plus = true;
  bool smoothing = true;
  bool accurate_interpolation = true;
  bool smooth_images = false;
  bool process_null_path = true;
  bool dll_suppress_background_thread = true;
  bool dll_allow_piggy_back = false;
  TGDIPlusDLLStartup dll_startup = TGDIPlusDLLStartup::kNotIfPiggyback;
  int enhance_thin_lines = 0;
  int smoothing_mode = 0;  ///< This mode and the next two are chosen automatically when 0.
  int interpolation_mode = 0;
  int pixel_offset_mode = 0;
  TKemPathCombineMode path_combine_mode = TKemPathCombineMode::kNormalPaths;
  bool direct_fonts = false;

  ProgressWindow progress_window;
  int progress_message = 0;
  int progress_data = 0;

  void SendProgress(int value) const {
    if (progress_window) progress_window(progress_message, progress_data, value);
  }
};

/// Whether an optional-content group is shown.
struct TZovOCGState {
  const TPDFDictionary* group = nullptr;
  bool show = true;
};
using TZovOCGStateList = std::vector<TZovOCGState>;

enum class CropType { kMediaBox = 1, kCropBox, kBleedBox, kTrimBox, kArtBox };

/// A part of the displayed page, in points. `top` is its top edge, measured from the bottom of the page.
struct RenderArea {
  double left = 0;
  double top = 0;
  double width = 0;
  double height = 0;

  bool IsSet() const { return width > 0 && height > 0; }
};

struct RenderOptions {
  double dpi = 72;  ///< 0 counts as 1.
  CropType crop_type = CropType::kCropBox;
  RenderArea area;
  TZovOCGStateList ocg_states;
  TGDIPlusSettings settings;
  /// The document's interactive form, whose defaults draw the fields that leave their appearance to the viewer.
  const TPDFDictionary* form = nullptr;
  std::optional<int> angle;  ///< In place of the page's own rotation: 0, 90, 180 or 270.
};

}  // namespace veldomark
