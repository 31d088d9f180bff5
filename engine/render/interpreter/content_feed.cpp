#include "engine/render/interpreter/content_feed.h"

#include <algorithm>

#include "engine/core/objects.h"

namespace veldomark {

ContentFeed::ContentFeed(std::vector<const TPDFStream*> streams) : streams_(std::move(streams)) {}

ContentFeed::~ContentFeed() = default;

bool ContentFeed::OpenNext() {
  reader_.reset();
  if (next_ == streams_.size()) return false;
  const TPDFStream& stream = *streams_[next_++];
  reader_ = std::make_unique<DecodedReader>(stream.Stream(), FiltersOf(*stream.Dictionary()));
  return true;
}

size_t ContentFeed::Read(std::span<char> buffer) {
  const size_t before = given_;
  while (given_ - before < buffer.size() && !ended_) {
    const size_t done = given_ - before;
    if (!joint_due_.empty()) {
      const size_t count = std::min(joint_due_.size(), buffer.size() - done);
      std::copy_n(joint_due_.begin(), count, buffer.begin() + static_cast<std::ptrdiff_t>(done));
      joint_due_.remove_prefix(count);
      given_ += count;
    } else if (!reader_ && !OpenNext()) {
      ended_ = true;
    } else if (const size_t count = reader_->Read(buffer.subspan(done)); count > 0) {
      // A lone stream, as most pages and every form have, is joined to nothing.
      if (streams_.size() > 1) joiner_.Add({buffer.data() + done, count});
      given_ += count;
    } else {
      reader_.reset();
      if (next_ < streams_.size()) joint_due_ = joiner_.Joint();
    }
  }
  return given_ - before;
}

std::string ContentFeed::ReadUpTo(size_t most) {
  // Flate, which nearly all content has, gives about four bytes for each. The room is not cleared ahead of the
  // bytes, which would write all of it and touch its pages: only what is read is copied out.
  constexpr size_t kUsualRatio = 4, kLeastPiece = 1 << 14;
  size_t encoded = 0;
  for (const TPDFStream* stream : streams_) encoded += stream->Stream().size();
  std::string out;
  for (size_t piece = std::max(kUsualRatio * encoded, kLeastPiece); out.size() < most && !ended_; piece *= 2) {
    const size_t wanted = std::min(piece, most - out.size());
    const auto room = std::make_unique_for_overwrite<char[]>(wanted);
    out.append(room.get(), Read({room.get(), wanted}));
  }
  return out;
}

double ContentFeed::Progress() const {
  if (streams_.empty()) return 1;
  const double current = reader_ ? reader_->Progress() : 0;
  return (static_cast<double>(next_ - (reader_ ? 1 : 0)) + current) / static_cast<double>(streams_.size());
}

}  // namespace veldomark
