/*
 * Binds each listed cairo function when System is first called, and keeps that outcome, success or
 * failure, for the rest of the run.
 */
#include "platform/gdi/cairo_library.h"

namespace veldomark {

const TCairoDLL* TCairoDLL::System() {
  static TCairoDLL cairo;
  static const bool attached = cairo.Attach("libcairo.so.2");
  return attached ? &cairo : nullptr;
}

bool TCairoDLL::Attach(const std::filesystem::path& file_name) {
  library_ = SharedLibrary::Load(file_name);
  bool complete = library_ != nullptr;
// After a first failure the && skips the remaining lookups.
#define VELDOMARK_CAIRO_BIND(name) complete = complete && library_->Bind("cairo_" #name, name);
  VELDOMARK_CAIRO_FUNCTIONS(VELDOMARK_CAIRO_BIND)
#undef VELDOMARK_CAIRO_BIND
  if (!complete) *this = {};
  return complete;
}

}  // namespace veldomark
