#include "engine/images/codecs/ccitt_decoder.h"

#include <algorithm>
#include <cstring>

#include "engine/images/codecs/ccitt_codes.h"

namespace veldomark {
namespace {

constexpr int kEndOfLineLength = 12;  // Eleven zeros and a one.
constexpr uint32_t kEndOfLine = 0x001;
constexpr uint32_t kEndOfBlock = 0x001001;
constexpr int kInvalidRun = -1;
constexpr int kSentinels = 3;  // End the reference row: a change of either colour, and the one after it.

/// Inverts the bits from `begin` up to `end`, which all have the colour of `paper`.
void PaintRun(uint8_t* row, int begin, int end, uint8_t paper) {
  if (begin >= end) return;
  const int first = begin >> 3;
  const int last = (end - 1) >> 3;
  const auto head = static_cast<uint8_t>(0xFF >> (begin & 7));
  const auto tail = static_cast<uint8_t>(0xFF00 >> (((end - 1) & 7) + 1));
  if (first == last) {
    row[first] ^= head & tail;
    return;
  }
  row[first] ^= head;
  std::memset(row + first + 1, paper ^ 0xFF, last - first - 1);
  row[last] ^= tail;
}

}  // namespace

CcittDecoder::CcittDecoder(std::string_view data, const CcittOptions& options)
    : bits_(data), options_(options), has_line_codes_(options.end_of_line) {
  // In mixed data a tag bit tells the kind of each row. Where they write no end-of-line codes, some writers leave
  // out the tag as well, and code every Kth row in one dimension.
  if (options.k > 0) has_bare_tags_ = StartsSoundly();
}

bool CcittDecoder::StartsSoundly() const {
  constexpr int kTrialRows = 64;
  CcittDecoder trial = *this;
  for (int i = 0; i < kTrialRows; ++i) {
    const RowCoding coding = trial.StartRow();
    if (coding == RowCoding::kEnd) break;
    if ((i == 0 && coding != RowCoding::kOneDimension) || !trial.DecodeRow(coding)) return false;
  }
  return true;
}

bool CcittDecoder::ReadRow(uint8_t* row) {
  const RowCoding coding = ended_ ? RowCoding::kEnd : StartRow();
  ended_ = coding == RowCoding::kEnd;
  if (ended_) return false;
  if (!DecodeRow(coding)) {
    ended_ = options_.k < 0 || !SeekEndOfLine();
    if (ended_ && changes_.empty()) return false;
    if (ended_) {
      changes_.resize(changes_.size() / 2 * 2);  // The rest of the row is white.
    } else {
      changes_.assign(reference_.begin(), reference_.end() - kSentinels);
    }
  }
  PaintRow(row);
  return true;
}

bool CcittDecoder::DecodeRow(RowCoding coding) {
  std::swap(changes_, reference_);
  changes_.clear();
  reference_.insert(reference_.end(), kSentinels, options_.columns);
  return coding == RowCoding::kOneDimension ? DecodeRuns() : DecodeAgainstReference();
}

size_t CcittDecoder::Finish() {
  if (bits_.Peek(2 * kEndOfLineLength) == kEndOfBlock) bits_.Skip(2 * kEndOfLineLength);
  bits_.AlignToByte();
  return bits_.BytePosition();
}

CcittDecoder::RowCoding CcittDecoder::StartRow() {
  // With end-of-line codes the padding comes before the code, so that the code ends on a byte boundary. Without
  // them, padding and the leading zeros of a run could pass for such a code.
  if (options_.encoded_byte_align && !has_line_codes_) bits_.AlignToByte();
  if (options_.k < 0) {
    if (bits_.Peek(2 * kEndOfLineLength) == kEndOfBlock) return RowCoding::kEnd;
    SkipEndOfLine();  // Not allowed in Group 4, but some writers put one first.
    return bits_.AtEnd() ? RowCoding::kEnd : RowCoding::kTwoDimensions;
  }
  bool one_dimension = options_.k == 0 || rows_started_++ % options_.k == 0;
  bool announced = false;
  while (SkipEndOfLine()) {
    announced = has_line_codes_ = true;
    if (options_.k > 0) one_dimension = bits_.ReadBit();
  }
  if (!announced) {
    if (options_.encoded_byte_align) bits_.AlignToByte();
    if (options_.k > 0 && has_bare_tags_) one_dimension = bits_.ReadBit();
  }
  if (bits_.AtEnd()) return RowCoding::kEnd;
  return one_dimension ? RowCoding::kOneDimension : RowCoding::kTwoDimensions;
}

/// Skips fill bits and one end-of-line code, if they come next.
bool CcittDecoder::SkipEndOfLine() {
  if (bits_.Peek(kEndOfLineLength) > kEndOfLine || !SeekEndOfLine()) return false;
  bits_.Skip(kEndOfLineLength);
  return true;
}

bool CcittDecoder::SeekEndOfLine() {
  while (!bits_.AtEnd() && bits_.Peek(kEndOfLineLength) != kEndOfLine) bits_.Skip(1);
  return !bits_.AtEnd();
}

bool CcittDecoder::DecodeRuns() {
  bool black = false;
  for (int position = 0; position < options_.columns; black = !black) {
    const int run = ReadRun(black);
    if (run == kInvalidRun) return false;
    position += run;
    AddChange(position);
  }
  return true;
}

// The names are those of T.4: a0 is the position reached, b1 the next change above it to the opposite colour.
bool CcittDecoder::DecodeAgainstReference() {
  int a0 = -1;
  bool black = false;
  size_t b1 = 0;  // An index, even while the colour is white.
  while (a0 < options_.columns) {
    while (reference_[b1] <= a0) b1 += 2;
    const ccitt::ModeEntry code = ccitt::kModes[bits_.Peek(ccitt::kLongestMode)];
    bits_.Skip(code.length);
    switch (code.mode) {
      case ccitt::Mode::kVertical:
        a0 = std::max({reference_[b1] + code.offset, a0, 0});
        AddChange(a0);
        black = !black;
        b1 = b1 > 0 ? b1 - 1 : 1;
        break;
      case ccitt::Mode::kPass:
        a0 = reference_[b1 + 1];
        break;
      case ccitt::Mode::kHorizontal:
        a0 = std::max(a0, 0);
        for (const bool colour : {black, !black}) {
          const int run = ReadRun(colour);
          if (run == kInvalidRun) return false;
          a0 += run;
          AddChange(a0);
        }
        break;
      case ccitt::Mode::kInvalid:
        return false;
    }
  }
  return true;
}

int CcittDecoder::ReadRun(bool black) {
  const ccitt::RunTable& table = black ? ccitt::kBlackRuns : ccitt::kWhiteRuns;
  for (int total = 0;;) {
    const ccitt::RunEntry entry = table[bits_.Peek(ccitt::kLongestCode)];
    if (entry.length == 0) return kInvalidRun;
    bits_.Skip(entry.length);
    total = std::min(total + entry.run, options_.columns);
    if (entry.run < ccitt::kMakeUpStep) return total;
  }
}

void CcittDecoder::AddChange(int position) {
  if (position >= options_.columns) return;
  if (!changes_.empty() && changes_.back() == position) {
    changes_.pop_back();  // An empty run: the two changes cancel.
  } else {
    changes_.push_back(position);
  }
}

void CcittDecoder::PaintRow(uint8_t* row) const {
  const uint8_t paper = options_.black_is_1 ? 0x00 : 0xFF;
  std::memset(row, paper, (options_.columns + 7) / 8);
  for (size_t i = 0; i < changes_.size(); i += 2) {
    PaintRun(row, changes_[i], i + 1 < changes_.size() ? changes_[i + 1] : options_.columns, paper);
  }
}

}  // namespace veldomark
