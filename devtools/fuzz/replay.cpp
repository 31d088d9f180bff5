// Stands in for libFuzzer's main(): runs a fuzz target once on each file named.
#include <cstdint>
#include <cstdio>

#include "platform/system/files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size);

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    const auto input = veldomark::ReadFile(argv[i]);
    if (!input) {
      std::fprintf(stderr, "cannot read %s\n", argv[i]);
      return 1;
    }
    LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(input->data()), input->size());
  }
}
