#include "engine/document/attachments/embedded_files.h"

#include <algorithm>

#include "engine/content/annotations/annotation_data.h"
#include "engine/content/annotations/annotation_list.h"
#include "engine/core/dates.h"
#include "engine/core/filters/decoded_reader.h"
#include "engine/core/text_strings.h"
#include "engine/document/document.h"
#include "engine/document/metadata/document_metadata.h"
#include "engine/document/navigation/catalog_names.h"
#include "engine/document/navigation/file_spec.h"
#include "engine/document/pages/page_tree.h"
#include "platform/system/clock.h"
#include "platform/system/file_times.h"
#include "platform/system/files.h"
#include "platform/system/stream.h"

namespace veldomark {
namespace {

constexpr std::string_view kAttachments = "EmbeddedFiles";

std::string_view DateKey(EmbeddedFileProperty property) {
  return property == EmbeddedFileProperty::kCreationDate ? "CreationDate" : "ModDate";
}

bool IsAttached(TPDFDocument& document, const TPDFStream& stream) {
  return std::ranges::any_of(EnsureNamesSubtree(document, kAttachments).Entries(), [&](const auto& entry) {
    return EmbeddedStreamOf(Resolve<TPDFDictionary>(entry.value)) == &stream;
  });
}

bool IsOnAPage(TPDFDocument& document, const TPDFStream& stream) {
  TPDFPageTree& pages = PageTree(document);
  for (int page = 1; page <= pages.PageCount(); ++page) {
    const TPDFAnnots annotations(pages.GetPage(page));
    for (int index = 0; index < annotations.Count(); ++index) {
      const TPDFDictionary* annotation = annotations.At(index);
      if (annotation && EmbeddedStreamOf(annotation->Find<TPDFDictionary>("FS")) == &stream) return true;
    }
  }
  return false;
}

}  // namespace

TPDFDictionary* MakeEmbeddedFileSpec(TPDFDocument& document, const EmbeddedFileSource& source) {
  const std::optional<FileTimes> times = GetFileTimes(source.path);
  std::optional<std::string> bytes = ReadFile(source.path);
  if (!times || !bytes) return nullptr;

  TPDFStructure& store = document.Structure();
  const auto size = static_cast<double>(bytes->size());
  TPDFStream* stream = store.NewStream(std::move(*bytes), /*compress=*/true);
  stream->Dictionary()->AddName("Type", "EmbeddedFile");
  TPDFDictionary* params = stream->Dictionary()->AddDictionary("Params");
  params->AddNumber("Size", size);
  params->AddString("CreationDate", DateTimeToPDFDate(ToLocalTime(times->created)));
  params->AddString("ModDate", DateTimeToPDFDate(ToLocalTime(times->modified)));
  stream->Dictionary()->AddName("Subtype", source.mime_type);

  TPDFDictionary* specification = store.MakeIndirect(store.NewDictionary());
  specification->AddName("Type", "Filespec");
  if (!source.relationship.empty()) specification->AddName("AFRelationship", source.relationship);
  SetFileSpecName(*specification, source.name);
  specification->AddDictionary("EF")->Add("F", store.NewObjRef(stream));
  return specification;
}

bool HasAttachment(TPDFDocument& document, std::u16string_view title) {
  const TPDFNameTree* tree = FindNamesSubtree(document, kAttachments);
  return tree &&
         (tree->HasKey(EncodePDFTextString(title)) || tree->HasKey(EncodePDFTextString(title, /*force_unicode=*/true)));
}

bool AttachFile(TPDFDocument& document, std::u16string_view title, TPDFDictionary& specification) {
  if (HasAttachment(document, title)) return false;
  EnsureNamesSubtree(document, kAttachments).AddKey(EncodePDFTextString(title), &specification);
  return true;
}

void AddAF(TPDFDocument& document, TPDFDictionary& specification) {
  document.RootDict().EnsureArray("AF")->Add(&specification);
}

void SetZugferdMode(TPDFDocument& document) {
  auto& metadata = document.Component<DocumentMetadata>();
  metadata.XMP().SetIsZugferd(true);
  metadata.UpdateXMP();
}

int EmbeddedFileCount(TPDFDocument& document) { return NamesSubtreeCount(document, kAttachments); }

std::optional<Attachment> Attachment::At(TPDFDocument& document, int position) {
  const TPDFNameTree::Entry* entry = NamesSubtreeEntry(document, kAttachments, position);
  return entry ? std::optional(Attachment(document, entry->key, entry->value)) : std::nullopt;
}

TPDFDictionary* Attachment::Specification() const { return Resolve<TPDFDictionary>(value_); }

TPDFStream* Attachment::Stream() const { return EmbeddedStreamOf(Specification()); }

TPDFDictionary* Attachment::Params() const {
  return Stream() ? Stream()->Dictionary()->Find<TPDFDictionary>("Params") : nullptr;
}

int Attachment::Size() const { return Params() ? Params()->IntValue("Size") : 0; }

std::string Attachment::Content() const { return Stream() ? Stream()->GetDecodedStream() : ""; }

std::optional<uint64_t> Attachment::WriteContent(veldomark::Stream& out) const {
  const TPDFStream* stream = Stream();
  if (!stream) return 0;
  constexpr size_t kPiece = size_t{1} << 20;
  std::string piece(kPiece, '\0');
  DecodedReader reader(stream->Stream(), FiltersOf(*stream->Dictionary()));
  uint64_t written = 0;
  for (size_t read; (read = reader.Read(piece)) > 0; written += read) {
    if (!out.Write(std::string_view(piece).substr(0, read))) return std::nullopt;
  }
  return written;
}

std::u16string Attachment::Property(EmbeddedFileProperty property) const {
  switch (property) {
    case EmbeddedFileProperty::kFileName:
      return TZovFileSpec(value_).FileName();
    case EmbeddedFileProperty::kMimeType:
      return Stream() ? DecodePDFTextString(Stream()->Dictionary()->NameValue("Subtype")) : u"";
    case EmbeddedFileProperty::kCreationDate:
    case EmbeddedFileProperty::kModDate:
      return Params() ? Params()->TextValue(DateKey(property)) : u"";
    case EmbeddedFileProperty::kTitle:
      return DecodePDFTextString(key_);
    case EmbeddedFileProperty::kDescription:
      return Specification() ? Specification()->TextValue("Desc") : u"";
  }
  return {};
}

bool Attachment::SetProperty(EmbeddedFileProperty property, std::u16string_view value) {
  if (!Stream()) return false;
  const bool differs = value != Property(property);
  switch (property) {
    case EmbeddedFileProperty::kFileName:
      if (differs) SetFileName(value);
      return differs;
    case EmbeddedFileProperty::kMimeType:
      if (!Stream()->Dictionary()->Find<TPDFName>("Subtype")) return false;
      Stream()->Dictionary()->AddName("Subtype", EncodePDFTextString(value));
      return true;
    case EmbeddedFileProperty::kCreationDate:
    case EmbeddedFileProperty::kModDate:
      if (!Params() || !Params()->Find<TPDFString>(DateKey(property))) return false;
      Params()->AddText(DateKey(property), value);
      return true;
    case EmbeddedFileProperty::kTitle:
      return SetTitle(value);
    case EmbeddedFileProperty::kDescription:
      if (differs) Specification()->AddText("Desc", value);
      return differs;
  }
  return false;
}

void Attachment::SetFileName(std::u16string_view name) {
  TPDFDictionary& specification = *Specification();
  if (specification.Has("F")) specification.AddString("F", WideToLatin1(name));
  if (specification.Has("UF") || Property(EmbeddedFileProperty::kFileName) != name) specification.AddText("UF", name);
}

bool Attachment::SetTitle(std::u16string_view title) {
  if (HasAttachment(document_, title)) return false;
  TPDFNameTree& tree = EnsureNamesSubtree(document_, kAttachments);
  tree.AddKey(EncodePDFTextString(title), value_);
  return tree.DeleteKey(key_, value_);
}

void Attachment::Remove() {
  EnsureNamesSubtree(document_, kAttachments).DeleteKey(key_, value_);
  TPDFStream* stream = Stream();
  if (!stream || IsAttached(document_, *stream) || IsOnAPage(document_, *stream)) return;
  stream->SetTo({}, /*compress=*/false);
  if (auto* associated = document_.RootDict().Find<TPDFArray>("AF")) {
    associated->DeleteIf([&](TPDFObject* item) { return Resolve(item) == Specification(); });
  }
}

}  // namespace veldomark
