/*
 * Finds the GDI+ library at run time and fills each member pointer with the function of the same
 * name.
 */
#include "engine/render/surface/gdiplus_library.h"

namespace veldomark {

TGDIPlusStatus TRuzoGDIPlus::GDIPlusLoad(const std::filesystem::path& file_name, bool allow_piggy_back) {
  const std::filesystem::path name = file_name.empty() ? kDefaultFileName : file_name;
  library_ = allow_piggy_back ? SharedLibrary::FindLoaded(name) : nullptr;
  piggy_back_ = library_ != nullptr;
  if (!library_) library_ = SharedLibrary::Load(name);
  if (!library_) return TGDIPlusStatus::kMissing;
  // Binding goes on after a failure, but a single function not found makes the whole library
  // incompatible.
  bool complete = true;
#define VELDOMARK_GDIPLUS_BIND(name) complete &= library_->Bind(#name, name);
  VELDOMARK_GDIPLUS_FUNCTIONS(VELDOMARK_GDIPLUS_BIND)
#undef VELDOMARK_GDIPLUS_BIND
  return complete ? TGDIPlusStatus::kReady : TGDIPlusStatus::kIncompatible;
}

}  // namespace veldomark
