#include "engine/document/pages/page_import.h"

#include <algorithm>
#include <numeric>
#include <vector>

#include "engine/core/page_ranges.h"
#include "engine/core/structure.h"
#include "engine/core/tree_balancer.h"
#include "engine/document/document.h"
#include "engine/document/file/reader.h"
#include "engine/document/metadata/catalog.h"
#include "engine/document/pages/object_copier.h"
#include "engine/document/pages/page_editing.h"
#include "engine/document/pages/page_geometry.h"
#include "engine/document/pages/page_tree.h"

namespace veldomark {
namespace {

/// Gaps in a merged document's numbering are kept, unless there are more than this many.
constexpr int kMostKeptGaps = 100000;

std::string_view TypeOf(TPDFObject& object) {
  const TPDFDictionary* dictionary = DictionaryOf(&object);
  return dictionary ? dictionary->DictType() : "";
}

/// These only say where the objects of the old file were.
bool IsFileStructure(TPDFObject& object) {
  return As<TPDFStream>(&object) && (TypeOf(object) == "XRef" || TypeOf(object) == "ObjStm");
}

/// Through these, copying one page would bring the whole document along.
bool LeadsToAllPages(TPDFObject& object) {
  return TypeOf(object) == "Page" || TypeOf(object) == "Pages" || TypeOf(object) == "Catalog";
}

/// Appends to an array of `target` the items of the same array of `source` that have been copied.
void AppendCopiedItems(const ObjectCopier& copier, const TPDFDictionary& source, TPDFDictionary& target,
                       std::string_view key) {
  const auto* items = source.Find<TPDFArray>(key);
  if (!items) return;
  for (const TPDFObject* item : items->Items()) {
    if (TPDFIndRef* counterpart = copier.FindCounterpart(item)) target.EnsureArray(key)->Add(counterpart);
  }
}

void ImportForm(ObjectCopier& copier, TPDFDocument& target, TPDFDocument& source) {
  const TPDFDictionary* source_form = FindAcroForm(source);
  if (!source_form) return;
  TPDFDictionary* form = FindAcroForm(target);
  if (!form) {
    form = &NewAcroForm(target);
    form->AddBool("NeedAppearances", source_form->BoolValue("NeedAppearances"));
    if (const auto* appearance = source_form->Find<TPDFString>("DA")) form->Add("DA", copier.Copy(appearance));
  }
  AppendCopiedItems(copier, *source_form, *form, "Fields");
  AppendCopiedItems(copier, *source_form, *form, "CO");
  if (const auto* fonts = source_form->FindPath<TPDFDictionary>({"DR", "Font"})) {
    TPDFDictionary* joined = form->EnsureDictionary("DR")->EnsureDictionary("Font");
    for (const auto& [name, font] : fonts->Entries()) joined->Add(name, copier.Copy(font));
  }
  target.Notify(DocumentEvent::kFormChanged);
}

/// The rules by which viewing, printing or exporting switches groups.
void ImportUsageRules(const ObjectCopier& copier, const TPDFDictionary& source, TPDFDictionary& target) {
  const auto* rules = source.Find<TPDFArray>("AS");
  for (int i = 0; rules && i < rules->Count(); ++i) {
    const auto* rule = rules->At<TPDFDictionary>(i);
    const auto* categories = rule ? rule->Find<TPDFArray>("Category") : nullptr;
    if (!categories) continue;
    TPDFDictionary* copy = target.Owner().NewDictionary();
    copy->AddName("Event", rule->NameValue("Event"));
    for (TPDFObject* category : categories->Items()) copy->EnsureArray("Category")->AddName(NameOf(category));
    AppendCopiedItems(copier, *rule, *copy, "OCGs");
    if (copy->Has("OCGs")) target.EnsureArray("AS")->Add(copy);
  }
}

/// A group that the catalog does not list is always shown, so hidden content would appear on the copied pages.
void ImportOptionalContent(const ObjectCopier& copier, TPDFDocument& target, TPDFDocument& source) {
  const auto* groups = source.RootDict().FindPath<TPDFArray>({"OCProperties", "OCGs"});
  if (!groups) return;
  const auto* source_configuration = source.RootDict().FindPath<TPDFDictionary>({"OCProperties", "D"});
  for (TPDFObject* group : groups->Items()) {
    TPDFIndRef* counterpart = copier.FindCounterpart(group);
    if (!counterpart) continue;
    TPDFDictionary* properties = target.RootDict().EnsureDictionary("OCProperties");
    properties->EnsureArray("OCGs")->Add(counterpart);
    TPDFDictionary* configuration = properties->EnsureDictionary("D");
    configuration->EnsureArray(IsGroupShown(source_configuration, group) ? "ON" : "OFF")->Add(counterpart);
    configuration->EnsureArray("Order")->Add(counterpart);
  }
  auto* configuration = target.RootDict().FindPath<TPDFDictionary>({"OCProperties", "D"});
  if (configuration && source_configuration) ImportUsageRules(copier, *source_configuration, *configuration);
}

std::vector<int> NumbersToMerge(const ObjectTable& objects) {
  if (objects.MaxObjNum() - objects.ObjCount() > kMostKeptGaps) {
    std::vector<int> numbers = objects.Numbers();
    std::ranges::sort(numbers);
    return numbers;
  }
  std::vector<int> numbers(objects.MaxObjNum());
  std::iota(numbers.begin(), numbers.end(), 1);
  return numbers;
}

/// Gives a document whose page tree other readers cannot walk (a root without an array of kids, as a damaged file
/// may have) a tree of the pages that the engine reads in it, each typed as a page: pages hung under such a root
/// would be lost to them.
void MendPageTree(TPDFDocument& document) {
  const TPDFDictionary* root = document.PagesDict();
  if (!root || (root->Find<TPDFArray>("Kids") && root->DictType() != "Page")) return;
  TPDFPageTree& tree = PageTree(document);
  std::vector<TPDFIndRef*> pages;
  for (int page = 1; page <= tree.PageCount(); ++page) {
    TPDFDictionary* dictionary = tree.GetPage(page);
    TPDFIndRef* reference = dictionary ? tree.GetPageRef(page) : nullptr;
    if (!reference) continue;
    dictionary->AddName("Type", "Page");
    pages.push_back(reference);
  }
  TPDFStructure& structure = document.Structure();
  TPDFIndRef* mended = BalancePageTree(structure, pages);
  if (!mended) {
    TPDFDictionary* empty = structure.MakeIndirect(structure.NewDictionary());
    empty->AddName("Type", "Pages");
    empty->AddArray("Kids");
    empty->AddNumber("Count", 0);
    mended = structure.NewObjRef(empty);
  }
  document.RootDict().Add("Pages", mended);
  tree.ForgetPages();
}

void CopyPageEntries(ObjectCopier& copier, const TPDFDictionary& original, TPDFDictionary& copy) {
  TPDFDictionary* independent = original.Owner().Clone(&original);
  CloneResources(independent, false);
  for (const auto& [key, value] : independent->Entries()) {
    if (key != "Parent" && key != "Type") copy.Add(key, copier.Copy(value));
  }
}

}  // namespace

bool IsGroupShown(const TPDFDictionary* configuration, TPDFObject* group) {
  if (!configuration) return true;
  const bool shown_by_default = configuration->NameValue("BaseState") != "OFF";
  const auto* exceptions = configuration->Find<TPDFArray>(shown_by_default ? "OFF" : "ON");
  return shown_by_default != (exceptions && exceptions->IndexOf(group) >= 0);
}

bool Merge(TPDFDocument& target, TPDFDocument& next) {
  if (!target.PagesDict() || !next.PagesDict()) return false;
  MendPageTree(target);
  MendPageTree(next);
  // The catalog names the root by its own number and generation: a reference that the engine forgives, under
  // another generation, names nothing for other readers, and all the pages would be lost to them.
  TPDFDictionary* root = target.Structure().MakeIndirect(target.PagesDict());
  target.RootDict().Add("Pages", root);
  const ObjectStreamHold target_streams(target.Reader()), next_streams(next.Reader());  // Both are read through.
  PageTree(target).Index().RepairCounts();
  PageTree(next).Index().RepairCounts();
  FixPageResources(PageTree(next));
  next.FlushComponents();
  const TPDFIndRef* next_root = next.Structure().NewObjRef(next.PagesDict());

  ObjectCopier copier(next, target, IsFileStructure);
  for (const int number : NumbersToMerge(next.Objects())) copier.Schedule(number);
  copier.Run();

  auto* branch = Resolve<TPDFDictionary>(copier.FindCounterpart(next_root));
  if (!branch) return false;
  branch->AddName("Type", "Pages");
  branch->Add("Parent", target.Structure().MakeIndirect(root));
  root->EnsureArray("Kids")->Add(branch);
  root->AddNumber("Count", root->IntValue("Count") + branch->IntValue("Count"));
  PageTree(target).ForgetPages();
  ImportForm(copier, target, next);
  ImportOptionalContent(copier, target, next);
  return true;
}

bool CopyPagesFromDoc(TPDFDocument& target, TPDFDocument& source, std::string_view page_ranges, PageOrder order) {
  TPDFPageTree& source_tree = PageTree(source);
  const bool as_listed = order == PageOrder::kAsListed;
  std::vector<const TPDFDictionary*> originals;
  for (const int page : ParsePageRangeList(page_ranges, 1, source_tree.PageCount(),
                                           {.sort = !as_listed, .keep_duplicates = as_listed})) {
    if (const TPDFDictionary* original = source_tree.GetPage(page)) originals.push_back(original);
  }
  if (originals.empty() || !target.PagesDict()) return false;
  source.FlushComponents();

  // All the copies exist before any is filled, so that links between them arrive. A repeated page is its first copy.
  ObjectCopier copier(source, target, [&](TPDFObject& object) {
    return LeadsToAllPages(object) ||
           (DictionaryOf(&object) && DictionaryOf(&object)->Has("Parent") && source_tree.FindPage(&object) > 0);
  });
  std::vector<TPDFDictionary*> copies;
  for (const TPDFDictionary* original : originals) {
    TPDFStructure& store = target.Structure();
    copies.push_back(store.MakeIndirect(NewBlankPage(store, kDefaultPageWidth, kDefaultPageHeight)));
    copier.Map(original->Id().number, *copies.back());
  }
  for (size_t i = 0; i < copies.size(); ++i) CopyPageEntries(copier, *originals[i], *copies[i]);

  TPDFPageTree& tree = PageTree(target);
  tree.Index().RepairCounts();
  const int first_copy = tree.PageCount() + 1;
  tree.Index().Insert(first_copy, copies);
  tree.Sharing().Forget();
  tree.PagesRenumbered(first_copy);
  ImportForm(copier, target, source);
  ImportOptionalContent(copier, target, source);
  return true;
}

}  // namespace veldomark
