#include "engine/core/filters/decoded_reader.h"

#define ZLIB_CONST
#include <zlib.h>

#include <climits>

#include "engine/core/filters/ascii85.h"
#include "engine/core/filters/lzw.h"
#include "engine/core/filters/run_length.h"
#include "platform/system/byte_order.h"
#include "platform/system/text.h"

namespace veldomark {
namespace {

constexpr size_t kInputPiece = 1 << 16;

/// Reads everything that `input` gives, without a copy when it is the data itself.
std::string_view ReadAll(ByteSource& input, std::string& storage) {
  if (auto* span = dynamic_cast<SpanSource*>(&input)) {
    const std::string_view rest = span->Rest();
    span->Skip(rest.size());
    return rest;
  }
  for (size_t count = kInputPiece; count == kInputPiece;) {
    const size_t start = storage.size();
    storage.resize(start + kInputPiece);
    count = input.Read({storage.data() + start, kInputPiece});
    storage.resize(start + count);
  }
  return storage;
}

class FlateSource final : public ByteSource {
 public:
  explicit FlateSource(ByteSource& input)
      : input_(input), span_(dynamic_cast<SpanSource*>(&input)), ended_(inflateInit(&stream_) != Z_OK) {
    inflateValidate(&stream_, 0);  // A wrong checksum would change nothing, so none is computed.
  }
  ~FlateSource() override { inflateEnd(&stream_); }

  size_t Read(std::span<char> buffer) override {
    stream_.next_out = reinterpret_cast<Bytef*>(buffer.data());
    stream_.avail_out = static_cast<uInt>(std::min<size_t>(buffer.size(), UINT_MAX));
    const uInt offered = stream_.avail_out;
    while (stream_.avail_out > 0 && !ended_) {
      if (stream_.avail_in == 0 && !Refill()) break;
      const int status = inflate(&stream_, Z_NO_FLUSH);
      ended_ = status != Z_OK && status != Z_BUF_ERROR;
    }
    return offered - stream_.avail_out;
  }

 private:
  /// False, and the stream ended, when the input has run out.
  bool Refill() {
    std::string_view piece;
    if (span_) {
      piece = span_->Rest().substr(0, UINT_MAX);
      span_->Skip(piece.size());
    } else {
      buffer_.resize(kInputPiece);
      buffer_.resize(input_.Read(buffer_));
      piece = buffer_;
    }
    stream_.next_in = AsUnsigned(piece);
    stream_.avail_in = static_cast<uInt>(piece.size());
    ended_ = piece.empty();
    return !ended_;
  }

  ByteSource& input_;
  SpanSource* span_;  ///< The same as `input_` when the input is the data, which is then read in place.
  z_stream stream_{};
  bool ended_;
  std::string buffer_;
};

/// Undoes a PNG or TIFF predictor a batch of rows at a time.
class PredictorSource final : public ByteSource {
 public:
  PredictorSource(ByteSource& input, const PredictorParms& predictor) : input_(input), predictor_(predictor) {}

  size_t Read(std::span<char> buffer) override {
    size_t done = 0;
    while (done < buffer.size() && (position_ < batch_.size() || !ended_)) {
      if (position_ == batch_.size()) DecodeBatch();
      const size_t count = batch_.copy(buffer.data() + done, buffer.size() - done, position_);
      position_ += count;
      done += count;
    }
    return done;
  }

 private:
  // A PNG predictor looks at the row above, so the last row of a batch goes, unpredicted, in front of the next.
  void DecodeBatch() {
    constexpr size_t kBatchSize = 1 << 16;
    const size_t row_size = std::max<size_t>(predictor_.RowSize(), 1);
    const size_t stored_row_size = row_size + predictor_.IsPng();
    const bool carries_row = predictor_.IsPng() && !batch_.empty();
    if (carries_row) batch_.replace(0, batch_.size() - row_size, 1, '\0');
    const size_t start = carries_row ? stored_row_size : 0;
    batch_.resize(start + (kBatchSize / stored_row_size + 1) * stored_row_size);
    const size_t count = input_.Read({batch_.data() + start, batch_.size() - start});
    ended_ = count < batch_.size() - start;
    batch_.resize(start + count);
    batch_ = count == 0 ? std::string() : UndoPredictor(std::move(batch_), predictor_);
    ended_ |= batch_.empty();
    position_ = carries_row ? std::min(row_size, batch_.size()) : 0;
  }

  ByteSource& input_;
  PredictorParms predictor_;
  bool ended_ = false;
  std::string batch_;
  size_t position_ = 0;
};

/// A step whose output is at most a small multiple of its input, decoded whole when first read.
class WholeSource final : public ByteSource {
 public:
  WholeSource(ByteSource& input, Filter filter, size_t limit) : input_(input), filter_(filter), limit_(limit) {}

  size_t Read(std::span<char> buffer) override {
    if (!decoded_) decoded_ = Decode();
    const size_t count = decoded_->copy(buffer.data(), buffer.size(), position_);
    position_ += count;
    return count;
  }

 private:
  std::string Decode() {
    std::string storage;
    const std::string_view data = ReadAll(input_, storage);
    switch (filter_) {
      case Filter::kRunLength:
        return RunLengthDecode(data, limit_);
      case Filter::kASCII85:
        return ASCII85Decode(data, limit_);
      default:
        return HexToBytes(data.substr(0, data.find('>')));
    }
  }

  ByteSource& input_;
  Filter filter_;
  size_t limit_;
  std::optional<std::string> decoded_;
  size_t position_ = 0;
};

/// Counts what a step gives against the bound that the steps share.
class BoundSource final : public ByteSource {
 public:
  BoundSource(std::unique_ptr<ByteSource> step, size_t& left) : step_(std::move(step)), left_(left) {}

  size_t Read(std::span<char> buffer) override {
    const size_t count = left_ == 0 ? 0 : step_->Read(buffer.first(std::min(buffer.size(), left_)));
    left_ -= count;
    return count;
  }

 private:
  std::unique_ptr<ByteSource> step_;
  size_t& left_;
};

}  // namespace

DecodedReader::DecodedReader(std::string_view data, std::span<const FilterStep> steps, size_t limit) : left_(limit) {
  auto first = std::make_unique<SpanSource>(data);
  data_ = first.get();
  stages_.push_back(std::move(first));
  for (const FilterStep& step : steps) {
    ByteSource& input = *stages_.back();
    std::unique_ptr<ByteSource> stage;
    switch (step.filter) {
      case Filter::kFlate:
        stage = std::make_unique<FlateSource>(input);
        break;
      case Filter::kLZW:
        stage = std::make_unique<LZWReader>(input, !step.parms || step.parms->IntValue("EarlyChange", 1) == 1);
        break;
      case Filter::kRunLength:
      case Filter::kASCII85:
      case Filter::kASCIIHex:
        stage = std::make_unique<WholeSource>(input, step.filter, limit);
        break;
      default:
        continue;  // Not ours: the data passes on as it is.
    }
    stages_.push_back(std::make_unique<BoundSource>(std::move(stage), left_));
    const PredictorParms predictor = PredictorOf(step.parms);
    if ((step.filter == Filter::kFlate || step.filter == Filter::kLZW) && predictor.predictor > 1) {
      stages_.push_back(std::make_unique<PredictorSource>(*stages_.back(), predictor));
    }
  }
}

DecodedReader::~DecodedReader() = default;

size_t DecodedReader::Read(std::span<char> buffer) { return stages_.back()->Read(buffer); }

double DecodedReader::Progress() const {
  return data_->Size() == 0 ? 1 : static_cast<double>(data_->Position()) / static_cast<double>(data_->Size());
}

}  // namespace veldomark
