// Direct access: opening and saving files, and their document-wide data.
#include "engine/api/direct_access.h"
#include "engine/core/text_strings.h"
#include "engine/document/direct/field_lookup.h"
#include "engine/document/direct/stream_survey.h"
#include "engine/document/metadata/catalog.h"
#include "engine/document/metadata/information.h"
#include "engine/document/metadata/initial_view.h"
#include "engine/document/object_source.h"
#include "platform/system/files.h"
#include "platform/system/unicode.h"

namespace veldomark {
namespace {

int KeepOpenFile(FacadeState& state, std::unique_ptr<TSmartPDFLink> file) {
  state.ClearError();
  switch (file->Problem()) {
    case OpenProblem::kNone:
      return state.Keep(std::move(file));
    case OpenProblem::kFileNotFound:
      return state.Fail(ErrorCode::kFileNotFound);
    case OpenProblem::kCouldNotOpen:
      return state.Fail(ErrorCode::kCannotReadInput);
    case OpenProblem::kBadStructure:
      return state.Fail(ErrorCode::kBadStructure);
    case OpenProblem::kBadPassword:
      return state.Fail(ErrorCode::kWrongPassword);
    case OpenProblem::kUnknownEncryption:
      break;
  }
  return 0;
}

/// Direct access leaves the XMP packet alone.
void StampModDate(TPDFDocument& document) {
  if (!document.Settings().user_mod_date) SetRawInfo(document, "ModDate", EncodePDFTextString(NowAsInfoDate()));
}

const TPDFDictionary* FindTopLevelField(const FacadeState& state, int file_handle, int field_index) {
  TPDFDocument* document = IDToOpenDocument(state, file_handle);
  if (!document) return nullptr;
  const std::vector<TPDFDictionary*> fields = TopLevelFields(*document);
  return field_index >= 1 && field_index <= std::ssize(fields) ? fields[field_index - 1] : nullptr;
}

}  // namespace

int TZaltoPDF::DAOpenFile(std::u16string_view input_file_name, std::u16string_view password) {
  return KeepOpenFile(*state_, std::make_unique<TSmartPDFLink>(WideToPath(input_file_name), password,
                                                               TSmartPDFLink::Access::kReadWriteIfAllowed));
}

int TZaltoPDF::DAOpenFileReadOnly(std::u16string_view input_file_name, std::u16string_view password) {
  return KeepOpenFile(*state_, std::make_unique<TSmartPDFLink>(WideToPath(input_file_name), password));
}

int TZaltoPDF::DAOpenFromStream(Stream& in_stream, std::u16string_view password) {
  return KeepOpenFile(*state_, std::make_unique<TSmartPDFLink>(in_stream, password));
}

int TZaltoPDF::DACloseFile(int file_handle) { return state_->Release<TSmartPDFLink>(file_handle); }

int TZaltoPDF::DAAppendFile(int file_handle) {
  constexpr int kReadOnly = 2;
  constexpr int kShiftedHeader = 3;
  auto* file = state_->IDToObject<TSmartPDFLink>(file_handle);
  if (!file) return 0;
  if (file->ReadOnlyAccess()) return kReadOnly;
  if (file->HeaderPosition() != 0) return kShiftedHeader;

  StampModDate(file->Document());
  file->Document().RenewDocID();
  const bool appended = Guarded(
      [&] { return AppendBytes(file->Input(), BuildRevision(file->Document(), ByteSource(file->Input())).bytes); });
  return appended ? DACloseFile(file_handle) : 0;
}

int TZaltoPDF::DAShiftedHeader(int file_handle) {
  const auto* file = state_->IDToObject<TSmartPDFLink>(file_handle);
  return file ? static_cast<int>(file->HeaderPosition()) : 0;
}

int TZaltoPDF::DASaveAsFile(int file_handle, std::u16string_view output_file_name) {
  state_->ClearError();
  TPDFDocument* document = IDToOpenDocument(*state_, file_handle);
  if (!document) return state_->Fail(ErrorCode::kBadFileHandle);
  StampModDate(*document);
  return WriteOutputFile(*state_, output_file_name,
                         [&](Stream& output) { return SaveWithProgress(*state_, *document, output); }) &&
         DACloseFile(file_handle);
}

int TZaltoPDF::DASaveToStream(int file_handle, Stream& out_stream) {
  return DASaveCopyToStream(file_handle, out_stream) && DACloseFile(file_handle);
}

int TZaltoPDF::DASaveCopyToStream(int file_handle, Stream& out_stream) {
  state_->ClearError();
  auto* file = state_->IDToObject<TSmartPDFLink>(file_handle);
  if (!file) return state_->Fail(ErrorCode::kBadFileHandle);
  if (&out_stream == &file->Input()) return state_->Fail(ErrorCode::kCannotReplaceOutput);
  StampModDate(file->Document());
  file->Document().SetMinimumVersion("1.4");
  const bool written = Guarded([&] { return SaveWithProgress(*state_, file->Document(), out_stream); });
  return written ? 1 : state_->Fail(ErrorCode::kCannotWriteOutput);
}

std::u16string TZaltoPDF::DAGetInformation(int file_handle, std::u16string_view key) {
  TPDFDocument* document = IDToOpenDocument(*state_, file_handle);
  if (!document) return {};
  const std::u16string value = GetInfo(*document, WideToAnsi(key));
  if (key != u"CreationDate" && key != u"ModDate") return value;
  const std::u16string date = NormalizeInfoDate(value);
  if (date.empty()) state_->Fail(ErrorCode::kNoData);
  return date;
}

int TZaltoPDF::DASetInformation(int file_handle, std::u16string_view key, std::u16string_view new_value) {
  TPDFDocument* document = IDToOpenDocument(*state_, file_handle);
  if (!document) return 0;
  SetRawInfo(*document, WideToAnsi(key), EncodePDFTextString(new_value));
  if (key == u"ModDate") document->Settings().user_mod_date = true;
  return 1;
}

int TZaltoPDF::DASetPageMode(int file_handle, int new_mode) {
  TPDFDocument* document = IDToOpenDocument(*state_, file_handle);
  if (!document) return 0;
  veldomark::SetPageMode(*document, ToEnum(new_mode, TPDFPageMode::kUseAttachments).value_or(TPDFPageMode::kUseNone));
  return 1;
}

int TZaltoPDF::DAGetPageMode(int file_handle) {
  TPDFDocument* document = IDToOpenDocument(*state_, file_handle);
  return document ? static_cast<int>(veldomark::GetPageMode(*document)) : 0;
}

int TZaltoPDF::DASetPageLayout(int file_handle, int new_layout) {
  TPDFDocument* document = IDToOpenDocument(*state_, file_handle);
  if (!document) return 0;
  veldomark::SetPageLayout(*document, ToEnum(new_layout, TPDFPageLayout::kNone).value_or(TPDFPageLayout::kSinglePage));
  return 1;
}

int TZaltoPDF::DAGetPageLayout(int file_handle) {
  TPDFDocument* document = IDToOpenDocument(*state_, file_handle);
  const TPDFPageLayout layout = document ? veldomark::GetPageLayout(*document) : TPDFPageLayout::kNone;
  return layout == TPDFPageLayout::kNone ? 0 : static_cast<int>(layout);
}

int TZaltoPDF::DAGetObjectCount(int file_handle) {
  TPDFDocument* document = IDToOpenDocument(*state_, file_handle);
  return document ? document->Objects().MaxObjNum() : 0;
}

std::string TZaltoPDF::DAGetObjectToString(int file_handle, int object_number) {
  TPDFDocument* document = IDToOpenDocument(*state_, file_handle);
  return document ? Guarded([&] { return GetObjectSource(*document, object_number); }) : "";
}

int TZaltoPDF::DAGetFormFieldCount(int file_handle) {
  TPDFDocument* document = IDToOpenDocument(*state_, file_handle);
  return document ? static_cast<int>(TopLevelFields(*document).size()) : 0;
}

std::u16string TZaltoPDF::DAGetFormFieldTitle(int file_handle, int field_index) {
  const TPDFDictionary* field = FindTopLevelField(*state_, file_handle, field_index);
  return field ? GetFieldName(*field) : u"";
}

std::u16string TZaltoPDF::DAGetFormFieldValue(int file_handle, int field_index) {
  const TPDFDictionary* field = FindTopLevelField(*state_, file_handle, field_index);
  return field ? GetFieldValue(*field) : u"";
}

int TZaltoPDF::DAGetAnnotationCount(int file_handle, int page_ref) {
  const TPDFDictionary* page = IDToDAPage(*state_, file_handle, page_ref);
  const auto* annotations = page ? page->Find<TPDFArray>("Annots") : nullptr;
  return annotations ? annotations->Count() : 0;
}

int TZaltoPDF::DAEmbedFileStreams(int file_handle, std::u16string_view root_path) {
  TPDFDocument* document = IDToOpenDocument(*state_, file_handle);
  return document && Guarded([&] {
           EmbedFileStreams(*document, WideToPath(root_path));
           return true;
         });
}

int TZaltoPDF::DARemoveUsageRights(int file_handle) {
  TPDFDocument* document = IDToOpenDocument(*state_, file_handle);
  return document && veldomark::RemoveUsageRights(*document);
}

}  // namespace veldomark
