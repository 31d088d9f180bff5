// Walks the chain of a file's cross-reference sections: tables, streams, updates and hybrid files.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/core/xref/byte_source.h"

namespace veldomark {

struct TPDFXRefEntry {
  enum class Kind : uint8_t { kFree, kInUse, kCompact };

  Kind kind = Kind::kFree;
  int obj_num = 0;
  int gen_num = 0;
  int stream_num = 0;    ///< The object stream that holds a compact object.
  int64_t position = 0;  ///< From the start of the source; for a compact object, its index in the object stream.
};

struct XRefSection {
  int64_t position = 0;  ///< From the start of the source.
  bool is_stream = false;
  std::string trailer;  ///< The text of the trailer, or of the stream's dictionary.
};

/// Tolerates inexact offsets and odd line ends. It reports only entries that the file's bytes really hold.
class TPDFXRefReader {
 public:
  /// Takes the entries of a section a run at a time, in the order of the file, and how many more the section may
  /// report after them (to reserve room, not to be trusted).
  using EntryHandler = std::function<void(std::span<const TPDFXRefEntry> entries, size_t more)>;

  /// `offset` is the place that the file's positions count from.
  TPDFXRefReader(const ByteSource& source, int64_t offset, EntryHandler on_entries);

  /// The number after the last "startxref"; 0 when there is none.
  int64_t FindXRefPos() const;
  /// Reads the section at `start` and all earlier ones, newest first, so that the first entry reported for a number
  /// is the one in force. False when a section is unreadable; what was read before it stays reported.
  bool ReadXRef(int64_t start);

  /// The sections read, newest first.
  const std::vector<XRefSection>& Sections() const { return sections_; }

 private:
  struct Links {
    int64_t previous = 0;
    int64_t hybrid_stream = 0;
  };

  std::optional<Links> ReadSection(int64_t start);
  std::optional<Links> ReadXRefTable(int64_t keyword_position);
  std::optional<Links> ReadXRefStream(int64_t position, int64_t dictionary_position);

  const ByteSource& source_;
  int64_t offset_;
  EntryHandler on_entries_;
  std::vector<XRefSection> sections_;
  std::unordered_set<int64_t> visited_;
};

}  // namespace veldomark
