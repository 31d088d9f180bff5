// Loads, appends and saves; and, through direct access, linearizes and merges.
#include <cstdlib>

#include "devtools/fuzz/fuzz_target.h"
#include "engine/document/direct/file_merger.h"
#include "engine/document/direct/linearizer.h"
#include "engine/document/metadata/information.h"
#include "engine/document/save.h"

using namespace veldomark;

namespace {

// Takes one document through an appended update and two full saves, with an object check between
// the saves.
void LoadAndSave(std::string_view input) {
  TPDFDocument document;
  if (document.LoadFromString(std::string(input), u"user") != LoadResult::kLoaded) return;
  SetInfo(document, "Title", u"Title");
  // The update goes after the original bytes, so the stream starts as a copy of the input.
  MemoryStream file{std::string(input)};
  AppendToStream(document, file);
  SaveToString(document);
  document.Objects().CheckObjects();
  // A document that loaded must also save, so empty output counts as a failure and stops the
  // fuzzer.
  if (SaveToString(document).empty()) std::abort();
}

void LinearizeAndMerge(std::string_view input) {
  MemoryStream file{std::string(input)};
  // Each call gives a new link over the same file, so the merger can own its two while the first
  // stays here.
  const auto open = [&] { return std::make_unique<TSmartPDFLink>(file, u"user"); };
  const auto link = open();
  if (!link->Okay()) return;
  MemoryStream linearized, merged;
  Linearize(link->Document(), linearized);
  // Linearizing comes before this test, so encrypted files get that far. Two copies of a file at
  // the limit would need about half of the object numbers.
  if (link->IsEncrypted() || link->Document().Objects().MaxObjNum() > kHighestObjectNumber / 4) return;
  FileMerger merger(open(), merged, "1.7", MergeStyle::kWithOutlines);
  merger.Append(open());
  merger.Finish();
}

}  // namespace

VELDOMARK_FUZZ_TARGET(input) {
  LoadAndSave(input);
  LinearizeAndMerge(input);
}
