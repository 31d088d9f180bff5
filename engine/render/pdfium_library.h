// The binding of an outside library that draws whole pages, which the engine's user may name.
#pragma once

#include <filesystem>
#include <memory>

#include "platform/system/shared_library.h"

namespace veldomark {

class DeviceContext;

/// The functions are null until Attach succeeds. Documents, pages and text pages are opaque handles; file names and
/// passwords are UTF-8.
class TKemPDFiumDLL {
 public:
  /// False for an empty name, a library that does not load, or one that lacks a function.
  bool Attach(const std::filesystem::path& file_name);

  void (*FPDF_AddRef)() = nullptr;
  void (*FPDF_Release)() = nullptr;
  void (*FPDF_InitLibrary)() = nullptr;
  void (*FPDF_DestroyLibrary)() = nullptr;
  void* (*FPDF_LoadDocument)(const char* file_path, const char* password) = nullptr;
  void* (*FPDF_LoadMemDocument)(const void* data_buf, int size, const char* password) = nullptr;
  void* (*FPDF_LoadPage)(void* document, int page_index) = nullptr;
  /// `rotate` counts quarter turns, clockwise.
  void (*FPDF_RenderPage)(DeviceContext* device, void* page, int start_x, int start_y, int size_x, int size_y,
                          int rotate, int flags) = nullptr;
  void (*FPDF_RenderPage_Close)(void* page) = nullptr;
  void (*FPDF_ClosePage)(void* page) = nullptr;
  void (*FPDF_CloseDocument)(void* document) = nullptr;
  void* (*FPDFText_LoadPage)(void* page) = nullptr;
  void (*FPDFText_ClosePage)(void* text_page) = nullptr;
  /// Without a buffer, gives the number of characters.
  int (*FPDFText_GetBoundedText)(void* text_page, double left, double top, double right, double bottom,
                                 char16_t* buffer, int buffer_length) = nullptr;
  double (*FPDF_GetPageWidth)(void* page) = nullptr;
  double (*FPDF_GetPageHeight)(void* page) = nullptr;
  int (*FPDF_GetPageCount)(void* document) = nullptr;

 private:
  std::unique_ptr<SharedLibrary> library_;
};

}  // namespace veldomark
