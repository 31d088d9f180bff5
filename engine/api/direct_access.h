// What the families that work on files, rather than on loaded documents, share.
#pragma once

#include <functional>
#include <string_view>

#include "engine/api/facade_state.h"
#include "engine/document/direct/link.h"
#include "engine/document/save.h"

namespace veldomark {

/// Clears the last error and opens the input of a file-level operation; null, with error 401, 404 or 409, on failure.
std::unique_ptr<TSmartPDFLink> OpenInputFile(FacadeState& state, std::u16string_view file_name,
                                             std::u16string_view password);

/// Has `write` fill a file that then takes the place of the output. Returns 1, or 0 with error 402 or 403.
int WriteOutputFile(FacadeState& state, std::u16string_view file_name, const std::function<bool(Stream&)>& write);

/// Begins a step of the facade's progress, and gives the handler that reports on it.
ProgressHandler ProgressStep(FacadeState& state, double scale = 1, int offset = 0);

/// Writes a whole document, reporting progress.
bool SaveWithProgress(FacadeState& state, TPDFDocument& document, Stream& output);

/// The document of an open file; null for an unknown handle.
TPDFDocument* IDToOpenDocument(const FacadeState& state, int file_handle);
/// Null unless the ID is that of a page of that open file.
TPDFDictionary* IDToDAPage(const FacadeState& state, int file_handle, int page_ref);

}  // namespace veldomark
