/*
 * Inflates a zlib stream held in memory, a piece at a time, and undoes its predictor. Read hands
 * out the rest of the current batch, then has DecodeBatch make the next one or, for a large
 * request without a predictor, inflates straight into the caller's buffer. The zlib stream, the
 * batch and `ended_` carry over between calls.
 */
#include "engine/core/filters/flate_reader.h"

#define ZLIB_CONST
#include <zlib.h>

#include <algorithm>
#include <climits>

#include "platform/system/byte_order.h"

namespace veldomark {

FlateReader::FlateReader(std::string_view data, const PredictorParms& predictor)
    : stream_(std::make_unique<z_stream>()), predictor_(predictor), ended_(inflateInit(stream_.get()) != Z_OK) {
  inflateValidate(stream_.get(), 0);
  // The stream points into the caller's bytes, which must outlive the reader.
  stream_->next_in = AsUnsigned(data);
  stream_->avail_in = static_cast<uInt>(std::min<size_t>(data.size(), UINT_MAX));
}

FlateReader::~FlateReader() { inflateEnd(stream_.get()); }

size_t FlateReader::Read(std::span<char> buffer) {
  size_t done = 0;
  while (done < buffer.size() && (position_ < batch_.size() || !ended_)) {
    // Only a drained batch may be bypassed, or bytes would come out of order.
    if (position_ == batch_.size() && predictor_.predictor <= 1 && buffer.size() - done >= kDirectRead) {
      done += Inflate(buffer.subspan(done));
      continue;
    }
    if (position_ == batch_.size()) DecodeBatch();
    const size_t count = batch_.copy(buffer.data() + done, buffer.size() - done, position_);
    position_ += count;
    done += count;
  }
  return done;
}

size_t FlateReader::Inflate(std::span<char> buffer) {
  stream_->next_out = reinterpret_cast<Bytef*>(buffer.data());
  stream_->avail_out = static_cast<uInt>(std::min<size_t>(buffer.size(), UINT_MAX));
  // All the input was offered at the start, so room left over means it has run out.
  ended_ = inflate(stream_.get(), Z_NO_FLUSH) != Z_OK || stream_->avail_out > 0;
  return buffer.size() - stream_->avail_out;
}

// A PNG predictor looks at the row above, so the last row of a batch goes, unpredicted, in front of the next.
void FlateReader::DecodeBatch() {
  constexpr size_t kBatchSize = 1 << 16;
  const size_t row_size = std::max<size_t>(predictor_.RowSize(), 1);
  const size_t stored_row_size = row_size + predictor_.IsPng();
  const bool carries_row = predictor_.IsPng() && !batch_.empty();
  // The zero is the PNG filter type for an unpredicted row, so the carried row, already decoded,
  // passes through unchanged.
  if (carries_row) batch_.replace(0, batch_.size() - row_size, 1, '\0');
  const size_t start = carries_row ? stored_row_size : 0;

  // Room for whole rows, so that a full batch never splits one: stored rows of 5 bytes give 13108
  // rows, or 65540 bytes.
  batch_.resize(start + (kBatchSize / stored_row_size + 1) * stored_row_size);
  stream_->next_out = AsWritableUnsigned(batch_) + start;
  stream_->avail_out = static_cast<uInt>(batch_.size() - start);
  ended_ = inflate(stream_.get(), Z_NO_FLUSH) != Z_OK || stream_->avail_out > 0;
  batch_.resize(batch_.size() - stream_->avail_out);
  batch_ = UndoPredictor(std::move(batch_), predictor_);
  ended_ |= batch_.empty();
  position_ = carries_row ? row_size : 0;
}

}  // namespace veldomark
