#include "engine/images/decoding/image_layer.h"

#include "engine/images/decoding/opacity.h"
#include "engine/images/decoding/sample_painter.h"
#include "engine/images/decoding/shrunk_source.h"

namespace veldomark {
namespace {

constexpr int kMaxReduction = 6;
/// Halvings of one-bit colours below which their shrunk samples would take more bytes than they do.
constexpr int kLeastBilevelReduction = 2;
/// A page's size in pixels is rounded up, so a scan at twice the screen's resolution would just miss being halved.
constexpr double kSizeTolerance = 0.99;

bool IsIndexed(const ColorSpace* space) { return space && space->Family() == ColorFamily::kIndexed; }

std::shared_ptr<const IccTransform> FindProfile(const ColorSpace& space, std::string_view embedded) {
  const ColorSpace& device = IsIndexed(&space) ? *space.Base() : space;
  if (const TPDFStream* profile = device.IccProfile()) {
    return IccTransform::Find(profile->GetDecodedStream(IccTransform::kMostProfileBytes), device.ComponentCount());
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
  if (!CanShrink(layout) || layout.PixelCount() < kFewPixels || !source->Alpha().empty() ||
      !source->IccProfile().empty()) {
    return source;
  }
  // Colours and mask are averaged apart, which lets hidden colours into the edges; one halving less keeps that unseen.
  const int reduction =
      PossibleReduction(layout.width, layout.height, options.shown_size) - (masked || options.is_mask);
  // One-bit colours shrink into a byte for each pixel, eight times their size, so they are only shrunk where that
  // leaves fewer bytes: by four and more each way.
  const int least = layout.bits == 1 && !options.is_mask ? kLeastBilevelReduction : 1;
  return reduction >= least ? Shrink(std::move(source), reduction) : std::move(source);
}

}  // namespace

bool IsFineEnough(Point pixels, Point shown_size) {
  return pixels.x >= shown_size.x * kSizeTolerance && pixels.y >= shown_size.y * kSizeTolerance;
}

std::unique_ptr<OpenedLayer> OpenLayer(const TPDFStream& stream, const LayerOptions& options) {
  const TPDFDictionary& dictionary = *stream.Dictionary();
  const bool stencil = dictionary.BoolValue("ImageMask");
  const ColorSpace* declared_space = stencil ? &options.color_spaces.DeviceGray() : options.space;
  const std::vector<double> color_key = stencil ? std::vector<double>() : dictionary.NumbersValue("Mask");

  SampleRequest request{.declared = {dictionary.IntValue("Width"), dictionary.IntValue("Height"),
                                     declared_space ? declared_space->ComponentCount() : 1,
                                     stencil ? 1 : dictionary.IntValue("BitsPerComponent", 8)},
                        .has_color_space = declared_space != nullptr,
                        .indexed = IsIndexed(declared_space),
                        .header_only = options.header_only};
  const bool reducible = !request.indexed && color_key.empty() && (!stencil || options.is_mask);
  if (reducible)
    request.reduction = PossibleReduction(request.declared.width, request.declared.height, options.shown_size);
  std::unique_ptr<SampleSource> source = OpenSamples(stream, request);
  if (!source) return nullptr;
  const int stored_bits = source->Layout().bits;
  if (reducible)
    source = ShrinkToShownSize(std::move(source), options, dictionary.Has("SMask") || dictionary.Has("Mask"));

  // Where the data and the dictionary disagree, the data is right.
  const SampleLayout& layout = source->Layout();
  const bool fits = declared_space && declared_space->ComponentCount() == layout.components;
  const ColorSpace* space = fits ? declared_space : options.color_spaces.DeviceSpace(layout.components);
  if (!space) return nullptr;
  SampleMeaning meaning{*space, options.color_spaces.ColorManager()};
  if (fits && (!request.indexed || layout.bits == request.declared.bits))
    meaning.decode = dictionary.NumbersValue("Decode");
  if (options.use_profiles) meaning.profile = FindProfile(*space, fits ? std::string_view() : source->IccProfile());

  const bool alpha_is_opacity = source->HasAlpha() && dictionary.IntValue("SMaskInData") != 0;
  const bool reduced = request.reduction > 0 && layout.width < request.declared.width;
  return std::make_unique<OpenedLayer>(OpenedLayer{.source = std::move(source),
                                                   .space = space,
                                                   .meaning = std::move(meaning),
                                                   .color_key = color_key,
                                                   .stored_bits = stored_bits,
                                                   .reduced = reduced,
                                                   .alpha_is_opacity = alpha_is_opacity,
                                                   .decoded_whole = ImageFilterOf(stream).filter == Filter::kJPX});
}

bool OpenedLayer::CanTakeMask() const {
  return std::ssize(color_key) < 2 * source->Layout().components && source->Alpha().empty() && !space->PaintsNothing();
}

ImageLayer PaintLayer(OpenedLayer& layer, OpacityRows* mask) {
  SampleSource& source = *layer.source;
  auto [colors, opacity] = PaintSamples(source, layer.meaning, layer.color_key, layer.CanTakeMask() ? mask : nullptr);
  const bool has_color_key = !opacity.Empty();
  if (layer.alpha_is_opacity) opacity = OpacityFromAlpha(source.Alpha(), source.Layout().width, source.Layout().height);
  return {.colors = std::move(colors),
          .opacity = std::move(opacity),
          .has_color_key = has_color_key,
          .space = layer.space,
          .bits = layer.stored_bits,
          .reduced = layer.reduced};
}

bool CanPaint(OpenedLayer& layer) {
  SampleSource& source = *layer.source;
  const SampleLayout& layout = source.Layout();
  const SamplePainter painter(source, layer.meaning, layer.color_key);
  if (!Bitmap::IsSizeAllowed(layout.width, layout.height, painter.Format())) return false;
  std::vector<uint8_t> row(layout.RowSize());
  return source.ReadRow(row.data());
}

ImageLayer DecodeLayer(const TPDFStream& stream, const LayerOptions& options) {
  std::unique_ptr<OpenedLayer> layer = OpenLayer(stream, options);
  return layer ? PaintLayer(*layer) : ImageLayer();
}

}  // namespace veldomark
