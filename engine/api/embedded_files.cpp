// Attachments, and the document's XMP metadata.
#include "engine/document/attachments/embedded_files.h"

#include "engine/api/drawing_support.h"
#include "engine/api/indirect_ids.h"
#include "engine/core/text_strings.h"
#include "engine/document/metadata/document_metadata.h"
#include "platform/system/files.h"
#include "platform/system/stream.h"
#include "platform/system/unicode.h"

namespace veldomark {
namespace {

TPDFDictionary* MakeSpecification(FacadeState& state, const EmbeddedFileSource& source) {
  return Guarded([&] { return MakeEmbeddedFileSpec(state.ChangeDocument(), source); });
}

/// Null, with nothing made, when the file cannot be attached under that title.
TPDFDictionary* Embed(FacadeState& state, std::u16string_view title, const EmbeddedFileSource& source) {
  if (title.empty() || HasAttachment(state.Document(), title)) return nullptr;
  TPDFDictionary* specification = MakeSpecification(state, source);
  if (specification) AttachFile(state.Document(), title, *specification);
  return specification;
}

}  // namespace

int TZaltoPDF::EmbedFile(std::u16string_view title, std::u16string_view file_name, std::u16string_view mime_type) {
  return CheckPDFAFeature(*state_, TZovPDFAFeature::kEmbeddedFiles) &&
         Embed(*state_, title, {WideToPath(file_name), file_name, WideToAnsi(mime_type), {}});
}

int TZaltoPDF::EmbedRelatedFile(std::u16string_view title, std::u16string_view file_name, std::u16string_view mime_type,
                                std::u16string_view af_relationship, int options) {
  const bool invoice = options == 1;
  if (!CheckPDFAFeature(*state_, TZovPDFAFeature::kEmbeddedFiles) || title.empty() || (options != 0 && !invoice))
    return 0;
  const EmbeddedFileSource source{WideToPath(file_name), invoice ? kZugferdFileName : file_name, WideToAnsi(mime_type),
                                  WideToAnsi(af_relationship)};
  TPDFDictionary* specification = Embed(*state_, invoice ? kZugferdFileName : title, source);
  if (!specification) return 0;
  AddAF(state_->Document(), *specification);
  if (invoice) SetZugferdMode(state_->Document());
  return 1;
}

int TZaltoPDF::AddEmbeddedFile(std::u16string_view file_name, std::u16string_view mime_type) {
  return FileSpecIds::ToID(*state_,
                           MakeSpecification(*state_, {WideToPath(file_name), file_name, WideToAnsi(mime_type), {}}));
}

int TZaltoPDF::AddFileAttachment(std::u16string_view title, int embedded_file_id) {
  TPDFDictionary* specification = FileSpecIds::Find(*state_, embedded_file_id);
  return specification && !title.empty() && AttachFile(state_->ChangeDocument(), title, *specification);
}

int TZaltoPDF::EmbeddedFileCount() { return veldomark::EmbeddedFileCount(state_->Document()); }

int TZaltoPDF::GetEmbeddedFileID(int index) {
  const auto attachment = Attachment::At(state_->Document(), index);
  return attachment ? FileSpecIds::ToID(*state_, attachment->Specification()) : 0;
}

std::u16string TZaltoPDF::GetEmbeddedFileStrProperty(int index, int tag) {
  const auto attachment = Attachment::At(state_->Document(), index);
  return attachment ? attachment->Property(static_cast<EmbeddedFileProperty>(tag)) : u"";
}

int TZaltoPDF::SetEmbeddedFileStrProperty(int index, int tag, std::u16string_view new_value) {
  auto attachment = Attachment::At(state_->ChangeDocument(), index);
  return attachment && attachment->SetProperty(static_cast<EmbeddedFileProperty>(tag), new_value);
}

int TZaltoPDF::GetEmbeddedFileIntProperty(int index, int tag) {
  const auto attachment = Attachment::At(state_->Document(), index);
  return attachment && (tag == 5 || tag == 6) ? attachment->Size() : 0;
}

std::string TZaltoPDF::GetEmbeddedFileContentToString(int index) {
  const auto attachment = Attachment::At(state_->Document(), index);
  return attachment ? Guarded([&] { return attachment->Content(); }) : "";
}

int TZaltoPDF::GetEmbeddedFileContentToStream(int index, Stream& out_stream) {
  const auto attachment = Attachment::At(state_->Document(), index);
  if (!attachment) return 0;
  const std::optional<uint64_t> written = Guarded([&] { return attachment->WriteContent(out_stream); });
  return written && *written > 0 && out_stream.Flush();
}

int TZaltoPDF::GetEmbeddedFileContentToFile(int index, std::u16string_view file_name) {
  const auto attachment = Attachment::At(state_->Document(), index);
  if (!attachment) return 0;
  const std::unique_ptr<FileReplacement> file = FileReplacement::Begin(WideToPath(file_name));
  if (!file) return 0;
  const std::optional<uint64_t> written = Guarded([&] { return attachment->WriteContent(file->Output()); });
  return written && file->Commit() && *written > 0;
}

int TZaltoPDF::RemoveEmbeddedFile(int index) {
  auto attachment = Attachment::At(state_->ChangeDocument(), index);
  if (attachment) attachment->Remove();
  return attachment.has_value();
}

int TZaltoPDF::SetDocumentMetadata(std::u16string_view xmp) {
  if (state_->Document().Security().Crypt()) return 0;
  state_->ChangeDocument().Component<DocumentMetadata>().SetMetadata(WideToUTF8(xmp));
  return 1;
}

std::u16string TZaltoPDF::GetDocumentMetadata() {
  return Guarded([&] { return DecodeXMPPacket(GetMetadata(state_->Document())); });
}

}  // namespace veldomark
