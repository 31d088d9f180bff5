// Reads PDF object text into a store. Most callers want TPDFStructure::Decode.
#pragma once

#include <array>
#include <memory_resource>

#include "engine/core/objects.h"

namespace veldomark {

/// Inside an array or dictionary a meaningless word reads as null, and a value without a key is passed over, so that
/// one slip does not lose all that follows it. A container that is never closed keeps what was read.
class ObjectParser {
 public:
  ObjectParser(TPDFStructure& store, std::string_view text) : store_(store), text_(text) {}

  /// The next object; null when none starts here, or when it is nested deeper than any real one.
  TPDFObject* Parse();
  size_t Position() const { return position_; }

 private:
  TPDFObject* ReadObject(int depth);
  TPDFObject* ReadMember(int depth);
  TPDFObject* ReadValue(int depth);
  TPDFObject* ReadArray(int depth);
  TPDFObject* ReadDictionary(int depth);
  TPDFObject* ReadNumberOrReference();
  TPDFObject* ReadReferenceTail(double number);
  TPDFObject* ReadLiteralString();
  TPDFObject* ReadHexString();
  TPDFObject* ReadKeyword();
  std::string_view ReadName();

  char Peek(size_t position) const { return position < text_.size() ? text_[position] : '\0'; }
  size_t SkipDigits(size_t position) const;
  void SkipBlanks();
  bool Accept(std::string_view token);

  TPDFStructure& store_;
  std::string_view text_;
  size_t position_ = 0;
  bool too_deep_ = false;

  /// Children wait here until their container is complete, so that it is allocated once and at its exact size.
  std::array<std::byte, 4096> scratch_bytes_;
  std::pmr::monotonic_buffer_resource scratch_{scratch_bytes_.data(), scratch_bytes_.size()};
  std::pmr::vector<TPDFObject*> items_{&scratch_};
  std::pmr::vector<TPDFEntry> entries_{&scratch_};
};

}  // namespace veldomark
