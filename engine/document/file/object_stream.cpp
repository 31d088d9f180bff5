#include "engine/document/file/object_stream.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include "engine/core/objects.h"
#include "engine/core/structure.h"
#include "engine/core/syntax.h"

namespace veldomark {
namespace {

std::optional<int> TakeNumber(std::string_view& text) {
  text.remove_prefix(SkipWhitespaceAndComments(text, 0));
  int number = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  text.remove_prefix(static_cast<size_t>(end - text.data()));
  return error == std::errc() && number >= 0 ? std::optional(number) : std::nullopt;
}

/// The greatest offset that the first `count` pairs of the index give.
size_t LastOffset(std::string_view index, int count) {
  size_t last = 0;
  for (; count > 0; --count) {
    const std::optional<int> number = TakeNumber(index);
    const std::optional<int> offset = TakeNumber(index);
    if (!number || !offset) break;
    last = std::max<size_t>(last, *offset);
  }
  return last;
}

/// Whether the object that begins at `start` ends before the data do.
bool EndsWithin(std::string_view data, size_t start) {
  if (start >= data.size()) return true;
  TPDFStructure scratch;
  return start + scratch.DecodeWithLength(data.substr(start)).length < data.size();
}

/// The decoded data as far as the members reach: to the end of the object that begins last, which is read from more
/// and more of the data until it ends within them. A few kilobytes whose objects are followed by a gigabyte of blanks
/// are decoded no further than a little past those objects.
std::string DecodeMembers(const TPDFStream& stream, size_t first, int count) {
  constexpr size_t kPastLastStart = size_t{1} << 20;
  size_t asked = first + kPastLastStart;
  std::string data = stream.GetDecodedStream(asked);
  const size_t last = first + LastOffset(std::string_view(data).substr(0, first), count);
  for (size_t wanted = last + kPastLastStart;; wanted = wanted > SIZE_MAX / 2 ? SIZE_MAX : 2 * wanted) {
    if (data.size() < asked) return data;  // All that the stream holds.
    if (wanted > asked) data = stream.GetDecodedStream(asked = wanted);
    if (data.size() < asked || EndsWithin(data, last)) return data;
  }
}

}  // namespace

TPDFObjectStream::TPDFObjectStream(const TPDFStream& stream)
    : data_(DecodeMembers(stream, std::max(stream.Dictionary()->IntValue("First"), 0),
                          stream.Dictionary()->IntValue("N"))) {
  const size_t first = std::max(stream.Dictionary()->IntValue("First"), 0);
  std::string_view index = std::string_view(data_).substr(0, first);
  std::vector<size_t> starts;
  for (int left = stream.Dictionary()->IntValue("N"); left > 0; --left) {
    const std::optional<int> number = TakeNumber(index);
    const std::optional<int> offset = TakeNumber(index);
    if (!number || !offset) break;
    starts.push_back(std::min(first + *offset, data_.size()));
    members_.push_back({*number, starts.back()});
  }

  std::ranges::sort(starts);
  for (Member& member : members_) {
    const auto next = std::ranges::upper_bound(starts, member.start);
    member.end = next == starts.end() ? data_.size() : *next;
  }
}

std::string_view TPDFObjectStream::MemberText(int obj_num, size_t index) const {
  const auto text_of = [&](const Member& m) { return std::string_view(data_).substr(m.start, m.end - m.start); };
  if (index < members_.size() && members_[index].obj_num == obj_num) return text_of(members_[index]);

  if (by_number_.empty()) {
    by_number_ = members_;
    std::ranges::stable_sort(by_number_, {}, &Member::obj_num);
  }
  const auto found = std::ranges::lower_bound(by_number_, obj_num, {}, &Member::obj_num);
  return found != by_number_.end() && found->obj_num == obj_num ? text_of(*found) : "";
}

}  // namespace veldomark
