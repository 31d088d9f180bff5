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
pkg_check_modules(Lcms REQUIRED IMPORTED_TARGET lcms2)
pkg_check_modules(OpenJpeg REQUIRED IMPORTED_TARGET libopenjp2)

# Loading FreeType, libpng, zlib and Brotli, which FreeType needs, and binding their symbols (FreeType and libpng bind
# all of theirs as they load) is a tenth of the time of a small file for a program that starts once for each file it
# handles: such a program links their archives instead (link_outside_libraries_statically). The engine links them
# through these targets, which give the consuming program's choice; the shared libraries where an archive is missing.
find_library(FREETYPE_ARCHIVE libfreetype.a)
find_library(PNG_ARCHIVE libpng16.a)
find_library(ZLIB_ARCHIVE libz.a)
find_library(BROTLIDEC_ARCHIVE libbrotlidec.a)
find_library(BROTLICOMMON_ARCHIVE libbrotlicommon.a)
if(FREETYPE_ARCHIVE AND PNG_ARCHIVE AND ZLIB_ARCHIVE AND BROTLIDEC_ARCHIVE AND BROTLICOMMON_ARCHIVE)
  set(archives_linked "$<BOOL:$<TARGET_PROPERTY:VELDOMARK_LINKS_ARCHIVES>>")
else()
  set(archives_linked 0)
endif()

# An interface target for the library `shared`, whose archives are the other arguments; `needs` the targets of this
# kind that those archives call.
function(add_outside_library name shared)
  cmake_parse_arguments(arg "" "" "ARCHIVES;NEEDS" ${ARGN})
  add_library(${name} INTERFACE)
  target_include_directories(${name} SYSTEM INTERFACE $<TARGET_PROPERTY:${shared},INTERFACE_INCLUDE_DIRECTORIES>)
  target_compile_definitions(${name} INTERFACE $<TARGET_PROPERTY:${shared},INTERFACE_COMPILE_DEFINITIONS>)
  list(TRANSFORM arg_ARCHIVES PREPEND "$<${archives_linked}:")
  list(TRANSFORM arg_ARCHIVES APPEND ">")
  target_link_libraries(${name} INTERFACE "$<$<NOT:${archives_linked}>:${shared}>" ${arg_ARCHIVES} ${arg_NEEDS})
endfunction()
add_outside_library(outside_zlib ZLIB::ZLIB ARCHIVES ${ZLIB_ARCHIVE})
add_outside_library(outside_png PNG::PNG ARCHIVES ${PNG_ARCHIVE} NEEDS outside_zlib m)
add_outside_library(outside_freetype PkgConfig::FreeType ARCHIVES ${FREETYPE_ARCHIVE} ${BROTLIDEC_ARCHIVE}
                    ${BROTLICOMMON_ARCHIVE} NEEDS outside_png outside_zlib)

find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)

if(VELDOMARK_APP)
  find_package(Qt6 REQUIRED COMPONENTS Widgets Svg PrintSupport Network Test)
endif()
