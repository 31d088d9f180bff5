#include "engine/document/pages/content_sharing.h"

#include <functional>
#include <list>
#include <string>

#include "engine/core/structure.h"
#include "engine/document/document.h"
#include "engine/document/file/reader.h"
#include "engine/document/object_table.h"
#include "engine/document/pages/page_index.h"

namespace veldomark {

std::vector<TPDFObject*> ContentItems(const TPDFDictionary* page) {
  if (!page) return {};
  if (const auto* array = page->Find<TPDFArray>("Contents")) return {array->Items().begin(), array->Items().end()};
  if (TPDFIndRef* reference = page->FindRef("Contents")) return {reference};
  return {};
}

namespace {

/// The bytes of a loaded file, told apart by their size and digest.
struct FileKey {
  int64_t size;
  size_t digest;
  bool operator==(const FileKey&) const = default;
};

struct FileUses {
  FileKey file;
  std::unordered_map<int, int> counts;
};

/// How many files' counts a thread keeps, the latest first: the states that a run of undo and redo goes back to.
constexpr size_t kRecentFiles = 4;

/// Engines run one to a thread, and the counts belong to bytes, not to an engine.
std::list<FileUses>& RecentFiles() {
  thread_local std::list<FileUses> files;
  return files;
}

std::optional<FileKey> KeyOf(const TSmartPDFReader* reader) {
  if (!reader || !reader->Source().IsInMemory()) return std::nullopt;
  const ByteSource& source = reader->Source();
  std::string unused;
  const std::string_view bytes = source.Read(0, source.Size(), unused);
  return FileKey{source.Size(), std::hash<std::string_view>{}(bytes)};
}

const std::unordered_map<int, int>* RecentUses(const FileKey& file) {
  std::list<FileUses>& files = RecentFiles();
  const auto found = std::ranges::find(files, file, &FileUses::file);
  if (found == files.end()) return nullptr;
  files.splice(files.begin(), files, found);
  return &files.front().counts;
}

void Remember(const FileKey& file, const std::unordered_map<int, int>& counts) {
  std::list<FileUses>& files = RecentFiles();
  files.push_front({file, counts});
  if (files.size() > kRecentFiles) files.pop_back();
}

/// The references among a page's Contents as stored, found without keeping the streams that they name: a reference
/// is looked at only to tell an array of streams from a stream, in `scratch` unless it has been read already.
void CountContentReferences(const TPDFDictionary& page, TPDFStructure& scratch, std::unordered_map<int, int>& counts) {
  const auto count = [&counts](const TPDFObject* item) {
    if (const auto* reference = As<TPDFIndRef>(item)) ++counts[reference->ObjNum()];
  };
  TPDFObject* contents = page.FindRaw("Contents");
  if (const auto* reference = As<TPDFIndRef>(contents)) {
    if (const auto* array = As<TPDFArray>(page.Owner().Glimpse(reference->Target(), scratch))) {
      for (const TPDFObject* item : array->Items()) count(item);
    } else {
      count(reference);
    }
  } else if (const auto* array = As<TPDFArray>(contents)) {
    for (const TPDFObject* item : array->Items()) count(item);
  }
}

}  // namespace

std::unordered_map<int, int>& ContentSharing::UseCounts() {
  if (use_counts_) return *use_counts_;
  const std::optional<FileKey> file = IsAsLoaded() ? KeyOf(document_.Reader()) : std::nullopt;
  if (const std::unordered_map<int, int>* known = file ? RecentUses(*file) : nullptr)
    return use_counts_.emplace(*known);
  use_counts_.emplace(CountUses());
  // The walk itself may have mended the tree, and then the counts are no longer the file's.
  if (file && IsAsLoaded()) Remember(*file, *use_counts_);
  return *use_counts_;
}

std::unordered_map<int, int> ContentSharing::CountUses() {
  std::unordered_map<int, int> counts;
  for (int number = 1; TPDFIndRef* page = pages_.Reference(number); ++number) {
    if (const auto* dictionary = Resolve<TPDFDictionary>(page)) {
      TPDFStructure scratch;
      CountContentReferences(*dictionary, scratch, counts);
    }
  }
  return counts;
}

bool ContentSharing::IsAsLoaded() { return document_.Reader() && document_.Objects().ChangedNumbers().empty(); }

bool ContentSharing::IsShared(const TPDFStream& stream) {
  const auto found = UseCounts().find(stream.Id().number);
  return found != UseCounts().end() && found->second > 1;
}

void ContentSharing::Release(TPDFStream& stream) {
  if (IsShared(stream)) {
    --UseCounts()[stream.Id().number];
  } else {
    stream.SetTo({}, false);
  }
}

bool ContentSharing::RemoveSharedLayers() {
  Forget();
  bool found = false;
  for (int number = 1; TPDFIndRef* reference = pages_.Reference(number); ++number) {
    auto* page = Resolve<TPDFDictionary>(reference);
    std::vector<TPDFObject*> items = ContentItems(page);
    bool changed = false;
    for (TPDFObject*& item : items) {
      const auto* stream = Resolve<TPDFStream>(item);
      if (!stream || !IsShared(*stream)) continue;
      item = page->Owner().NewObjRef(page->Owner().NewStream(stream->GetDecodedStream(), true));
      found = changed = true;
    }
    if (changed) page->Add("Contents", page->Find<TPDFArray>("Contents") ? page->Owner().NewArray(items) : items[0]);
  }
  Forget();
  return found;
}

}  // namespace veldomark
