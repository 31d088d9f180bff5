#include "engine/document/geospatial/lgi_dict.h"

#include "engine/core/structure.h"

namespace veldomark {
namespace {

constexpr std::string_view kKey = "LGIDict";

}  // namespace

bool AddLGIDict(TPDFDictionary& page, std::string_view text) {
  TPDFStructure& store = page.Owner();
  auto* added = As<TPDFDictionary>(store.Decode(text));
  if (!added) return false;
  if (auto* lone = page.Find<TPDFDictionary>(kKey)) page.AddArray(kKey)->Add(lone);
  TPDFArray* list = page.EnsureArray(kKey);
  list->Add(added);
  for (int i = 0; i < list->Count(); ++i) {
    if (auto* direct = As<TPDFDictionary>(list->GetItem(i))) list->Replace(i, store.NewObjRef(direct));
  }
  return true;
}

bool DeleteLGIDict(TPDFDictionary& page, int index) {
  const int count = GetLGIDictCount(page);
  if (index < 0 || index >= count) return false;
  if (count == 1) return page.PurgeKey(kKey);
  page.Find<TPDFArray>(kKey)->Delete(index);
  return true;
}

int GetLGIDictCount(const TPDFDictionary& page) {
  const auto* list = page.Find<TPDFArray>(kKey);
  return list ? list->Count() : page.Find<TPDFDictionary>(kKey) != nullptr;
}

std::string GetLGIDictContent(const TPDFDictionary& page, int index) {
  const auto* list = page.Find<TPDFArray>(kKey);
  const auto* dictionary = list ? list->At<TPDFDictionary>(index) : page.Find<TPDFDictionary>(kKey);
  return dictionary ? dictionary->Output() : "";
}

}  // namespace veldomark
