#include "app/model/documents/engine_setup.h"

#include "app/model/documents/view_state.h"
#include "app/model/product.h"
#include "app/model/settings/app_paths.h"
#include "app/model/settings/settings.h"
#include "app/model/util/text.h"
#include "engine/api/facade_codes.h"
#include "engine/api/zalto_pdf.h"

namespace veldomark::app {
namespace {

constexpr int kExternalRenderer = renderer::kExternal;

void SetupRendering(TZaltoPDF& engine, const RenderSettings& render, const AppPaths& paths) {
  engine.SetKemRFileName(ToWide(paths.program_folder + "/HalvikPDFRenderer.dll"));
  engine.SelectRenderer(kExternalRenderer);
  if (!render.gdi_path_auto) engine.SetGDIPlusFileName(ToWide(render.gdi_path));
  const std::pair<int, int> drawing_options[] = {
      {0, 1},
      {1, render.smooth_text},
      {2, render.interpolation},
      {3, render.smooth_image},
      {4, render.null_path},
      {5, render.threshold},
      {9, render.thin_lines},
      {10, render.smoothing_mode},
      {11, render.interpolation_mode},
      {12, render.pixel_offset_mode},
  };
  for (const auto& [option, value] : drawing_options) engine.SetGDIPlusOptions(option, value);
  engine.SetRenderOptions(render_option::kGammaCorrection, render.gamma_correct);
  engine.SetRenderOptions(render_option::kIgnoreIccProfiles, !render.icc_colorspaces);
  engine.SetRenderCropType(static_cast<int>(PageBox::kCrop));
}

}  // namespace

void SetupPDFLibrary(TZaltoPDF& engine, const Settings& settings, const AppPaths& paths) {
  SetupRendering(engine, settings.render, paths);
  engine.SetTempPath(ToWide(paths.temp_folder));
  engine.SetMeasurementUnits(static_cast<int>(settings.ui.measures));
  engine.UseUnsafeContentStreams(1);
  engine.RemoveSharedContentStreams();
}

namespace {

/// A form that leaves the drawing of its fields to viewers has them drawn now, as other readers draw them: once the
/// flag is off, what their appearances hold would show instead, and that is often nothing at all.
void DrawFieldsLeftToViewers(TZaltoPDF& engine) {
  for (int index = 1, count = engine.FormFieldCount(); index <= count; ++index) {
    // Buttons show states of their own, and signatures what was signed.
    const int type = engine.GetFormFieldType(index);
    if (type == field_type::kText || type == field_type::kChoice) engine.UpdateAppearanceStream(index);
  }
}

}  // namespace

bool HoldsSignature(TZaltoPDF& engine) {
  for (int index = 1, count = engine.FormFieldCount(); index <= count; ++index) {
    if (engine.GetFormFieldType(index) == field_type::kSignature && !engine.GetFormFieldValue(index).empty())
      return true;
  }
  return false;
}

void SetupDocument(TZaltoPDF& engine) {
  engine.SetOrigin(origin::kBottomLeft);
  engine.CompressFonts(1);
  engine.CompressImages(1);
  // Only a form that leaves its fields to viewers is changed, and not a signed one, whose signature would then no
  // longer cover the whole file; the renderer draws such fields from their values all the same.
  if (engine.GetNeedAppearances() == need_appearances::kTrue && !HoldsSignature(engine)) {
    DrawFieldsLeftToViewers(engine);
    engine.SetNeedAppearances(0);
  }
}

void SetCreator(TZaltoPDF& engine, const QString& maker_address) {
  const QString address = maker_address.isEmpty() ? QString() : " (" + maker_address + ')';
  engine.SetInformation(information::kCreator, ToWide(QString("%1 %2").arg(kProductName, kFileVersion) + address));
  engine.SetInformation(information::kProducer, u"Zalto PDF Library " + engine.LibraryVersion() + ToWide(address));
}

void IncludeStandardFonts(TZaltoPDF& engine) {
  for (int font = standard_font::kCourier; font <= standard_font::kZapfDingbats; ++font) engine.AddStandardFont(font);
}

static void SetExtraction(TZaltoPDF& engine, const ExtractionSettings& s, bool with_commands) {
  // In the order of the engine's options, from 1.
  const std::array options = {s.ignore_font,     s.ignore_color,     s.ignore_blocks,   s.output_cmyk,
                              s.sort_blocks,     s.ignore_font_eval, s.ignore_overlaps, s.ignore_repeated,
                              s.split_dbl_space, s.trim_out_area,    s.special_match,   s.ignore_rotated,
                              s.trim_whitespace, s.output_non_ascii, s.underscore};
  engine.SetTextExtractionWordGap(s.word_gap);
  engine.SetTextExtractionCommands(with_commands);
  for (int i = 0; i < std::ssize(options); ++i) engine.SetTextExtractionOptions(i + 1, options[i]);
}

void ResetTextExtraction(TZaltoPDF& engine) { SetExtraction(engine, {}, false); }

void ApplyTextExtractionSettings(TZaltoPDF& engine, const ExtractionSettings& settings) {
  SetExtraction(engine, settings, false);
  engine.SetRenderOptions(render_option::kFormFields, 1);
  engine.SetRenderOptions(render_option::kAnnotations, 1);
}

void SetEditorTextExtraction(TZaltoPDF& engine, double character_spacing) {
  ExtractionSettings settings{.ignore_font = true,
                              .ignore_color = true,
                              .ignore_blocks = true,
                              .ignore_font_eval = true,
                              .ignore_overlaps = true,
                              .ignore_repeated = true,
                              .special_match = true};
  if (character_spacing != 0) settings.word_gap = character_spacing;
  SetExtraction(engine, settings, true);
  engine.SetTextExtractionArea(0, 0, 0, 0);
}

}  // namespace veldomark::app
