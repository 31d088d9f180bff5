#include "engine/document/file/reader.h"

#include <stdexcept>

#include "engine/core/security/security_handler.h"
#include "engine/core/structure.h"
#include "engine/core/syntax.h"
#include "platform/system/scope_guards.h"
#include "platform/system/text.h"

namespace veldomark {
namespace {

using Kind = TPDFXRefEntry::Kind;

constexpr int64_t kEarliestHeader = 7;  // How far before and after its stated position a header may begin.
constexpr int64_t kLatestHeader = 4;
constexpr int64_t kOverrun = 16 * 1024;  // How far an object may run on where the index says that the next begins.
// What the decoded object streams may take outside passes over the whole file: the objects of a page mostly lie in
// a few of them, each of some tens of kilobytes.
constexpr size_t kObjectStreamBudget = size_t{1} << 20;

size_t SkipDigits(std::string_view text, size_t position) {
  while (position < text.size() && IsDigit(text[position])) ++position;
  return position;
}

/// The position after "number generation obj", when that is what stands at `position`.
std::optional<size_t> MatchHeader(std::string_view text, size_t position, int obj_num) {
  const size_t number = SkipWhitespaceAndComments(text, position);
  const size_t number_end = SkipDigits(text, number);
  if (number > text.size() || ParseInt(text.substr(number, number_end - number)) != obj_num) return std::nullopt;
  const size_t generation = SkipWhitespaceAndComments(text, number_end);
  const size_t generation_end = SkipDigits(text, generation);
  const size_t keyword = SkipWhitespaceAndComments(text, generation_end);
  if (generation_end == generation || !text.substr(keyword).starts_with("obj")) return std::nullopt;
  const size_t end = keyword + 3;
  return end < text.size() && IsAsciiLetter(text[end]) ? std::nullopt : std::optional(end);
}

std::optional<size_t> FindHeader(std::string_view text, size_t expected, int obj_num, DecodeMode mode) {
  if (const std::optional<size_t> end = MatchHeader(text, expected, obj_num)) return end;
  const size_t first = mode == DecodeMode::kStrict ? expected - std::min<size_t>(expected, 1) : 0;
  const size_t last = mode == DecodeMode::kStrict ? first : expected + kLatestHeader;
  for (size_t position = first; position <= last; ++position) {
    if (position > 0 && position < text.size() && IsDigit(text[position - 1])) continue;  // The tail of another number.
    if (const std::optional<size_t> end = MatchHeader(text, position, obj_num)) return end;
  }
  return std::nullopt;
}

bool IsContainerType(const TPDFObject* head) {
  const auto* dictionary = As<TPDFDictionary>(head);
  return dictionary && (dictionary->DictType() == "ObjStm" || dictionary->DictType() == "XRef");
}

/// Whether a member of an object stream can be taken for one whole object without parsing it.
bool LooksWhole(std::string_view text) {
  return (text.starts_with("<<") && text.ends_with(">>")) || (text.starts_with('[') && text.ends_with(']'));
}

}  // namespace

/// Holds the objects that are read only to make sense of another, such as a stream's Length.
class TSmartPDFReader::AuxiliaryStore final : IndirectObjectTable {
 public:
  explicit AuxiliaryStore(TSmartPDFReader& reader) : reader_(reader) { store_.SetObjectTable(this); }

  TPDFObject* Read(int obj_num, bool with_stream_data) {
    constexpr int kDeepestNesting = 4;  // Deeper, an object depends on itself.
    const std::optional<TPDFXRefEntry> entry = reader_.index_.Find(obj_num);
    if (!entry || reader_.nesting_ >= kDeepestNesting) return nullptr;
    const ScopedValue nested(reader_.nesting_, reader_.nesting_ + 1);
    return reader_.ReadObject(*entry, store_, with_stream_data);
  }

 private:
  TPDFObject* Lookup(ObjectId id) override { return Read(id.number, /*with_stream_data=*/false); }
  ObjectId Insert(TPDFObject*) override { throw std::logic_error("A reader adds no objects"); }
  void Erase(ObjectId) override {}

  TSmartPDFReader& reader_;
  TPDFStructure store_;
};

TSmartPDFReader::TSmartPDFReader(ByteSource source, FileHeader header, FileIndex index, DecodeMode mode)
    : source_(source),
      header_(std::move(header)),
      index_(std::move(index)),
      mode_(mode),
      object_streams_(kObjectStreamBudget) {}

TSmartPDFReader::~TSmartPDFReader() = default;

void TSmartPDFReader::SetCrypt(std::shared_ptr<const TSmartPDFCrypt> crypt) {
  crypt_ = std::move(crypt);
  object_streams_.Clear();
}

void TSmartPDFReader::RecoverCompactObjects() {
  for (const TPDFXRefEntry& container : index_.ScannedObjectStreams()) {
    const std::optional<TPDFXRefEntry> in_force = index_.Find(container.obj_num);
    if (!in_force || in_force->kind != Kind::kInUse || in_force->position != container.position) continue;
    int64_t place = 0;
    for (const TPDFObjectStream::Member& member : ObjectStream(container.obj_num).Members()) {
      const std::optional<TPDFXRefEntry> rival = index_.Find(member.obj_num);
      if (!rival || rival->kind == Kind::kCompact || rival->position < container.position) {
        index_.Put({Kind::kCompact, member.obj_num, 0, container.obj_num, place});
      }
      ++place;
    }
  }
  index_complete_ = true;
}

TPDFObject* TSmartPDFReader::GetObject(int obj_num, TPDFStructure& store, bool with_stream_data) {
  const std::optional<TPDFXRefEntry> entry = index_.Find(obj_num);
  return entry ? ReadObject(*entry, store, with_stream_data) : nullptr;
}

TSmartPDFReader::StoredText TSmartPDFReader::GetObjectSource(int obj_num, TPDFStructure& scratch) {
  const std::optional<TPDFXRefEntry> entry = index_.Find(obj_num);
  if (!entry) return {};
  if (entry->kind == Kind::kCompact) {
    const std::string_view text = Trim(MemberText(*entry));
    return {.text = LooksWhole(text) ? text : ""};
  }

  const std::optional<PlainObject> object = ReadPlainObject(*entry, scratch);
  if (!object) return {};
  if (object->stream && IsContainerType(object->head)) return {.is_container = true};
  if (object->stream ? !object->stream->well_formed : !object->closed) return {};
  const int64_t end = object->stream ? object->stream->end : object->end;
  return {source_.Read(object->start, end - object->start, text_buffer_), /*enciphered=*/crypt_ != nullptr};
}

TPDFObject* TSmartPDFReader::ReadObject(const TPDFXRefEntry& entry, TPDFStructure& store, bool with_stream_data) {
  if (entry.kind == Kind::kCompact) {
    const std::string_view text = MemberText(entry);
    return text.empty() ? nullptr : store.Decode(text);
  }

  const std::optional<PlainObject> plain = ReadPlainObject(entry, store);
  if (!plain) return nullptr;
  TPDFObject* object = plain->head;
  if (plain->stream && with_stream_data) {
    auto* dictionary = As<TPDFDictionary>(plain->head);
    dictionary->AddNumber("Length", static_cast<double>(plain->stream->length));
    std::string buffer;
    const std::string_view data = source_.Read(plain->stream->start, plain->stream->length, buffer);
    object = source_.IsInMemory() ? store.NewStreamOver(data, dictionary)
                                  : store.NewStreamWithDict(std::move(buffer), dictionary);
  }
  if (crypt_) crypt_->DecryptObjectTree(crypt_->GetObjectKey(entry.obj_num, entry.gen_num), *object);
  if (crypt_ || plain->stream) object->ClearChanges();
  return object;
}

std::optional<TSmartPDFReader::PlainObject> TSmartPDFReader::ReadPlainObject(const TPDFXRefEntry& entry,
                                                                             TPDFStructure& store) {
  if (entry.position == 0) return std::nullopt;  // How some writers mark an unused number.
  if (auto object = ParseAt(entry, index_.NextBoundary(entry.position), store)) return object;
  if (mode_ == DecodeMode::kStrict || !source_.IsInMemory() || index_.IsRebuilt()) return std::nullopt;

  if (!scan_) scan_ = FileIndex::Rebuild(source_);
  const std::optional<TPDFXRefEntry> found = scan_->Find(entry.obj_num);
  if (!found) return std::nullopt;
  found_misplaced_object_ = true;
  return ParseAt(*found, scan_->NextBoundary(found->position), store);
}

std::optional<TSmartPDFReader::PlainObject> TSmartPDFReader::ParseAt(const TPDFXRefEntry& entry, int64_t limit,
                                                                     TPDFStructure& store) {
  constexpr int64_t kFirstWindow = 2048;
  const int64_t window = std::max<int64_t>(entry.position - kEarliestHeader, 0);
  const int64_t largest_size = limit + kOverrun - window;

  // From a stream, read no more than it takes to see the keyword after the object.
  std::string buffer;
  PlainObject object;
  for (int64_t size = source_.IsInMemory() ? largest_size : kFirstWindow;; size = std::min(size * 16, largest_size)) {
    const std::string_view text = source_.Read(window, size, buffer);
    const std::optional<size_t> body = FindHeader(text, entry.position - window, entry.obj_num, mode_);
    if (!body) return std::nullopt;
    const size_t start = SkipWhitespaceAndComments(text, *body);
    const auto [head, length] = store.DecodeWithLength(text.substr(start));
    const std::string_view rest = text.substr(SkipWhitespaceAndComments(text, start + length));
    object = {head, window + static_cast<int64_t>(start), window + static_cast<int64_t>(start + length),
              rest.starts_with("endobj")};
    if (object.closed || rest.starts_with("stream") || size == largest_size) break;
  }
  if (object.closed || !As<TPDFDictionary>(object.head)) return object;

  const std::optional<int64_t> length = StatedLength(*object.head);
  if (length || mode_ != DecodeMode::kStrict)
    object.stream = LocateStreamData(source_, object.end, length, limit + kOverrun);
  return object;
}

std::optional<int64_t> TSmartPDFReader::StatedLength(const TPDFObject& head) {
  const auto number_in = [](const TPDFObject* object) {
    const auto* number = As<TPDFNumeric>(object);
    return number ? std::optional(number->AsInt64()) : std::nullopt;
  };
  const TPDFObject* length = As<TPDFDictionary>(&head)->FindRaw("Length");
  const auto* reference = As<TPDFIndRef>(length);
  if (!reference) return number_in(length);
  return number_in(AuxiliaryStore(*this).Read(reference->ObjNum(), /*with_stream_data=*/false));
}

std::string_view TSmartPDFReader::MemberText(const TPDFXRefEntry& entry) {
  return ObjectStream(entry.stream_num).MemberText(entry.obj_num, static_cast<size_t>(entry.position));
}

const TPDFObjectStream& TSmartPDFReader::ObjectStream(int stream_num) {
  ++object_stream_requests_;
  ObjectStreamCache::Slot& slot = object_streams_.Use(stream_num);
  // Entered empty first, so that a stream which needs one of its own members finds it missing.
  if (slot.state != ObjectStreamCache::State::kUnread) return slot.contents;
  DecodeObjectStream(stream_num, slot);
  // No caller keeps a member's text past its next call to the reader, the streams still being decoded are not
  // droppable yet, and the last used is kept. After a pass over the file, what it held goes at the next stream decoded.
  if (object_stream_holds_ == 0) object_streams_.Trim();
  return slot.contents;
}

void TSmartPDFReader::DecodeObjectStream(int stream_num, ObjectStreamCache::Slot& slot) {
  slot.state = ObjectStreamCache::State::kDecoding;
  if (!slot.nesting) slot.nesting = nesting_;
  const ScopedValue nesting(nesting_, *slot.nesting);  // Decoded again, a stream meets the same depth guard.
  const uint64_t requests = object_stream_requests_;

  AuxiliaryStore store(*this);
  const auto* stream = As<TPDFStream>(store.Read(stream_num, /*with_stream_data=*/true));
  if (stream && stream->Dictionary()->DictType() == "ObjStm") slot.contents = TPDFObjectStream(*stream);
  // One that needed another object stream, or an index still being completed, might decode otherwise next time.
  object_streams_.Keep(stream_num, slot, index_complete_ && object_stream_requests_ == requests);
}

}  // namespace veldomark
