// Parses single objects out of a PDF file on demand.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/xref/stream_locator.h"
#include "engine/document/file/decode_mode.h"
#include "engine/document/file/file_index.h"
#include "engine/document/file/object_stream_cache.h"

namespace veldomark {

class TPDFObject;
class TPDFStructure;
class TSmartPDFCrypt;

/// Keeps no parsed object: the caller says which store each one goes to. It never writes to its source.
class TSmartPDFReader {
 public:
  TSmartPDFReader(ByteSource source, FileHeader header, FileIndex index, DecodeMode mode);
  ~TSmartPDFReader();

  const ByteSource& Source() const { return source_; }
  const FileHeader& Header() const { return header_; }
  const FileIndex& Index() const { return index_; }
  DecodeMode Mode() const { return mode_; }
  /// Whether the index was rebuilt, an object has turned out to lie elsewhere than it says, or a damage was noted.
  bool Repaired() const { return index_.IsRebuilt() || found_misplaced_object_ || noted_damage_; }
  /// For damage that the reader's users find in the file's structure and work around.
  void NoteDamage() { noted_damage_ = true; }

  /// Objects read from now on are deciphered.
  void SetCrypt(std::shared_ptr<const TSmartPDFCrypt> crypt);
  const TSmartPDFCrypt* Crypt() const { return crypt_.get(); }
  /// Completes a rebuilt index with the members of the object streams that the scan found.
  void RecoverCompactObjects();

  /// The object, marked unchanged; null when the index lacks it or it is not to be found.
  TPDFObject* GetObject(int obj_num, TPDFStructure& store, bool with_stream_data);

  struct StoredText {
    std::string_view text;      ///< Without the "obj" wrapper; empty when the stored text is not fit to be copied.
    bool enciphered = false;    ///< Members of object streams never are.
    bool is_container = false;  ///< An object stream or cross-reference stream, which only frames the old file.
  };
  /// An object's text as the file has it, valid until the next call to the reader. `scratch` receives whatever must be
  /// parsed.
  StoredText GetObjectSource(int obj_num, TPDFStructure& scratch);

 private:
  class AuxiliaryStore;

  /// An object outside any object stream, without its stream data.
  struct PlainObject {
    TPDFObject* head = nullptr;
    int64_t start = 0;
    int64_t end = 0;
    bool closed = false;  ///< "endobj" follows.
    std::optional<StreamExtent> stream;
  };

  std::optional<PlainObject> ReadPlainObject(const TPDFXRefEntry& entry, TPDFStructure& store);
  std::optional<PlainObject> ParseAt(const TPDFXRefEntry& entry, int64_t limit, TPDFStructure& store);
  std::optional<int64_t> StatedLength(const TPDFObject& head);
  TPDFObject* ReadObject(const TPDFXRefEntry& entry, TPDFStructure& store, bool with_stream_data);
  std::string_view MemberText(const TPDFXRefEntry& entry);
  const TPDFObjectStream& ObjectStream(int stream_num);
  void DecodeObjectStream(int stream_num, ObjectStreamCache::Slot& slot);

  ByteSource source_;
  FileHeader header_;
  FileIndex index_;
  DecodeMode mode_;
  std::shared_ptr<const TSmartPDFCrypt> crypt_;
  friend class ObjectStreamHold;

  ObjectStreamCache object_streams_;
  uint64_t object_stream_requests_ = 0;
  int object_stream_holds_ = 0;
  bool index_complete_ = false;    // Until then, what is read depends on an index that may still change.
  std::optional<FileIndex> scan_;  // Made when an object is not where the index says.
  bool found_misplaced_object_ = false;
  bool noted_damage_ = false;
  int nesting_ = 0;  // How many objects are being read for the sake of another.
  std::string text_buffer_;
};

/// While one lives, no decoded object stream is dropped, as a pass over the whole file wants: in the order of their
/// numbers, the objects of a file come from many of its streams by turns. The reader, if any, must outlive it.
class [[nodiscard]] ObjectStreamHold {
 public:
  explicit ObjectStreamHold(TSmartPDFReader* reader) : reader_(reader) {
    if (reader_) ++reader_->object_stream_holds_;
  }
  ObjectStreamHold(const ObjectStreamHold&) = delete;
  ObjectStreamHold& operator=(const ObjectStreamHold&) = delete;
  ~ObjectStreamHold() {
    if (reader_) --reader_->object_stream_holds_;
  }

 private:
  TSmartPDFReader* reader_;
};

}  // namespace veldomark
