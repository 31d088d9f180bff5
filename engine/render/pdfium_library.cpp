#include "engine/render/pdfium_library.h"

namespace veldomark {

bool TKemPDFiumDLL::Attach(const std::filesystem::path& file_name) {
  library_ = SharedLibrary::Load(file_name);
#define VELDOMARK_BIND(name) library_->Bind(#name, name)
  const bool complete =
      library_ && VELDOMARK_BIND(FPDF_AddRef) && VELDOMARK_BIND(FPDF_Release) && VELDOMARK_BIND(FPDF_InitLibrary) &&
      VELDOMARK_BIND(FPDF_DestroyLibrary) && VELDOMARK_BIND(FPDF_LoadDocument) &&
      VELDOMARK_BIND(FPDF_LoadMemDocument) && VELDOMARK_BIND(FPDF_LoadPage) && VELDOMARK_BIND(FPDF_RenderPage) &&
      VELDOMARK_BIND(FPDF_RenderPage_Close) && VELDOMARK_BIND(FPDF_ClosePage) && VELDOMARK_BIND(FPDF_CloseDocument) &&
      VELDOMARK_BIND(FPDFText_LoadPage) && VELDOMARK_BIND(FPDFText_ClosePage) &&
      VELDOMARK_BIND(FPDFText_GetBoundedText) && VELDOMARK_BIND(FPDF_GetPageWidth) &&
      VELDOMARK_BIND(FPDF_GetPageHeight) && VELDOMARK_BIND(FPDF_GetPageCount);
#undef VELDOMARK_BIND
  if (!complete) *this = {};
  return complete;
}

}  // namespace veldomark
