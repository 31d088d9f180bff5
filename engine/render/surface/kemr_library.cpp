#include "engine/render/surface/kemr_library.h"

#include <map>
#include <mutex>

namespace veldomark {

bool THalvikPDFLibraryKemR::Attach(const std::filesystem::path& file_name) {
  // Every page attaches afresh, and finding the file and its hundred functions costs more than drawing a plain page:
  // what was bound once is kept, since a library stays loaded.
  static std::mutex mutex;
  static std::map<std::filesystem::path, THalvikPDFLibraryKemR> bound;
  std::error_code error;  // A relative folder is the working one's, which may change.
  const std::filesystem::path key =
      file_name.has_parent_path() ? std::filesystem::absolute(file_name, error) : file_name;
  const std::lock_guard lock(mutex);
  if (const auto found = bound.find(key); found != bound.end()) {
    *this = found->second;
    return true;
  }
  *this = {};
  library_ = SharedLibrary::Load(file_name);
  bool complete = library_ != nullptr;
#define VELDOMARK_KEMR_BIND(name) complete = complete && library_->Bind("KemR_" #name, name);
  VELDOMARK_KEMR_FUNCTIONS(VELDOMARK_KEMR_BIND)
#undef VELDOMARK_KEMR_BIND
  if (!complete) {
    *this = {};
    return false;
  }
  if (!error) bound.emplace(key, *this);
  return true;
}

}  // namespace veldomark
