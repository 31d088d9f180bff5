#include "engine/fonts/reading/cmap_loader.h"

#include "engine/core/cmaps/cmap_parser.h"
#include "engine/core/cmaps/predefined_cmaps.h"
#include "engine/core/objects.h"
#include "engine/core/visited_set.h"

namespace veldomark {
namespace {

constexpr int kMaxParents = 8;
/// Far more than the largest CMap of a real file, whose ranges cover every code of two bytes in a few megabytes; a
/// few bytes of data may otherwise decode to a gigabyte of nothing that would be read in full.
constexpr size_t kMostCMapBytes = 64 << 20;

std::shared_ptr<const THalvikPDFLibraryCMap> Load(TPDFObject* source, VisitedSet& visited) {
  const auto* stream = As<TPDFStream>(source);
  if (!stream) return GetPredefinedCMap(NameOf(source));
  const auto level = visited.EnterOnce(stream);
  auto cmap = level ? ParseCMapString(stream->GetDecodedStream(kMostCMapBytes)) : nullptr;
  if (!cmap) return nullptr;

  const TPDFDictionary& dictionary = *stream->Dictionary();
  auto parent = Load(dictionary.Find("UseCMap"), visited);
  cmap->SetUseCMap(parent ? parent : GetPredefinedCMap(cmap->UseCMapName()));
  cmap->SetCMapName(dictionary.StringValue("CMapName"));
  if (dictionary.IntValue("WMode") == 1) cmap->SetVertical(true);
  return cmap;
}

}  // namespace

std::shared_ptr<const THalvikPDFLibraryCMap> LoadCMap(TPDFObject* name_or_stream) {
  VisitedSet visited(kMaxParents);
  return Load(Resolve(name_or_stream), visited);
}

}  // namespace veldomark
