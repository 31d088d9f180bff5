// An engine and a folder of files, for the operations that work from file to file.
#pragma once

#include <gmock/gmock.h>

#include "engine/api/zalto_pdf.h"
#include "platform/system/files.h"
#include "tests/support/judges.h"
#include "tests/support/pdf_builder.h"
#include "tests/support/pdf_variants.h"
#include "tests/support/temp_dir.h"

namespace veldomark::test {

class FileTest : public testing::Test {
 protected:
  std::u16string File(std::string_view bytes) { return PathToWide(dir_.Write(std::to_string(++files_), bytes)); }
  static std::string Bytes(std::u16string_view path) { return ReadFile(WideToPath(path)).value_or("no file"); }

  TempDir dir_;
  const std::u16string out_ = PathToWide(dir_ / "out.pdf");
  TZaltoPDF engine_;

 private:
  int files_ = 0;
};

/// Pages "Page 1" to "Page 3". The last two inherit their size, 300 points square, and their font from an inner node.
inline std::string NestedPagesPdf(std::string_view root_entries = "") {
  PdfBuilder builder;
  const std::string font = "/Resources <</Font <</F1 <</Type /Font /Subtype /Type1 /BaseFont /Helvetica>> >> >>";
  const std::string node = builder.Reserve();
  const auto page = [&](int number, const std::string& entries) {
    return builder.Add("<</Type /Page " + entries + " /Contents [" + builder.AddStream("", "q BT /F1 30 Tf") + " " +
                       builder.AddStream("", "20 50 Td (Page " + std::to_string(number) + ") Tj ET Q") + "]>>");
  };
  const std::string first = page(1, "/Parent 2 0 R /MediaBox [0 0 200 200] " + font);
  builder.Set(node, "<</Type /Pages /Parent 2 0 R /Count 2 /MediaBox [0 0 300 300] " + font + " /Kids [" +
                        page(2, "/Parent " + node) + " " + page(3, "/Parent " + node) + "]>>");
  builder.Set("2 0 R",
              "<</Type /Pages /Count 3 /Kids [" + first + " " + node + "] " + std::string(root_entries) + ">>");
  return builder.Build();
}

}  // namespace veldomark::test
