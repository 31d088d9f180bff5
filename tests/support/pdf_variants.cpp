/*
 * Turns one PDF into other forms of itself by running qpdf. Rewritten puts a variant's options
 * between the program name and the file arguments, where "-" sends the result to standard output.
 */
#include "tests/support/pdf_variants.h"

#include "tests/support/judges.h"

namespace veldomark::test {

std::string Rewritten(std::string_view pdf, std::vector<std::string> options) {
  options.insert(options.begin(), "qpdf");
  options.insert(options.end(), {"{}", "-"});
  return OutputOnPdf(pdf, std::move(options));
}

std::string WithObjectStreams(std::string_view pdf) { return Rewritten(pdf, {"--object-streams=generate"}); }

std::string Encrypted(std::string_view pdf, int revision, std::vector<std::string> restrictions) {
  // The index is revision - 2, so 4 picks 128-bit AES; below 2 or above 6 it would leave the
  // array.
  const std::vector<std::string> methods[] = {
      {"40"}, {"128", "--use-aes=n"}, {"128", "--use-aes=y"}, {"256", "--force-R5"}, {"256"}};
  std::vector<std::string> options = {"--allow-weak-crypto", "--object-streams=generate", "--encrypt", "user", "owner"};
  options.insert(options.end(), methods[revision - 2].begin(), methods[revision - 2].end());
  options.insert(options.end(), restrictions.begin(), restrictions.end());
  // Ends the arguments of --encrypt, so the restrictions must precede it.
  options.push_back("--");
  return Rewritten(pdf, std::move(options));
}

std::string Decrypted(std::string_view pdf, const std::string& password) {
  return Rewritten(pdf, {"--password=" + password, "--decrypt"});
}

}  // namespace veldomark::test
