// The decoded contents of an object stream.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace veldomark {

class TPDFStream;

class TPDFObjectStream {
 public:
  struct Member {
    int obj_num = 0;
    size_t start = 0;
    size_t end = 0;
  };

  /// Without members.
  TPDFObjectStream() = default;
  /// Keeps the members that the data really hold.
  explicit TPDFObjectStream(const TPDFStream& stream);

  std::span<const Member> Members() const { return members_; }
  /// The text of an object, which should be the member at `index`; empty when the stream lacks it.
  std::string_view MemberText(int obj_num, size_t index) const;
  /// What the decoded data and the table of members take.
  size_t Bytes() const { return data_.capacity() + members_.capacity() * sizeof(Member); }

 private:
  std::string data_;
  std::vector<Member> members_;
  mutable std::vector<Member> by_number_;  // Made for files whose indexes are wrong.
};

}  // namespace veldomark
