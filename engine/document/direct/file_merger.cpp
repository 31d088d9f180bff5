#include "engine/document/direct/file_merger.h"

#include <stdexcept>

#include "engine/core/inheritance.h"
#include "engine/core/name_tree.h"
#include "engine/core/visited_set.h"
#include "engine/document/file/object_serializer.h"
#include "engine/document/metadata/catalog.h"
#include "engine/document/pages/page_import.h"
#include "engine/document/pages/page_tree.h"

// A reference from one file into another holds the negated number that its target has in the result. No real object
// has such a number, so it cannot be mistaken for one of the holder's own.

namespace veldomark {
namespace {

/// Whether the catalog names a page tree: a file may name none, or something else.
bool HasPageTree(TPDFDocument& document) {
  const TPDFDictionary* root = document.PagesDict();
  return root && (root->DictType() == "Pages" || root->Has("Kids"));
}

/// Gives a file without a page tree an empty one, so that the pages of the files after it have somewhere to go.
void GiveEmptyPageTree(TPDFDocument& document) {
  TPDFDictionary& root = *document.Structure().NewDictionary();
  root.AddName("Type", "Pages");
  root.AddArray("Kids");
  root.AddNumber("Count", 0);
  document.RootDict().Add("Pages", document.Structure().NewObjRef(&root));
  PageTree(document).ForgetPages();
}

/// Further pages are hung under the root, and must inherit nothing from it.
void PushInheritedAttributesDown(TPDFDictionary& root) {
  for (const std::string_view key : kInheritablePageKeys) {
    TPDFObject* value = root.Find(key);
    if (!value) continue;
    if (key == "Resources") root.Owner().MakeIndirect(value);
    for (TPDFObject* item : root.EnsureArray("Kids")->Items()) {
      auto* kid = Resolve<TPDFDictionary>(item);
      if (kid && (!kid->Find(key) || kid->Find<TPDFNull>(key))) kid->Add(key, value);
    }
    root.PurgeKey(key);
  }
}

std::vector<TPDFDictionary*> GetTopLevelOutlines(TPDFDocument& document) {
  std::vector<TPDFDictionary*> items;
  VisitedSet visited;
  auto* item = document.RootDict().FindPath<TPDFDictionary>({"Outlines", "First"});
  for (; visited.Add(item) && item->IsIndirect(); item = item->Find<TPDFDictionary>("Next")) items.push_back(item);
  return items;
}

/// Only the first file's names survive a merge, so the links and bookmarks of the others get their destinations
/// outright.
class NamedDestinations {
 public:
  explicit NamedDestinations(const TPDFDictionary& catalog) : by_name_(catalog.Find<TPDFDictionary>("Dests")) {
    if (auto* root = catalog.FindPath<TPDFDictionary>({"Names", "Dests"})) by_string_.emplace(*root);
  }

  void ReplaceNamesIn(TPDFObject& object) const {
    if (!by_name_ && !by_string_) return;
    std::vector<TPDFDictionary*> dictionaries;
    ForEachDirectObject(&object, [&](TPDFObject& part) {
      if (auto* dictionary = As<TPDFDictionary>(&part)) dictionaries.push_back(dictionary);
    });
    for (TPDFDictionary* dictionary : dictionaries) {
      const std::string_view key = dictionary->NameValue("S") == "GoTo" ? "D" : "Dest";
      if (const TPDFArray* destination = Find(dictionary->Find(key)))
        dictionary->Add(key, object.Owner().Copy(destination));
    }
  }

 private:
  const TPDFArray* Find(TPDFObject* name) const {
    TPDFObject* value = by_name_ && As<TPDFName>(name) ? by_name_->Find(NameOf(name)) : nullptr;
    if (const auto* string = As<TPDFString>(name); string && by_string_)
      value = Resolve(by_string_->FindValue(string->AsString()));
    const auto* wrapper = As<TPDFDictionary>(value);
    return wrapper ? wrapper->Find<TPDFArray>("D") : As<TPDFArray>(value);
  }

  const TPDFDictionary* by_name_;
  std::optional<TPDFNameTree> by_string_;
};

bool IsStructureElement(const TPDFObject* object) {
  const auto* dictionary = As<TPDFDictionary>(object);
  return dictionary && (dictionary->DictType() == "StructTreeRoot" || dictionary->DictType() == "StructElem");
}

}  // namespace

FileMerger::FileMerger(std::unique_ptr<TSmartPDFLink> first, Stream& output, std::string_view version, MergeStyle style)
    : base_{std::move(first)}, output_(output), writer_(output, -output.Position()), style_(style) {
  TPDFDocument& base = base_.Document();
  TPDFStructure& structure = base.Structure();
  base.RenewDocID();
  if (!HasPageTree(base)) GiveEmptyPageTree(base);
  PageTree(base).Index().RepairCounts();
  PushInheritedAttributesDown(*base.PagesDict());
  if (style == MergeStyle::kFast) base.RootDict().PurgeKey("StructTreeRoot");

  // Whatever the base may need as an indirect object is made now: the next number belongs to the second file.
  base.RootDict().Add("Pages", structure.NewObjRef(base.PagesDict()));
  NewAcroForm(base);
  if (style == MergeStyle::kWithOutlines) {
    base.RootDict().Add("Outlines", structure.NewObjRef(base.RootDict().EnsureDictionary("Outlines")));
  }
  highest_number_ = base.Objects().MaxObjNum();
  writer_.New(version);
}

void FileMerger::Append(std::unique_ptr<TSmartPDFLink> file) {
  Input input{std::move(file), highest_number_};
  LinkPages(input);
  LinkFields(input);
  LinkOptionalContent(input);
  highest_number_ += input.Document().Objects().MaxObjNum();
  if (highest_number_ > kHighestObjectNumber) throw std::length_error("The files have too many objects to be merged");

  if (style_ == MergeStyle::kWithOutlines && LinkOutlines(input)) std::swap(input, outline_tail_);
  if (input.file) WriteObjects(input);
}

bool FileMerger::Finish() {
  if (outline_tail_.file) WriteObjects(outline_tail_);
  TPDFDocument& base = base_.Document();
  if (const auto* outlines = base.RootDict().Find<TPDFDictionary>("Outlines"); outlines && outlines->IsEmpty()) {
    base.RootDict().PurgeKey("Outlines");
  }
  WriteObjects(base_);
  const Renumbering unchanged = [&](int number) { return ObjectId{base.Objects().Contains(number) ? number : 0, 0}; };
  writer_.AddTrailer(XRefForm::kTable, {.entries = TrailerEntries(base, unchanged)});
  return output_.Flush();
}

TPDFIndRef* FileMerger::ReferenceAcross(const Input& holder, const Input& owner, const TPDFObject& target) {
  return holder.Document().Structure().NewIndirectRef({-(target.Id().number + owner.offset), 0});
}

/// A copy, for the base, of a direct value of another file.
TPDFObject* FileMerger::ImportValue(const Input& input, const TPDFObject* value) const {
  TPDFStructure& structure = base_.Document().Structure();
  return structure.Copy(value, [&](const TPDFIndRef& reference) -> TPDFObject* {
    const TPDFObject* target = reference.Obj();
    if (!target) return structure.NewNull();
    return ReferenceAcross(base_, input, *target);
  });
}

/// Adds the items of an array of another file to the base's array with the same key.
void FileMerger::AppendImported(const Input& input, const TPDFDictionary& source, TPDFDictionary& target,
                                std::string_view key) const {
  const auto* items = source.Find<TPDFArray>(key);
  if (!items) return;
  for (TPDFObject* item : items->Items()) {
    if (Resolve(item)) target.EnsureArray(key)->Add(ImportValue(input, item));
  }
}

void FileMerger::LinkPages(const Input& input) {
  TPDFDocument& document = input.Document();
  if (!HasPageTree(document)) return;  // A file without pages adds none.
  PageTree(document).Index().RepairCounts();
  TPDFDictionary& root = *base_.Document().PagesDict();
  TPDFDictionary& branch = *document.Structure().MakeIndirect(document.PagesDict());
  branch.AddName("Type", "Pages");
  branch.Add("Parent", ReferenceAcross(input, base_, root));
  root.EnsureArray("Kids")->Add(ReferenceAcross(base_, input, branch));
  root.AddNumber("Count", root.NumberValue("Count") + branch.NumberValue("Count"));
}

void FileMerger::LinkFields(const Input& input) {
  const TPDFDictionary* source = FindAcroForm(input.Document());
  if (!source) return;
  TPDFDictionary& form = NewAcroForm(base_.Document());
  for (const std::string_view key : {"Fields", "CO"}) AppendImported(input, *source, form, key);
  if (source->BoolValue("NeedAppearances")) form.AddBool("NeedAppearances", true);
  if (const auto* fonts = source->FindPath<TPDFDictionary>({"DR", "Font"})) {
    form.EnsureDictionary("DR")->EnsureDictionary("Font")->AddDict(*As<TPDFDictionary>(ImportValue(input, fonts)));
  }
}

/// A group that the catalog does not list is always shown, so hidden content would appear.
void FileMerger::LinkOptionalContent(const Input& input) {
  const auto* source = input.Document().RootDict().Find<TPDFDictionary>("OCProperties");
  const auto* groups = source ? source->Find<TPDFArray>("OCGs") : nullptr;
  const auto* source_configuration = source ? source->Find<TPDFDictionary>("D") : nullptr;
  if (!groups || !source_configuration) return;

  TPDFDictionary& properties = *base_.Document().RootDict().EnsureDictionary("OCProperties");
  TPDFDictionary& configuration = *properties.EnsureDictionary("D");
  AppendImported(input, *source, properties, "OCGs");
  for (const std::string_view key : {"Order", "AS", "RBGroups", "Locked"}) {
    AppendImported(input, *source_configuration, configuration, key);
  }
  for (TPDFObject* group : groups->Items()) {
    if (!Resolve(group)) continue;
    configuration.EnsureArray(IsGroupShown(source_configuration, group) ? "ON" : "OFF")->Add(ImportValue(input, group));
  }
}

bool FileMerger::LinkOutlines(const Input& input) {
  const std::vector<TPDFDictionary*> items = GetTopLevelOutlines(input.Document());
  if (items.empty()) return false;
  TPDFDictionary& root = *base_.Document().RootDict().Find<TPDFDictionary>("Outlines");
  for (TPDFDictionary* item : items) item->Add("Parent", ReferenceAcross(input, base_, root));
  items.back()->PurgeKey("Next");

  const Input& predecessor = outline_tail_.file ? outline_tail_ : base_;
  if (const std::vector<TPDFDictionary*> earlier = GetTopLevelOutlines(predecessor.Document()); !earlier.empty()) {
    earlier.back()->Add("Next", ReferenceAcross(predecessor, input, *items.front()));
    items.front()->Add("Prev", ReferenceAcross(input, predecessor, *earlier.back()));
  } else {
    root.AddName("Type", "Outlines");
    root.Add("First", ReferenceAcross(base_, input, *items.front()));
  }
  root.Add("Last", ReferenceAcross(base_, input, *items.back()));
  const double added = input.Document().RootDict().Find<TPDFDictionary>("Outlines")->NumberValue("Count");
  root.AddNumber("Count", root.NumberValue("Count") + added);
  return true;
}

void FileMerger::WriteObjects(const Input& input) {
  const ObjectTable& objects = input.Document().Objects();
  const Renumbering renumber = [&](int number) {
    return ObjectId{number < 0 ? -number : objects.Contains(number) ? number + input.offset : 0, 0};
  };
  const std::vector<int> numbers = objects.Numbers();
  ObjectSerializer serializer(input.Document());
  std::optional<NamedDestinations> destinations;
  if (&input != &base_) destinations.emplace(input.Document().RootDict());
  for (size_t done = 0; const int number : numbers) {
    TPDFObject* object = serializer.Peek(number);
    if (object && !(style_ == MergeStyle::kFast && IsStructureElement(object))) {
      if (destinations) destinations->ReplaceNamesIn(*object);
      writer_.AddObject(number + input.offset, 0, serializer.Text(*object, number, renumber));
    }
    if (on_progress_) on_progress_(files_written_ + 1, static_cast<int>(++done * 100 / numbers.size()));
  }
  ++files_written_;
}

}  // namespace veldomark
