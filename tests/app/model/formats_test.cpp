/*
 * Checks the stored formats at the level of bytes: stream fields, compressed texts, passwords,
 * trees and pictures. The tests pair a round trip with fixed expected bytes, an outside tool or
 * damaged input, because a writer and a reader that share the same mistake would still agree with
 * each other.
 */
#include <gmock/gmock.h>

#include "app/model/formats/picture_codecs.h"
#include "app/model/formats/stored_password.h"
#include "app/model/formats/stream_fields.h"
#include "app/model/formats/text_codecs.h"
#include "app/model/formats/tree_stream.h"
#include "platform/system/text.h"
#include "tests/support/app/scripted_user.h"
#include "tests/support/process.h"

namespace veldomark::app {
namespace {

TEST(StreamFields, HaveTheirStoredLayoutAndReadBack) {
  std::string stream;
  StreamWriteString(stream, "Aé");
  StreamWriteAnsiString(stream, "");
  StreamWriteInteger(stream, -2);
  StreamWriteExtended(stream, 1);
  StreamWriteDouble(stream, 1);
  // Numbers are little-endian. "Aé" is the count 2 followed by two UTF-16 units, 4100 and E900;
  // the empty string is just a count of 0. The extended 1 takes ten bytes, mantissa first and
  // exponent 3FFF last, against eight for the double.
  EXPECT_EQ(BytesToHex(stream),
            "020000004100E900"
            "00000000"
            "FEFFFFFF"
            "0000000000000080FF3F"
            "000000000000F03F");

  for (const double value : {0.0, -612.25, 0.1, 1e300}) StreamWriteExtended(stream, value);
  // The fields carry no type marks, so they must be read in exactly the order in which they were
  // written.
  FieldReader reader(stream);
  EXPECT_EQ(StreamReadString(reader), "Aé");
  EXPECT_EQ(StreamReadAnsiString(reader), "");
  EXPECT_EQ(StreamReadInteger(reader), -2);
  EXPECT_EQ(StreamReadExtended(reader), 1);
  EXPECT_EQ(StreamReadDouble(reader), 1);
  for (const double value : {0.0, -612.25, 0.1, 1e300}) EXPECT_EQ(StreamReadExtended(reader), value);
  EXPECT_FALSE(reader.Failed());
}

TEST(StreamFields, AnImpossibleCountGivesTheFallbackAndAFailure) {
  // The first count is 2147483647 with two bytes behind it; the second is -5, followed by the
  // integer 7.
  const std::string huge = HexToBytes("FFFFFF7F4100"), negative = HexToBytes("FBFFFFFF07000000");
  FieldReader cut(huge);
  EXPECT_EQ(StreamReadString(cut), "");
  EXPECT_TRUE(cut.Failed());
  EXPECT_EQ(StreamReadInteger(cut), -1);
  EXPECT_EQ(StreamReadExtended(cut), -1);

  FieldReader sound(negative);
  EXPECT_EQ(StreamReadAnsiString(sound), "");
  // The negative count uses up its own four bytes and no more, so the next field is still found.
  EXPECT_EQ(StreamReadInteger(sound), 7);
}

TEST(TextCodecs, CarryEveryByteAndRefuseDamage) {
  std::string bytes;
  for (int byte = 0; byte < 256; ++byte) bytes += static_cast<char>(byte);
  EXPECT_EQ(TextToAnsi(DecompressText(CompressText(AnsiToText(bytes))).value()), bytes);

  const std::string packed = CompressAnsiString(bytes);
  EXPECT_EQ(DecompressAnsiString(packed), bytes);
  EXPECT_EQ(DecompressAnsiString(packed.substr(0, packed.size() - 3)), std::nullopt);
  EXPECT_EQ(DecompressAnsiString(TextToAnsi(CompressText("a count larger than what follows"))), std::nullopt);
}

TEST(StoredPassword, IsAesUnderItsKeyAndKeepsEveryCharacter) {
  const QString key = "0123456789abcde#", password = "pâté-日本";
  const QString stored = EncryptStoredPassword(password, key);
  EXPECT_NE(stored, EncryptStoredPassword(password, key));
  EXPECT_EQ(DecryptStoredPassword(stored.toLower(), key), password);
  // Four hex digits stand for one byte here: 16 bytes of initial vector and one 16-byte block of
  // padding make 32 bytes, hence 128 digits.
  EXPECT_EQ(EncryptStoredPassword("", key).size(), 128);
  // In turn: nothing, an incomplete last digit group, the vector without any cipher text, and a
  // character that is not a hex digit.
  for (const QString& damaged : {QString(), stored.chopped(1), stored.left(64), "Z" + stored.mid(1)}) {
    EXPECT_EQ(DecryptStoredPassword(damaged, key), "");
  }

  const std::string cipher = TextToAnsi(HexToText(stored));
  // The first 16 bytes are the vector and the rest is the cipher text; openssl must get the UTF-8
  // password from them with the plain key bytes.
  EXPECT_EQ(test::OutputOf({"openssl", "enc", "-d", "-aes-128-cbc", "-K", BytesToHex(key.toStdString()), "-iv",
                            BytesToHex(cipher.substr(0, 16))},
                           cipher.substr(16)),
            password.toStdString());
}

TEST(TreeStream, KeepsShapeAndPayloadsAndRefusesEveryTruncation) {
  EXPECT_EQ(BytesToHex(SaveTreeStream({})),
            "452056005400020020004620"
            "00000000");

  const std::string bytes = SaveTreeStream({{"one", "Été", {{"child"}, {}}}, {"two"}});
  const auto nodes = LoadTreeStream(bytes).value();
  ASSERT_EQ(nodes.size(), 2);
  EXPECT_EQ(nodes[0].caption, "Été");
  EXPECT_EQ(nodes[0].children.at(0).payload, "child");
  EXPECT_EQ(nodes[0].children.at(1).payload, "");
  EXPECT_EQ(nodes[1].payload, "two");
  // Children are written before the payload of their parent, so a reader must not expect the
  // parent first.
  EXPECT_LT(bytes.find("child"), bytes.find("one"));

  for (size_t size = 0; size < bytes.size(); ++size) EXPECT_FALSE(LoadTreeStream(bytes.substr(0, size))) << size;
  // An overwritten byte may still give a valid tree, so the result is left unchecked; the loader
  // just has to return.
  for (size_t at = 0; at < bytes.size(); ++at) LoadTreeStream(std::string(bytes).replace(at, 1, "\xFF"));
}

TEST(TreeStream, BoundsTheDepth) {
  TreeStreamNode chain;
  // Wraps the chain from the inside out, moving it each time to avoid copying the whole depth
  // again. Saving accepts the 1001 levels, loading must refuse them.
  for (int depth = 0; depth < 1000; ++depth) {
    TreeStreamNode parent;
    parent.children.push_back(std::move(chain));
    chain = std::move(parent);
  }
  EXPECT_FALSE(LoadTreeStream(SaveTreeStream({chain})));
}

TEST(PictureCodecs, OnlyPureWhiteBecomesTransparent) {
  QImage picture(2, 1, QImage::Format_RGB32);
  picture.setPixel(0, 0, 0xFFFFFFFF);
  // Red is one step below white, which is enough to keep the pixel opaque.
  picture.setPixel(1, 0, 0xFFFEFFFF);
  const QImage read = QImage::fromData(QByteArray::fromStdString(BitmapToPNG(picture, WhiteIs::kTransparent)));
  EXPECT_EQ(qAlpha(read.pixel(0, 0)), 0);
  EXPECT_EQ(read.pixel(1, 0), 0xFFFEFFFF);
  EXPECT_EQ(TextToPicture(PictureToText(picture)), picture);
}

}  // namespace
}  // namespace veldomark::app
