// The choice of renderer, and the settings that every rendering is given.
#include "engine/api/render_state.h"
#include "engine/render/pdfium_library.h"
#include "engine/render/surface/kemr_library.h"
#include "platform/gdi/cairo_library.h"
#include "platform/system/files.h"

namespace veldomark {
namespace {

/// One option that a caller sets by its number.
struct Option {
  int id;
  // Both limits are themselves allowed.
  int lowest;
  int highest;
  // A plain function pointer, so that the option tables can be compile-time constants.
  void (*set)(TGDIPlusSettings&, int);
};

// One template serves switches, numbers and enumerations, because it casts to the type of the
// field it is given. The cast checks nothing, so SetOption compares the value with the limits
// first.
template <auto kField>
void Set(TGDIPlusSettings& settings, int value) {
  settings.*kField = static_cast<std::remove_reference_t<decltype(settings.*kField)>>(value);
}

using S = TGDIPlusSettings;
// These two stand for "no limit" in the tables.
constexpr int kLowest = std::numeric_limits<int>::min();
constexpr int kHighest = std::numeric_limits<int>::max();
// This number is missing from the render options below, because it changes the render state and
// not just a field of the settings.
constexpr int kProgressWindowOption = 6;

constexpr Option kGDIPlusOptions[] = {
    {0, 0, 1, Set<&S::use_gdi_plus>},
    {1, 0, 1, Set<&S::smoothing>},
    {2, 0, 1, Set<&S::accurate_interpolation>},
    {3, 0, 1, Set<&S::smooth_images>},
    {4, 0, 1, Set<&S::process_null_path>},
    {5, 0, 255, Set<&S::mono_threshold>},
    {6, 0, 1, Set<&S::dll_allow_piggy_back>},
    {7, 0, 2, Set<&S::dll_startup>},
    {8, 0, 1, Set<&S::dll_suppress_background_thread>},
    {9, 0, 10, Set<&S::enhance_thin_lines>},
    {10, 1, 4, Set<&S::smoothing_mode>},
    {11, 1, 7, Set<&S::interpolation_mode>},
    {12, 1, 4, Set<&S::pixel_offset_mode>},
};

// Numbered apart from the table above: 9 is the thin lines there and the path combining here, so
// an id means nothing without its table.
constexpr Option kRenderOptions[] = {
    {1, 0, 1, Set<&S::render_form_fields>},
    {2, 0, 1, Set<&S::render_annotations>},
    {3, 0, 1, Set<&S::render_form_fields_only>},
    {4, 0, 1, Set<&S::use_gamma_correction>},
    {5, 0, 1, Set<&S::ignore_icc_profiles>},
    {7, kLowest, kHighest, Set<&S::progress_message>},
    {8, kLowest, kHighest, Set<&S::progress_data>},
    {9, 0, 1, Set<&S::path_combine_mode>},
    {10, 0, 1, Set<&S::direct_fonts>},
};

// An unknown id or a value outside the limits gives 0 and leaves the settings as they were: option
// 5 of the first table takes 255, but not 256.
int SetOption(std::span<const Option> options, TGDIPlusSettings& settings, int id, int value) {
  const auto option = std::ranges::find(options, id, &Option::id);
  if (option == options.end() || value < option->lowest || value > option->highest) return 0;
  option->set(settings, value);
  return 1;
}

/// Keeps the name only when the library attaches.
template <class Binding>
int KeepLibraryName(std::u16string_view file_name, std::filesystem::path& kept) {
  // The binding is a temporary that only tries the library out. If it doesn't attach, the path
  // kept before stays in use.
  if (!Binding().Attach(WideToPath(file_name))) return 0;
  kept = WideToPath(file_name);
  return 1;
}

// Progress needs both a window number and a handler. The callback holds its own copy of the two,
// so this has to run again whenever either changes; otherwise messages would go to the former one.
void ConnectProgress(RenderState& render) {
  const bool connected = render.progress_window != 0 && render.message_handler;
  render.settings.progress_window =
      connected ? ProgressWindow(std::bind_front(render.message_handler, render.progress_window)) : nullptr;
}

}  // namespace

// An unknown number doesn't keep the present choice: it goes back to the built-in renderer and
// returns 0.
int TZaltoPDF::SelectRenderer(int renderer_id) {
  const bool known = renderer_id >= 1 && renderer_id <= static_cast<int>(RendererKind::kPDFium);
  state_->Family<RenderState>().back_end.kind = known ? static_cast<RendererKind>(renderer_id) : RendererKind::kBuiltIn;
  return known ? renderer_id : 0;
}

int TZaltoPDF::SelectedRenderer() { return static_cast<int>(state_->Family<RenderState>().back_end.kind); }

int TZaltoPDF::SetKemRFileName(std::u16string_view file_name) {
  return KeepLibraryName<THalvikPDFLibraryKemR>(file_name, state_->Family<RenderState>().back_end.kemr_file_name);
}

int TZaltoPDF::SetCairoFileName(std::u16string_view file_name) {
  return KeepLibraryName<TCairoDLL>(file_name, state_->Family<RenderState>().back_end.cairo_file_name);
}

int TZaltoPDF::SetPDFiumFileName(std::u16string_view file_name) {
  return KeepLibraryName<TKemPDFiumDLL>(file_name, state_->Family<RenderState>().back_end.pdfium_file_name);
}

// Only looks for the file, under the given name or the platform's form of it, and doesn't load it.
// The name is stored as given.
int TZaltoPDF::SetGDIPlusFileName(std::u16string_view dll_file_name) {
  const std::filesystem::path path = WideToPath(dll_file_name);
  if (!FileExists(path) && !FileExists(SharedLibrary::NativeName(path))) return 0;
  state_->Family<RenderState>().settings.file_name = path;
  return 1;
}

int TZaltoPDF::SetGDIPlusOptions(int option_id, int new_value) {
  return SetOption(kGDIPlusOptions, state_->Family<RenderState>().settings, option_id, new_value);
}

int TZaltoPDF::SetRenderOptions(int option_id, int new_value) {
  RenderState& render = state_->Family<RenderState>();
  // Option 6 is handled apart from the table. It takes any number, and 0 disconnects the progress
  // window.
  if (option_id != kProgressWindowOption) return SetOption(kRenderOptions, render.settings, option_id, new_value);
  render.progress_window = new_value;
  ConnectProgress(render);
  return 1;
}

// May be called before or after the window is set; progress flows once both are there. An empty
// handler disconnects it.
void TZaltoPDF::SetMessageHandler(std::function<void(int window, int message, int data, int value)> handler) {
  RenderState& render = state_->Family<RenderState>();
  render.message_handler = std::move(handler);
  ConnectProgress(render);
}

int TZaltoPDF::SetJPEGQuality(int quality) {
  // Values out of range are moved to the nearest limit, not refused: 0 becomes 1 and 150 becomes
  // 100.
  state_->Family<RenderState>().jpeg_quality = std::clamp(quality, 1, 100);
  return 1;
}

// A factor on the resolution of later jobs: at scale 2, a call for 96 dpi renders at 192.
int TZaltoPDF::SetRenderScale(double new_scale) {
  state_->Family<RenderState>().scale = new_scale;
  return 1;
}

double TZaltoPDF::GetRenderScale() { return state_->Family<RenderState>().scale; }

// The area is kept with the current document's rendering, unlike the settings around it, which
// belong to the engine. A width or height of zero removes it, which the result 2 tells apart from
// setting one.
int TZaltoPDF::SetRenderArea(double left, double top, double width, double height) {
  constexpr int kCleared = 2;
  RenderArea& area = Rendering(state_->Document()).Area();
  if (width == 0 || height == 0) {
    area = {};
    return kCleared;
  }
  // Positions and lengths are converted by different functions, as a position depends on the
  // caller's origin and a length doesn't.
  area = {state_->ToPointsX(left), state_->ToPointsY(top), state_->ToPoints(width), state_->ToPoints(height)};
  return 1;
}

// Numbers count from 1 to the art box; others return 0 and keep the present box.
// RenderDocumentToFile doesn't follow this choice.
int TZaltoPDF::SetRenderCropType(int new_crop_type) {
  if (new_crop_type < 1 || new_crop_type > static_cast<int>(CropType::kArtBox)) return 0;
  state_->Family<RenderState>().crop_type = static_cast<CropType>(new_crop_type);
  return 1;
}

// The placement goes along when a page is drawn to a device context; the calls that make pictures
// don't pass it on.
int TZaltoPDF::SetRenderDCOffset(int new_offset_x, int new_offset_y) {
  DevicePlacement& placement = state_->Family<RenderState>().placement;
  placement.offset_x = new_offset_x;
  placement.offset_y = new_offset_y;
  return 1;
}

int TZaltoPDF::SetRenderDCErasePage(int new_erase_page) {
  state_->Family<RenderState>().placement.erase_page = new_erase_page != 0;
  return 1;
}

// Taken up by RenderDocumentToFile; the options that Picture makes for single pages carry no such
// colour.
int TZaltoPDF::SetPNGTransparencyColor(int red_byte, int green_byte, int blue_byte) {
  state_->Family<RenderState>().png_transparency = MakeColor(red_byte, green_byte, blue_byte);
  return 1;
}

}  // namespace veldomark
