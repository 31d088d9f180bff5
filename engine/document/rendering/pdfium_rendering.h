// Hands a page to the outside page-rendering library. The library reads the bytes that were loaded, as long as those
// are the document, and otherwise a copy that lies in the temporary folder for the length of the call.
#pragma once

#include <string>

#include "engine/document/rendering/page_rendering.h"
#include "platform/system/geometry.h"

namespace veldomark {

/// Of the job's options, only the resolution and the angle count.
RenderResult PDFiumRenderPageToDC(TPDFDocument& document, const TPDFDictionary* page, const RenderJob& job,
                                  DeviceContext& device, const DevicePlacement& placement);
/// For the bitmap formats only, and with their usual settings.
RenderResult PDFiumRenderPageToStream(TPDFDocument& document, const TPDFDictionary* page, const RenderJob& job,
                                      PageFormat format, Stream& target);
/// The text within `area`, which is in user space; empty on any failure.
std::u16string PDFiumGetPageText(TPDFDocument& document, const TPDFDictionary* page, const RenderBackEnd& back_end,
                                 const Rect& area);

}  // namespace veldomark
