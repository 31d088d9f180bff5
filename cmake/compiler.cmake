# Language level, warnings, sanitizers and everything that keeps builds quick.

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_CXX_VISIBILITY_PRESET hidden)
set(CMAKE_VISIBILITY_INLINES_HIDDEN ON)
set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG")
set(CMAKE_CXX_FLAGS_RELWITHDEBINFO "-O1 -g1")

# Programs and the libraries that they load at run time lie side by side.
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)
set(CMAKE_LIBRARY_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)

include_directories(${PROJECT_SOURCE_DIR})
add_compile_options(-fPIC -pthread -fno-math-errno -ffunction-sections -fdata-sections)
add_compile_options(-Wall -Wextra -Wnon-virtual-dtor -Werror -Wno-missing-field-initializers)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  # GCC 12 reports these inside correct uses of std::string and std::optional.
  add_compile_options(-Wno-restrict -Wno-maybe-uninitialized -Wno-stringop-overflow -Wno-stringop-overread
                      -Wno-array-bounds)
endif()
add_link_options(LINKER:--as-needed LINKER:--gc-sections)

if(VELDOMARK_SANITIZE)
  set(sanitizers -fsanitize=address,undefined,float-cast-overflow -fno-sanitize-recover=all)
  add_compile_options(${sanitizers} -fno-omit-frame-pointer -D_GLIBCXX_ASSERTIONS)
  add_link_options(${sanitizers})
endif()
if(VELDOMARK_FUZZ)
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()

find_program(MOLD mold)
if(MOLD)
  add_link_options(-fuse-ld=mold)
endif()

find_program(CCACHE ccache)
if(CCACHE)
  # Relative paths let several checkouts share one cache; the sloppiness is what precompiled headers need.
  set(CMAKE_CXX_COMPILER_LAUNCHER
      env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1 CCACHE_INODECACHE=1
      CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${CCACHE})
endif()

# For a program that starts once for each file it handles, and for the renderer that such a program loads: the dynamic
# loader's binding of libstdc++.so to its own symbols is a tenth of the time of a small file, and libgcc_s.so is one
# more library to map and relocate, for its unwinder alone. Each copy stays private (the renderer's version script
# exports only its C interface), and no C++ object, exception or type crosses between them. The application keeps the
# shared libraries, which Qt needs.
function(link_cxx_runtime_statically target)
  if(NOT VELDOMARK_SANITIZE)
    target_link_options(${target} PRIVATE -static-libstdc++ -static-libgcc)
  endif()
endfunction()

# For a program that starts once for each file it handles, and is no part of what is installed: linked at a fixed
# address, it has none of the thousands of relocations that a position-independent program applies at each start, and
# the pages of its tables of addresses stay shared with the file rather than being copied as they are written, which
# was a few per cent of the time of a run of small files. Its code is still compiled position-independent.
function(link_at_fixed_address target)
  target_link_options(${target} PRIVATE -no-pie)
endfunction()
