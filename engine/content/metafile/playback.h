// The device context on which a metafile is played, and which writes page content.
#pragma once

#include <unordered_map>
#include <vector>

#include "engine/content/metafile/font_table.h"
#include "engine/content/metafile/gdi_objects.h"
#include "engine/content/metafile/outline.h"
#include "engine/content/painter.h"

namespace veldomark::metafile {

/// One step of the clipping in force, which lies within that of `outer`.
struct Clip {
  Outline outline;  ///< In output units.
  bool even_odd = false;
  std::shared_ptr<const Clip> outer;
  size_t depth = 1;
};

/// All that SaveDC saves.
struct DeviceState {
  Mapping mapping;
  Pen pen{.paints = false};
  Brush brush{.paints = false};
  Font font = Font::Fallback();
  uint32_t pen_index = 0;
  uint32_t brush_index = 0;
  TColor text_color = kBlackColor;
  TColor background_color = kWhiteColor;
  bool opaque_background = false;
  uint32_t text_align = 0;
  emf::FillMode fill_mode = emf::FillMode::kAlternate;
  bool clockwise_arcs = false;
  double miter_limit = 10;
  Point position;  ///< In logical units.
  std::shared_ptr<const Clip> clip;
};

class Playback {
 public:
  /// What the content needs is entered in `resources`.
  Playback(const emf::Header& header, TPDFDictionary& resources, const MetafileOptions& options, MetafileFonts& fonts);

  DeviceState& State() { return state_; }
  const Matrix& ToOutput() const { return state_.mapping.Logical(); }
  const MetafileOptions& Options() const { return options_; }
  TPDFDictionary& Resources() { return resources_; }
  FontTable& Fonts() { return fonts_; }
  /// The painter, with the state's clipping in force.
  TPDFPainter& Painter();

  /// Applies a record that manages objects, settings or clipping; false when it is of another kind.
  bool Apply(emf::RecordType type, emf::RecordReader& fields);
  void SelectObject(uint32_t index);

  // Outlines given to these are in logical units.

  /// Paints with those of pen and brush that `wanted` names, or, in a path bracket, adds to the path. A `continued`
  /// outline starts at the current position.
  void Draw(Outline outline, PaintMode wanted, bool continued = false);
  void Fill(Outline outline, const Brush& brush);
  void FillWithColor(const Rect& box, TColor color) { Fill(Outline::Box(box), {.color = color}); }
  void NarrowClip(Outline outline) { AddClip(std::move(outline).Transformed(ToOutput()), false); }
  bool InPathBracket() const { return in_bracket_; }

  /// Whether so much has been written that the file cannot be an honest picture.
  bool IsOverflowing() const;
  /// Closes what is open and returns the content.
  std::string Finish();

 private:
  bool ApplyObjectRecord(emf::RecordType type, emf::RecordReader& fields);
  bool ApplySetting(emf::RecordType type, emf::RecordReader& fields);
  bool ApplyPathRecord(emf::RecordType type, emf::RecordReader& fields);
  void DeleteObject(uint32_t index);
  void RestoreDC(int64_t levels);

  void IntersectClipRect(const Rect& box);
  void SelectClipRegion(emf::RecordReader& fields);
  void SelectClipPath(emf::RegionMode mode);
  void AddClip(Outline outline, bool even_odd);
  void WriteClip(const std::shared_ptr<const Clip>& clip);

  void Paint(const Outline& outline, PaintMode mode);
  void UseBrush(const Brush& brush);
  void UsePen();

  TPDFDictionary& resources_;
  const MetafileOptions& options_;
  FontTable fonts_;
  TPDFPainter painter_;
  DeviceState state_;
  std::vector<DeviceState> saved_states_;
  std::unordered_map<uint32_t, GdiObject> objects_;
  std::vector<std::shared_ptr<const Clip>> open_clips_;  ///< One "q" each, the outermost first.
  Outline path_;                                         ///< In output units.
  bool in_bracket_ = false;
  bool pen_is_stale_ = true;
};

/// The rectangles of a region's data.
std::vector<Rect> ReadRegion(emf::RecordReader& fields);

}  // namespace veldomark::metafile
