#include "engine/document/pages/content_sharing.h"

#include "engine/core/structure.h"
#include "engine/document/pages/page_index.h"

namespace veldomark {

std::vector<TPDFObject*> ContentItems(const TPDFDictionary* page) {
  if (!page) return {};
  if (const auto* array = page->Find<TPDFArray>("Contents")) return {array->Items().begin(), array->Items().end()};
  if (TPDFIndRef* reference = page->FindRef("Contents")) return {reference};
  return {};
}

std::unordered_map<int, int>& ContentSharing::UseCounts() {
  if (use_counts_) return *use_counts_;
  use_counts_.emplace();
  for (int number = 1; TPDFIndRef* page = pages_.Reference(number); ++number) {
    for (TPDFObject* item : ContentItems(Resolve<TPDFDictionary>(page))) {
      if (const auto* reference = As<TPDFIndRef>(item)) ++(*use_counts_)[reference->ObjNum()];
    }
  }
  return *use_counts_;
}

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
