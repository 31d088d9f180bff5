// The rendering settings of one engine, which printing and direct access use too. Only for the sources of this folder.
#pragma once

#include "engine/api/facade_state.h"
#include "engine/document/rendering/page_rendering.h"

namespace veldomark {

struct RenderState : FamilyState {
  /// The job for viewing a page of the document at the caller's resolution, with its layers and its render area.
  RenderJob NewJob(FacadeState& state, TPDFDocument& document, double dpi) const;
  /// Nothing for a number that is no format.
  std::optional<PictureOptions> Picture(int format) const;
  /// Forgets the last error text and error code, as every call that renders does first.
  void Start(FacadeState& state);
  /// Records the error text, and the error code of a back end that cannot be loaded; gives the facade's 1 or 0.
  int Report(FacadeState& state, RenderResult result);

  RenderBackEnd back_end;
  TGDIPlusSettings settings;
  double scale = 1;
  CropType crop_type = CropType::kCropBox;
  DevicePlacement placement;
  int jpeg_quality = 75;
  std::optional<TColor> png_transparency;
  std::string last_error;
  int progress_window = 0;
  std::function<void(int window, int message, int data, int value)> message_handler;
};

}  // namespace veldomark
