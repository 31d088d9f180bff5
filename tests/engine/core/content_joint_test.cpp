/*
 * Checks how content streams of one page are joined: with a line feed where a stream's end must
 * end a token, and with nothing inside a literal string or inline image data, where an added byte
 * would become part of the value. The joiner sees the content in order and is asked for the joint
 * between two streams, so its answer depends on all that was added before.
 */
#include "engine/core/content_joint.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace veldomark {
namespace {

struct JoinCase {
  const char* name;
  std::vector<std::string> streams;
  std::string joined;
};

/// Joins the streams, giving the joiner each stream whole or a byte at a time; `lead`, operators before the first
/// stream's own, makes the joiner settle what it has read many times over.
std::string Joined(const std::vector<std::string>& streams, bool bytewise, const std::string& lead = {}) {
  ContentJoiner joiner;
  std::string content;
  for (size_t i = 0; i < streams.size(); ++i) {
    // Must be asked before the next stream is added, since it tells what the content so far ends
    // in. The joint goes into the result only and is not given back to the joiner.
    if (i > 0) content += joiner.Joint();
    const std::string part = i == 0 ? lead + streams[i] : streams[i];
    if (bytewise) {
      for (const char c : part) joiner.Add({&c, 1});
    } else {
      joiner.Add(part);
    }
    content += part;
  }
  return content;
}

TEST(ContentJoiner, AStreamEndsTheTokenInItButAStringGoesOnIntoTheNext) {
  const JoinCase cases[] = {
      {"between operators", {"(a) Tj", "(b) Tj"}, "(a) Tj\n(b) Tj"},
      {"between operands", {"40", "100 Td"}, "40\n100 Td"},
      {"number", {"40 1", "00 Td"}, "40 1\n00 Td"},
      {"name", {"/F", "1 12 Tf"}, "/F\n1 12 Tf"},
      {"operator", {"(a) T", "j"}, "(a) T\nj"},
      {"hex string", {"<48656C", "6C6F> Tj"}, "<48656C\n6C6F> Tj"},
      {"literal string", {"(Hello wi", "de world) Tj"}, "(Hello wide world) Tj"},
      {"string over three", {"(Hel", "lo wi", "de) Tj"}, "(Hello wide) Tj"},
      {"string after a closed one", {"(a) Tj (wi", "de) Tj"}, "(a) Tj (wide) Tj"},
      {"escape", {"(wi\\", "144e) Tj"}, "(wi\\144e) Tj"},
      {"nested parentheses", {"(a (b", "c) d) Tj"}, "(a (bc) d) Tj"},
      {"escaped parenthesis", {"(a \\(b", "c) Tj"}, "(a \\(bc) Tj"},
      {"string closed at the end", {"(a (b) c)", "Tj"}, "(a (b) c)\nTj"},
      {"string in a dictionary", {"/P <</Alt (wi", "de)>> BDC"}, "/P <</Alt (wide)>> BDC"},
      {"dictionary between entries", {"/P <</MCID", "0>> BDC"}, "/P <</MCID\n0>> BDC"},
      {"comment", {"q % a note (open", "Q"}, "q % a note (open\nQ"},
      {"inline image data", {"BI /W 2 /H 1 ID \x01(", "\x02 EI Q"}, "BI /W 2 /H 1 ID \x01(\x02 EI Q"},
      {"after an inline image", {"BI /W 2 /H 1 ID \x01( EI Q", "q"}, "BI /W 2 /H 1 ID \x01( EI Q\nq"},
  };
  // The line has 30 characters, so 10,000 copies are made. Each ends its comment with a line feed,
  // and the parentheses in it must not count as a string, or the joints after it would change.
  std::string lead;
  while (lead.size() < 300000) lead += "0 0 m 10 10 l S % (a comment)\n";
  for (const JoinCase& c : cases) {
    EXPECT_EQ(Joined(c.streams, false), c.joined) << c.name;
    EXPECT_EQ(Joined(c.streams, true), c.joined) << c.name << ", a byte at a time";
    EXPECT_EQ(Joined(c.streams, true, lead), lead + c.joined) << c.name << ", after long content";
  }
}

}  // namespace
}  // namespace veldomark
