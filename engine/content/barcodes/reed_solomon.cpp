/*
 * Divides a block's data by a generator polynomial, built once per encoder with logarithm tables
 * of the field, and returns the remainder as its error correction.
 */
#include "engine/content/barcodes/reed_solomon.h"

namespace veldomark {

TReedSolomonEncoder::TReedSolomonEncoder(GaloisField field, int error_count) {
  for (int power = 0, value = 1; power < kOrder; ++power) {
    exp_[power] = static_cast<uint8_t>(value);
    log_[value] = static_cast<uint8_t>(power);
    value <<= 1;
    if (value > kOrder) value ^= field.primitive;
  }
  for (int degree = 0; degree < error_count; ++degree) {
    const uint8_t root = exp_[degree + field.generator_base];
    generator_.push_back(0);
    // Multiplies by (x + root) in place; going downwards, each step still finds the old
    // generator_[i - 1].
    for (size_t i = generator_.size() - 1; i > 0; --i) generator_[i] ^= Multiply(generator_[i - 1], root);
  }
}

Codewords TReedSolomonEncoder::Encode(std::span<const uint8_t> data) const {
  Codewords dividend(data.begin(), data.end());
  dividend.resize(data.size() + generator_.size() - 1);
  for (size_t i = 0; i < data.size(); ++i) {
    // j starts at 1 because the leading 1 would merely clear dividend[i], the factor that this
    // loop still needs.
    for (size_t j = 1; j < generator_.size(); ++j) dividend[i + j] ^= Multiply(dividend[i], generator_[j]);
  }
  return {dividend.begin() + std::ssize(data), dividend.end()};
}

}  // namespace veldomark
