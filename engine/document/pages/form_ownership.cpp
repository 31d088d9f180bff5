#include "engine/document/pages/form_ownership.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "engine/core/objects.h"
#include "engine/core/structure.h"
#include "engine/core/visited_set.h"
#include "engine/document/document.h"
#include "engine/document/pages/page_tree.h"

namespace veldomark {
namespace {

/// A tagged file's structure tree names with it the form whose content holds a marked sequence of its own.
constexpr std::string_view kMarkedContentStream = "Stm";

/// Every reference of the document, by the object referred to: the objects that hold one, once for each.
class Referrers {
 public:
  explicit Referrers(TPDFDocument& document) {
    ObjectTable& objects = document.Objects();
    const int last = std::max(objects.MaxObjNum(), 0);
    by_object_.resize(static_cast<size_t>(last) + 1);
    // A pass over the whole file keeps nothing that was not read already.
    constexpr int kScratchObjects = 256;
    TPDFStructure scratch;
    for (int object = 1; object <= last; ++object) {
      if (object % kScratchObjects == 0) scratch.Clear();
      Collect(object, objects.Peek(object, scratch), 0);
    }
  }

  const std::vector<int>& Of(int object) const {
    static const std::vector<int> none;
    return object > 0 && static_cast<size_t>(object) < by_object_.size() ? by_object_[static_cast<size_t>(object)]
                                                                         : none;
  }
  /// Whether `object` is referred to once, by `holder`.
  bool OnlyBy(int object, int holder) const { return Of(object).size() == 1 && Of(object).front() == holder; }

 private:
  /// A direct object is a tree: only its depth needs a bound.
  void Collect(int holder, TPDFObject* value, int depth) {
    if (!value || depth > VisitedSet::kMaxDepth) return;
    switch (value->Kind()) {
      case ObjectKind::kIndRef:
        if (const int target = As<TPDFIndRef>(value)->ObjNum();
            target > 0 && static_cast<size_t>(target) < by_object_.size()) {
          by_object_[static_cast<size_t>(target)].push_back(holder);
        }
        break;
      case ObjectKind::kArray:
        for (TPDFObject* item : As<TPDFArray>(value)->Items()) Collect(holder, item, depth + 1);
        break;
      case ObjectKind::kDictionary:
        for (const TPDFEntry& entry : As<TPDFDictionary>(value)->Entries()) {
          if (entry.key != kMarkedContentStream) Collect(holder, entry.value, depth + 1);
        }
        break;
      case ObjectKind::kStream:
        // A stream's data hold no references of the file's own: only its dictionary is read.
        Collect(holder, As<TPDFStream>(value)->Dictionary(), depth + 1);
        break;
      default:
        break;
    }
  }

  std::vector<std::vector<int>> by_object_;
};

/// The dictionary of an object: a stream's own.
TPDFDictionary* DictionaryOfObject(TPDFDocument& document, int object) {
  TPDFObject* value = document.Objects().FindObj(object);
  if (auto* stream = As<TPDFStream>(value)) return stream->Dictionary();
  return As<TPDFDictionary>(value);
}

/// The dictionary at `key`, held directly or referred to; `object` gets the number of the one referred to, or 0.
TPDFDictionary* EntryOf(const TPDFDictionary* holder, std::string_view key, int& object) {
  object = 0;
  if (!holder) return nullptr;
  if (const TPDFIndRef* reference = holder->FindRef(key)) object = reference->ObjNum();
  return holder->Find<TPDFDictionary>(key);
}

int ObjectNumberOf(const TPDFIndRef* reference) { return reference ? reference->ObjNum() : 0; }

/// Whether more than one page inherits the resources of the page tree's node `node`: more than one page under it is
/// reached through nodes without resources of their own. A node that cannot be read, or is met twice, counts as
/// another page.
bool SharedByPagesBelow(TPDFDictionary* node) {
  constexpr int kShared = 2;
  std::vector<TPDFDictionary*> pending{node};
  VisitedSet visited;  // Real files contain Kids cycles.
  int pages = 0;
  while (!pending.empty() && pages < kShared) {
    TPDFDictionary* current = pending.back();
    pending.pop_back();
    if (!current) {
      ++pages;
      continue;
    }
    if (!visited.Add(current)) return true;
    if (current != node && current->Has("Resources")) continue;
    const TPDFArray* kids = current->Find<TPDFArray>("Kids");
    if (!kids) {
      if (current == node) return true;
      ++pages;
      continue;
    }
    for (int i = kids->Count() - 1; i >= 0; --i) {
      if (!As<TPDFIndRef>(kids->GetItem(i))) return true;
      pending.push_back(kids->At<TPDFDictionary>(i));
    }
  }
  return pages >= kShared;
}

/// The object of the page tree's node whose resources the page uses: the page itself, or its nearest ancestor that
/// has resources, which the page inherits. 0 when no node has any, or when they are not the page's alone.
int PageResourcesHolder(TPDFDocument& document, int page_number) {
  TPDFPageTree& pages = PageTree(document);
  int object = ObjectNumberOf(pages.GetPageRef(page_number));
  TPDFDictionary* node = pages.GetPage(page_number);
  VisitedSet visited;  // Real files contain Parent cycles.
  for (; node && object && visited.Add(node); node = node->Find<TPDFDictionary>("Parent")) {
    if (node->Has("Resources")) return node == pages.GetPage(page_number) || !SharedByPagesBelow(node) ? object : 0;
    object = ObjectNumberOf(node->FindRef("Parent"));
  }
  return 0;
}

/// The forms that a page's or a form's resources name, and whether they name them alone: the resources and their
/// XObject dictionary are that holder's own, and a form is named once, by them. Each holder is read once.
class FormNames {
 public:
  FormNames(TPDFDocument& document, const Referrers& referrers) : document_(document), referrers_(referrers) {}

  bool NamedOnlyBy(int holder, int form) {
    const auto [it, added] = holders_.try_emplace(holder);
    if (added) it->second = Read(holder);
    const Names& names = it->second;
    return names.private_resources && names.forms.contains(form) && referrers_.OnlyBy(form, names.innermost);
  }

 private:
  struct Names {
    std::unordered_set<int> forms;
    int innermost = 0;  ///< The object whose references name them.
    bool private_resources = false;
  };

  Names Read(int holder) const {
    int resources_object = 0, xobjects_object = 0;
    const TPDFDictionary* resources = EntryOf(DictionaryOfObject(document_, holder), "Resources", resources_object);
    const TPDFDictionary* xobjects = EntryOf(resources, "XObject", xobjects_object);
    Names names;
    if (xobjects) {
      for (const TPDFEntry& entry : xobjects->Entries()) {
        if (const auto* reference = As<TPDFIndRef>(entry.value)) names.forms.insert(reference->ObjNum());
      }
    }
    const int resources_holder = resources_object ? resources_object : holder;
    names.innermost = xobjects_object ? xobjects_object : resources_holder;
    names.private_resources = (!resources_object || referrers_.OnlyBy(resources_object, holder)) &&
                              (!xobjects_object || referrers_.OnlyBy(xobjects_object, resources_holder));
    return names;
  }

  TPDFDocument& document_;
  const Referrers& referrers_;
  std::unordered_map<int, Names> holders_;
};

}  // namespace

std::vector<bool> PageOwnedForms(TPDFDocument& document, int page_number, std::span<const FormDrawing> drawings) {
  std::vector<bool> owned(drawings.size(), false);
  if (std::ranges::none_of(drawings, &FormDrawing::sole)) return owned;
  const Referrers referrers(document);
  FormNames names(document, referrers);
  const int page_resources = PageResourcesHolder(document, page_number);
  // A drawing's parent is listed before it, so that its answer is known.
  for (size_t i = 0; i < drawings.size(); ++i) {
    const FormDrawing& drawing = drawings[i];
    const int parent = drawing.parent;
    const bool parent_owned = parent < 0 || (static_cast<size_t>(parent) < i && owned[static_cast<size_t>(parent)]);
    const int holder = parent < 0 ? page_resources : drawings[static_cast<size_t>(parent)].object_number;
    owned[i] = drawing.sole && parent_owned && holder && names.NamedOnlyBy(holder, drawing.object_number);
  }
  return owned;
}

std::vector<std::pair<std::string, int>> ResourceFontObjects(TPDFDocument& document, int holder,
                                                             const std::function<TPDFStructure&()>& change) {
  std::vector<std::pair<std::string, int>> fonts;
  int object = 0;
  const TPDFDictionary* resources = EntryOf(DictionaryOfObject(document, holder), "Resources", object);
  TPDFDictionary* font = EntryOf(resources, "Font", object);
  if (!font) return fonts;
  std::vector<std::pair<std::string, TPDFDictionary*>> direct;
  for (const TPDFEntry& entry : font->Entries()) {
    if (const auto* reference = As<TPDFIndRef>(entry.value)) {
      fonts.emplace_back(entry.key, reference->ObjNum());
    } else if (auto* dictionary = As<TPDFDictionary>(entry.value); dictionary && !dictionary->IsIndirect()) {
      direct.emplace_back(entry.key, dictionary);
    }
  }
  if (direct.empty()) return fonts;
  TPDFStructure& store = change();
  for (auto& [name, dictionary] : direct) {
    font->Add(name, store.MakeIndirect(dictionary));
    if (const TPDFIndRef* reference = font->FindRef(name)) fonts.emplace_back(std::move(name), reference->ObjNum());
  }
  return fonts;
}

}  // namespace veldomark
