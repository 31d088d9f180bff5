#include "engine/api/direct_access.h"

#include "platform/system/files.h"

namespace veldomark {

std::unique_ptr<TSmartPDFLink> OpenInputFile(FacadeState& state, std::u16string_view file_name,
                                             std::u16string_view password) {
  state.ClearError();
  auto file = std::make_unique<TSmartPDFLink>(WideToPath(file_name), password);
  if (file->Okay()) return file;
  state.Fail(file->IsEncrypted()                             ? ErrorCode::kWrongPassword
             : file->Problem() == OpenProblem::kBadStructure ? ErrorCode::kBadStructure
                                                             : ErrorCode::kCannotReadInput);
  return nullptr;
}

int WriteOutputFile(FacadeState& state, std::u16string_view file_name, const std::function<bool(Stream&)>& write) {
  const std::filesystem::path path = WideToPath(file_name);
  const std::unique_ptr<FileReplacement> file = FileReplacement::Begin(path);
  if (!file) return state.Fail(FileExists(path) ? ErrorCode::kCannotReplaceOutput : ErrorCode::kCannotWriteOutput);
  return Guarded([&] { return write(file->Output()) && file->Commit(); }) ? 1
                                                                          : state.Fail(ErrorCode::kCannotWriteOutput);
}

ProgressHandler ProgressStep(FacadeState& state, double scale, int offset) {
  state.Progress().BeginStep(scale, offset);
  return [&state](int percent) { state.Progress().DoProgress(percent); };
}

bool SaveWithProgress(FacadeState& state, TPDFDocument& document, Stream& output) {
  document.RenewDocID();
  return SaveToStream(document, output, ProgressStep(state));
}

TPDFDocument* IDToOpenDocument(const FacadeState& state, int file_handle) {
  auto* file = state.IDToObject<TSmartPDFLink>(file_handle);
  return file ? &file->Document() : nullptr;
}

TPDFDictionary* IDToDAPage(const FacadeState& state, int file_handle, int page_ref) {
  const auto* file = state.IDToObject<TSmartPDFLink>(file_handle);
  return file ? state.IDToObject<TPDFDictionary>(page_ref, file) : nullptr;
}

}  // namespace veldomark
