// Where a file's objects lie: from its cross-reference sections or, when those are damaged, from a scan.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/core/xref/xref_reader.h"
#include "engine/document/file/number_map.h"

namespace veldomark {

struct FileHeader {
  int64_t position = 0;  ///< Of "%PDF-"; some files have other bytes before it.
  std::string version;
};

/// Looks in the first 1,024 bytes.
std::optional<FileHeader> ReadFileHeader(const ByteSource& source);

class FileIndex {
 public:
  /// Nothing when the cross-reference sections cannot be read to their end.
  static std::optional<FileIndex> Read(const ByteSource& source, const FileHeader& header);
  /// Indexes whatever objects a scan finds; among those with one number, the last in the file counts. The members of
  /// object streams are for the caller to add, since reading them may take a password.
  static FileIndex Rebuild(const ByteSource& source);

  /// How many objects the index holds.
  size_t EntryCount() const { return rows_ ? entries_in_rows_ : entries_.size(); }
  /// The numbers of the objects in the order of the file: the compact ones first, in the order read, then the others
  /// by position. Objects entered by Put come last, in the order entered, unless they replaced others.
  std::vector<int> NumbersInFileOrder() const;
  std::optional<TPDFXRefEntry> Find(int obj_num) const {
    if (rows_) return FindInRows(obj_num);
    const uint32_t place = places_.Get(obj_num);  // Inline: a walk over a large file looks up each of its objects.
    return place ? std::optional(entries_[place - 1]) : std::nullopt;
  }
  /// Enters an object, in place of any other with its number.
  void Put(const TPDFXRefEntry& entry);
  /// The highest number that the file names, be it free.
  int HighestNumber() const { return highest_number_; }
  /// Where the next object or section after `position` begins.
  int64_t NextBoundary(int64_t position) const;

  /// The texts of the trailers, newest first.
  std::span<const std::string> Trailers() const { return trailers_; }
  /// The object streams that a scan came across, in the order of the file.
  std::span<const TPDFXRefEntry> ScannedObjectStreams() const { return scanned_object_streams_; }

  bool IsRebuilt() const { return !last_section_; }
  /// The sections read describe an older state of the file: objects of a later update follow them, whose own section
  /// is missing. Only a scan finds those.
  bool IsOutdated() const { return outdated_; }
  /// The position of the newest section, as the file counts; nothing for a rebuilt index.
  std::optional<int64_t> LastXRefPos() const { return last_section_; }
  bool HasXRefStream() const { return has_xref_stream_; }
  /// The place that the file's positions count from.
  int64_t Offset() const { return offset_; }

 private:
  explicit FileIndex(const ByteSource& source) : boundaries_{source.Size()}, file_size_(source.Size()) {}

  static std::optional<FileIndex> ReadFromOffset(const ByteSource& source, int64_t offset);
  std::optional<TPDFXRefEntry> FindInRows(int obj_num) const;
  void TakeFirstEntries(std::span<const TPDFXRefEntry> entries, size_t more);
  /// Keeps the rows as they are when they are all that the index holds, and otherwise takes their entries.
  void TakeRows(XRefRows rows);
  /// Turns kept rows into entries, before anything else is entered, or when every number is asked for.
  void TakeEntriesOfRows() const;
  /// The entries that the kept rows give, in their order.
  std::vector<TPDFXRefEntry> EntriesOfRows() const;
  void MendNumbering(const ByteSource& source);
  void PutInFileOrder();

  // In the order read until something needs them in the order of the file: opening a file only looks objects up.
  // A file that is one cross-reference stream is looked up in its rows instead, until every number is asked for:
  // a walk over all of them looks up each, which these entries answer quicker. (A document, and so its index, is used
  // by one thread at a time.)
  mutable std::vector<TPDFXRefEntry> entries_;
  mutable NumberMap<uint32_t> places_;  // One more than the entry's index.
  mutable std::optional<XRefRows> rows_;
  mutable size_t entries_in_rows_ = 0;
  std::vector<int64_t> boundaries_;
  std::vector<std::string> trailers_;
  std::vector<TPDFXRefEntry> scanned_object_streams_;
  std::optional<int64_t> last_section_;
  int64_t offset_ = 0;
  int64_t file_size_;
  int highest_number_ = 0;
  bool has_xref_stream_ = false;
  bool outdated_ = false;
  bool in_file_order_ = false;
};

}  // namespace veldomark
