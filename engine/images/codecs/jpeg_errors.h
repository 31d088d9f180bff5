// What the JPEG reader and writer share: the library, and errors that neither print nor end the process.
#pragma once

// clang-format off
#include <cstdio>  // jpeglib.h needs it first.
#include <jpeglib.h>
// clang-format on

#include "engine/images/codecs/guarded_call.h"
#include "platform/system/shared_library.h"

namespace veldomark {
namespace libjpeg {

// Every function of the library that the reader and the writer call. It is bound on first use (jpeg_reader.cpp): most
// runs meet no JPEG image.
#define VELDOMARK_LIBJPEG_FUNCTIONS(X) \
  X(jpeg_CreateCompress)               \
  X(jpeg_CreateDecompress)             \
  X(jpeg_calc_output_dimensions)       \
  X(jpeg_destroy_compress)             \
  X(jpeg_destroy_decompress)           \
  X(jpeg_finish_compress)              \
  X(jpeg_mem_src)                      \
  X(jpeg_read_header)                  \
  X(jpeg_read_icc_profile)             \
  X(jpeg_read_scanlines)               \
  X(jpeg_save_markers)                 \
  X(jpeg_set_defaults)                 \
  X(jpeg_set_quality)                  \
  X(jpeg_start_compress)               \
  X(jpeg_start_decompress)             \
  X(jpeg_std_error)                    \
  X(jpeg_write_scanlines)

VELDOMARK_BOUND_LIBRARY(VELDOMARK_LIBJPEG_FUNCTIONS)

}  // namespace libjpeg

struct JpegErrors : jpeg_error_mgr {
  JpegErrors() {
    libjpeg::jpeg_std_error(this);
    output_message = [](j_common_ptr) {};
    error_exit = [](j_common_ptr codec) { std::longjmp(static_cast<JpegErrors*>(codec->err)->target, 1); };
  }

  template <typename Step>
  [[nodiscard]] bool Try(const Step& step) {
    return GuardedCall(target, step);
  }

  std::jmp_buf target;
};

}  // namespace veldomark
