/*
 * Holds the drawing state while a metafile is played and writes the content stream. Apply handles
 * records that change state, objects, the path bracket or the clip, while Draw, Paint and Fill put
 * outlines on the page. Clip and pen are not written when they change: Painter brings the content
 * up to date just before something is painted. Finish closes what is still open and must come
 * last.
 */
#include "engine/content/metafile/playback.h"

#include "engine/content/metafile/paint_color_of.h"
#include "engine/content/shapes.h"
#include "engine/core/objects.h"

namespace veldomark::metafile {
namespace {

using emf::RecordType;
using emf::RegionMode;

// WriteClip calls itself once for each missing level and saves the graphics state each time, so
// this bounds both the recursion and the nesting.
constexpr size_t kMaxClipDepth = 64;
constexpr size_t kMaxSavedStates = 4096;
constexpr size_t kMaxContentSize = size_t{1} << 28;
constexpr double kLeastMiterLimit = 1.4;

}  // namespace

// The boxes follow a header of 32 bytes: 8 skipped, 4 for the count and 20 skipped.
std::vector<Rect> ReadRegion(emf::RecordReader& fields) {
  fields.Skip(8);  // Header size and type.
  uint32_t count = fields.Unsigned();
  fields.Skip(20);  // Data size and bounds.
  std::vector<Rect> boxes;
  while (count-- > 0) boxes.push_back(fields.Box());
  return boxes;
}

Playback::Playback(const emf::Header& header, TPDFDictionary& resources, const MetafileOptions& options,
                   MetafileFonts& fonts)
    : resources_(resources), options_(options), fonts_(resources, options, fonts), state_{Mapping(header)} {
  // Written before any clip is opened, so no later restore undoes it. The 1000 output units of the
  // shorter side become 1 unit of the form.
  Scale(painter_, 1 / kOutputUnitsPerSide);
}

// Asked between records, so the last one played may take the content past the limit.
bool Playback::IsOverflowing() const { return painter_.Written().size() > kMaxContentSize; }

std::string Playback::Finish() {
  // Closes the clips that are still open, so that saves and restores balance in the finished
  // content.
  WriteClip(nullptr);
  fonts_.CompleteSubsets();
  return painter_.Source();
}

// Stops at the first handler that knows the type. The others return false before they read a
// field, so the next one finds the record untouched.
bool Playback::Apply(RecordType type, emf::RecordReader& fields) {
  return state_.mapping.Apply(type, fields) || ApplyObjectRecord(type, fields) || ApplySetting(type, fields) ||
         ApplyPathRecord(type, fields);
}

// Objects.

bool Playback::ApplyObjectRecord(RecordType type, emf::RecordReader& fields) {
  const auto create = [&](auto read) {
    const uint32_t index = fields.Unsigned();
    // The object is read before the table is touched, so a malformed record leaves an earlier
    // object at this index in place.
    objects_.insert_or_assign(index, read());
    return true;
  };
  switch (type) {
    case RecordType::kCreatePen:
      return create([&] { return ReadPen(fields, state_.mapping); });
    case RecordType::kExtCreatePen:
      return create([&] { return ReadExtendedPen(fields, state_.mapping); });
    case RecordType::kCreateBrushIndirect:
      return create([&] { return ReadBrush(fields); });
    case RecordType::kCreateMonoBrush:
    case RecordType::kCreateDIBPatternBrush:
      return create([&] { return ReadBitmapBrush(fields); });
    case RecordType::kExtCreateFontIndirect:
      return create([&] { return ReadFont(fields); });
    case RecordType::kSelectObject:
      SelectObject(fields.Unsigned());
      return true;
    case RecordType::kDeleteObject:
      DeleteObject(fields.Unsigned());
      return true;
    default:
      return false;
  }
}

// The state gets a copy, so the object's entry in the table can be replaced without changing what
// is selected. An index that is not in the table leaves the selection alone. Pen and brush also
// keep their index, by which DeleteObject recognises them.
void Playback::SelectObject(uint32_t index) {
  std::optional<GdiObject> object;
  if (index & emf::kStockObjectBit) {
    object = StockObject(static_cast<emf::StockObject>(index & ~emf::kStockObjectBit));
  } else if (const auto found = objects_.find(index); found != objects_.end()) {
    object = found->second;
  }
  if (!object) return;
  if (auto* pen = std::get_if<Pen>(&*object)) {
    state_.pen = std::move(*pen);
    state_.pen_index = index;
    pen_is_stale_ = true;
  } else if (auto* brush = std::get_if<Brush>(&*object)) {
    state_.brush = std::move(*brush);
    state_.brush_index = index;
  } else {
    state_.font = std::get<Font>(std::move(*object));
  }
}

// Deleting the selected pen or brush turns off its painting. Copies in saved states are not
// touched and paint again once restored.
void Playback::DeleteObject(uint32_t index) {
  if (objects_.erase(index) == 0) return;
  if (index == state_.pen_index) state_.pen.paints = false;
  if (index == state_.brush_index) state_.brush.paints = false;
}

// Settings.

bool Playback::ApplySetting(RecordType type, emf::RecordReader& fields) {
  constexpr uint32_t kTransparent = 1, kOpaque = 2, kCounterClockwise = 1;
  switch (type) {
    case RecordType::kSetBkMode:
      if (const uint32_t mode = fields.Unsigned(); mode == kTransparent || mode == kOpaque) {
        state_.opaque_background = mode == kOpaque;
      }
      break;
    case RecordType::kSetBkColor:
      state_.background_color = ColorRefToColor(fields.Unsigned());
      break;
    case RecordType::kSetTextColor:
      state_.text_color = ColorRefToColor(fields.Unsigned());
      break;
    case RecordType::kSetTextAlign:
      state_.text_align = fields.Unsigned();
      break;
    case RecordType::kSetPolyFillMode:
      state_.fill_mode = fields.As<emf::FillMode>();
      break;
    case RecordType::kSetArcDirection:
      state_.clockwise_arcs = fields.Unsigned() != kCounterClockwise;
      break;
    case RecordType::kSetMiterLimit:
      state_.miter_limit = std::max(fields.Float(), kLeastMiterLimit);
      pen_is_stale_ = true;
      break;
    case RecordType::kSaveDC:
      // Past the limit the save is ignored, so a later restore goes back to an older state.
      if (saved_states_.size() < kMaxSavedStates) saved_states_.push_back(state_);
      break;
    case RecordType::kRestoreDC:
      // Widened first, because the absolute value of the smallest 32-bit number does not fit in 32
      // bits. The sign is dropped: -2 goes back two levels.
      RestoreDC(std::abs(int64_t{fields.Signed()}));
      break;
    case RecordType::kIntersectClipRect:
      IntersectClipRect(fields.Box());
      break;
    case RecordType::kExtSelectClipRgn:
      SelectClipRegion(fields);
      break;
    default:
      return false;
  }
  return true;
}

// Asking for more levels than were saved ends at the oldest one. The clip comes back as part of
// the state, and the content follows at the next painting.
void Playback::RestoreDC(int64_t levels) {
  for (; levels > 0 && !saved_states_.empty(); --levels) {
    state_ = std::move(saved_states_.back());
    saved_states_.pop_back();
  }
  // Pen and miter limit may both differ from what the content last set.
  pen_is_stale_ = true;
}

// Path brackets.

bool Playback::ApplyPathRecord(RecordType type, emf::RecordReader& fields) {
  switch (type) {
    case RecordType::kCloseFigure:
      path_.Close();
      return true;
    case RecordType::kEndPath:
      in_bracket_ = false;
      return true;
    case RecordType::kBeginPath:
    case RecordType::kAbortPath:
      break;
    case RecordType::kFillPath:
      Paint(path_, {.fill = state_.brush.paints});
      break;
    case RecordType::kStrokePath:
      Paint(path_, {.outline = state_.pen.paints});
      break;
    case RecordType::kStrokeAndFillPath:
      Paint(path_, {state_.brush.paints, state_.pen.paints});
      break;
    case RecordType::kSelectClipPath:
      SelectClipPath(fields.As<RegionMode>());
      break;
    default:
      return false;
  }
  path_ = {};
  in_bracket_ = type == RecordType::kBeginPath;
  return true;
}

// Clipping.

void Playback::IntersectClipRect(const Rect& box) {
  state_.clip = nullptr;
  if (box != Rect()) NarrowClip(Outline::Box(box));
}

void Playback::SelectClipRegion(emf::RecordReader& fields) {
  const uint32_t size = fields.Unsigned();
  const auto mode = fields.As<RegionMode>();
  // Has to come before the size check, because a copy with an empty region removes the clip.
  if (mode == RegionMode::kCopy) state_.clip = nullptr;
  if (size == 0 || (mode != RegionMode::kAnd && mode != RegionMode::kOr && mode != RegionMode::kCopy)) return;
  // Device() subtracts the window origin, and the shift below makes up for that at a window scale
  // of 1: with a window origin of 50 and a viewport origin of 0, a box at 10 moves to 60 and comes
  // out at 10 again.
  const Point origin = state_.mapping.WindowOrigin();
  Outline region;
  for (const Rect& box : ReadRegion(fields)) {
    const Rect shifted = Matrix::Translation(origin.x, origin.y).Bounds(box);
    if (shifted != Rect()) region.Append(Outline::Box(shifted));
  }
  AddClip(std::move(region).Transformed(state_.mapping.Device()), mode == RegionMode::kOr);
}

void Playback::SelectClipPath(RegionMode mode) {
  if (mode == RegionMode::kCopy) state_.clip = nullptr;
  if (mode == RegionMode::kAnd || mode == RegionMode::kOr || mode == RegionMode::kCopy) {
    AddClip(std::move(path_), mode == RegionMode::kAnd);
  }
}

// Puts a new level inside the current clip and leaves the outer ones as they are, so saved states
// can share them. Nothing is written yet. An empty outline, or one level too many, leaves the clip
// unchanged.
void Playback::AddClip(Outline outline, bool even_odd) {
  const size_t depth = state_.clip ? state_.clip->depth + 1 : 1;
  if (outline.IsEmpty() || depth > kMaxClipDepth) return;
  state_.clip = std::make_shared<Clip>(Clip{std::move(outline), even_odd, state_.clip, depth});
}

/// Closes and opens as few levels as make `clip` the innermost.
void Playback::WriteClip(const std::shared_ptr<const Clip>& clip) {
  const size_t depth = clip ? clip->depth : 0;
  // A level that is missing or differs needs its outer clip first. With A and B open and C wanted
  // inside A, the inner call closes B and keeps A, and then C is opened.
  if (clip && (depth > open_clips_.size() || open_clips_[depth - 1] != clip)) {
    WriteClip(clip->outer);
    painter_.SaveState();
    clip->outline.WriteTo(painter_);
    clip->even_odd ? painter_.SetClippingPathEvenOdd() : painter_.SetClippingPath();
    open_clips_.push_back(clip);
  }
  // A clip in PDF can only shrink, so the way back to a wider one is to restore the state saved
  // before it.
  for (; open_clips_.size() > depth; open_clips_.pop_back()) painter_.LoadState();
}

TPDFPainter& Playback::Painter() {
  // The clip goes first, as the pen would be lost if it were set inside a level that is then
  // closed.
  WriteClip(state_.clip);
  // A patterned pen is set each time, because its pattern depends on the text colour, and a change
  // of that does not mark the pen as stale.
  if (pen_is_stale_ || state_.pen.pattern) UsePen();
  return painter_;
}

// Painting.

void Playback::Draw(Outline outline, PaintMode wanted, bool continued) {
  // Converted at once, so parts of a path keep the mapping that was in force when they were drawn,
  // even if it changes before the path is painted.
  outline = std::move(outline).Transformed(ToOutput());
  // Inside a bracket nothing is painted and `wanted` is ignored. The record that later uses the
  // path decides.
  if (in_bracket_) return path_.Append(outline, continued);
  Paint(outline, {wanted.fill && state_.brush.paints, wanted.outline && state_.pen.paints});
}

void Playback::Paint(const Outline& outline, PaintMode mode) {
  if (outline.IsEmpty() || (!mode.fill && !mode.outline)) return;
  // Sets clip and pen before the path is begun, since PDF allows no such operators between
  // building a path and painting it.
  TPDFPainter& painter = Painter();
  if (mode.fill && state_.brush.pattern && state_.opaque_background) {  // It shows between the lines of a hatch.
    UseBrush({.color = state_.background_color});
    // Painting uses up the painter's path, so it is written again for the pattern below.
    outline.WriteTo(painter);
    painter.DrawPathEvenOdd(kPaintFill);
  }
  if (mode.fill) UseBrush(state_.brush);
  outline.WriteTo(painter);
  state_.fill_mode == emf::FillMode::kAlternate ? painter.DrawPathEvenOdd(mode) : painter.DrawPath(mode);
}

// Paints at once with the given brush, even inside a bracket, and takes no account of the selected
// brush or the fill mode.
void Playback::Fill(Outline outline, const Brush& brush) {
  if (outline.IsEmpty()) return;
  TPDFPainter& painter = Painter();
  UseBrush(brush);
  std::move(outline).Transformed(ToOutput()).WriteTo(painter);
  painter.DrawPath(kPaintFill);
}

void Playback::UseBrush(const Brush& brush) {
  if (brush.pattern) return painter_.SetFillPattern(brush.pattern->NameInColor(state_.text_color, resources_));
  std::string line = PaintColorOf(brush.color).FillLine(painter_.PDFPrecNum());
  // Skips the operator when the painter already has this colour, which keeps runs of equally
  // coloured shapes short.
  if (line != painter_.State().fill_color_line) painter_.SetFillColorLine(std::move(line));
}

void Playback::UsePen() {
  const Pen& pen = state_.pen;
  if (pen.pattern) {
    painter_.SetLineShader(pen.pattern->NameInColor(state_.text_color, resources_));
  } else {
    painter_.SetLineColor(PaintColorOf(pen.color));
  }
  painter_.SetLineWidth(pen.width);
  painter_.SetMiterLimit(state_.miter_limit);
  // An empty dash gives "[] 0 d", which is a solid line.
  painter_.SetLineDashLine("[" + pen.dash + "] 0 d");
  painter_.SetLineCap(pen.cap);
  painter_.SetLineJoin(pen.join);
  pen_is_stale_ = false;
}

}  // namespace veldomark::metafile
