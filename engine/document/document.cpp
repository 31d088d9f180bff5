#include "engine/document/document.h"

#include "engine/document/file/reader.h"
#include "engine/document/loading.h"
#include "platform/system/random.h"

namespace veldomark {
namespace {

constexpr std::string_view kDefaultVersion = "1.4";
constexpr size_t kIDSize = 16;

}  // namespace

TPDFDocument::TPDFDocument(DecodeMode decode_mode)
    : decode_mode_(decode_mode),
      structure_(std::make_unique<TPDFStructure>()),
      objects_(*structure_),
      trailer_(structure_->NewDictionary()),
      version_(kDefaultVersion) {}

TPDFDocument::~TPDFDocument() = default;

void TPDFDocument::CreateBlank() {
  constexpr Rect kLetter = {0, 0, 612, 792};
  TPDFDictionary* pages = structure_->MakeIndirect(structure_->NewDictionary());
  TPDFDictionary* page = structure_->MakeIndirect(structure_->NewDictionary());
  pages->AddName("Type", "Pages");
  pages->AddNumber("Count", 1);
  pages->AddArray("Kids")->Add(page);

  page->AddName("Type", "Page");
  page->Add("Parent", pages);
  page->AddRect("MediaBox", kLetter);
  page->AddRect("CropBox", kLetter);
  page->Add("Resources", structure_->Decode("<< /ProcSet [ /PDF /Text /ImageB /ImageC /ImageI ] >>"));

  RootDict().AddName("Type", "Catalog");
  RootDict().Add("Pages", pages);
  trailer_->Add("Info", structure_->NewObjRef(structure_->NewDictionary()));
  GetID();
}

LoadResult TPDFDocument::LoadFromString(std::string bytes, std::u16string_view password) {
  return LoadFromSharedString(std::make_shared<const std::string>(std::move(bytes)), password);
}

LoadResult TPDFDocument::LoadFromSharedString(std::shared_ptr<const std::string> bytes, std::u16string_view password) {
  loaded_bytes_ = std::move(bytes);
  source_ = *loaded_bytes_;
  source_file_size_ = std::ssize(source_);
  if (!ReadFileHeader(ByteSource(source_))) {
    if (const size_t start = source_.find("%PDF-"); start != source_.npos) source_.remove_prefix(start);
  }
  const ByteSource source(source_);
  // A file whose writer left the header out is read by its objects, as other readers read it, in the default
  // version; bytes that hold no page tree are refused all the same.
  return Load(source, ReadFileHeader(source).value_or(FileHeader{}), password);
}

LoadResult TPDFDocument::LoadFromFile(const std::filesystem::path& path, std::u16string_view password) {
  std::unique_ptr<LazyFile> file = LazyFile::Open(path);
  if (!file) return LoadResult::kUnreadable;
  const std::optional<FileHeader> header = ReadFileHeader(ByteSource(*file));
  if (!header) {  // Whatever lies before a header found further in is cut off, as from memory.
    std::string bytes(file->Read(0, file->Size()));
    return file->Intact() ? LoadFromString(std::move(bytes), password) : LoadResult::kUnreadable;
  }
  file_ = std::move(file);
  source_file_size_ = file_->Size();
  const LoadResult result = Load(ByteSource(*file_), *header, password);
  return file_->Intact() ? result : LoadResult::kUnreadable;
}

LoadResult TPDFDocument::Load(const ByteSource& source, const FileHeader& header, std::u16string_view password) {
  if (std::optional<FileIndex> index = FileIndex::Read(source, header); index && !index->IsOutdated()) {
    const LoadResult result =
        Open(std::make_unique<TSmartPDFReader>(source, header, std::move(*index), decode_mode_), password);
    if (result != LoadResult::kUnreadable) return result;
  }
  return Open(std::make_unique<TSmartPDFReader>(source, header, FileIndex::Rebuild(source), decode_mode_), password);
}

LoadResult TPDFDocument::OpenDirect(Stream& stream, std::u16string_view password, bool repair) {
  const ByteSource source(stream);
  source_file_size_ = source.Size();
  const std::optional<FileHeader> header = ReadFileHeader(source);
  if (!header) {
    if (!repair) return LoadResult::kUnreadable;
    // Repaired as a load repairs it: what lies before a header found further in is cut off, and a file whose writer
    // left the header out is read by its objects.
    std::string buffer;
    return LoadFromString(std::string(source.Read(0, source.Size(), buffer)), password);
  }
  if (!repair) {
    std::optional<FileIndex> index = FileIndex::Read(source, *header);
    if (!index) return LoadResult::kUnreadable;
    return Open(std::make_unique<TSmartPDFReader>(source, *header, std::move(*index), decode_mode_), password);
  }
  return Load(source, *header, password);
}

LoadResult TPDFDocument::Open(std::unique_ptr<TSmartPDFReader> reader, std::u16string_view password) {
  structure_->Clear();
  reader_ = std::move(reader);
  objects_.Reset(reader_.get());
  trailer_ = ReadTrailer(reader_->Index(), *structure_);
  version_ = reader_->Header().version.empty() ? kDefaultVersion : reader_->Header().version;

  if (const LoadResult result = security_.Open(password); result != LoadResult::kLoaded) return result;
  reader_->RecoverCompactObjects();
  // Without an ID, other readers disagree on the key; the document goes on without its encryption.
  if (!trailer_->Has("ID") && security_.Decrypt()) GetID();
  if (!FindPageTree(*this)) return LoadResult::kUnreadable;
  linearized_ = DropLinearization(*this);
  return LoadResult::kLoaded;
}

TPDFDictionary& TPDFDocument::RootDict() {
  if (!trailer_->Find<TPDFDictionary>("Root"))
    trailer_->Add("Root", structure_->NewObjRef(structure_->NewDictionary()));
  return *trailer_->Find<TPDFDictionary>("Root");
}

TPDFDictionary* TPDFDocument::PagesDict() { return trailer_->FindPath<TPDFDictionary>({"Root", "Pages"}); }

TPDFArray& TPDFDocument::GetID() {
  if (!trailer_->Find<TPDFArray>("ID")) SetDocID(RandomBytes(kIDSize));
  return *trailer_->Find<TPDFArray>("ID");
}

std::string TPDFDocument::GetDocID(int part) const {
  const auto* id = trailer_->Find<TPDFArray>("ID");
  const auto* element = id ? id->At<TPDFString>(part) : nullptr;
  return std::string(element ? element->AsString() : "");
}

void TPDFDocument::SetDocID(std::string_view lasting, std::string_view changing) {
  trailer_->Add(
      "ID", structure_->NewArray({structure_->NewString(lasting, TPDFStringMode::kHex),
                                  structure_->NewString(changing.empty() ? lasting : changing, TPDFStringMode::kHex)}));
}

void TPDFDocument::RenewDocID() {
  if (!trailer_->Find<TPDFArray>("ID")) {
    GetID();
    return;
  }
  SetDocID(GetDocID(0), RandomBytes(kIDSize));
}

void TPDFDocument::SetMinimumVersion(std::string_view version) {
  if (ParseDecimalNumber(version) > ParseDecimalNumber(version_)) version_ = version;
}

void TPDFDocument::Notify(DocumentEvent event) {
  components_.ForEach([event](DocumentComponent& component) { component.OnEvent(event); });
}

void TPDFDocument::FlushComponents() {
  components_.ForEach([](DocumentComponent& component) { component.BeforeSave(); });
}

bool TPDFDocument::Repaired() const { return reader_ && reader_->Repaired(); }

}  // namespace veldomark
