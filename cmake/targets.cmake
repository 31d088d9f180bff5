# How a folder becomes a target.

set(VELDOMARK_STANDARD_HEADERS
    <algorithm> <array> <charconv> <cmath> <cstdint> <cstring> <filesystem> <functional> <map> <memory> <optional>
    <set> <span> <string> <string_view> <unordered_map> <unordered_set> <variant> <vector>)

# A precompiled header that other targets share with target_precompile_headers(... REUSE_FROM name).
function(veldomark_precompiled_header name)
  file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/empty.cpp CONTENT "")
  add_library(${name} OBJECT ${PROJECT_BINARY_DIR}/empty.cpp)
  target_precompile_headers(${name} PRIVATE ${VELDOMARK_STANDARD_HEADERS} ${ARGN})
endfunction()

veldomark_precompiled_header(standard_pch)

# Makes every source below the current folder one static library, named for the folder: engine/core is engine_core.
#   veldomark_library([PCH target] [PUBLIC libraries...] [PRIVATE libraries...])
function(veldomark_library)
  cmake_parse_arguments(arg "" "PCH" "PUBLIC;PRIVATE" ${ARGN})
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  string(REPLACE "/" "_" name ${folder})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS *.cpp *.h)
  add_library(${name} STATIC ${sources})
  target_link_libraries(${name} PUBLIC ${arg_PUBLIC} PRIVATE ${arg_PRIVATE})
  if(NOT arg_PCH)
    set(arg_PCH standard_pch)
  endif()
  target_precompile_headers(${name} REUSE_FROM ${arg_PCH})
endfunction()

# The library that a folder of tests, benchmarks or fuzzers mirrors: "engine/api/pages" gives engine_api.
function(veldomark_mirrored_library folder result)
  set(${result} "" PARENT_SCOPE)
  foreach(layer IN LISTS VELDOMARK_LAYERS)
    string(REPLACE "/" "_" name ${layer})
    if("${folder}/" MATCHES "^${layer}/" AND TARGET ${name})
      set(${result} ${name} PARENT_SCOPE)
    endif()
  endforeach()
endfunction()
