// Saving, appending, and what is known of the document's file.
#include "engine/api/facade_codes.h"
#include "engine/api/facade_state.h"
#include "engine/document/metadata/information.h"
#include "engine/document/pages/page_tree.h"
#include "engine/document/save.h"
#include "platform/system/files.h"
#include "platform/system/text.h"
#include "platform/system/unicode.h"

namespace veldomark {
namespace {

struct AppendInput : FamilyState {
  std::string bytes;
};

/// Saves pass one object at a time to their output, so nothing has to be spilled into this file.
class ScratchFile : public DocumentComponent {
 public:
  explicit ScratchFile(TPDFDocument&) {}
  ~ScratchFile() override {
    if (!path_.empty()) RemoveFile(path_);
  }

  bool Create(const std::filesystem::path& path) {
    RemoveFile(path);
    if (FileStream::CreateNew(path, TempFile::kOwnerOnly)) path_ = path;
    return !path_.empty();
  }

 private:
  std::filesystem::path path_;
};

TPDFDocument& PrepareSave(FacadeState& state) {
  UpdateModDate(state.Document());
  state.Selection().font = nullptr;
  return state.Document();
}

/// Why a save to a file failed: the loaded file was changed underneath, and can no longer be read, or the new one could
/// not be written.
ErrorCode SaveFailure(const TPDFDocument& document) {
  return document.SourceIntact() ? ErrorCode::kCannotWriteOutput : ErrorCode::kCannotReadInput;
}

}  // namespace

int TZaltoPDF::SaveToFile(std::u16string_view file_name) {
  state_->ClearError();
  const int saved = Guarded([&] { return veldomark::SaveToFile(PrepareSave(*state_), WideToPath(file_name)); });
  return saved ? saved : state_->Fail(SaveFailure(state_->Document()));
}

std::string TZaltoPDF::SaveToString() {
  state_->ClearError();
  std::string bytes = Guarded([&] { return veldomark::SaveToString(PrepareSave(*state_)); });
  if (bytes.empty()) state_->Fail(ErrorCode::kNoData);
  return bytes;
}

int TZaltoPDF::SaveToStream(Stream& out_stream) {
  state_->ClearError();
  return Guarded([&] { return veldomark::SaveToStream(PrepareSave(*state_), out_stream); });
}

int TZaltoPDF::AppendToFile(std::u16string_view file_name) {
  state_->ClearError();
  const std::filesystem::path path = WideToPath(file_name);
  if (!FileExists(path)) return state_->Fail(ErrorCode::kFileNotFound);
  const int appended = Guarded([&] { return veldomark::AppendToFile(PrepareSave(*state_), path); });
  return appended ? appended : state_->Fail(SaveFailure(state_->Document()));
}

int TZaltoPDF::SetAppendInputFromString(std::string source) {
  state_->Family<AppendInput>().bytes = std::move(source);
  return 1;
}

std::string TZaltoPDF::AppendToString(int append_mode) {
  enum class Mode {
    kWholeFile = append_mode::kWholeFile,
    kUpdateOnly = append_mode::kUpdateOnly,
    kAfterInput = append_mode::kAfterInput
  };
  const std::optional<Mode> mode = ToEnum(append_mode, Mode::kAfterInput);
  TPDFDocument& document = state_->Document();
  if (!mode || (mode != Mode::kAfterInput && document.Source().empty())) return {};

  return Guarded([&] {
    if (mode == Mode::kAfterInput) {
      MemoryStream file(state_->Family<AppendInput>().bytes);
      return AppendToStream(document, file) ? file.TakeBytes() : std::string();
    }
    // The update is built after the loaded bytes where they lie: only the whole file copies them.
    const std::string_view loaded = document.Source();
    std::optional<std::string> update = BuildUpdate(document, ByteSource(loaded));
    if (!update) return std::string();
    document.SetSourceFileSize(std::ssize(loaded) + std::ssize(*update));
    if (mode == Mode::kUpdateOnly) return std::move(*update);
    std::string file;
    file.reserve(loaded.size() + update->size());
    file.append(loaded).append(*update);
    return file;
  });
}

int TZaltoPDF::IsLinearized() {
  state_->ClearError();
  return state_->Document().Linearized();
}

int TZaltoPDF::SetTempFile(std::u16string_view file_name) {
  state_->Document().DropComponent<ScratchFile>();
  return state_->Document().Component<ScratchFile>().Create(WideToPath(file_name));
}

int TZaltoPDF::SetJavaScriptMode(int js_mode) {
  state_->Document().Settings().javascript_mode =
      ToEnum(js_mode, TPDFStorageMode::kCompressedStream).value_or(TPDFStorageMode::kString);
  return 1;
}

int TZaltoPDF::CheckObjects() {
  return Guarded([&] {
    state_->Document().Objects().CheckObjects();
    return 1;
  });
}

std::u16string TZaltoPDF::GetDocumentIdentifier(int part, int options) {
  const std::string id = state_->Document().GetDocID(part);
  return Latin1ToWide(options == 1 ? BytesToHex(id) : id);
}

std::u16string TZaltoPDF::GetDocumentFileName() { return PathToWide(state_->Document().SourceFileName()); }

int64_t TZaltoPDF::GetDocumentFileSize() { return state_->Document().SourceFileSize(); }

int TZaltoPDF::GetDocumentRepaired() { return state_->ChangeDocument().Repaired(); }

int TZaltoPDF::GetDocumentLostPages() { return state_->Document().Repaired() ? state_->Pages().LostPages() : 0; }

}  // namespace veldomark
