#include "engine/images/decoding/image_layer.h"

#include "engine/images/decoding/opacity.h"
#include "engine/images/decoding/sample_painter.h"
#include "engine/images/decoding/shrunk_source.h"

namespace veldomark {
namespace {

constexpr int kMaxReduction = 6;
/// A page's size in pixels is rounded up, so a scan at twice the screen's resolution would just miss being halved.
constexpr double kSizeTolerance = 0.99;

bool IsIndexed(const ColorSpace* space) { return space && space->Family() == ColorFamily::kIndexed; }

std::shared_ptr<const IccTransform> FindProfile(const ColorSpace& space, std::string_view embedded) {
  const ColorSpace& device = IsIndexed(&space) ? *space.Base() : space;
  if (const TPDFStream* profile = device.IccProfile()) {
    return IccTransform::Find(profile->GetDecodedStream(), device.ComponentCount());
  }
  return embedded.empty() ? nullptr : IccTransform::Find(embedded, device.ComponentCount());
}

/// How often a size can be halved and stay fine enough.
int PossibleReduction(int width, int height, std::optional<Point> shown_size) {
  int reduction = 0;
  Point halved = Point{static_cast<double>(width), static_cast<double>(height)} * 0.5;
  for (; shown_size && reduction < kMaxReduction && IsFineEnough(halved, *shown_size); halved = halved * 0.5)
    ++reduction;
  return reduction;
}

/// Shrinks samples that their codec has not made small enough, where there are so many that it pays.
std::unique_ptr<SampleSource> ShrinkToShownSize(std::unique_ptr<SampleSource> source, const LayerOptions& options,
                                                bool masked) {
  constexpr size_t kFewPixels = 1 << 18;
  const SampleLayout& layout = source->Layout();
  if (!CanShrink(layout) || layout.PixelCount() < kFewPixels || (layout.bits == 1 && !options.is_mask) ||
      !source->Alpha().empty() || !source->IccProfile().empty()) {
    return source;
  }
  // Colours and mask are averaged apart, which lets hidden colours into the edges; one halving less keeps that unseen.
  const int reduction =
      PossibleReduction(layout.width, layout.height, options.shown_size) - (masked || options.is_mask);
  return reduction > 0 ? Shrink(std::move(source), reduction) : std::move(source);
}

}  // namespace

bool IsFineEnough(Point pixels, Point shown_size) {
  return pixels.x >= shown_size.x * kSizeTolerance && pixels.y >= shown_size.y * kSizeTolerance;
}

ImageLayer DecodeLayer(const TPDFStream& stream, const LayerOptions& options) {
  const TPDFDictionary& dictionary = *stream.Dictionary();
  const bool stencil = dictionary.BoolValue("ImageMask");
  const ColorSpace* declared_space = stencil ? &options.color_spaces.DeviceGray() : options.space;
  const std::vector<double> color_key = stencil ? std::vector<double>() : dictionary.NumbersValue("Mask");

  SampleRequest request{.declared = {dictionary.IntValue("Width"), dictionary.IntValue("Height"),
                                     declared_space ? declared_space->ComponentCount() : 1,
                                     stencil ? 1 : dictionary.IntValue("BitsPerComponent", 8)},
                        .has_color_space = declared_space != nullptr,
                        .indexed = IsIndexed(declared_space)};
  const bool reducible = !request.indexed && color_key.empty() && (!stencil || options.is_mask);
  if (reducible)
    request.reduction = PossibleReduction(request.declared.width, request.declared.height, options.shown_size);
  std::unique_ptr<SampleSource> source = OpenSamples(stream, request);
  if (!source) return {};
  const int stored_bits = source->Layout().bits;
  if (reducible)
    source = ShrinkToShownSize(std::move(source), options, dictionary.Has("SMask") || dictionary.Has("Mask"));

  // Where the data and the dictionary disagree, the data is right.
  const SampleLayout& layout = source->Layout();
  const bool fits = declared_space && declared_space->ComponentCount() == layout.components;
  const ColorSpace* space = fits ? declared_space : options.color_spaces.DeviceSpace(layout.components);
  if (!space) return {};
  SampleMeaning meaning{*space, options.color_spaces.ColorManager()};
  if (fits && (!request.indexed || layout.bits == request.declared.bits))
    meaning.decode = dictionary.NumbersValue("Decode");
  if (options.use_profiles) meaning.profile = FindProfile(*space, fits ? std::string_view() : source->IccProfile());

  // A mask is laid in only where nothing else would decide the opacity, as it would in ApplyOpacity.
  const bool takes_mask = source->Alpha().empty() && !space->PaintsNothing();
  auto [colors, opacity] = PaintSamples(*source, meaning, color_key, takes_mask ? options.mask : nullptr);
  const bool has_color_key = !opacity.Empty();
  if (!source->Alpha().empty() && dictionary.IntValue("SMaskInData") != 0) {
    opacity = OpacityFromAlpha(source->Alpha(), layout.width, layout.height);
  }
  return {.colors = std::move(colors),
          .opacity = std::move(opacity),
          .has_color_key = has_color_key,
          .space = space,
          .bits = stored_bits,
          .reduced = request.reduction > 0 && layout.width < request.declared.width};
}

}  // namespace veldomark
