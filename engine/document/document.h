// One PDF document: its objects, trailer and encryption. Everything else about it (pages, fonts, outlines, the form,
// metadata) is the business of components and of free functions that take the document. For saving, see save.h.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/document/component_set.h"
#include "engine/document/document_component.h"
#include "engine/document/document_security.h"
#include "engine/document/document_settings.h"
#include "engine/document/file/decode_mode.h"
#include "engine/document/load_result.h"
#include "engine/document/object_table.h"
#include "platform/system/lazy_file.h"

namespace veldomark {

class ByteSource;
struct FileHeader;
class Stream;
class TSmartPDFReader;

/// Starts without any object; call CreateBlank or one of the loads, once. After a failed load, discard it.
class TPDFDocument {
 public:
  explicit TPDFDocument(DecodeMode decode_mode = DecodeMode::kTolerant);
  ~TPDFDocument();
  TPDFDocument(const TPDFDocument&) = delete;
  TPDFDocument& operator=(const TPDFDocument&) = delete;

  /// One empty page of 612 by 792 points.
  void CreateBlank();
  /// Keeps the bytes, and parses each object when it is first needed. A damaged file is repaired as far as can be.
  LoadResult LoadFromString(std::string bytes, std::u16string_view password);
  /// As LoadFromString, reading the bytes where they lie: documents loaded from one buffer share it, unchanged.
  LoadResult LoadFromSharedString(std::shared_ptr<const std::string> bytes, std::u16string_view password);
  /// As LoadFromString, but reads the file's bytes only as they are needed. The file is held open.
  LoadResult LoadFromFile(const std::filesystem::path& path, std::u16string_view password);
  /// Reads objects from the stream as they are needed, so it must outlive the document. Nothing is repaired, unless
  /// `repair` asks for it: a file whose index cannot be read, is outdated or leads to no page tree is then read by
  /// its objects, as a loaded file is.
  LoadResult OpenDirect(Stream& stream, std::u16string_view password, bool repair = false);

  /// The store that owns the document's objects, resolves their references and makes new ones indirect.
  TPDFStructure& Structure() const { return *structure_; }
  ObjectTable& Objects() { return objects_; }
  /// Without the entries that describe one cross-reference section, such as Size and Prev.
  TPDFDictionary& Trailer() const { return *trailer_; }
  /// The catalog; made when missing.
  TPDFDictionary& RootDict();
  /// The root of the page tree. Never null after a successful load, unless the catalog has been tampered with.
  TPDFDictionary* PagesDict();
  /// The trailer's ID array; made when missing.
  TPDFArray& GetID();
  /// The bytes of element 0 or 1 of the ID; empty when there is none.
  std::string GetDocID(int part) const;
  /// `changing`, which tells versions of the document apart, defaults to `lasting`.
  void SetDocID(std::string_view lasting, std::string_view changing = {});
  /// Gives the ID a new second element, or the document a new ID when it has none.
  void RenewDocID();

  const std::string& Version() const { return version_; }
  void SetVersion(std::string version) { version_ = std::move(version); }
  /// Raises the version to one such as "1.6", unless it is that high already.
  void SetMinimumVersion(std::string_view version);

  DocumentSecurity& Security() { return security_; }
  DocumentSettings& Settings() { return settings_; }

  /// The document's one T, a DocumentComponent that is constructed from the document on first use.
  template <class T>
  T& Component() {
    return components_.Get<T>(*this);
  }
  /// Null when nothing has asked for a T yet.
  template <class T>
  T* FindComponent() const {
    return components_.Find<T>();
  }
  template <class T>
  void DropComponent() {
    components_.Drop<T>();
  }
  /// Tells every component there is.
  void Notify(DocumentEvent event);
  /// Has every component bring the objects up to date, as each save does.
  void FlushComponents();

  /// The reader of the loaded file; null for a document made in memory.
  TSmartPDFReader* Reader() const { return reader_.get(); }
  /// The buffer given to LoadFromString or LoadFromSharedString, whole; null otherwise.
  const std::shared_ptr<const std::string>& LoadedString() const { return loaded_bytes_; }
  /// The bytes given to LoadFromString, or all of the file given to LoadFromFile.
  std::string_view Source() const { return file_ ? file_->Read(0, file_->Size()) : source_; }
  /// False when the loaded file was found changed underneath, so that objects not read before may be wrong.
  bool SourceIntact() const { return !file_ || file_->Intact(); }
  bool Repaired() const;
  bool Linearized() const { return linearized_; }
  const std::filesystem::path& SourceFileName() const { return source_file_name_; }
  void SetSourceFileName(std::filesystem::path name) { source_file_name_ = std::move(name); }
  /// The size of the latest save, or else of the loaded file.
  int64_t SourceFileSize() const { return source_file_size_; }
  void SetSourceFileSize(int64_t size) { source_file_size_ = size; }

 private:
  LoadResult Load(const ByteSource& source, const FileHeader& header, std::u16string_view password);
  LoadResult Open(std::unique_ptr<TSmartPDFReader> reader, std::u16string_view password);

  DecodeMode decode_mode_;
  std::shared_ptr<const std::string> loaded_bytes_;
  std::string_view source_;         ///< Within loaded_bytes_, from the header on.
  std::unique_ptr<LazyFile> file_;  ///< Instead of source_.
  std::unique_ptr<TSmartPDFReader> reader_;
  std::unique_ptr<TPDFStructure> structure_;
  ObjectTable objects_;
  TPDFDictionary* trailer_;
  DocumentSecurity security_{*this};
  DocumentSettings settings_;
  std::string version_;
  std::filesystem::path source_file_name_;
  int64_t source_file_size_ = 0;
  bool linearized_ = false;
  ComponentSet<DocumentComponent> components_;  // Last, so that they are destroyed first.
};

}  // namespace veldomark
