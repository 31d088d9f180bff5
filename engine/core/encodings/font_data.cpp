#include "engine/core/encodings/font_data.h"

namespace veldomark {

std::string_view FindPackedResource(std::string_view name) {
  const PackedResource* resource = FindByName(PackedResources(), name);
  return resource ? resource->bytes : std::string_view();
}

}  // namespace veldomark
