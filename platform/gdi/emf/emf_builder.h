// Writes an enhanced metafile, record by record.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/gdi/emf/emf_format.h"

namespace veldomark::emf {

/// The 32 bits that a record holds for a floating-point field.
int64_t FloatField(double value);

class Builder {
 public:
  /// The picture's size is in pixels of a reference device of that resolution.
  Builder(int width, int height, int dpi) : width_(width), height_(height), dpi_(dpi) {}

  /// `fields` are 32 bits each, signed or not; `tail` follows them and is padded.
  void Add(RecordType type, std::initializer_list<int64_t> fields, std::string_view tail = {});
  /// Notes an object index as used; the header tells players how many there are.
  void UseObjectIndex(int index);

  /// The file, with its header and closing record.
  std::string Finish() const;

 private:
  int width_;
  int height_;
  int dpi_;
  std::string records_;
  int record_count_ = 0;
  int object_count_ = 1;  ///< Index 0 is the metafile itself.
};

}  // namespace veldomark::emf
