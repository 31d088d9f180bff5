// Keeps libjpeg from printing and from ending the process. For the JPEG reader and writer only.
#pragma once

// clang-format off
#include <cstdio>  // jpeglib.h needs it first.
#include <jpeglib.h>
// clang-format on

#include "engine/images/codecs/guarded_call.h"

namespace veldomark {

struct JpegErrors : jpeg_error_mgr {
  JpegErrors() {
    jpeg_std_error(this);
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
