#include "engine/render/surface/kemr_library.h"

namespace veldomark {

bool THalvikPDFLibraryKemR::Attach(const std::filesystem::path& file_name) {
  library_ = SharedLibrary::Load(file_name);
  bool complete = library_ != nullptr;
#define VELDOMARK_KEMR_BIND(name) complete = complete && library_->Bind("KemR_" #name, name);
  VELDOMARK_KEMR_FUNCTIONS(VELDOMARK_KEMR_BIND)
#undef VELDOMARK_KEMR_BIND
  if (!complete) *this = {};
  return complete;
}

}  // namespace veldomark
