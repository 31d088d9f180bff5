// Undoes Flate and its predictor piece by piece, for data that is too large to be wanted in memory at once.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/filters/predictors.h"

struct z_stream_s;

namespace veldomark {

/// Gives the same bytes as FlateDecompressString followed by UndoPredictor. The data is borrowed.
class FlateReader {
 public:
  FlateReader(std::string_view data, const PredictorParms& predictor);
  ~FlateReader();

  /// Fills the buffer and returns the count, which is short only where the data ends or is damaged.
  size_t Read(std::span<char> buffer);

 private:
  /// Straight into the buffer, for data without a predictor.
  size_t Inflate(std::span<char> buffer);
  void DecodeBatch();

  /// Data without a predictor is inflated straight into pieces at least this large, such as an image's rows; smaller
  /// ones are copied out of a batch, which keeps the inflating in long runs.
  static constexpr size_t kDirectRead = 1024;

  std::unique_ptr<z_stream_s> stream_;
  PredictorParms predictor_;
  bool ended_;
  std::string batch_;
  size_t position_ = 0;
};

}  // namespace veldomark
