// Reed-Solomon error correction over GF(256), as QR Code and Data Matrix use it.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace veldomark {

using Codewords = std::vector<uint8_t>;

struct GaloisField {
  int primitive;       ///< The field's polynomial.
  int generator_base;  ///< The power of the generator polynomial's first root.
};
constexpr GaloisField kQRCodeField{0x11D, 0};
constexpr GaloisField kDataMatrixField{0x12D, 1};

class TReedSolomonEncoder {
 public:
  TReedSolomonEncoder(GaloisField field, int error_count);

  /// The error-correction codewords of one block.
  Codewords Encode(std::span<const uint8_t> data) const;

 private:
  static constexpr int kOrder = 255;

  uint8_t Multiply(uint8_t a, uint8_t b) const { return a && b ? exp_[(log_[a] + log_[b]) % kOrder] : 0; }

  std::array<uint8_t, kOrder> exp_{};
  std::array<uint8_t, kOrder + 1> log_{};
  Codewords generator_{1};  ///< Highest degree first.
};

}  // namespace veldomark
