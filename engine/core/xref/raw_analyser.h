// Finds the objects and trailers of a damaged file by scanning its bytes.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace veldomark {

class TZovRawAnalyser {
 public:
  struct ObjectHeader {
    int obj_num = 0;
    int gen_num = 0;
    int64_t position = 0;  ///< Of the number's first digit.
  };

  /// Never fails. The results point into `file`.
  explicit TZovRawAnalyser(std::string_view file);

  /// Every "number generation obj", in file order. A number may occur several times.
  std::span<const ObjectHeader> Headers() const { return headers_; }
  /// In file order, a text that begins with each trailer's dictionary and may run on beyond it.
  std::span<const std::string_view> Trailers() const { return trailers_; }

 private:
  std::vector<ObjectHeader> headers_;
  std::vector<std::string_view> trailers_;
};

}  // namespace veldomark
