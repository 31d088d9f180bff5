// The entry point of a fuzzer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

/// Opens the body of a fuzz target, which receives each input as the byte view `input`.
#define VELDOMARK_FUZZ_TARGET(input)                                             \
  static void FuzzOneInput(std::string_view input);                              \
  extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) { \
    FuzzOneInput({reinterpret_cast<const char*>(data), size});                   \
    return 0;                                                                    \
  }                                                                              \
  static void FuzzOneInput(std::string_view input)
