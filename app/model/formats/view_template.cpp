#include "app/model/formats/view_template.h"

#include <cmath>

#include "app/model/formats/stream_fields.h"
#include "app/model/product.h"

namespace veldomark::app {
namespace {

void WriteIntegers(std::string& bytes, std::initializer_list<int32_t> values) {
  for (const int32_t value : values) StreamWriteInteger(bytes, value);
}

void Skip(FieldReader& stream, int integers, int extendeds = 0) {
  stream.Take(4 * static_cast<size_t>(integers) + 10 * static_cast<size_t>(extendeds));
}

/// The value as an enumerator of `Enum` when it lies within [first, last].
template <typename Enum>
void SetIfWithin(Enum& member, int32_t value, Enum first, Enum last) {
  if (value >= static_cast<int>(first) && value <= static_cast<int>(last)) member = static_cast<Enum>(value);
}

}  // namespace

std::string WriteViewTemplate(const TInitialView& view) {
  std::string bytes;
  StreamWriteAnsiString(bytes, kFileVersion);
  WriteIntegers(bytes, {AppBuild(), 0, 0, 0, 0, 0, 0, static_cast<int32_t>(view.page_mode), 0, 1,
                        static_cast<int32_t>(DestinationTypeOf(view.fit)), view.zoom, view.page});
  for (int edge = 0; edge < 4; ++edge) StreamWriteExtended(bytes, 0);
  WriteIntegers(bytes, {static_cast<int32_t>(view.page_layout), 0, 0, 0, 1, 1,
                        static_cast<int32_t>(view.view_box) - static_cast<int32_t>(PageBox::kMedia), 0, 0, 0});
  return bytes;
}

bool ReadViewTemplate(std::string_view bytes, TInitialView& view) {
  FieldReader stream(bytes);
  StreamReadAnsiString(stream);
  Skip(stream, 7);  // The build and six reserved fields.
  const int32_t page_mode = StreamReadInteger(stream);
  Skip(stream, 2);
  const int32_t destination_type = StreamReadInteger(stream);
  const int32_t zoom = StreamReadInteger(stream);
  const int32_t page = StreamReadInteger(stream);
  Skip(stream, 0, 4);  // The rectangle of the destination, which the fit implies.
  const int32_t page_layout = StreamReadInteger(stream);
  Skip(stream, 5);
  const int32_t view_box = StreamReadInteger(stream);
  Skip(stream, 3);
  if (stream.Failed()) return false;

  constexpr int32_t kMaxZoom = 6400;
  SetIfWithin(view.page_mode, page_mode, PageMode::kPlain, PageMode::kAttachments);
  SetIfWithin(view.page_layout, page_layout, PageLayoutHint::kSinglePage, PageLayoutHint::kNone);
  SetIfWithin(view.view_box, view_box + static_cast<int32_t>(PageBox::kMedia), PageBox::kMedia, PageBox::kArt);
  if (destination_type >= 0 && destination_type <= static_cast<int>(DestinationType::kFitBV))
    view.fit = FitOfDestination(static_cast<DestinationType>(destination_type)).value_or(view.fit);
  if (zoom >= 0 && zoom <= kMaxZoom) view.zoom = zoom;
  if (page >= 1) view.page = page;
  return true;
}

}  // namespace veldomark::app
