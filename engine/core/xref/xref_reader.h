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
#include "engine/core/xref/xref_rows.h"

namespace veldomark {

struct XRefSection {
  int64_t position = 0;  ///< From the start of the source.
  bool is_stream = false;
  std::string trailer;  ///< The text of the trailer, or of the stream's dictionary.
};

/// Tolerates inexact offsets and odd line ends. It reports only entries that the file's bytes really hold.
class TPDFXRefReader {
 public:
  using EntryHandler = XRefEntryHandler;
  /// Takes the rows of a cross-reference stream whole, in place of their entries.
  using RowsHandler = std::function<void(XRefRows rows)>;

  /// `offset` is the place that the file's positions count from. A cross-reference stream's rows go to `on_rows`
  /// when there is one, and otherwise their entries go to `on_entries`, as those of tables do.
  TPDFXRefReader(const ByteSource& source, int64_t offset, EntryHandler on_entries, RowsHandler on_rows = {});

  /// The number after the last "startxref"; 0 when there is none.
  int64_t FindXRefPos() const;
  /// The position of the last "startxref".
  std::optional<int64_t> FindStartXRef() const;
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
  RowsHandler on_rows_;
  std::vector<XRefSection> sections_;
  std::unordered_set<int64_t> visited_;
};

}  // namespace veldomark
