// Libraries bound at run time.
#pragma once

#include <filesystem>
#include <memory>
#include <string_view>
#include <utility>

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

  /// Load, but throws std::runtime_error, saying that `what`'s library is missing, in place of null.
  static std::unique_ptr<SharedLibrary> Require(std::filesystem::path name, std::string_view what);

  /// Points `function` at the export called `name`; false, and null, when there is none.
  template <typename Function>
  bool Bind(const char* name, Function*& function) const {
    function = reinterpret_cast<Function*>(Find(name));
    return function != nullptr;
  }
  /// Bind, but throws std::runtime_error, saying that `what` lacks the function, in place of false.
  template <typename Function>
  void Require(const char* name, Function*& function, std::string_view what) const {
    function = reinterpret_cast<Function*>(RequireExport(name, what));
  }

 private:
  explicit SharedLibrary(void* handle) : handle_(handle) {}
  static std::unique_ptr<SharedLibrary> Open(std::filesystem::path name, int flags);
  void* Find(const char* name) const;
  void* RequireExport(const char* name, std::string_view what) const;

  void* handle_;
};

/// Calls the function that `Member` points at among those that `Library()` binds.
template <auto Library, auto Member>
struct BoundCall {
  template <class... Arguments>
  decltype(auto) operator()(Arguments&&... arguments) const {
    return (Library().*Member)(std::forward<Arguments>(arguments)...);
  }
};

}  // namespace veldomark

// A library that is loaded when one of its functions is first called: most runs need few of the libraries that the
// engine can use, and loading them all is a noticeable share of a short run. In a namespace of the library's own, with
// LIST(X) an X-macro that names each function that is called:
//   VELDOMARK_BOUND_LIBRARY(LIST) declares `struct Functions`, with a pointer for each, `const Functions& Library()`,
//     and an object of the same name for each, so that `libxml::xmlNewDoc(...)` calls the library's function;
//   VELDOMARK_BIND_LIBRARY(LIST, file, what), in a source of that namespace, defines Library(): it loads the file on
//     the first call and throws std::runtime_error, naming `what`, when the file or one of the functions is missing;
//   VELDOMARK_BIND_LIBRARY_AND_SET_UP(LIST, file, what, set_up) does the same, and then calls `set_up(functions)`
//     once, before any function is called through Library().
#define VELDOMARK_BOUND_POINTER(name) decltype(&::name) name = nullptr;
#define VELDOMARK_BOUND_CALL(name) inline constexpr ::veldomark::BoundCall<&Library, &Functions::name> name{};
#define VELDOMARK_BOUND_LIBRARY(LIST) \
  struct Functions {                  \
    LIST(VELDOMARK_BOUND_POINTER)     \
  };                                  \
  const Functions& Library();         \
  LIST(VELDOMARK_BOUND_CALL)

#define VELDOMARK_BOUND_REQUIRE(name) library->Require(#name, functions.name, what);
#define VELDOMARK_BIND_LIBRARY_AND_SET_UP(LIST, file, what_text, set_up) \
  const Functions& Library() {                                           \
    static const Functions bound = [] {                                  \
      constexpr std::string_view what = what_text;                       \
      static const std::unique_ptr<::veldomark::SharedLibrary> library = \
          ::veldomark::SharedLibrary::Require(file, what);               \
      Functions functions;                                               \
      LIST(VELDOMARK_BOUND_REQUIRE)                                      \
      set_up(std::as_const(functions));                                  \
      return functions;                                                  \
    }();                                                                 \
    return bound;                                                        \
  }
#define VELDOMARK_BIND_LIBRARY(LIST, file, what_text) \
  VELDOMARK_BIND_LIBRARY_AND_SET_UP(LIST, file, what_text, [](const Functions&) {})
