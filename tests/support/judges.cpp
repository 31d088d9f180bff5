/*
 * Hands PDF bytes to command-line tools and turns their output into words, boxes or pictures that
 * a test can compare. The calls all go through RunOnPdf, which writes the bytes to a file;
 * OutputOnPdf adds the check that the tool succeeded, and IsSoundPdf judges the exit code itself.
 */
#include "tests/support/judges.h"

#include <algorithm>
#include <charconv>
#include <regex>
#include <sstream>

#include "tests/support/temp_dir.h"

namespace veldomark::test {

ProcessResult RunOnPdf(std::string_view pdf, std::vector<std::string> command) {
  const TempDir dir;
  // Only an argument that is exactly "{}" is replaced, not one that contains it.
  std::ranges::replace(command, std::string("{}"), dir.Write("judged.pdf", pdf).string());
  return RunProgram(command);
}

std::string WithoutSaveStamps(std::string_view pdf) {
  static const std::regex stamps(
      R"(/ModDate\s*\(D:[^)]*\)|<xmp:ModifyDate>[^<]*</xmp:ModifyDate>|/ID\s*\[\s*<[0-9A-Fa-f]*>\s*<[0-9A-Fa-f]*>\s*\])");
  // Cutting text out shifts the byte offsets, so the result is for comparing and no longer a valid
  // file.
  return std::regex_replace(std::string(pdf), stamps, "");
}

std::string OutputOnPdf(std::string_view pdf, std::vector<std::string> command) {
  ProcessResult result = RunOnPdf(pdf, command);
  // A failure here does not stop the test: the caller still gets whatever was written.
  EXPECT_EQ(result.exit_code, 0) << testing::PrintToString(command) << "\n" << result.errors;
  return std::move(result.output);
}

testing::AssertionResult IsSoundPdf(std::string_view pdf, const std::string& password) {
  const ProcessResult result = RunOnPdf(pdf, {"qpdf", "--password=" + password, "--check", "{}"});
  // qpdf exits with 3 when it has only warnings, so zero excludes these too.
  if (result.exit_code == 0) return testing::AssertionSuccess();
  return testing::AssertionFailure() << result.output << result.errors;
}

namespace {

std::string JoinedWords(const std::string& output) {
  std::istringstream words(output);
  std::string text;
  // Extraction splits at any white space, including the form feed that pdftotext puts after a
  // page: "Page 1\n\f" becomes "Page 1".
  for (std::string word; words >> word;) text += (text.empty() ? "" : " ") + word;
  return text;
}

}  // namespace

std::string PdfText(std::string_view pdf, int page) {
  const std::string number = std::to_string(page);
  // For page 0, pdftotext raises the first page to 1 and takes the last as the document's end,
  // which gives every page.
  return JoinedWords(OutputOnPdf(pdf, {"pdftotext", "-enc", "UTF-8", "-f", number, "-l", number, "{}", "-"}));
}

std::vector<PdfWord> PdfWords(std::string_view pdf, int page) {
  const std::string number = std::to_string(page);
  const std::string html =
      OutputOnPdf(pdf, {"pdftotext", "-bbox", "-enc", "UTF-8", "-f", number, "-l", number, "{}", "-"});
  static const std::regex kWord(
      R"re(<word xMin="([-0-9.]+)" yMin="([-0-9.]+)" xMax="([-0-9.]+)" yMax="([-0-9.]+)">([^<]*)</word>)re");
  const auto number_of = [](const std::ssub_match& text) {
    double value = 0;
    // from_chars reads a decimal point whatever the locale, so boxes stay right under
    // FrenchNumbers.
    std::from_chars(&*text.first, &*text.first + text.length(), value);
    return value;
  };
  std::vector<PdfWord> words;
  for (auto match = std::sregex_iterator(html.begin(), html.end(), kWord); match != std::sregex_iterator(); ++match) {
    const std::smatch& m = *match;
    words.push_back({m[5].str(), number_of(m[1]), number_of(m[2]), number_of(m[3]), number_of(m[4])});
  }
  return words;
}

std::string MutoolText(std::string_view pdf, int page) {
  return JoinedWords(OutputOnPdf(pdf, {"mutool", "draw", "-q", "-F", "txt", "-o", "-", "{}", std::to_string(page)}));
}

Picture PopplerPicture(std::string_view pdf, int page, int dpi) {
  const std::string number = std::to_string(page);
  // Without an output name pdftoppm writes the picture to standard output. At 72 dpi a point is
  // one pixel, so a 200 by 200 point page gives 200 by 200 pixels.
  return Picture::FromPpm(
      OutputOnPdf(pdf, {"pdftoppm", "-cropbox", "-r", std::to_string(dpi), "-f", number, "-l", number, "{}"}));
}

Picture MutoolPicture(std::string_view pdf, int page, int dpi) {
  return Picture::FromPpm(OutputOnPdf(
      pdf, {"mutool", "draw", "-q", "-r", std::to_string(dpi), "-F", "ppm", "-o", "-", "{}", std::to_string(page)}));
}

}  // namespace veldomark::test
