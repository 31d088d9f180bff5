#include "engine/core/encodings/font_data.h"

#include "engine/core/filters/flate.h"

namespace veldomark {

std::string LoadPackedResource(std::string_view name) {
  const PackedResource* resource = FindByName(PackedResources(), name);
  if (!resource) return {};
  return resource->deflated ? FlateDecompressString(resource->bytes) : std::string(resource->bytes);
}

std::string_view StoredResource(std::string_view name) {
  const PackedResource* resource = FindByName(PackedResources(), name);
  return resource && !resource->deflated ? resource->bytes : std::string_view();
}

}  // namespace veldomark
