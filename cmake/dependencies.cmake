# The outside libraries, as imported targets. Their packages are listed in packages.txt.

find_package(PkgConfig REQUIRED)
find_package(Python3 REQUIRED COMPONENTS Interpreter)
find_package(ZLIB REQUIRED)
find_package(OpenSSL 3 REQUIRED COMPONENTS Crypto)
find_package(LibXml2 REQUIRED)
find_package(JPEG REQUIRED)
find_package(PNG REQUIRED)
find_package(TIFF REQUIRED)
find_package(GIF REQUIRED)
find_package(Cups REQUIRED)
find_path(AGG_INCLUDE_DIR agg_basics.h PATH_SUFFIXES agg2 REQUIRED)
find_library(AGG_LIBRARY agg_pic REQUIRED)
pkg_check_modules(Cairo REQUIRED IMPORTED_TARGET cairo)
pkg_check_modules(Fontconfig REQUIRED IMPORTED_TARGET fontconfig)
pkg_check_modules(FreeType REQUIRED IMPORTED_TARGET freetype2)
pkg_check_modules(HarfBuzz REQUIRED IMPORTED_TARGET harfbuzz harfbuzz-subset)
pkg_check_modules(Deflate REQUIRED IMPORTED_TARGET libdeflate)
pkg_check_modules(Lcms REQUIRED IMPORTED_TARGET lcms2)
pkg_check_modules(OpenJpeg REQUIRED IMPORTED_TARGET libopenjp2)

# FreeType, libpng, zlib and libdeflate, which nearly every run of the engine calls, for the libraries to link: the
# shared libraries, or their packages' archives in a program that asks for them (link_outside_libraries_statically).
function(outside_library name shared)
  set(archives "")
  foreach(archive IN LISTS ARGN)
    find_library(${archive}_archive NAMES lib${archive}.a)
    if(NOT ${archive}_archive)
      set(archives "")
      break()
    endif()
    list(APPEND archives ${${archive}_archive})
  endforeach()
  add_library(outside_${name} INTERFACE)
  if(NOT archives)
    target_link_libraries(outside_${name} INTERFACE ${shared})
    return()
  endif()
  set(static "$<BOOL:$<TARGET_PROPERTY:VELDOMARK_OUTSIDE_LIBRARIES_STATIC>>")
  target_include_directories(outside_${name} SYSTEM INTERFACE
      $<TARGET_PROPERTY:${shared},INTERFACE_INCLUDE_DIRECTORIES>)
  target_link_libraries(outside_${name} INTERFACE "$<IF:${static},${archives};m,${shared}>")
endfunction()
outside_library(zlib ZLIB::ZLIB z)
outside_library(deflate PkgConfig::Deflate deflate)
outside_library(png PNG::PNG png16 z)
outside_library(freetype PkgConfig::FreeType freetype png16 brotlidec brotlicommon z)

# For a program that starts once for each file it handles: each shared library that the dynamic loader opens, maps and
# relocates at its start costs about a sixth of a millisecond, which FreeType and the libraries it brings made a
# quarter of the time of a small file. The libraries loaded later (HarfBuzz, cairo) bring their own copies of FreeType,
# libpng and zlib; no object of those libraries passes between them and ours.
function(link_outside_libraries_statically target)
  set_property(TARGET ${target} PROPERTY VELDOMARK_OUTSIDE_LIBRARIES_STATIC ON)
endfunction()

find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)

if(VELDOMARK_APP)
  find_package(Qt6 REQUIRED COMPONENTS Widgets Svg PrintSupport Network Test)
endif()
