/*
 * Assembles PDF files from object bodies, where an object's number is its index in the list plus
 * one. Objects 1 and 2 are the catalog and the page tree; Build writes them itself where their
 * bodies are still empty, then adds the cross-reference table and trailer.
 */
#include "tests/support/pdf_builder.h"

#include "platform/system/numbers.h"
#include "platform/system/text.h"

namespace veldomark::test {

std::string PdfBuilder::Add(std::string_view body) {
  objects_.emplace_back(body);
  return std::to_string(objects_.size()) + " 0 R";
}

std::string PdfBuilder::AddStream(std::string_view entries, std::string_view data) {
  // The length counts the data alone, without the newline before endstream.
  return Add("<< /Length " + std::to_string(data.size()) + " " + std::string(entries) + " >>\nstream\n" +
             std::string(data) + "\nendstream");
}

void PdfBuilder::Set(std::string_view reference, std::string_view body) {
  // stoul stops at the space, so "7 0 R" gives 7 and index 6; at() throws for a number that was
  // never added.
  objects_.at(std::stoul(std::string(reference)) - 1) = body;
}

std::string PdfBuilder::AddPage(std::string_view content, std::string_view entries) {
  // The content stream is added before the page, so its number is one less than the page's.
  std::string page = "<< /Type /Page /Parent 2 0 R /Contents " + AddStream("", content) + " " + std::string(entries);
  if (!Contains(entries, "/MediaBox")) page += " /MediaBox [0 0 200 200]";
  if (!Contains(entries, "/Resources")) {
    page += " /Resources << /Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >> >> >>";
  }
  return pages_.emplace_back(Add(page + " >>"));
}

std::string PdfBuilder::Build() const {
  std::vector<std::string> objects = objects_;
  if (objects[0].empty()) objects[0] = "<< /Type /Catalog /Pages 2 0 R" + catalog_entries_ + " >>";
  if (objects[1].empty()) {
    objects[1] = "<< /Type /Pages /Count " + std::to_string(pages_.size()) + " /Kids [";
    for (const std::string& page : pages_) objects[1] += " " + page;
    objects[1] += " ] >>";
  }

  // One more than the objects, for the free entry 0 that heads the table.
  const std::string size = std::to_string(objects.size() + 1);
  std::string file = "%PDF-1.7\n";
  std::string table = "xref\n0 " + size + "\n0000000000 65535 f \n";
  for (size_t i = 0; i < objects.size(); ++i) {
    // The offset is the file's length before the object is appended: the first follows the nine
    // bytes of the header line and gets 0000000009. An entry must be exactly 20 bytes, hence the
    // space before the newline.
    table += IntToZeroPaddedStr(std::ssize(file), 10) + " 00000 n \n";
    file += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
  }
  return file + table + "trailer\n<< /Size " + size + " /Root 1 0 R" + trailer_entries_ + " >>\nstartxref\n" +
         std::to_string(file.size()) + "\n%%EOF\n";
}

std::string OnePagePdf(std::string_view content, std::string_view entries) {
  PdfBuilder builder;
  builder.AddPage(content, entries);
  return builder.Build();
}

std::string NumberedPagesPdf(int count) {
  PdfBuilder builder;
  for (int page = 1; page <= count; ++page) {
    builder.AddPage("BT /F1 24 Tf 20 100 Td (Page " + std::to_string(page) + ") Tj ET");
  }
  return builder.Build();
}

}  // namespace veldomark::test
