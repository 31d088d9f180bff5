/*
 * Checks encryption in both directions: the engine's files must open in qpdf, and files encrypted
 * with qpdf's options must open in the engine. The parameterised tests run over strengths 0 to 4,
 * where strength n goes with revision n + 2 of the PDF encryption dictionary. A typical test loads
 * or encrypts a document, saves it to a string and judges that string with an outside reader or a
 * second load. The remaining tests cover single cases, such as unusual crypt filters and the error
 * codes of Encrypt.
 */
#include <gmock/gmock.h>

#include <regex>

#include "engine/api/zalto_pdf.h"
#include "tests/support/judges.h"
#include "tests/support/pdf_builder.h"
#include "tests/support/pdf_variants.h"

namespace veldomark {
namespace {

using namespace test;
using testing::HasSubstr;
using testing::Not;

constexpr int kMethodItem = 10;
// Indexed by strength, so the order matters: strength 2 must report 12.
constexpr int kMethods[] = {7, 8, 12, 13, 15};

bool QpdfOpens(std::string_view pdf, const std::string& password) {
  // Asks just for the page count, so the exit code tells whether the password was accepted. qpdf
  // also exits with a non-zero code after warnings, which counts here as not opened.
  return RunOnPdf(pdf, {"qpdf", "--password=" + password, "--show-npages", "{}"}).exit_code == 0;
}

class EveryStrength : public testing::TestWithParam<int> {
 protected:
  TZaltoPDF engine_;
};
// The end of Range is exclusive, so the last strength is 4.
INSTANTIATE_TEST_SUITE_P(Security, EveryStrength, testing::Range(0, 5));

TEST_P(EveryStrength, OthersOpenOurFilesWithEitherPasswordAndNoOther) {
  ASSERT_TRUE(engine_.LoadFromString(WithObjectStreams(NumberedPagesPdf(1)), u""));
  engine_.SetInformation(2, u"Confidential");
  ASSERT_TRUE(engine_.Encrypt(u"maître", u"user", GetParam(), engine_.EncodePermissions(1, 1, 0, 0, 0, 0, 0, 0)));
  const std::string saved = engine_.SaveToString();
  EXPECT_EQ(engine_.GetInformation(2), u"Confidential");

  EXPECT_THAT(saved, Not(HasSubstr("Confidential")));
  EXPECT_TRUE(IsSoundPdf(saved, "user"));
  EXPECT_TRUE(QpdfOpens(saved, "maître"));
  EXPECT_FALSE(QpdfOpens(saved, "") || QpdfOpens(saved, "other"));
  // P holds the permission bits as a signed number. -44 is 0xFFFFFFD4: the bits worth 4 (print)
  // and 16 (copy) are set, those worth 8 and 32 are clear. Revision 2 leaves bits 9 to 12 set;
  // from revision 3 on they have a meaning and are cleared too, giving 0xFFFFF0D4, or -3884.
  EXPECT_THAT(OutputOnPdf(saved, {"qpdf", "--password=user", "--show-encryption", "{}"}),
              HasSubstr("R = " + std::to_string(GetParam() + 2) + (GetParam() == 0 ? "\nP = -44\n" : "\nP = -3884\n")));
  EXPECT_EQ(PdfText(Decrypted(saved)), "Page 1");
}

TEST_P(EveryStrength, AnEmptyOwnerPasswordOpensNothing) {
  ASSERT_TRUE(engine_.Encrypt(u"", u"user", GetParam(), engine_.EncodePermissions(1, 1, 1, 1, 1, 1, 1, 1)));
  EXPECT_FALSE(QpdfOpens(engine_.SaveToString(), ""));
  // 3 is 1 (user) plus 2 (owner): with no owner password given, the user password serves as both.
  EXPECT_EQ(engine_.CheckPassword(u"user"), 3);
}

TEST_P(EveryStrength, AFileWithoutIdentifierStaysEncryptedThroughLoadAndSave) {
  const std::string plain = NumberedPagesPdf(1);
  // Up to revision 4 the file key is derived from the first /ID string as well, so a file that has
  // none is a case of its own. The assertion keeps the test from passing on a file that does have
  // one.
  ASSERT_THAT(plain, Not(HasSubstr("/ID")));
  ASSERT_TRUE(engine_.LoadFromString(plain, u""));
  ASSERT_TRUE(engine_.Encrypt(u"owner", u"user", GetParam(), engine_.EncodePermissions(1, 1, 1, 1, 1, 1, 1, 1)));
  ASSERT_TRUE(engine_.LoadFromString(engine_.SaveToString(), u"user"));
  const std::string again = engine_.SaveToString();
  EXPECT_FALSE(QpdfOpens(again, ""));
  EXPECT_TRUE(QpdfOpens(again, "owner"));
}

TEST_P(EveryStrength, WeOpenAndDecryptTheFilesOfOthers) {
  const std::string pdf = Encrypted(NumberedPagesPdf(1), GetParam() + 2, {"--extract=n"});
  // The owner comes last, so the checks and the Decrypt below work on a document opened with full
  // rights.
  for (const bool as_owner : {false, true}) {
    ASSERT_TRUE(engine_.LoadFromString(pdf, as_owner ? u"owner" : u"user"));
    EXPECT_EQ(engine_.SecurityInfo(12), as_owner ? 3 : 2);
  }
  EXPECT_EQ(engine_.CheckPassword(u"user"), 1);
  EXPECT_EQ(engine_.CheckPassword(u"owner"), 2);
  EXPECT_EQ(engine_.CheckPassword(u""), 0);
  EXPECT_EQ(engine_.SecurityInfo(kMethodItem), kMethods[GetParam()]);
  EXPECT_EQ(engine_.SecurityInfo(5), 5);
  EXPECT_EQ(engine_.SecurityInfo(7), GetParam() == 0 ? 5 : 6);

  ASSERT_TRUE(engine_.Decrypt());
  const std::string saved = engine_.SaveToString();
  EXPECT_THAT(saved, Not(HasSubstr("/Standard")));
  EXPECT_EQ(PdfText(saved), "Page 1");
}

TEST_P(EveryStrength, AFingerprintCarriesThePasswordsToAnotherDocument) {
  ASSERT_TRUE(engine_.LoadFromString(Encrypted(NumberedPagesPdf(1), GetParam() + 2), u"user"));
  const std::u16string fingerprint = engine_.GetEncryptionFingerprint();
  ASSERT_TRUE(engine_.LoadFromString(NumberedPagesPdf(2), u""));
  // A fingerprint short of its first two characters must be refused and leave the document
  // unencrypted, ready for the whole one. The source was opened as user, yet the owner password
  // must work on the result.
  EXPECT_EQ(engine_.EncryptWithFingerprint(fingerprint.substr(2)), 0);
  ASSERT_TRUE(engine_.EncryptWithFingerprint(fingerprint));
  EXPECT_EQ(PdfText(Decrypted(engine_.SaveToString(), "owner")), "Page 1 Page 2");
}

TEST(Security, AWrongPasswordDoesNotSpoilAFileThatNeedsNone) {
  TZaltoPDF engine;
  // The user password is empty, so the load must succeed although the given password fits neither
  // role.
  ASSERT_TRUE(engine.LoadFromString(Rewritten(NumberedPagesPdf(1), {"--encrypt", "", "owner", "256", "--"}), u"wrong"));
  EXPECT_EQ(engine.SecurityInfo(1), 2);
  engine.Decrypt();
  EXPECT_EQ(PdfText(engine.SaveToString()), "Page 1");
}

TEST(Security, WhatIsStoredInTheClearStaysReadable) {
  PdfBuilder builder;
  builder.AddPage("");
  // A signature's /Contents is stored unencrypted, and the qpdf option below does the same for the
  // metadata. Decrypting either on load, or encrypting it on save, would garble the bytes looked
  // for at the end.
  builder.AddToCatalog("/Metadata " + builder.AddStream("/Type /Metadata /Subtype /XML", "<plain/>") + " /Sig " +
                       builder.Add("<</Type /Sig /ByteRange [0 1 2 3] /Contents <C0FFEE>>>"));
  TZaltoPDF engine;
  ASSERT_TRUE(engine.LoadFromString(Encrypted(builder.Build(), 6, {"--cleartext-metadata"}), u"user"));
  engine.CheckObjects();
  EXPECT_THAT(engine.SaveToString(), testing::AllOf(HasSubstr("<plain/>"), HasSubstr("/Contents <C0FFEE>")));
}

TEST(Security, ObjectsStayPlainInMemory) {
  TZaltoPDF engine;
  ASSERT_TRUE(engine.LoadFromString(Encrypted(NumberedPagesPdf(1)), u"user"));
  const int number = engine.CreateNewObject();
  engine.SetObjectFromString(number, "(first)");
  ASSERT_TRUE(engine.LoadFromString(engine.SaveToString(), u"user"));
  ASSERT_EQ(engine.GetObjectToString(number), "(first)");
  EXPECT_EQ(engine.SetObjectFromString(number, "(replaced)"), 1);
  ASSERT_TRUE(engine.LoadFromString(engine.SaveToString(), u"user"));
  EXPECT_EQ(engine.GetObjectToString(number), "(replaced)");

  const std::u16string fingerprint = engine.GetEncryptionFingerprint();
  ASSERT_TRUE(engine.LoadFromString(NumberedPagesPdf(1), u""));
  engine.SetInformation(2, u"Still readable");
  // Encryption must wait until saving: the title and the page content are read back from memory
  // straight after this call.
  ASSERT_TRUE(engine.EncryptWithFingerprint(fingerprint));
  EXPECT_EQ(engine.GetInformation(2), u"Still readable");
  EXPECT_THAT(engine.GetPageContentToString(), HasSubstr("(Page 1)"));
}

TEST(Security, CryptFilterLengthsMayBeInBitsOrMissing) {
  const std::string aes256 = Encrypted(NumberedPagesPdf(1), 6);
  const std::string aes128 = Encrypted(NumberedPagesPdf(1), 4);
  // --force-V4 makes qpdf describe RC4 through a crypt filter, which 128-bit RC4 would otherwise
  // do without.
  const std::string rc4 = Rewritten(NumberedPagesPdf(1), {"--allow-weak-crypto", "--encrypt", "user", "owner", "128",
                                                          "--use-aes=n", "--force-V4", "--"});
  const auto replaced = [](const std::string& pdf, const char* pattern, const char* replacement) {
    const std::string result = std::regex_replace(pdf, std::regex(pattern), replacement);
    // Without this check a pattern that matched nothing would quietly test the unchanged file.
    EXPECT_NE(result, pdf) << pattern;
    return result;
  };
  // Lengths in bytes become bits: 32 * 8 = 256 and 16 * 8 = 128. The method reported must not
  // change.
  const std::pair<std::string, int> kCases[] = {
      {replaced(aes256, "/Length 32", "/Length 256"), 15},
      {replaced(aes256, "/Length 32", ""), 15},
      {replaced(aes128, "/Length 16", "/Length 128"), 12},
      {replaced(rc4, "/Length 16", "/Length 128"), 8},
  };
  for (const auto& [pdf, method] : kCases) {
    TZaltoPDF engine;
    ASSERT_TRUE(engine.LoadFromString(pdf, u"user")) << method;
    EXPECT_EQ(engine.SecurityInfo(kMethodItem), method);
    EXPECT_THAT(engine.GetPageContentToString(), HasSubstr("(Page 1)")) << method;
  }
}

TEST(Security, StreamsThatWereNotLoadedAreStillSaved) {
  TZaltoPDF engine;
  engine.SetDecodeMode(3);
  ASSERT_TRUE(engine.LoadFromString(Encrypted(NumberedPagesPdf(1)), u"user"));
  engine.CheckObjects();
  engine.Decrypt();
  EXPECT_EQ(PdfText(engine.SaveToString()), "Page 1");
}

TEST(Security, EncryptChecksItsArguments) {
  TZaltoPDF engine;
  const int permissions = engine.EncodePermissions(1, 1, 1, 1, 1, 1, 1, 1);
  const auto error_of = [&](int strength, int value) {
    engine.Encrypt(u"o", u"u", strength, value);
    return engine.LastErrorCode();
  };
  EXPECT_EQ(error_of(5, permissions), 101);
  EXPECT_EQ(error_of(1, permissions ^ 0x10000), 102);
  EXPECT_EQ(error_of(4, permissions), 0);
  EXPECT_EQ(engine.GetInformation(0), u"1.7");
  // The same strength gave 101 before; now that the document is encrypted, 103 takes precedence.
  // NewDocument then supplies an unencrypted one, so that 601 can come from the PDF/A mode.
  EXPECT_EQ(error_of(5, permissions), 103);
  engine.NewDocument();
  ASSERT_TRUE(engine.SetPDFAMode(2));
  EXPECT_EQ(error_of(1, permissions), 601);
}

}  // namespace
}  // namespace veldomark
