#include "engine/document/loading.h"

#include "engine/core/xref/raw_analyser.h"
#include "engine/document/document.h"
#include "engine/document/file/reader.h"
#include "platform/system/text.h"

namespace veldomark {
namespace {

constexpr std::string_view kSectionKeys[] = {"Size",  "Prev",   "XRefStm", "Type",        "W",
                                             "Index", "Length", "Filter",  "DecodeParms", "DL"};

/// The last dictionary in the file that satisfies `wanted`; null when none does.
template <class Predicate>
TPDFDictionary* FindLastDictionary(ObjectTable& objects, Predicate wanted) {
  const std::vector<int> numbers = objects.Numbers();
  TPDFStructure scratch;
  for (auto number = numbers.rbegin(); number != numbers.rend(); ++number) {
    scratch.Clear();
    const auto* dictionary = As<TPDFDictionary>(objects.Peek(*number, scratch));
    if (dictionary && wanted(*dictionary)) return As<TPDFDictionary>(objects.FindObj(*number));
  }
  return nullptr;
}

bool IsCatalog(const TPDFDictionary& dictionary) {
  return dictionary.DictType() == "Catalog" && dictionary.Has("Pages");
}
bool IsTreeRoot(const TPDFDictionary& dictionary) {
  return dictionary.DictType() == "Pages" && !dictionary.FindRef("Parent");
}

TPDFDictionary* NewTreeRootOver(TPDFDictionary& page) {
  TPDFStructure& structure = page.Owner();
  TPDFDictionary* root = structure.MakeIndirect(structure.NewDictionary());
  root->AddName("Type", "Pages");
  root->AddArray("Kids")->Add(structure.NewObjRef(&page));
  root->AddNumber("Count", 1);
  page.Add("Parent", root);
  return root;
}

}  // namespace

TPDFDictionary* ReadTrailer(const FileIndex& index, TPDFStructure& structure) {
  TPDFDictionary* trailer = nullptr;
  for (const std::string& text : index.Trailers()) {
    auto* older = As<TPDFDictionary>(structure.Decode(text));
    if (!trailer) trailer = older;
    if (!older || older == trailer) continue;
    // The last trailer that a scan finds may be the bare one at the end of a linearized file.
    const bool is_bare = !trailer->Has("Root");
    for (const std::string_view key : {"Root", "Info", "ID", "Encrypt"}) {
      if ((is_bare || key == "Info") && !trailer->Has(key) && older->Has(key)) trailer->Add(key, older->FindRaw(key));
    }
  }
  if (!trailer) return structure.NewDictionary();
  for (const std::string_view key : kSectionKeys) trailer->PurgeKey(key);
  return trailer;
}

bool FindPageTree(TPDFDocument& document) {
  ObjectTable& objects = document.Objects();
  const bool may_search = document.Reader()->Index().IsRebuilt();
  if (!document.PagesDict() && may_search) {
    if (TPDFDictionary* catalog = FindLastDictionary(objects, IsCatalog)) document.Trailer().Add("Root", catalog);
  }

  TPDFDictionary* stated = document.PagesDict();
  if (stated && (stated->DictType() == "Pages" || (stated->DictType().empty() && stated->Has("Kids")))) return true;
  if (!stated && !may_search) return false;

  TPDFDictionary* root = FindLastDictionary(objects, IsTreeRoot);
  if (!root && stated && !stated->Has("Kids") && (stated->DictType() == "Page" || stated->Has("Contents"))) {
    root = NewTreeRootOver(*stated);
  }
  if (root) {
    // A trailer may name a page, or the tree's root, as its catalog: that object keeps its own type.
    if (const std::string_view type = document.RootDict().DictType(); !type.empty() && type != "Catalog") {
      document.Trailer().PurgeKey("Root");
    }
    document.RootDict().AddName("Type", "Catalog");
    document.RootDict().Add("Pages", root);
  }
  return root || stated;
}

bool DropLinearization(TPDFDocument& document) {
  constexpr int64_t kSearched = 1024;
  std::string buffer;
  const std::string_view head = document.Reader()->Source().Read(0, kSearched, buffer);
  if (!Contains(head, "/Linearized")) return false;

  const TZovRawAnalyser scan(head);
  if (scan.Headers().empty()) return false;
  auto* parameters = As<TPDFDictionary>(document.Objects().FindObj(scan.Headers().front().obj_num));
  if (!parameters || !parameters->Has("Linearized")) return false;
  // The parameters have no type of their own; a catalog, a page or a node of the page tree that says it is
  // linearized must be kept whole, typed or not.
  if (parameters->Has("Type") || parameters->Has("Kids") || parameters->Has("Parent") ||
      parameters == document.Trailer().Find<TPDFDictionary>("Root"))
    return false;
  parameters->Clear();
  parameters->ClearChanges();  // A revision need not say so: the file's new length does.
  return true;
}

}  // namespace veldomark
