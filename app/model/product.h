// The program's name and version, as they appear in captions and in the files it writes.
#pragma once

namespace veldomark::app {

inline constexpr char kProductName[] = "PDF Veldomark";
/// The name of the program file, its desktop entry and its icon.
inline constexpr char kProgramName[] = "pdfveldomark";
inline constexpr char kFileVersion[] = "5.0.0.139";
inline constexpr char kAppDate[] = "2018-09-07";

/// The fourth number of the version. Projects and templates choose their layout by it, so it must never go down.
constexpr int AppBuild() {
  int build = 0;
  for (const char* c = kFileVersion; *c; ++c) build = *c == '.' ? 0 : build * 10 + (*c - '0');
  return build;
}

static_assert(AppBuild() > 128, "Builds up to 128 name older file layouts");

}  // namespace veldomark::app
