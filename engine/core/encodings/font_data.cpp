#include "engine/core/encodings/font_data.h"

#include "engine/core/filters/flate.h"

namespace veldomark {

std::string LoadPackedResource(std::string_view name) {
  const PackedResource* resource = FindByName(PackedResources(), name);
  return resource ? FlateDecompressString(resource->deflated) : std::string();
}

}  // namespace veldomark
