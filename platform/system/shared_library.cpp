/*
 * Opens libraries with dlopen and looks up their exports with dlsym. Load, FindLoaded and Require
 * all come down to Open, which settles the file name and flags; each object owns one handle, which
 * its destructor closes.
 */
#include "platform/system/shared_library.h"

#include <dlfcn.h>

#include <stdexcept>
#include <string>

#include "platform/system/files.h"
#include "platform/system/text.h"

namespace veldomark {

std::filesystem::path SharedLibrary::NativeName(std::filesystem::path name) {
  if (EqualsIgnoreCase(name.extension().native(), ".dll")) name.replace_extension(".so");
  return name;
}

std::unique_ptr<SharedLibrary> SharedLibrary::Load(std::filesystem::path name) { return Open(std::move(name), 0); }

std::unique_ptr<SharedLibrary> SharedLibrary::FindLoaded(std::filesystem::path name) {
  return Open(std::move(name), RTLD_NOLOAD);
}

std::unique_ptr<SharedLibrary> SharedLibrary::Open(std::filesystem::path name, int flags) {
  if (name.empty()) return nullptr;
  name = NativeName(std::move(name));
  if (!name.has_parent_path()) {
    // A copy beside the program wins. Otherwise the name stays without a slash, which makes dlopen
    // search the system's library paths.
    if (auto beside = ProgramDirectory() / name; FileExists(beside)) name = std::move(beside);
  }
  // RTLD_NODELETE keeps the code mapped after dlclose, so function pointers already bound outlive
  // the object. RTLD_LOCAL keeps the library's symbols from serving libraries loaded later.
  void* handle = dlopen(name.c_str(), RTLD_LAZY | RTLD_LOCAL | RTLD_NODELETE | flags);
  return handle ? std::unique_ptr<SharedLibrary>(new SharedLibrary(handle)) : nullptr;
}

std::unique_ptr<SharedLibrary> SharedLibrary::Require(std::filesystem::path name, std::string_view what) {
  std::unique_ptr<SharedLibrary> library = Load(std::move(name));
  if (!library) throw std::runtime_error(std::string(what) + "'s library is missing");
  return library;
}

SharedLibrary::~SharedLibrary() { dlclose(handle_); }

void* SharedLibrary::Find(const char* name) const { return dlsym(handle_, name); }

void* SharedLibrary::RequireExport(const char* name, std::string_view what) const {
  void* function = Find(name);
  if (!function) throw std::runtime_error(std::string(what) + " lacks " + name);
  return function;
}

}  // namespace veldomark
