// Drawing image XObjects and inline images.
#include <algorithm>
#include <optional>

#include "engine/core/objects.h"
#include "engine/images/inline_image.h"
#include "engine/render/interpreter/image_decoding_room.h"
#include "engine/render/interpreter/operators.h"

namespace veldomark {
namespace {

constexpr std::string_view kImageError = "Error rendering image";

// Spares the decoding of images that would not show. An image fills the unit square of user space,
// so the bounds of that square under the matrix are what is tested against the clip. An observer
// is asked instead of the clip, even when there is a canvas model.
bool IsWanted(ContentRun& run) {
  if (run.session.observer) return run.visible && run.session.observer->WantsImages();
  if (!run.canvas.HasModel()) return false;  // A listing alone needs no pixels.
  return run.visible && run.canvas.Model().IntersectsClip(run.state.ctm.Bounds({0, 0, 1, 1}));
}

ImageDecodeOptions DecodeOptions(const ContentRun& run) {
  ImageDecodeOptions options{
      .mode = run.session.observer ? TPDFImageDecodeMode::kToNative : TPDFImageDecodeMode::kToKemR,
      .ignore_icc_profiles = run.session.settings.ignore_icc_profiles};
  // The placement ties the decoded pixels to the present matrix, so it is given only where the
  // canvas has pixels; DrawImageXObject later asks the decoder whether it serves another matrix.
  if (run.canvas.HasModel() && run.canvas.Traits().has_pixels) options.placement = run.state.ctm;
  return options;
}

/// An image's own soft mask, from its SMask entry or from its JPEG 2000 data, stands in for the graphics state's while
/// the image is drawn.
bool HasOwnSoftMask(const TPDFStream* stream, const TPDFImageDecoder& decoder) {
  const TPDFDictionary* image = stream ? stream->Dictionary() : nullptr;
  return image && (image->Find<TPDFStream>("SMask") ||
                   (image->IntValue("SMaskInData") != 0 && decoder.MaskType() == DecodedMaskType::kSoft));
}

void ShowImage(ContentRun& run, TPDFStream* stream, std::shared_ptr<const TPDFImageDecoder> decoder) {
  if (decoder->LoadException()) {
    run.session.error = kImageError;
  } else if (run.session.observer) {
    run.session.observer->ShowImage({stream, std::move(decoder), run.state.ctm, run.image});
  } else {
    run.session.PayForPainting(run.state.ctm.Bounds({0, 0, 1, 1}));
    const bool is_stencil = decoder->MaskType() == DecodedMaskType::kStencil;
    // Only a stencil is painted with the fill colour, so only then is the fill asked for. A
    // stencil whose fill paints nothing gets false back where true was asked, and stops here; an
    // ordinary image asks for false, gets false and goes on.
    if (ApplyStyle(run, {.fill = is_stencil}).fill != is_stencil) return;
    const CanvasImage image{decoder->GetBitmap(), is_stencil, decoder->Interpolate()};
    if (!run.state.soft_mask || !HasOwnSoftMask(stream, *decoder)) return run.canvas.DrawImage(image);
    // The mask is lifted for this one drawing. The flag in run.state stays set, so the next
    // ApplyStyle puts it back into the style.
    const SavedCanvasState saved(run.canvas);
    run.canvas.Model().ClearSoftMask();
    run.canvas.Style().soft_mask = false;
    run.canvas.DrawImage(image);
  }
}

/// Bitmap fonts draw the same few inline images thousands of times.
void DrawGlyphImage(ContentRun& run) {
  auto& cache = run.session.cache.glyph_images;
  // The key is the address of the image's bytes, not a copy of them, so the glyph's content has to
  // stay in place for as long as the entry is to be found.
  const char* const key = run.lexer.Content().data() + run.lexer.Position();
  const auto* known = cache.Find(key);
  std::shared_ptr<GlyphImage> glyph = known ? *known : nullptr;
  if (!glyph) {
    ImageDecodeOptions options = DecodeOptions(run);
    // One decoded image serves the glyph wherever it is drawn, so it must not be fitted to the
    // matrix of its first use.
    options.placement.reset();
    glyph = std::make_shared<GlyphImage>(GlyphImage{TPDFImageDecoder(options), run.lexer.Position()});
    // The end goes in as the lexer's position and comes out as the position after the image. An
    // image that cannot be parsed is cached too, so that it is not parsed again.
    if (const auto image = ParseInlineImage(run.lexer.Content(), glyph->end, run.source.resources)) {
      glyph->decoder.LoadFromInlineImage(*image);
    }
    cache.Add(key, glyph, glyph->decoder.GetImageDataSize());
  }
  // This is needed for a cached or hidden image as well, or the lexer would go on to read the
  // image's data as operators.
  run.lexer.Seek(glyph->end);
  // The pointer leads to the decoder but shares ownership of the whole GlyphImage, which so
  // outlives its cache entry while in use.
  if (IsWanted(run)) ShowImage(run, nullptr, std::shared_ptr<const TPDFImageDecoder>(glyph, &glyph->decoder));
}

/// An observer is told what the image is and where it is placed; it decodes the pixels from the stream if it needs
/// them.
void ObserveImageXObject(ContentRun& run, TPDFStream& image) {
  ResourceCache& cache = run.session.resources;
  const auto* known = cache.images.Find(&image);
  std::shared_ptr<TPDFImageDecoder> decoder = known ? *known : nullptr;
  if (!decoder) {
    ImageDecodeOptions options = DecodeOptions(run);
    options.color_spaces = &cache.color_spaces;
    decoder = std::make_shared<TPDFImageDecoder>(options);
    decoder->DescribePDFStream(image);
    // The decoder was only asked to describe the image, so it is entered at no cost. A failed
    // description is kept as well and reports its error at each use.
    cache.images.Add(&image, decoder, 0);
  }
  if (!decoder->Described()) {
    run.session.error = kImageError;
    return;
  }
  run.session.observer->ShowImage({&image, std::move(decoder), run.state.ctm, run.image});
}

}  // namespace

void DrawImageXObject(ContentRun& run, TPDFStream& image) {
  if (!IsWanted(run)) return;
  if (run.session.observer) return ObserveImageXObject(run, image);
  ResourceCache& cache = run.session.resources;
  const auto* known = cache.images.Find(&image);
  std::shared_ptr<TPDFImageDecoder> decoder = known ? *known : nullptr;
  // Declared out here so that the room is held until the image has been drawn, not just decoded.
  std::optional<ImageDecodingRoom> room;
  // A decoder that failed is used again as it is, since decoding the same stream once more would
  // be wasted. One that was fitted to another matrix and does not serve this one is replaced.
  if (!decoder || (!decoder->LoadException() && !decoder->Serves(run.state.ctm))) {
    if (!room.emplace(image)) return;  // The page's work was stopped meanwhile.
    ImageDecodeOptions options = DecodeOptions(run);
    options.color_spaces = &cache.color_spaces;
    decoder = std::make_shared<TPDFImageDecoder>(options);
    decoder->LoadFromPDFStream(image);
    const size_t bytes = decoder->GetImageDataSize();
    // A large image is not kept when first seen, but leaves a null entry as a mark. When it is
    // drawn a second time, `known` points to that entry although there is no decoder, so the image
    // is decoded again and this time kept at its full size.
    const bool keep = known || bytes < cache.kept_at_first_sight_below;
    cache.images.Add(&image, keep ? decoder : nullptr, keep ? bytes : 0);
  }
  ShowImage(run, &image, std::move(decoder));
}

void DrawInlineImage(ContentRun& run) {
  if (run.source.is_glyph) return DrawGlyphImage(run);
  // The number is taken before it is known whether the image shows, so hidden images count too and
  // the numbering does not depend on visibility.
  run.image = run.source.listed ? run.session.listed_images++ : -1;
  size_t position = run.lexer.Position();
  auto image = ParseInlineImage(run.lexer.Content(), position, run.source.resources);
  while (run.ReadsFurther(position)) {  // The image may go on past the window.
    // Reading further may move the window, so the position is taken from the lexer anew and the
    // image is parsed again from its start.
    position = run.lexer.Position();
    image = ParseInlineImage(run.lexer.Content(), position, run.source.resources);
  }
  // The lexer passes the image even if it is hidden or could not be parsed.
  run.lexer.Seek(position);
  if (!image || !IsWanted(run)) return;
  auto decoder = std::make_shared<TPDFImageDecoder>(DecodeOptions(run));
  decoder->LoadFromInlineImage(*image);
  ShowImage(run, nullptr, std::move(decoder));
}

}  // namespace veldomark
