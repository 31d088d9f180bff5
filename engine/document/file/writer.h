// Writes the frame of a PDF file or of one revision: header, numbered objects, cross-reference section and trailer.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/system/stream.h"

namespace veldomark {

enum class XRefForm { kTable, kStream };

struct TrailerContent {
  /// The trailer's entries as text, without those that describe the section itself (Size, Prev, W and so on).
  std::string entries;
  /// Where the section that this one updates begins. Without it, this section stands for the whole file.
  std::optional<int64_t> previous;
  /// The highest number in use in earlier revisions: Size never shrinks, and a new stream takes none of their numbers.
  int highest_earlier_number = 0;
};

/// Knows nothing of the objects' meaning. Failed writes are the stream's to remember; see Stream::Flush.
class TSmartPDFWriter {
 public:
  struct Entry {
    int obj_num = 0;
    int gen_num = 0;
    int64_t position = 0;
    int64_t length = 0;  ///< From the object's number to the end of its "endobj" line.
  };

  /// `offset` is added to the stream's positions to give those recorded in the file.
  explicit TSmartPDFWriter(Stream& output, int64_t offset = 0) : output_(output), offset_(offset) {}

  /// The header line, the line that marks the file as binary, and the comment lines.
  void New(std::string_view version, std::string_view comments = {});
  /// Each number may be written once.
  void AddObject(int obj_num, int gen_num, std::string_view text);
  /// Ends the file. A table gives way to a stream when offsets outgrow its ten digits.
  void AddTrailer(XRefForm form, const TrailerContent& trailer);

  /// The position in the file of the next byte.
  int64_t Position() const { return output_.Position() + offset_; }
  /// The objects written so far, in the order of writing until the trailer sorts them by number.
  std::span<const Entry> Entries() const { return entries_; }

 private:
  void AddXRefTable(const TrailerContent& trailer);
  void AddXRefStream(const TrailerContent& trailer);
  int HighestNumber(const TrailerContent& trailer) const;

  Stream& output_;
  int64_t offset_;
  std::vector<Entry> entries_;
};

/// Appends the 20 bytes that describe one object in a cross-reference table; `kind` is 'n' or 'f'.
void AppendXRefTableRow(std::string& out, int64_t position, int gen_num, char kind);

inline constexpr int kFreeHeadGeneration = 65535;

}  // namespace veldomark
