// The PNG and TIFF predictors that may follow Flate and LZW.
#pragma once

#include <string>

namespace veldomark {

struct PredictorParms {
  int predictor = 1;  ///< 1 none, 2 TIFF, 10 and above PNG.
  int colors = 1;
  int bits_per_component = 8;
  int columns = 1;

  bool IsPng() const;
  /// The bytes of a row without its prediction; 0 without a predictor, and for an impossible row.
  size_t RowSize() const;
};

/// The rows without their prediction; a short last row is completed with zeros. Empty for an impossible row length.
std::string UndoPredictor(std::string data, const PredictorParms& parms);

}  // namespace veldomark
