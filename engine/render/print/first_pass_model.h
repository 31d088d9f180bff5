// The first pass over a page that is printed with the external renderer's help.
#pragma once

#include "engine/render/surface/drawing_model.h"
#include "platform/gdi/pixel_boxes.h"

namespace veldomark {

/// Passes on to the printer's model what that prints faithfully, and records the boxes of everything else:
/// transparency, masks, patterns and shadings. What lies inside a recorded box is left to the band as well.
class FirstPassModel final : public DrawingModel {
 public:
  /// `page` is the page's rectangle on the device.
  FirstPassModel(DrawingModel& printer, const Rect& page, PixelBoxes& boxes)
      : printer_(printer), boxes_(boxes), clip_(page) {}

  ModelTraits Traits() const override { return printer_.Traits(); }
  void PaintPath(const CanvasPath& path, PathPainting painting, const DrawingStyle& style) override;
  void DrawImage(const CanvasImage& image, const DrawingStyle& style) override;
  void DrawShading(const DrawingStyle&) override { boxes_.Add(clip_); }
  void SaveState() override;
  void RestoreState() override;
  void ClipToPath(const CanvasPath& path, const DrawingStyle& style) override;
  bool IntersectsClip(const Rect& box) override { return !boxes_.Covers(clip_.Intersection(box)); }
  void AddToTextClip(const CanvasPath& glyphs) override { printer_.AddToTextClip(glyphs); }
  void SetTextClip() override { printer_.SetTextClip(); }
  void ClearTextClip() override { printer_.ClearTextClip(); }
  void DrawGroup(const TransparencyGroup& group, const DrawGroupContent& draw) override;

 private:
  /// Whether an object is to be drawn now. If it is not simple, its box is recorded.
  bool DrawsNow(const Rect& bounds, bool simple);

  DrawingModel& printer_;
  PixelBoxes& boxes_;
  Rect clip_;  ///< The bounds of the clip.
  std::vector<Rect> saved_clips_;
};

}  // namespace veldomark
