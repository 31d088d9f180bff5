// Libraries bound at run time.
#pragma once

#include <filesystem>
#include <memory>

namespace veldomark {

class SharedLibrary {
 public:
  /// Null when the library is missing. "X.dll" is found as "X.so"; a name without a folder is looked for beside the
  /// program and then where the system keeps libraries. The code stays in memory, so loading it again is cheap.
  static std::unique_ptr<SharedLibrary> Load(std::filesystem::path name);
  /// The same, but null unless the process has loaded the library already.
  static std::unique_ptr<SharedLibrary> FindLoaded(std::filesystem::path name);
  /// The name with ".so" in place of ".dll".
  static std::filesystem::path NativeName(std::filesystem::path name);

  SharedLibrary(const SharedLibrary&) = delete;
  SharedLibrary& operator=(const SharedLibrary&) = delete;
  ~SharedLibrary();

  /// Points `function` at the export called `name`; false, and null, when there is none.
  template <typename Function>
  bool Bind(const char* name, Function*& function) const {
    function = reinterpret_cast<Function*>(Find(name));
    return function != nullptr;
  }

 private:
  explicit SharedLibrary(void* handle) : handle_(handle) {}
  static std::unique_ptr<SharedLibrary> Open(std::filesystem::path name, int flags);
  void* Find(const char* name) const;

  void* handle_;
};

}  // namespace veldomark
