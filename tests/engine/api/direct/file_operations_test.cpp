/*
 * Exercises the operations that read whole files or streams and write a new one: linearizing,
 * transforming, encrypting, extracting, merging and signing, and the analysis and compliance
 * checks. The functions between the tests assemble PDFs with one awkward structure each, which the
 * tests write to disk and pass to the engine. The output is then judged by other programs, through
 * its text, its rendered pages and its structure. Refusals are judged by the result together with
 * LastErrorCode, which has to be read before the next engine call replaces it, and by the files
 * being left as they were.
 */
#include <regex>
#include <sstream>

#include "platform/system/unicode.h"
#include "tests/engine/api/direct/file_fixture.h"

namespace veldomark::test {
namespace {

using testing::HasSubstr;
using testing::Not;
using FileOperations = FileTest;

/// One page with a hidden layer, and with a field and two bookmarks named after `name`.
std::string PdfWithFieldAndBookmarks(const std::string& name) {
  PdfBuilder builder;
  // Field and widget are one dictionary, and its empty rectangle keeps it out of the rendered
  // pictures.
  const std::string field = builder.Add("<</Subtype /Widget /FT /Tx /T (" + name + ") /V (value) /Rect [0 0 0 0]>>");
  const std::string layer = builder.Add("<</Type /OCG /Name (Hidden)>>");
  // The second rectangle belongs to the layer that the catalog switches off. If a merge loses the
  // layer settings, it appears and the pictures differ.
  const std::string page = builder.AddPage("0 0 50 50 re f /OC /L BDC 50 50 99 99 re f EMC",
                                           "/Annots [" + field + "] /Resources <</Properties <</L " + layer + ">> >>");
  const std::string root = builder.Reserve(), first = builder.Reserve(), last = builder.Reserve();
  // This also closes the dictionary, so it has to be the last part of each bookmark.
  const std::string common = " /Parent " + root + " /Dest (top)>>";
  builder.Set(root, "<</Type /Outlines /Count 2 /First " + first + " /Last " + last + ">>");
  builder.Set(first, "<</Title (" + name + "1) /Next " + last + common);
  builder.Set(last, "<</Title (" + name + "2) /Prev " + first + common);
  // The bookmarks lead to the page by the name "top". Files made with different names still share
  // this one, so a merge must keep the destinations apart.
  builder.AddToCatalog("/Names <</Dests <</Names [(top) [" + page + " /Fit]]>> >>");
  builder.AddToCatalog("/OCProperties <</OCGs [" + layer + "] /D <</OFF [" + layer + "]>> >>");
  builder.AddToCatalog("/Outlines " + root + " /AcroForm <</Fields [" + field + "]>>");
  return builder.Build();
}

/// With object streams, as `WithObjectStreams` gives it, and a classic table in front of its stream.
std::string Hybrid(std::string_view pdf) {
  // The old bytes stay as they are and everything new is put behind them, so the offsets that qpdf
  // reports remain valid.
  std::string hybrid(WithObjectStreams(pdf));
  const std::string trailer = OutputOnPdf(hybrid, {"qpdf", "--show-object=trailer", "{}"});
  // Takes a number or a reference from the trailer as qpdf prints it, or an empty string if the
  // key is absent.
  const auto entry = [&](const std::string& key) {
    std::smatch match;
    return std::regex_search(trailer, match, std::regex("/" + key + " ([0-9]+( 0 R)?)")) ? match[1].str() : "";
  };
  // "startxref" and its line end take 10 characters; the offset of the cross-reference stream
  // follows.
  const std::string start = hybrid.substr(hybrid.rfind("startxref") + 10);
  std::string table = "xref\n0 1\n0000000000 65535 f \n";
  std::istringstream lines(OutputOnPdf(hybrid, {"qpdf", "--show-xref", "{}"}));
  for (std::string line; std::getline(lines, line);) {
    std::smatch match;
    // Objects inside object streams have no offset of their own and can't be put in a classic
    // table. They are left out here and found through /XRefStm.
    if (!std::regex_match(line, match, std::regex("([0-9]+)/0: uncompressed; offset = ([0-9]+)"))) continue;
    // A row is exactly 20 characters, and the closing zero makes 21.
    char row[24];
    std::snprintf(row, sizeof row, "%010lld 00000 n \n", std::stoll(match[2]));
    // Every object gets a section of its own, as "7 1" for object 7, so gaps in the numbering need
    // no rows.
    table += match[1].str() + " 1\n" + row;
  }
  // The table starts where the old file ends, and the last startxref has to name that position.
  const std::string at = std::to_string(hybrid.size());
  return hybrid + table + "trailer\n<</Size " + entry("Size") + " /Root " + entry("Root") + " /XRefStm " +
         std::to_string(std::stoll(start)) + ">>\nstartxref\n" + at + "\n%%EOF\n";
}

TEST_F(FileOperations, RewritingKeepsEveryPage) {
  const std::string classic = NestedPagesPdf();
  for (const std::string& original :
       {classic, WithObjectStreams(classic), Hybrid(classic), Encrypted(classic, 3), Encrypted(classic, 6)}) {
    ASSERT_TRUE(IsSoundPdf(original, "user"));
    // Type 0 stands for linearizing in this loop alone; 1 and 2 are passed on to TransformFile.
    for (const int transform_type : {0, 1, 2}) {
      const std::u16string input = File(original);
      ASSERT_EQ(transform_type ? engine_.TransformFile(input, u"user", out_, transform_type, 0)
                               : engine_.LinearizeFile(input, u"user", out_, 0),
                1);
      // pdfinfo calls a linearized file optimized, so a plain transform must not carry that mark.
      EXPECT_THAT(OutputOnPdf(Bytes(out_), {"pdfinfo", "-upw", "user", "{}"}),
                  testing::ContainsRegex(transform_type ? "Optimized: +no" : "Optimized: +yes"));
      if (transform_type) {
        EXPECT_TRUE(IsSoundPdf(Bytes(out_), "user"));
      }
      // The entry holds an offset into the old file, which would point at unrelated bytes after a
      // rewrite.
      EXPECT_THAT(Bytes(out_), Not(HasSubstr("/XRefStm")));
      // Page 3 inherits its size and font from an inner node, so a rewrite that loses inherited
      // entries shows in this picture.
      EXPECT_EQ(PopplerPicture(Decrypted(Bytes(out_)), 3), PopplerPicture(classic, 3));
    }
  }
  // The same path may be given for both inputs, since the output is another file.
  const std::u16string hybrid = File(Hybrid(classic));
  ASSERT_EQ(engine_.MergeFiles(hybrid, hybrid, out_), 1);
  EXPECT_TRUE(IsSoundPdf(Bytes(out_)));
  EXPECT_EQ(PdfText(Bytes(out_)), "Page 1 Page 2 Page 3 Page 1 Page 2 Page 3");
  // The ordinary load and save must drop the entry as well.
  ASSERT_TRUE(engine_.LoadFromFile(hybrid, u""));
  EXPECT_THAT(engine_.SaveToString(), Not(HasSubstr("/XRefStm")));
}

/// Three pages: a font that all use, an image and a form that the last two share, and an image that only the last uses.
std::string PagesSharingResources() {
  PdfBuilder builder;
  const std::string font = builder.Add("<</Type /Font /Subtype /Type1 /BaseFont /Helvetica>>");
  // One pixel of eight bits is one byte, so the string passed in is the whole image.
  const auto image = [&](std::string_view gray) {
    return builder.AddStream(
        "/Type /XObject /Subtype /Image /Width 1 /Height 1 /ColorSpace /DeviceGray "
        "/BitsPerComponent 8",
        gray);
  };
  // The gray values differ, 0x80 and 0x20, so the images remain two objects even where equal
  // streams are made into one.
  const std::string shared_image = image("\x80"), own_image = image("\x20");
  // The pages name just the form, and the shared image is reached through the form's own
  // resources. Whoever collects what a page uses has to follow both steps.
  const std::string form = builder.AddStream(
      "/Type /XObject /Subtype /Form /BBox [0 0 1 1] /Resources <</XObject <</I " + shared_image + ">> >>", "/I Do");
  const std::string text = "BT /F1 20 Tf 20 150 Td (Shared) Tj ET";
  const std::string fonts = "/Font <</F1 " + font + ">>";
  builder.AddPage(text, "/Resources <<" + fonts + ">>");
  builder.AddPage(text + " q 50 0 0 50 20 20 cm /X Do Q", "/Resources <<" + fonts + " /XObject <</X " + form + ">> >>");
  builder.AddPage(text + " q 50 0 0 50 20 20 cm /X Do /J Do Q",
                  "/Resources <<" + fonts + " /XObject <</X " + form + " /J " + own_image + ">> >>");
  return builder.Build();
}

/// Two pages; the first has a link to the second, and a square and a note whose appearances use a font of their own.
std::string PageWithAnnotations() {
  PdfBuilder builder;
  const std::string font = builder.Add("<</Type /Font /Subtype /Type1 /BaseFont /Courier>>");
  // Each call adds a new stream, so the two appearances are separate objects that have the font in
  // common.
  const auto appearance = [&] {
    return builder.AddStream(
        "/Type /XObject /Subtype /Form /BBox [0 0 50 20] /Resources <</Font <</C " + font + ">> >>",
        "BT /C 10 Tf 2 5 Td (Note) Tj ET 0 0 50 20 re S");
  };
  // Page 1 lists the link and the link names page 2, which is added last, so its number is
  // reserved and its content set at the end.
  const std::string link = builder.Reserve();
  const std::string square =
      builder.Add("<</Type /Annot /Subtype /Square /Rect [10 40 60 60] /AP <</N " + appearance() + ">> >>");
  const std::string note = builder.Add(
      "<</Type /Annot /Subtype /FreeText /Rect [10 70 60 90] /DA (/C 10 Tf) "
      "/AP <</N " +
      appearance() + ">> >>");
  builder.AddPage("BT /F1 20 Tf 20 150 Td (Annotated) Tj ET", "/Annots [" + link + " " + square + " " + note + "]");
  const std::string second = builder.AddPage("BT /F1 20 Tf 20 150 Td (Target) Tj ET");
  // The destination is a reference to a page but no resource: following it would count the objects
  // of page 2 among those of page 1.
  builder.Set(link, "<</Type /Annot /Subtype /Link /Rect [10 10 60 30] /Dest [" + second + " /Fit] /Border [0 0 0]>>");
  return builder.Build();
}

/// Two pages with bookmarks to each, whose actions are objects of their own; `mode` is the catalog's PageMode.
std::string OutlinedPages(std::string_view mode) {
  PdfBuilder builder;
  const std::string first = builder.AddPage("BT /F1 20 Tf 20 150 Td (One) Tj ET");
  const std::string second = builder.AddPage("BT /F1 20 Tf 20 150 Td (Two) Tj ET");
  const std::string root = builder.Reserve(), one = builder.Reserve(), two = builder.Reserve();
  const std::string go_one = builder.Add("<</S /GoTo /D [" + first + " /Fit]>>");
  const std::string go_two = builder.Add("<</S /GoTo /D [" + second + " /Fit]>>");
  builder.Set(root, "<</Type /Outlines /Count 2 /First " + one + " /Last " + two + ">>");
  builder.Set(one, "<</Title (One) /Parent " + root + " /Next " + two + " /A " + go_one + ">>");
  builder.Set(two, "<</Title (Two) /Parent " + root + " /Prev " + one + " /A " + go_two + ">>");
  // The mode matters when linearizing, because outlines that are shown on opening belong with the
  // first page's part of the file.
  builder.AddToCatalog("/Outlines " + root + " /PageMode /" + std::string(mode));
  return builder.Build();
}

TEST_F(FileOperations, TheHintsTellWhereEachPageAndWhatItSharesAre) {
  const struct {
    std::string name;
    std::string pdf;
  } cases[] = {
      {"pages that share nothing", NestedPagesPdf()},
      {"pages sharing fonts, images and forms", PagesSharingResources()},
      {"a page with annotations and their appearances", PageWithAnnotations()},
      {"a field and bookmarks", PdfWithFieldAndBookmarks("Mark")},
      {"outlines after the pages", OutlinedPages("UseNone")},
      {"outlines shown on opening", OutlinedPages("UseOutlines")},
      {"encrypted pages sharing resources", Encrypted(PagesSharingResources(), 3)},
  };
  for (const auto& [name, pdf] : cases) {
    SCOPED_TRACE(name);
    // The password is given for the plain files too, where it must do no harm.
    ASSERT_EQ(engine_.LinearizeFile(File(pdf), u"user", out_, 0), 1);
    const ProcessResult check = RunOnPdf(Bytes(out_), {"qpdf", "--password=user", "--check-linearization", "{}"});
    EXPECT_EQ(check.exit_code, 0) << check.output << check.errors;
    // The messages are searched as well, so a warning fails the test whatever the exit code is.
    EXPECT_THAT(check.output + check.errors, Not(HasSubstr("WARNING")));
    EXPECT_EQ(PopplerPicture(Decrypted(Bytes(out_)), 1), PopplerPicture(Decrypted(pdf), 1));
  }
}

/// `pdf` with an update that frees its object `number` and another that uses the number again under generation 1,
/// as the content of its page `page`.
std::string WithNumberReused(std::string pdf, int number, int page, std::string_view content) {
  // Appends one update whose trailer points back to the index before it. Size is the page's number
  // plus one, so the page must have the highest number in the file; with page 4 the size is 5.
  const auto update = [&](const std::string& objects_and_rows) {
    // Read before anything is appended, so it is the startxref of the revision that this update
    // follows. The first update must therefore be finished before the second starts.
    const std::string previous = pdf.substr(pdf.rfind("startxref") + 10);
    pdf += objects_and_rows + "trailer\n<</Size " + std::to_string(page + 1) + " /Root 1 0 R /Prev " +
           std::to_string(std::stoll(previous)) + ">>\n";
  };
  // Gives a table row of 20 characters. For a used object the first number is its offset, for a
  // free one the number of the next free object.
  const auto row = [](size_t position, int generation, char kind) {
    char text[24];
    std::snprintf(text, sizeof text, "%010zu %05d %c \n", position, generation, kind);
    return std::string(text);
  };
  // The dictionary is left open: the first update closes it at once, the second adds content and
  // resources before closing it.
  const std::string page_start = "<</Type /Page /Parent 2 0 R /MediaBox [0 0 200 200]";
  const auto finish = [&](std::string section, size_t xref) { return section + "startxref\n" + std::to_string(xref); };
  // The first update frees the number, its page left without content.
  size_t at = pdf.size();
  std::string objects = std::to_string(page) + " 0 obj\n" + page_start + ">>\nendobj\n";
  // The table follows the objects directly, so it starts at their offset plus their length.
  size_t xref = at + objects.size();
  // Object 0 heads the list of free objects. For number 3 it now points to 3, whose row points
  // back to 0 and carries generation 1, the one to be used next.
  update(objects + "xref\n0 1\n" + row(number, 65535, 'f') + std::to_string(number) + " 1\n" + row(0, 1, 'f') +
         std::to_string(page) + " 1\n" + row(at, 0, 'n'));
  pdf = finish(pdf, xref) + "\n%%EOF\n";
  // The second uses it again.
  at = pdf.size();
  // The stream is written under generation 1, so the page must refer to it as "3 1 R"; "3 0 R"
  // would name the freed object.
  std::string reused = std::to_string(number) + " 1 obj\n<</Length " + std::to_string(content.size()) + ">>\nstream\n" +
                       std::string(content) + "\nendstream\nendobj\n";
  const size_t page_at = at + reused.size();
  reused += std::to_string(page) + " 0 obj\n" + page_start + " /Contents " + std::to_string(number) +
            " 1 R /Resources <</Font <</F1 <</Type /Font /Subtype /Type1 /BaseFont /Helvetica>> >> >> >>\nendobj\n";
  xref = at + reused.size();
  // The list of free objects is empty again, so object 0 points to itself, and the number is
  // marked as used with generation 1.
  update(reused + "xref\n0 1\n" + row(0, 65535, 'f') + std::to_string(number) + " 1\n" + row(at, 1, 'n') +
         std::to_string(page) + " 1\n" + row(page_at, 0, 'n'));
  return finish(pdf, xref) + "\n%%EOF\n";
}

// What a load repairs and a save writes is rewritten too: a damaged index is replaced by the objects found, and a file
// whose header is missing or comes late is read as a load reads it.
TEST_F(FileOperations, DamagedFilesThatSaveAreRewritten) {
  const std::string pdf = OnePagePdf("BT /F1 30 Tf 20 50 Td (Page 1) Tj ET");
  // The position just behind the first line, where bytes can be put in without touching the
  // header.
  const size_t header_end = pdf.find('\n') + 1;
  const std::string start = pdf.substr(0, pdf.rfind("startxref"));
  // The comment line put behind the header has 1 + 35 + 1 = 37 bytes, so each recorded offset is
  // short by 37. Cutting at the first "xref" line removes the trailer too, and the catalog has to
  // be found among the objects. Leaving out the header or putting text before it also moves every
  // offset.
  const std::pair<const char*, std::string> cases[] = {
      {"every offset 37 bytes off",
       pdf.substr(0, header_end) + "%" + std::string(35, 'x') + "\n" + pdf.substr(header_end)},
      {"startxref pointing nowhere", start + "startxref\n99999\n%%EOF\n"},
      {"no cross-reference section", pdf.substr(0, pdf.find("xref\n"))},
      {"a number freed and used again under generation 1",
       WithNumberReused(pdf, 3, 4, "BT /F1 30 Tf 20 50 Td (Page 1) Tj ET")},
      {"no header", pdf.substr(header_end)},
      {"a header after 5000 bytes of something else", std::string(5000, 'x') + "\n" + pdf},
  };
  for (const auto& [name, damaged] : cases) {
    SCOPED_TRACE(name);
    // The load comes first to show that the damage can be repaired; the operations from file to
    // file must then do as well.
    ASSERT_EQ(engine_.LoadFromString(damaged, u""), 1);
    EXPECT_EQ(PdfText(engine_.SaveToString()), "Page 1");
    ASSERT_EQ(engine_.LinearizeFile(File(damaged), u"", out_, 0), 1);
    EXPECT_EQ(RunOnPdf(Bytes(out_), {"qpdf", "--check-linearization", "{}"}).exit_code, 0);
    EXPECT_EQ(PdfText(Bytes(out_)), "Page 1");
    ASSERT_EQ(engine_.TransformFile(File(damaged), u"", out_, 1, 0), 1);
    EXPECT_TRUE(IsSoundPdf(Bytes(out_)));
    EXPECT_EQ(PdfText(Bytes(out_)), "Page 1");
  }
}

TEST_F(FileOperations, EncryptingExtractingAndDecryptingKeepThePages) {
  const std::string original = NestedPagesPdf();
  // The empty files just provide two more paths, and the operations write over them.
  const std::u16string encrypted = File(""), extract = File("");
  ASSERT_TRUE(engine_.EncryptFile(File(WithObjectStreams(original)), encrypted, u"owner", u"user", 2,
                                  engine_.EncodePermissions(1, 0, 0, 0, 0, 0, 0, 0)));
  // The list is followed as written, so the order changes and page 3 comes twice.
  ASSERT_TRUE(engine_.ExtractFilePagesEx(encrypted, u"user", extract, u"3,2,3", 1));
  // The extract of an encrypted file is encrypted in turn and opens with the same user password.
  EXPECT_TRUE(IsSoundPdf(Bytes(extract), "user"));
  ASSERT_TRUE(engine_.DecryptFile(extract, out_, u"user"));
  EXPECT_EQ(PdfText(Bytes(out_)), "Page 3 Page 2 Page 3");
  // Page 2 of the extract is page 2 of the original, whose size of 300 points comes from a node
  // that an extract may leave behind.
  EXPECT_EQ(PopplerPicture(Bytes(out_), 2), PopplerPicture(original, 2));

  ASSERT_TRUE(engine_.ExtractFilePages(File(original), u"", out_, u"2"));
  // The raw bytes are searched because a page that was just taken out of the page tree would no
  // longer show in the text.
  EXPECT_THAT(Bytes(out_), Not(HasSubstr("Page 1")));
}

TEST_F(FileOperations, ARefusalChangesNoFile) {
  // The file "old" is the output of most calls and must keep its content. As it is no PDF, it also
  // serves as an unreadable input.
  const std::u16string plain = File(NumberedPagesPdf(1)), locked = File(Encrypted(NumberedPagesPdf(1))),
                       old = File("old");
  const int permissions = engine_.EncodePermissions(1, 1, 1, 1, 1, 1, 1, 1);
  // A call that succeeds gives -1, which equals no expected code, so a stale error can't pass for
  // a refusal.
  const auto code = [&](int result) { return result == 0 ? engine_.LastErrorCode() : -1; };
  EXPECT_EQ(code(engine_.EncryptFile(locked, old, u"o", u"u", 1, permissions)), 406);
  EXPECT_EQ(code(engine_.EncryptFile(plain, plain, u"o", u"u", 1, permissions)), 402);
  // A bare 255 is not accepted as permissions; they have to come from EncodePermissions.
  EXPECT_EQ(code(engine_.EncryptFile(plain, old, u"o", u"u", 1, 255)), 408);
  EXPECT_EQ(code(engine_.DecryptFile(plain, old, u"")), 405);
  EXPECT_EQ(code(engine_.DecryptFile(locked, old, u"wrong")), 404);
  // Page 7 is asked of a file that has one page.
  EXPECT_EQ(code(engine_.ExtractFilePages(plain, u"", old, u"7")), 412);
  EXPECT_EQ(code(engine_.MergeFiles(plain, locked, old)), 410);
  EXPECT_EQ(code(engine_.MergeFiles(plain, plain, plain)), 402);
  EXPECT_EQ(code(engine_.AnalyseFile(old, u"")), 409);
  // Linearizing and transforming have results of their own in place of 0. Nothing has been written
  // to out_ so far, so it serves as the missing input.
  EXPECT_EQ(engine_.LinearizeFile(out_, u"", old, 0), 2);
  EXPECT_EQ(engine_.LinearizeFile(locked, u"wrong", old, 0), 4);
  EXPECT_EQ(engine_.TransformFile(plain, u"", plain, 1, 0), 5);
  // An output that was opened before the checks were done would be empty or cut short by now.
  EXPECT_EQ(Bytes(old), "old");
  EXPECT_EQ(Bytes(plain), NumberedPagesPdf(1));
}

// A refused rewrite gives its result, and the last error says why, as for every other operation from file to file.
TEST_F(FileOperations, ARefusedRewriteSaysWhy) {
  const std::u16string plain = File(NumberedPagesPdf(1)), locked = File(Encrypted(NumberedPagesPdf(1))),
                       unreadable = File("old"), missing = PathToWide(dir_ / "missing.pdf"),
                       no_folder = PathToWide(dir_ / "no folder" / "out.pdf");
  struct Case {
    std::u16string input, password, output;
    int result, error;
  };
  // Result 5 stands for two troubles with the output, and the error tells them apart: 402 if it is
  // the input, 403 if its folder doesn't exist.
  const Case cases[] = {
      {missing, u"", out_, 2, 411}, {unreadable, u"", out_, 3, 409}, {locked, u"wrong", out_, 4, 404},
      {plain, u"", plain, 5, 402},  {plain, u"", no_folder, 5, 403},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(WideToUtf8(c.input + u" -> " + c.output));
    EXPECT_EQ(engine_.LinearizeFile(c.input, c.password, c.output, 0), c.result);
    EXPECT_EQ(engine_.LastErrorCode(), c.error);
    EXPECT_EQ(engine_.TransformFile(c.input, c.password, c.output, 2, 0), c.result);
    EXPECT_EQ(engine_.LastErrorCode(), c.error);
  }
  EXPECT_EQ(engine_.LinearizeFile(plain, u"", out_, 0), 1);
  // A success must clear the error left by the last refused case, or callers would see 403 here.
  EXPECT_EQ(engine_.LastErrorCode(), 0);
}

TEST_F(FileOperations, AnOutputThatIsTheInputUnderAnotherNameIsRefused) {
  const std::string original = NumberedPagesPdf(1), locked = Encrypted(original);
  const std::u16string other = File(original), id = PathToWide(dir_ / "id.pfx");
  const int every = engine_.EncodePermissions(1, 1, 1, 1, 1, 1, 1, 1);
  // Signing needs a key and a certificate, so a throwaway pair is made here and packed into a PKCS
  // #12 file with the password "p".
  OutputOf({"openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-subj", "/CN=Tester", "-keyout", dir_ / "key",
            "-out", dir_ / "certificate"});
  OutputOf({"openssl", "pkcs12", "-export", "-inkey", dir_ / "key", "-in", dir_ / "certificate", "-passout", "pass:p",
            "-out", WideToPath(id)});
  // Gives the input a second name: a hard link, a symbolic link, or the same path with a "." in
  // it. Comparing the path strings would miss all three, and resolving links would still miss the
  // hard one.
  const auto link = [&](const std::filesystem::path& input, int kind) {
    const std::filesystem::path alias = dir_ / ("alias" + std::to_string(kind));
    // The alias of an earlier round has to go first, as a link can't be created under a name that
    // exists. This removes the name and not the file it led to.
    std::filesystem::remove(alias);
    if (kind == 0) std::filesystem::create_hard_link(input, alias);
    if (kind == 1) std::filesystem::create_symlink(input, alias);
    return kind == 2 ? dir_ / "." / input.filename() : alias;
  };
  // Brings every operation to the same shape, input and output in and success out. The merge has
  // the tested file as its second input, so that the output is compared with more than the first.
  const std::function<bool(const std::u16string&, const std::u16string&)> operations[] = {
      [&](auto& in, auto& out) { return engine_.EncryptFile(in, out, u"o", u"u", 1, every) == 1; },
      [&](auto& in, auto& out) { return engine_.DecryptFile(in, out, u"user") == 1; },
      [&](auto& in, auto& out) { return engine_.MergeFiles(other, in, out) == 1; },
      [&](auto& in, auto& out) { return engine_.ExtractFilePagesEx(in, u"user", out, u"1", 1) == 1; },
      [&](auto& in, auto& out) { return engine_.LinearizeFile(in, u"user", out, 0) == 1; },
      [&](auto& in, auto& out) { return engine_.TransformFile(in, u"user", out, 1, 0) == 1; },
      [&](auto& in, auto& out) { return engine_.SignFile(in, u"user", u"S", out, id, u"p", u"", u"", u"") == 1; },
      [&](auto& in, auto& out) { return engine_.DASaveAsFile(engine_.DAOpenFile(in, u"user"), out) == 1; },
  };
  for (int operation = 0; operation < std::ssize(operations); ++operation) {
    // Operation 1 is the decryption and needs an encrypted input, so this index must follow the
    // order of the array.
    const std::string& source = operation == 1 ? locked : original;
    for (int kind = 0; kind < 3; ++kind) {
      const std::u16string input = File(source);
      EXPECT_FALSE(operations[operation](input, PathToWide(link(WideToPath(input), kind)))) << operation << kind;
      // The output leads to the input's own bytes, so writing before refusing would destroy them.
      EXPECT_EQ(Bytes(input), source) << operation << " " << kind;
    }
    // The same call with an output of its own has to succeed, which shows that the refusals above
    // were due to the alias.
    EXPECT_TRUE(operations[operation](File(source), out_)) << operation;
  }
}

TEST_F(FileOperations, MergedFilesKeepTheirLooksFieldsAndBookmarks) {
  // The rotation and the crop box stand on the root of the page tree. Its pages inherit them and
  // must still have them under the root of the merged file.
  const std::string turned = NestedPagesPdf("/Rotate 90 /CropBox [0 0 150 150]");
  const std::string second = PdfWithFieldAndBookmarks("B");
  for (const std::string& pdf :
       {turned, WithObjectStreams(second), NumberedPagesPdf(1), PdfWithFieldAndBookmarks("C")}) {
    engine_.AddToFileList(u"list", File(pdf));
  }
  std::vector<int> progress;
  engine_.SetOnProgress([&](int percent) { progress.push_back(percent); });
  ASSERT_EQ(engine_.MergeFileList(u"list", out_), 4);
  // Progress may repeat a value but never go back, although several files are read one after the
  // other.
  EXPECT_TRUE(std::ranges::is_sorted(progress));

  const std::string merged = Bytes(out_);
  EXPECT_TRUE(IsSoundPdf(merged));
  EXPECT_EQ(PopplerPicture(merged, 2), PopplerPicture(turned, 2));
  // The first file has three pages, so B is page 4. Its hidden rectangle must stay hidden although
  // its layer now comes from a second file.
  EXPECT_EQ(PopplerPicture(merged, 4), PopplerPicture(second));
  const TempDir dir;
  // The pages before C number 3 + 1 + 1, so its bookmarks lead to page 6. With the two "top"
  // destinations mixed up, B and C would show the same page.
  EXPECT_THAT(OutputOf({"mutool", "show", dir.Write("m.pdf", merged), "outline"}),
              testing::ContainsRegex("B1.*page=4.*B2.*page=4.*C1.*page=6.*C2"));
  const int file = engine_.DAOpenFileReadOnly(out_, u"");
  // The fields of B and C are both kept, in the order of the files.
  EXPECT_EQ(engine_.DAGetFormFieldCount(file), 2);
  EXPECT_EQ(engine_.DAGetFormFieldTitle(file, 2), u"C");
  EXPECT_EQ(engine_.DAGetFormFieldValue(file, 2), u"value");
}

TEST_F(FileOperations, StreamsMergeAsTheApplicationSavesThem) {
  const std::string second = PdfWithFieldAndBookmarks("B");
  MemoryStream first(NestedPagesPdf()), with_objects(WithObjectStreams(second)), merged;
  ASSERT_EQ(engine_.MergeStreams(first, with_objects, merged), 1);
  EXPECT_TRUE(IsSoundPdf(merged.Bytes()));
  EXPECT_EQ(OutputOnPdf(merged.Bytes(), {"qpdf", "--show-npages", "{}"}), "4\n");
  EXPECT_EQ(PdfText(merged.Bytes(), 3), "Page 3");
  EXPECT_EQ(PopplerPicture(merged.Bytes(), 4), PopplerPicture(second));
  const int file = engine_.DAOpenFromStream(merged, u"");
  EXPECT_EQ(engine_.DAGetFormFieldTitle(file, 1), u"B");

  // A refused merge must also leave the output stream empty; otherwise this gives -1 and the
  // comparison fails.
  const auto code = [&](const std::string& a, const std::string& b) {
    MemoryStream in_a(a), in_b(b), out;
    return engine_.MergeStreams(in_a, in_b, out) == 0 && out.Bytes().empty() ? engine_.LastErrorCode() : -1;
  };
  EXPECT_EQ(code(NumberedPagesPdf(1), Encrypted(NumberedPagesPdf(1))), 410);
  EXPECT_EQ(code("no PDF", NumberedPagesPdf(1)), 409);

  // A list that nobody has filled counts as empty and is no error.
  EXPECT_EQ(engine_.FileListCount(u"list"), 0);
  // Adding just records the name, so these files need not exist.
  engine_.AddToFileList(u"list", u"a.pdf");
  engine_.AddToFileList(u"list", u"b.pdf");
  EXPECT_EQ(engine_.FileListCount(u"list"), 2);
  EXPECT_EQ(engine_.ClearFileList(u"list"), 1);
  // Clearing a list that is already gone gives 0.
  EXPECT_EQ(engine_.ClearFileList(u"list"), 0);
  EXPECT_EQ(engine_.FileListCount(u"list"), 0);
}

TEST_F(FileOperations, TheFastMergeSkipsAndReportsWhatItCannotTake) {
  // The second entry is the output path itself, which doesn't exist yet, and the third is
  // encrypted.
  for (const std::u16string& path :
       {File(NumberedPagesPdf(2)), out_, File(Encrypted(NumberedPagesPdf(1))), File(NumberedPagesPdf(1))}) {
    engine_.AddToFileList(u"list", path);
  }
  // The plain merge takes all files or none. It must not leave an output behind, or the fast merge
  // would find a file where it should report a missing one.
  EXPECT_EQ(engine_.MergeFileList(u"list", out_), 0);
  // The result counts the files that were taken, not their pages.
  ASSERT_EQ(engine_.MergeFileListFast(u"list", out_), 2);
  EXPECT_EQ(PdfText(Bytes(out_)), "Page 1 Page 2 Page 1");
  // The report has one line for each entry in the order of the list, skipped ones included, and
  // its items are counted from 1.
  const std::u16string messages[] = {u"File merged successfully, 2 pages", u"File does not exist",
                                     u"File is encrypted or may be corrupt", u"File merged successfully, 1 page"};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(engine_.FileListItem(u"listResult", i + 1), messages[i]);
}

// A catalog that comes first and says it is linearized was once taken for the linearization's parameters and
// emptied, leaving a document without a page tree.
TEST_F(FileOperations, ACatalogThatSaysItIsLinearizedKeepsItsPages) {
  PdfBuilder builder;
  builder.AddPage("BT /F1 30 Tf 20 50 Td (Page 1) Tj ET");
  builder.AddToCatalog("/Linearized 1");
  const std::u16string odd = File(builder.Build()), plain = File(NumberedPagesPdf(2));
  ASSERT_EQ(engine_.MergeFiles(odd, plain, out_), 1);
  EXPECT_TRUE(IsSoundPdf(Bytes(out_)));
  EXPECT_EQ(PdfText(Bytes(out_)), "Page 1 Page 1 Page 2");
  // The order is turned round because the first file and the ones after it may be taken over in
  // different ways.
  ASSERT_EQ(engine_.MergeFiles(plain, odd, out_), 1);
  EXPECT_EQ(PdfText(Bytes(out_)), "Page 1 Page 2 Page 1");
  ASSERT_EQ(engine_.ExtractFilePagesEx(odd, u"", out_, u"1", 1), 1);
  EXPECT_EQ(PdfText(Bytes(out_)), "Page 1");
  ASSERT_EQ(engine_.LoadFromFile(odd, u""), 1);
  EXPECT_EQ(engine_.PageCount(), 1);

  // A catalog that names something else as its page tree has no pages to give, and the other file's are kept.
  PdfBuilder without_tree;
  // Object 2, which the catalog names as its page tree, is replaced by a font.
  without_tree.Set("2 0 R", "<</Type /Font /Subtype /Type1 /BaseFont /Helvetica>>");
  const std::u16string treeless = File(without_tree.Build());
  for (const auto& [first, second] : {std::pair{treeless, plain}, std::pair{plain, treeless}}) {
    ASSERT_EQ(engine_.MergeFiles(first, second, out_), 1);
    EXPECT_TRUE(IsSoundPdf(Bytes(out_)));
    EXPECT_EQ(PdfText(Bytes(out_)), "Page 1 Page 2");
  }
  // Merging can go on with the other file's pages, but an extract would have no page at all, so it
  // is refused.
  EXPECT_EQ(engine_.ExtractFilePagesEx(treeless, u"", out_, u"1", 1), 0);
}

TEST_F(FileOperations, AFileIsAnalysedAndChecked) {
  engine_.SetInformation(2, u"Été");
  engine_.SetPDFAMode(2);
  const std::string archive = engine_.SaveToString();
  // Zero means here that there are no findings; the same file is analysed below in encrypted form.
  EXPECT_EQ(engine_.CheckFileCompliance(File(archive), u"", 1, 0), 0);

  const std::u16string path = File(Encrypted(archive));
  // Opened with the owner password, which item 13 has to report. The metadata below is read with
  // the user password.
  const int analysis = engine_.AnalyseFile(path, u"owner");
  const std::pair<int, std::u16string> items[] = {{0, path},   {3, u"Été"}, {9, u"1"}, {13, u"Owner"},
                                                  {30, u"12"}, {42, u"3"},  {44, u""}};
  for (const auto& [item, text] : items) EXPECT_EQ(engine_.GetAnalysisInfo(analysis, item), text) << item;
  EXPECT_NE(engine_.GetFileMetadata(path, u"user").find(u"Été"), std::u16string::npos);

  // Text before the header and an LZW filter are put in, and the file has no PDF/A mark either, so
  // there is more than one thing to find.
  const std::u16string faulty = File("junk" + OnePagePdf("", "/X <</Filter /LZWDecode>>"));
  // With 1 as last argument the list ends up with a single finding.
  EXPECT_EQ(engine_.GetStringListCount(engine_.CheckFileCompliance(faulty, u"", 1, 1)), 1);
  const int findings = engine_.CheckFileCompliance(faulty, u"", 1, 0);
  // List items are counted from 1, so the count is also the index of the last one.
  EXPECT_EQ(engine_.GetStringListItem(findings, engine_.GetStringListCount(findings)), u"00005 PDFA Mark NOT Found");
}

}  // namespace
}  // namespace veldomark::test
