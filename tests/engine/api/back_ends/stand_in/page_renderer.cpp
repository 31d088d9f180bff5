// Stands in for an outside page renderer. It paints the left half of a page red, and gives as the page's text a report
// of how it was called. The password "refuse" makes it fail.
#include <filesystem>
#include <sstream>
#include <string>

#include "platform/gdi/device_context.h"

namespace {

// Must be exactly 1 when a document is opened, so a caller that forgets FPDF_AddRef, or repeats it
// without a release, gets no document.
int references = 0;

// The document handle is a heap string holding the start of the report. The caller owns it until
// FPDF_CloseDocument; null means refusal.
std::string* Open(const std::string& source, const char* password) {
  if (references != 1 || (password && std::string_view(password) == "refuse")) return nullptr;
  return new std::string(source + " password=" + (password ? password : "none"));
}

}  // namespace

extern "C" {

void FPDF_AddRef() { ++references; }
void FPDF_Release() { --references; }
void FPDF_InitLibrary() {}
void FPDF_DestroyLibrary() {}
// Sizes and page count are 0 here, so the sizes and areas the tests expect have to come from the
// engine.
double FPDF_GetPageWidth(void*) { return 0; }
double FPDF_GetPageHeight(void*) { return 0; }
int FPDF_GetPageCount(void*) { return 0; }

void* FPDF_LoadDocument(const char* path, const char* password) {
  using std::filesystem::perms;
  // An exact match: the owner may read and write, and nobody else has any right. One more
  // permission bit makes it a "public file".
  const bool is_private = std::filesystem::status(path).permissions() == (perms::owner_read | perms::owner_write);
  return std::filesystem::file_size(path) > 0 ? Open(is_private ? "private file" : "public file", password) : nullptr;
}

void* FPDF_LoadMemDocument(const void*, int, const char* password) { return Open("memory", password); }
void FPDF_CloseDocument(std::string* document) { delete document; }

void* FPDF_LoadPage(std::string* document, int index) {
  // A copy, so the page stays valid on its own and is freed separately by FPDF_ClosePage.
  return new std::string(*document + " index=" + std::to_string(index));
}

void FPDF_ClosePage(std::string* page) { delete page; }
void FPDF_RenderPage_Close(void*) {}

void FPDF_RenderPage(veldomark::DeviceContext* device, void*, int x, int y, int width, int height, int, int) {
  // Integer division: a width of 40 at x = 10 paints columns 10 to 29.
  device->WritePixels({x, y, x + width / 2, y + height}, [](const veldomark::PixelRows& rows) {
    for (int row = 0; row < rows.area.Height(); ++row) {
      uint8_t* pixel = rows.top_row + row * rows.stride;
      for (int column = 0; column < rows.area.Width(); ++column, pixel += rows.bytes_per_pixel) {
        // Bytes run blue, green, red. In a 32-bit bitmap the fourth byte is left as it was.
        pixel[0] = pixel[1] = 0;
        pixel[2] = 255;
      }
    }
  });
}

// The text page is the page itself, so closing it must free nothing, or FPDF_ClosePage would
// delete the string twice.
void* FPDFText_LoadPage(void* page) { return page; }
void FPDFText_ClosePage(void*) {}

#ifndef WITHOUT_TEXT
int FPDFText_GetBoundedText(std::string* page, double left, double top, double right, double bottom, char16_t* buffer,
                            int length) {
  std::ostringstream report;
  report << *page << " area=" << left << ',' << top << ',' << right << ',' << bottom;
  const std::string text = report.str();
  // Without a buffer the call returns the length needed, so the caller can ask first and then
  // fetch.
  if (!buffer) return static_cast<int>(text.size());
  // Copies at most length units and adds no terminator. Each UTF-8 byte becomes one char16_t,
  // possibly sign-extended, which is why the tests compare low bytes.
  return static_cast<int>(std::copy_n(text.begin(), std::min<size_t>(length, text.size()), buffer) - buffer);
}
#endif
}
