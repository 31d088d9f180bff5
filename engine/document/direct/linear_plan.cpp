#include "engine/document/direct/linear_plan.h"

#include <algorithm>
#include <span>
#include <unordered_set>

#include "engine/core/inheritance.h"
#include "engine/core/visited_set.h"
#include "engine/document/document.h"
#include "engine/document/file/object_serializer.h"
#include "engine/document/pages/page_tree.h"

namespace veldomark {
namespace {

/// What an object is used by, which decides the section it goes in.
struct Users {
  bool catalog = false;
  bool open_document = false;
  bool outlines = false;
  bool first_page = false;
  bool others = false;  ///< Anything but pages, outlines and what opening the document needs; thumbnails too.
  int later_pages = 0;  ///< How many pages after the first use it.
  int last_page = -1;   ///< The last page that uses it.
  bool claimed = false;
};

/// The links between the readable objects, and what each object is used by.
class ObjectUse {
 public:
  explicit ObjectUse(TPDFDocument& document) : numbers_(document.Objects().Numbers()) {
    std::ranges::sort(numbers_);
    ObjectSerializer serializer(document);
    for (const int number : numbers_) {
      TPDFObject* object = serializer.Peek(number);
      if (!object) continue;
      Node& node = nodes_[number];
      const auto* dictionary = As<TPDFDictionary>(object);
      node = {
          .available = true, .is_page = dictionary && dictionary->DictType() == "Page", .first_link = links_.size()};
      ForEachReference(object, [&](const TPDFIndRef& reference) { links_.push_back(reference.ObjNum()); });
      node.link_count = links_.size() - node.first_link;
    }
  }

  bool Exists(int number) const { return nodes_.Get(number).available; }
  Users& Of(int number) { return nodes_[number].users; }
  std::span<const int> Numbers() const { return numbers_; }

  /// The objects that a value leads to, in the order first met, short of pages: a page does not need another page.
  std::vector<int> Reach(TPDFObject* value) {
    std::vector<int> starts;
    ForEachReference(value, [&](const TPDFIndRef& reference) { starts.push_back(reference.ObjNum()); });
    return Reach(std::move(starts));
  }

  std::vector<int> Reach(std::vector<int> starts) {
    std::vector<int> pending(starts.rbegin(), starts.rend()), reached;
    ++walk_;
    while (!pending.empty()) {
      const int number = pending.back();
      pending.pop_back();
      if (!nodes_.Get(number).available) continue;
      Node& node = nodes_[number];
      if (node.is_page || node.walk == walk_) continue;
      node.walk = walk_;
      reached.push_back(number);
      const auto links = std::span(links_).subspan(node.first_link, node.link_count);
      pending.insert(pending.end(), links.rbegin(), links.rend());
    }
    return reached;
  }

  /// Marks each object that a value leads to.
  template <typename Mark>
  void MarkReach(TPDFObject* value, Mark mark) {
    for (const int number : Reach(value)) mark(nodes_[number].users);
  }

 private:
  struct Node {
    bool available = false;
    bool is_page = false;
    size_t first_link = 0;
    size_t link_count = 0;
    unsigned walk = 0;
    Users users;
  };

  std::vector<int> numbers_;
  NumberMap<Node> nodes_;
  std::vector<int> links_;
  unsigned walk_ = 0;
};

std::vector<TPDFDictionary*> SelfContainedPages(TPDFDocument& document) {
  TPDFPageTree& tree = PageTree(document);
  std::vector<TPDFDictionary*> pages;
  while (TPDFDictionary* page = tree.GetPage(static_cast<int>(pages.size()) + 1)) {
    MakeInheritedAttributesExplicit(*page);
    pages.push_back(page);
  }
  VisitedSet visited;
  for (const TPDFDictionary* page : pages) {
    auto* node = page->Find<TPDFDictionary>("Parent");
    for (; visited.Add(node) && node->DictType() == "Pages"; node = node->Find<TPDFDictionary>("Parent")) {
      for (const std::string_view key : kInheritablePageKeys) node->PurgeKey(key);
    }
  }
  return pages;
}

bool OpensTheDocument(std::string_view key) {
  return key == "ViewerPreferences" || key == "PageMode" || key == "Threads" || key == "OpenAction" ||
         key == "AcroForm";
}

/// The objects that a page uses, through every entry but its parent; a thumbnail counts as another use.
std::vector<int> PageReach(ObjectUse& use, TPDFDictionary& page) {
  std::vector<int> starts;
  for (const TPDFEntry& entry : page.Entries()) {
    if (entry.key == "Parent") continue;
    if (entry.key == "Thumb") {
      use.MarkReach(entry.value, [](Users& users) { users.others = true; });
      continue;
    }
    ForEachReference(entry.value, [&](const TPDFIndRef& reference) { starts.push_back(reference.ObjNum()); });
  }
  return use.Reach(std::move(starts));
}

void MarkDocumentUses(ObjectUse& use, TPDFDocument& document, TPDFDictionary& catalog) {
  use.Of(catalog.Id().number).catalog = true;
  for (const TPDFEntry& entry : catalog.Entries()) {
    if (OpensTheDocument(entry.key)) {
      use.MarkReach(entry.value, [](Users& users) { users.open_document = true; });
    } else if (entry.key == "Outlines") {
      use.MarkReach(entry.value, [](Users& users) { users.outlines = true; });
    } else {
      use.MarkReach(entry.value, [](Users& users) { users.others = true; });
    }
  }
  for (const TPDFEntry& entry : document.Trailer().Entries()) {
    if (entry.key == "Root") continue;
    if (entry.key == "Encrypt") {
      use.MarkReach(entry.value, [](Users& users) { users.open_document = true; });
    } else {
      use.MarkReach(entry.value, [](Users& users) { users.others = true; });
    }
  }
}

bool IsFirstPageOnly(const Users& users) {
  return !users.catalog && !users.open_document && !users.outlines && users.first_page;
}
bool IsLaterPagePrivate(const Users& users) {
  return !users.catalog && !users.open_document && !users.outlines && !users.first_page && !users.others &&
         users.later_pages == 1;
}
bool IsShared(const Users& users) {
  return !users.catalog && !users.open_document && !users.outlines && !users.first_page && users.later_pages > 1;
}

class Planner {
 public:
  explicit Planner(TPDFDocument& document) : document_(document), use_(document) {}

  LinearPlan Plan() {
    TPDFDictionary& catalog = *document_.Structure().MakeIndirect(&document_.RootDict());
    document_.Trailer().Add("Root", &catalog);
    const std::vector<TPDFDictionary*> pages = SelfContainedPages(document_);

    MarkDocumentUses(use_, document_, catalog);
    std::vector<std::vector<int>> reaches;
    for (size_t i = 0; i < pages.size(); ++i) {
      Claim(pages[i]->Id().number, plan_.pages.emplace_back().objects);  // A page listed twice heads one list.
      reaches.push_back(PageReach(use_, *pages[i]));
      for (const int number : reaches.back()) {
        Users& users = use_.Of(number);
        if (i == 0) {
          users.first_page = true;
        } else if (users.last_page != static_cast<int>(i)) {
          ++users.later_pages;
          users.last_page = static_cast<int>(i);
        }
      }
    }

    Claim(catalog.Id().number, plan_.document_objects);
    ClaimOutlines(catalog);  // Before what opening needs, which outline actions may also reach.
    ClaimAll([](const Users& users) { return users.open_document; }, plan_.document_objects);
    for (size_t i = 0; i < pages.size(); ++i) PlanPage(*pages[i], reaches[i], i);
    if (plan_.outlines_in_first_page && !plan_.pages.empty()) {
      std::vector<int>& first = plan_.pages.front().objects;
      first.insert(first.end(), plan_.outline_objects.begin(), plan_.outline_objects.end());
    }
    ClaimAll(IsShared, plan_.shared_objects);
    std::unordered_set<int> shareable(plan_.shared_objects.begin(), plan_.shared_objects.end());
    if (!plan_.pages.empty()) shareable.insert(plan_.pages.front().objects.begin(), plan_.pages.front().objects.end());
    for (size_t i = 1; i < pages.size(); ++i) {
      for (const int number : reaches[i]) {
        if (shareable.contains(number)) plan_.pages[i].shared.push_back(number);
      }
    }
    ClaimAll([](const Users&) { return true; }, plan_.other_objects);
    AssignNumbers();
    return std::move(plan_);
  }

 private:
  void Claim(int number, std::vector<int>& group) {
    if (!use_.Exists(number) || use_.Of(number).claimed) return;
    use_.Of(number).claimed = true;
    group.push_back(number);
  }

  template <typename Test>
  void ClaimAll(Test test, std::vector<int>& group) {
    for (const int number : use_.Numbers()) {
      if (use_.Exists(number) && test(use_.Of(number))) Claim(number, group);
    }
  }

  void ClaimOutlines(TPDFDictionary& catalog) {
    const TPDFIndRef* outlines = catalog.FindRef("Outlines");
    if (!outlines) return;
    Claim(outlines->ObjNum(), plan_.outline_objects);
    ClaimAll([](const Users& users) { return users.outlines; }, plan_.outline_objects);
    const auto* mode = As<TPDFName>(catalog.Find("PageMode"));
    plan_.outlines_in_first_page = mode && mode->Name() == "UseOutlines";
  }

  void PlanPage(TPDFDictionary& page, const std::vector<int>& reach, size_t index) {
    LinearPlan::Page& planned = plan_.pages[index];
    const auto belongs = [&](const Users& users) {
      return index == 0 ? IsFirstPageOnly(users) : IsLaterPagePrivate(users);
    };
    for (const int number : use_.Reach(page.FindRaw("Contents"))) {
      if (!use_.Of(number).claimed && belongs(use_.Of(number))) Claim(number, planned.contents);
    }
    planned.objects.insert(planned.objects.end(), planned.contents.begin(), planned.contents.end());
    std::vector<int> rest;
    for (const int number : reach) {
      if (!use_.Of(number).claimed && belongs(use_.Of(number))) Claim(number, rest);
    }
    std::ranges::sort(rest);
    planned.objects.insert(planned.objects.end(), rest.begin(), rest.end());
  }

  void AssignNumbers() {
    int last = 0;
    const auto number = [&](const std::vector<int>& group) {
      for (const int old_number : group) plan_.new_numbers[old_number] = ++last;
    };
    number(plan_.shared_objects);
    if (!plan_.outlines_in_first_page) number(plan_.outline_objects);
    number(plan_.other_objects);
    plan_.parameters_number = ++last;
    number(plan_.document_objects);
    for (const LinearPlan::Page& page : plan_.pages) number(page.objects);
    plan_.hint_stream_number = ++last;
  }

  TPDFDocument& document_;
  ObjectUse use_;
  LinearPlan plan_;
};

}  // namespace

LinearPlan PlanLinearization(TPDFDocument& document) { return Planner(document).Plan(); }

}  // namespace veldomark
