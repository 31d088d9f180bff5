// The dark and light modules of a two-dimensional symbol.
#pragma once

#include <cstdint>
#include <vector>

namespace veldomark {

/// Rows and columns count from 0 at the top left.
class ModuleMatrix {
 public:
  ModuleMatrix() = default;
  ModuleMatrix(int rows, int columns) : rows_(rows), columns_(columns), dark_(static_cast<size_t>(rows) * columns) {}

  int Rows() const { return rows_; }
  int Cols() const { return columns_; }
  bool Has(int row, int column) const { return row >= 0 && row < rows_ && column >= 0 && column < columns_; }

  /// Whether the module is dark; all around the symbol it is light.
  bool GetModule(int row, int column) const { return Has(row, column) && dark_[row * columns_ + column]; }
  /// Does nothing outside the symbol.
  void SetModule(int row, int column, bool dark) {
    if (Has(row, column)) dark_[row * columns_ + column] = dark;
  }

 private:
  int rows_ = 0;
  int columns_ = 0;
  std::vector<uint8_t> dark_;
};

}  // namespace veldomark
