// What independent programs make of a PDF file, given as its bytes.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "tests/support/picture.h"
#include "tests/support/process.h"

namespace veldomark::test {

/// Runs a command on a copy of the file, whose path replaces the argument "{}".
ProcessResult RunOnPdf(std::string_view pdf, std::vector<std::string> command);
/// The standard output of such a command, which must succeed.
std::string OutputOnPdf(std::string_view pdf, std::vector<std::string> command);

/// `qpdf --check` finds neither error nor warning.
testing::AssertionResult IsSoundPdf(std::string_view pdf, const std::string& password = {});

/// The words that pdftotext finds, joined by single spaces; on one page, or on all when `page` is 0.
std::string PdfText(std::string_view pdf, int page = 0);
/// A word that pdftotext finds, with its box in points from the page's top-left corner (y down).
struct PdfWord {
  std::string text;
  double left = 0, top = 0, right = 0, bottom = 0;
};
/// The words of one page in pdftotext's reading order.
std::vector<PdfWord> PdfWords(std::string_view pdf, int page = 1);

/// A saved file without what every save stamps anew (the modification dates and the file's ID), so that two saves of
/// one document compare equal even when a second turns between them.
std::string WithoutSaveStamps(std::string_view pdf);
/// The same as mutool finds them on one page, which it takes from the crop box only.
std::string MutoolText(std::string_view pdf, int page = 1);

/// The crop box of a page as pdftoppm draws it.
Picture PopplerPicture(std::string_view pdf, int page = 1, int dpi = 72);
/// A page as mutool draws it.
Picture MutoolPicture(std::string_view pdf, int page = 1, int dpi = 72);

}  // namespace veldomark::test
