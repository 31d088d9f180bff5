/*
 * Checks how content is cut into tokens in one place while other threads take them, and how
 * readings are shared by key. The ContentReading tests start takers before Read and compare their
 * tokens and end position with a plain run of ContentLexer. The ContentReadings tests go by the
 * flag Take returns beside the reading: true tells the caller to read the content itself, false
 * that a reading is already there.
 */
#include "engine/render/interpreter/content_readings.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/content_lexer.h"

namespace veldomark {
namespace {

/// The tokens as the lexer cuts them, and where it stands after the last.
struct Cut {
  std::vector<std::string> tokens;
  size_t end = 0;
};

Cut CutByLexer(std::string_view content) {
  Cut cut;
  ContentLexer lexer(content);
  for (std::string_view token = lexer.NextToken(); !token.empty(); token = lexer.NextToken()) {
    cut.tokens.emplace_back(token);
  }
  cut.end = lexer.Position();
  return cut;
}

/// What a taker on another thread gets of the reading, while it is being read.
Cut TakeAll(ContentReading& reading) {
  Cut cut;
  if (!reading.WaitForBytes()) return cut;
  size_t known = 0;
  for (size_t next = 0;; ++next) {
    // Waits only when the tokens known so far are used up. A count that does not go past next
    // means no more will come.
    if (next == known && (known = reading.WaitBeyond(next)) == next) break;
    const TokenSpan token = reading.At(next);
    cut.tokens.push_back(reading.Bytes()->substr(token.start, token.size));
  }
  // An unfinished reading has no end to ask for, so end stays 0.
  if (reading.Finished()) cut.end = reading.EndPosition();
  return cut;
}

TEST(ContentReading, GivesTheLexersTokensToTakersWhileItReads) {
  std::string many;
  for (int i = 0; i < 20000; ++i) many += std::to_string(i) + " 0 m (a\\)b) Tj [1 2]TJ%note\n";
  const std::string cases[] = {
      "",
      "   \n% only a comment",
      "1 0 0 1 5 5 cm /Name<</A[1 2]>>BDC <414243> Tj EMC  ",
      "BI /W 2 /H 1 /BPC 8 /CS /G ID \x01\x02 EI Q",
      "(a string never closed 1 2 3 m",
      many,
  };
  for (const std::string& content : cases) {
    SCOPED_TRACE(content.substr(0, 40));
    const Cut expected = CutByLexer(content);
    ContentReading reading;
    Cut taken[3];
    {
      // The takers start before Read, so they may have to wait even for the bytes. The jthreads
      // join as this block closes, which must come before the cuts are compared.
      std::vector<std::jthread> takers;
      for (Cut& cut : taken) takers.emplace_back([&] { cut = TakeAll(reading); });
      reading.Read(content);
    }
    for (const Cut& cut : taken) {
      EXPECT_EQ(cut.tokens, expected.tokens);
      EXPECT_EQ(cut.end, expected.end);
    }
    EXPECT_TRUE(reading.Finished());
    EXPECT_GE(reading.HeldBytes(), content.size());
  }
}

TEST(ContentReading, AReadingGivenUpLeavesItsTakersToReadOnTheirOwn) {
  ContentReading never_read;
  never_read.Abandon();
  EXPECT_FALSE(never_read.WaitForBytes());

  // A reading that goes while its tokens are being cut ends the cutting.
  std::string content;
  // Six million bytes and three million tokens, enough work for the reading to be destroyed while
  // cutting goes on.
  for (int i = 0; i < 1000000; ++i) content += "1 2 m ";
  auto going = std::make_unique<ContentReading>();
  going->Read(content);
  ASSERT_TRUE(going->WaitForBytes());
  going.reset();

  ContentReading too_long;
  too_long.Read(std::string(ContentReading::kMostBytes + 1, ' '));
  EXPECT_FALSE(too_long.WaitForBytes());
}

TEST(ContentReadings, OneReadingForEachContentOfEachOwner) {
  ContentReadings readings(size_t{1} << 20);
  // The same content under another owner, or joined with a second one, is a different key.
  const ContentReadings::Key first{1, {{4, 0}}}, joined{1, {{4, 0}, {5, 0}}}, next_state{2, {{4, 0}}};
  auto [reading, to_read] = readings.Take(first);
  EXPECT_TRUE(to_read);
  reading->Read("1 2 m 3 4 l S");
  const auto [again, read_again] = readings.Take(first);
  EXPECT_EQ(again, reading);
  EXPECT_FALSE(read_again);
  EXPECT_TRUE(readings.Take(joined).second);
  EXPECT_TRUE(readings.Take(next_state).second);
  readings.Forget(1);
  EXPECT_TRUE(readings.Take(first).second);
  EXPECT_FALSE(readings.Take(next_state).second);
}

TEST(ContentReadings, TheLeastRecentlyTakenGoFirst) {
  constexpr size_t kRoom = size_t{1} << 20;
  ContentReadings readings(kRoom);
  // Three contents of 307,200 bytes fit in the 1,048,576 of room, a fourth does not, so eight
  // force some out.
  const std::string content(size_t{300} << 10, ' ');  // Bytes alone: no token.
  for (int number = 1; number <= 8; ++number) {
    auto [reading, to_read] = readings.Take({1, {{number, 0}}});
    ASSERT_TRUE(to_read);
    reading->Read(content);
    if (number > 1) readings.Take({1, {{1, 0}}});  // The first is taken again and again, and stays.
  }
  // Up to two contents above the room are tolerated.
  EXPECT_LE(readings.HeldBytes(), kRoom + content.size() * 2);
  EXPECT_FALSE(readings.Take({1, {{1, 0}}}).second);
  // Number 2 was last taken in its own round, so it has gone and must be read anew.
  EXPECT_TRUE(readings.Take({1, {{2, 0}}}).second);
}

}  // namespace
}  // namespace veldomark
