/*
 * Signs small PDFs through the engine and lets outside programs judge the result: pdfsig and
 * openssl for the signature, qpdf and Poppler for content and looks. The fixture makes a fresh key
 * and self-signed certificate, from which ID() packs the PKCS#12 digital ID. Tests then take one
 * of two routes: a single SignFile call, or a sign process that is created, configured, ended to a
 * string, file or stream, and finally asked for its result code. The code is read after the ending
 * call, because failures of the signing itself are reported there.
 */
#include <sstream>

#include "platform/system/text.h"
#include "tests/engine/api/direct/file_fixture.h"

namespace veldomark::test {
namespace {

using testing::HasSubstr;
using testing::Not;

constexpr const char* kValid = "Signature is Valid";

// The certificate is self-signed, so -nocert leaves its trust out of the verdict and the signature
// itself is judged. The user password is passed for unencrypted files too, which lets one helper
// serve both kinds.
std::string Verdict(std::string_view pdf) { return RunOnPdf(pdf, {"pdfsig", "-nocert", "-upw", "user", "{}"}).output; }

class Signing : public FileTest {
 protected:
  // GoogleTest builds a new fixture per test, so the key pair is not shared between tests. The key
  // is stored without a passphrase (-nodes), which lets ID() export it without a prompt.
  Signing() {
    OutputOf({"openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-subj", "/CN=Tester", "-keyout",
              dir_ / "key", "-out", dir_ / "certificate"});
  }

  // The fixed command goes in front, so extra options such as -legacy or -nokeys land at its end.
  // The password has a non-ASCII letter on purpose: openssl gets it as narrow text and the engine
  // as UTF-16, and both must derive the same key.
  std::string ID(std::vector<std::string> options = {}) const {
    options.insert(options.begin(), {"openssl", "pkcs12", "-export", "-inkey", dir_ / "key", "-in",
                                     dir_ / "certificate", "-passout", "pass:clé"});
    return OutputOf(options);
  }

  // The setters' return values are dropped here, so a bad field or ID shows up later, in the
  // result code read after the process is ended.
  int NewProcess(const std::string& pdf, std::u16string_view field = u"Signature") {
    const int process = engine_.NewSignProcessFromString(pdf, u"user");
    engine_.SetSignProcessPFXFromString(process, ID(), u"clé");
    engine_.SetSignProcessField(process, field);
    return process;
  }

  /// The exit code of openssl when it checks the signature in `Contents` against the signed ranges.
  int DetachedVerdict(const std::string& pdf) {
    // Searching from the end picks the last /ByteRange in the file. The first three of its numbers
    // are enough: where the signed bytes start, where the gap begins and where they resume.
    std::istringstream range(pdf.substr(pdf.find('[', pdf.rfind("/ByteRange")) + 1));
    size_t start = 0, gap = 0, rest = 0;
    range >> start >> gap >> rest;
    // The gap includes the angle brackets around the hex digits. With gap 100 and rest 110, the
    // digits are the 8 characters from 101 to 108, which make 4 bytes.
    const std::string hex = pdf.substr(gap + 1, rest - gap - 2);
    std::string signature;
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
      signature += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    // The DER blob is padded with zeros; its own length says where it ends.
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(signature.at(i)); };
    // A DER length below 0x80 is the second byte itself. Otherwise that byte's low seven bits
    // count the length bytes that follow: 30 82 05 DC gives a header of 2 + 2 = 4 and a length of
    // 0x05DC = 1500, so 1504 bytes are kept.
    size_t length = byte(1), header = 2;
    if (length >= 0x80) {
      header += length & 0x7F;
      length = 0;
      for (size_t i = 2; i < header; ++i) length = length << 8 | byte(i);
    }
    signature.resize(header + length);
    const std::filesystem::path signature_file = dir_.Write("signature.der", signature);
    // The signed content is the file with the gap cut out, taking the first range to start at 0
    // and the second to run to the end of the file.
    const std::filesystem::path content_file = dir_.Write("content", pdf.substr(0, gap) + pdf.substr(rest));
    // Here -noverify skips the certificate chain, not the signature check, and -binary keeps
    // openssl from translating line endings, which would change the digest.
    return RunProgram({"openssl", "cms", "-verify", "-noverify", "-binary", "-inform", "DER", "-in", signature_file,
                       "-content", content_file, "-out", "/dev/null"})
        .exit_code;
  }

  int ResultOf(int process) {
    engine_.EndSignProcessToFile(process, out_);
    return engine_.GetSignProcessResult(process);
  }
};

TEST_F(Signing, EveryFormatIsValidUntilAByteChanges) {
  const char* hashes[] = {"SHA1", "SHA1", "SHA-256", "SHA-384", "SHA-512"};
  // One process is ended five times, with just the format changed in between, so the other
  // settings must survive an ending.
  const int process = NewProcess(NumberedPagesPdf(1));
  for (int format = 1; format <= 5; ++format) {
    engine_.SetSignProcessSubFilter(process, format);
    const std::string pdf = engine_.EndSignProcessToString(process);
    EXPECT_TRUE(IsSoundPdf(pdf));
    EXPECT_THAT(Verdict(pdf),
                testing::AllOf(HasSubstr(kValid), HasSubstr("Total document signed"), HasSubstr(hashes[format - 1])));
    // The replacement has the same length, so offsets and byte ranges still fit and the digest
    // alone can give the change away.
    EXPECT_THAT(Verdict(ReplaceAll(pdf, "Page 1", "Page 7")), Not(HasSubstr(kValid)));
    if (format >= 2) {
      EXPECT_EQ(DetachedVerdict(pdf), 0) << format;
      EXPECT_NE(DetachedVerdict(ReplaceAll(pdf, "Page 1", "Page 7")), 0) << format;
    }
  }
}

TEST_F(Signing, NewSignaturesAreDetachedWithSHA256UnlessAskedOtherwise) {
  const std::string process_made = engine_.EndSignProcessToString(NewProcess(NumberedPagesPdf(1)));
  // Neither route sets a format, so both results show the default.
  ASSERT_EQ(engine_.SignFile(File(NumberedPagesPdf(1)), u"", u"Signature", out_, File(ID()), u"clé", u"", u"", u""), 1);
  for (const std::string& pdf : {process_made, Bytes(out_)}) {
    EXPECT_THAT(pdf, HasSubstr("/SubFilter /adbe.pkcs7.detached"));
    EXPECT_THAT(Verdict(pdf), testing::AllOf(HasSubstr(kValid), HasSubstr("SHA-256")));
    EXPECT_EQ(DetachedVerdict(pdf), 0);
  }
}

TEST_F(Signing, ASecondSignatureLeavesTheFirstValid) {
  // With -legacy, openssl packs the ID with its older algorithms, so the engine's reading of that
  // form is covered as well.
  const std::u16string id = File(ID({"-legacy"}));
  for (const std::string& original : {NumberedPagesPdf(1), Encrypted(NumberedPagesPdf(1))}) {
    ASSERT_EQ(engine_.SignFile(File(original), u"user", u"First", out_, id, u"clé", u"Approuvé", u"", u""), 1);
    // With an empty output name the result goes back into the input, which is why both signatures
    // are then looked for in out_.
    ASSERT_EQ(engine_.SignFile(out_, u"user", u"Second", u"", id, u"clé", u"", u"", u""), 1);
    EXPECT_TRUE(IsSoundPdf(Bytes(out_), "user"));
    EXPECT_THAT(Verdict(Bytes(out_)), testing::ContainsRegex("First.*Signature is Valid.*Second.*Signature is Valid"));
    EXPECT_THAT(OutputOnPdf(Bytes(out_), {"qpdf", "--password=user", "--json", "{}"}), HasSubstr("Approuvé"));
  }
}

TEST_F(Signing, AVisibleSignatureShowsItsLayersWithinItsBounds) {
  const int process = NewProcess(Encrypted(OnePagePdf("")));
  engine_.SetSignProcessFieldBounds(process, 20, 180, 100, 50);
  engine_.SetSignProcessFieldImageFromString(process, OutputOf({"convert", "-size", "4x4", "xc:red", "png24:-"}), 0);
  // The mark is placed relative to the field: its x range 90 to 100 becomes 110 to 120 on the
  // page, since the field starts at 20. Hence blue at 115, and white at 125, just past the field's
  // right edge at 120.
  engine_.SetSignProcessAppearanceFromString(process, u"Mark", "0 0 1 rg 90 40 10 10 re f");
  engine_.SetSignProcessImageLayer(process, u"Photo");
  engine_.AddSignProcessOverlayText(process, 2, 2, 12, u"Caption", u"Signé (ici)");
  const std::string pdf = Decrypted(engine_.EndSignProcessToString(process));

  const Picture picture = PopplerPicture(pdf);
  EXPECT_TRUE(picture.At(25, 25).Near(kRed));
  EXPECT_TRUE(picture.At(115, 25).Near(kBlue));
  EXPECT_EQ(picture.At(125, 25), kWhite);
  EXPECT_EQ(PdfText(pdf), "Signé (ici)");
}

TEST_F(Signing, AnExistingFieldAppliesItsLockAndCertifies) {
  PdfBuilder builder;
  builder.AddPage("");
  const std::string name = builder.Add("<</FT /Tx /T (Name)>>");
  const std::string last_name = builder.Add("<</FT /Tx /T (LastName)>>");
  // Exclude locks the fields that are not listed. Name must therefore become read-only (/Ff 1)
  // while LastName stays editable.
  const std::string field = builder.Add("<</FT /Sig /T (Signature) /Lock <</Action /Exclude /Fields [(LastName)]>> >>");
  builder.AddToCatalog("/AcroForm <</Fields [" + name + " " + last_name + " " + field + "]>>");
  const int process = NewProcess(builder.Build());
  engine_.SetSignProcessOptions(process, 1, 1);
  // The key is a path whose missing dictionaries are created on the way. The value must come out
  // as a PDF name, not as a string.
  engine_.SetSignProcessCustomDict(process, u"/Prop_Build/App/Name", u"Editor", 3);
  const std::string pdf = engine_.EndSignProcessToString(process);

  EXPECT_THAT(pdf, testing::AllOf(HasSubstr("/DocMDP"), HasSubstr("/Prop_Build <<\n/App <<\n/Name /Editor")));
  ASSERT_TRUE(engine_.LoadFromString(pdf, u""));
  // A reference such as "5 0 R" parses to its object number 5, which works here because signing
  // keeps existing objects under their numbers.
  EXPECT_THAT(engine_.GetObjectToString(std::stoi(name)), HasSubstr("/Ff 1"));
  EXPECT_THAT(engine_.GetObjectToString(std::stoi(last_name)), Not(HasSubstr("/Ff")));
  // Name exists but is a text field, so it can't take a signature.
  EXPECT_EQ(ResultOf(NewProcess(builder.Build(), u"Name")), 10);
}

TEST_F(Signing, FilesAndStreamsSignLikeStrings) {
  // The way a batch signs: source, digital ID and picture from files or streams, the result into a stream.
  const std::string pdf = Encrypted(NumberedPagesPdf(1));
  const std::string id = ID(), image = OutputOf({"convert", "-size", "4x4", "xc:red", "png24:-"});
  for (const bool from_files : {true, false}) {
    MemoryStream source(pdf), id_stream(id), image_stream(image);
    const int process = from_files ? engine_.NewSignProcessFromFile(File(pdf), u"user")
                                   : engine_.NewSignProcessFromStream(source, u"user");
    ASSERT_NE(process, 0);
    EXPECT_EQ(from_files ? engine_.SetSignProcessPFXFromFile(process, File(id), u"clé")
                         : engine_.SetSignProcessPFXFromStream(process, id_stream, u"clé"),
              1);
    EXPECT_EQ(engine_.SetSignProcessInfo(process, u"Approuvé", u"Lyon", u"moi@exemple.fr"), 1);
    EXPECT_EQ(engine_.SetSignProcessField(process, u"Signature"), 1);
    EXPECT_EQ(engine_.SetSignProcessKeyset(process, 2), 1);
    // A refused keyset must leave the process usable, as the signing below still succeeds.
    EXPECT_EQ(engine_.SetSignProcessKeyset(process, 3), 0);
    EXPECT_EQ(engine_.SetSignProcessSubFilter(process, 3), 1);
    EXPECT_EQ(engine_.SetSignProcessFieldBounds(process, 20, 180, 100, 50), 1);
    EXPECT_EQ(from_files ? engine_.SetSignProcessFieldImageFromFile(process, File(image), 6)
                         : engine_.SetSignProcessFieldImageFromStream(process, image_stream, 6),
              1);
    // The stream already holds five bytes and stands at its end. The PDF must be appended after
    // them, with its byte ranges counted from its own start, or cutting off the prefix would break
    // the signature.
    MemoryStream signed_file("kept ");
    signed_file.SeekToEnd();
    EXPECT_EQ(engine_.EndSignProcessToStream(process, signed_file), 0);
    EXPECT_EQ(engine_.GetSignProcessResult(process), 1);
    EXPECT_EQ(engine_.ReleaseSignProcess(process), 1);
    // Once released, the process number is no longer known and yields 0.
    EXPECT_EQ(engine_.GetSignProcessResult(process), 0);

    ASSERT_THAT(signed_file.Bytes(), testing::StartsWith("kept "));
    const std::string signed_pdf = signed_file.Bytes().substr(5);
    EXPECT_THAT(Verdict(signed_pdf), testing::AllOf(HasSubstr(kValid), HasSubstr("SHA-256")));
    const std::string plain = Decrypted(signed_pdf);
    EXPECT_THAT(OutputOnPdf(plain, {"qpdf", "--json", "{}"}),
                testing::AllOf(HasSubstr("Approuvé"), HasSubstr("Lyon"), HasSubstr("moi@exemple.fr")));
    EXPECT_TRUE(PopplerPicture(plain).At(25, 25).Near(kRed)) << from_files;
  }
}

TEST_F(Signing, PassThroughLeavesRoomAndTellsWhere) {
  const int process = engine_.NewSignProcessFromString(NumberedPagesPdf(1), u"");
  engine_.SetSignProcessField(process, u"Signature");
  engine_.SetSignProcessPassthrough(process, 4096);
  const std::string pdf = engine_.EndSignProcessToString(process);
  const int gap = engine_.GetSignProcessByteRange(process, 2);
  const int rest = engine_.GetSignProcessByteRange(process, 3);
  // 4096 reserved bytes take two hex digits apiece, so the gap is 8192 zeros plus two brackets,
  // 8194 characters. Asked by index, 2 is the gap's start, 3 its end and 4 the length of what
  // follows.
  EXPECT_EQ(pdf.substr(gap, rest - gap), "<" + std::string(8192, '0') + ">");
  EXPECT_EQ(rest + engine_.GetSignProcessByteRange(process, 4), std::ssize(pdf));
}

TEST_F(Signing, EachFailureHasItsResultAndWritesNothing) {
  const std::string pdf = Encrypted(NumberedPagesPdf(1));
  const std::u16string source = File(pdf), id = File(ID());
  const auto sign = [&](std::u16string_view password, std::u16string_view field, std::u16string_view pfx,
                        std::u16string_view pfx_password) {
    // The empty output name means signing in place, so a failure that wrote something would damage
    // the source, which is compared at the end.
    return engine_.SignFile(source, password, field, u"", pfx, pfx_password, u"", u"", u"");
  };
  EXPECT_EQ(sign(u"wrong", u"S", id, u"clé"), 4);
  // Nothing has been written to out_ yet, so it serves as the path of a missing ID. Further down,
  // the source PDF serves as a file that is no ID, and -nokeys gives one without a private key.
  EXPECT_EQ(sign(u"user", u"S", out_, u"clé"), 5);
  EXPECT_EQ(sign(u"user", u"S", id, u"wrong"), 7);
  EXPECT_EQ(sign(u"user", u"S", source, u"clé"), 8);
  EXPECT_EQ(sign(u"user", u"S", File(ID({"-nokeys"})), u"clé"), 9);
  EXPECT_EQ(sign(u"user", u"", id, u"clé"), 12);
  EXPECT_EQ(Bytes(source), pdf);

  const int no_page = NewProcess(pdf), unknown_format = NewProcess(pdf);
  // The document has a single page, so page 2 does not exist.
  engine_.SetSignProcessFieldPage(no_page, 2);
  engine_.SetSignProcessCustomSubFilter(unknown_format, u"other");
  PdfBuilder form;
  form.AddPage("");
  form.AddToCatalog("/AcroForm <</Fields [] /NeedAppearances true>>");
  EXPECT_EQ(ResultOf(no_page), 10);
  EXPECT_EQ(ResultOf(unknown_format), 11);
  EXPECT_EQ(ResultOf(NewProcess(form.Build())), 13);
  EXPECT_EQ(Bytes(out_), "no file");
}

}  // namespace
}  // namespace veldomark::test
