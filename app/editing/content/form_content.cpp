#include "app/editing/content/form_content.h"

#include <QTransform>
#include <algorithm>
#include <memory>
#include <optional>
#include <string_view>
#include <unordered_set>

#include "app/editing/content/content_tokenizer.h"
#include "app/editing/content/content_tree.h"
#include "app/editing/content/object_dictionary.h"
#include "app/editing/content/page_object.h"
#include "app/model/translation.h"
#include "engine/api/content_operators.h"
#include "engine/api/page_object_listing.h"
#include "engine/api/zalto_pdf.h"
#include "platform/system/numbers.h"
#include "platform/system/text.h"

namespace veldomark::app {
namespace {

/// The dictionary at `key`: held directly, or the object it refers to. `object` gets that object's number, or 0.
std::unique_ptr<ObjectDictionary> Entry(TZaltoPDF& engine, const ObjectDictionary& holder, std::string_view key,
                                        int& object) {
  object = holder.Reference(key);
  if (object) return std::make_unique<ObjectDictionary>(engine.GetObjectToString(object));
  return std::make_unique<ObjectDictionary>(holder.Inline(key));
}

constexpr std::string_view kMarkedContentStream = "/Stm";

/// Every reference of the document, by the object referred to: the objects that hold one, once for each.
class Referrers {
 public:
  explicit Referrers(TZaltoPDF& engine) {
    const int last = engine.GetMaxObjectNumber();
    by_object_.resize(static_cast<std::size_t>(std::max(last, 0)) + 1);
    for (int object = 1; object <= last; ++object) Scan(object, engine.GetObjectToString(object));
  }

  const std::vector<int>& Of(int object) const {
    static const std::vector<int> none;
    return object > 0 && static_cast<std::size_t>(object) < by_object_.size()
               ? by_object_[static_cast<std::size_t>(object)]
               : none;
  }
  /// Whether `object` is referred to once, by `holder`.
  bool OnlyBy(int object, int holder) const { return Of(object).size() == 1 && Of(object).front() == holder; }

 private:
  /// Reads "N G R" wherever it stands, strings included: a false reference only makes a form look shared.
  void Scan(int holder, const std::string& source) {
    std::string_view text = source;
    // A stream's data hold no references of the file's own: only its dictionary is read.
    ContentTokenizer tokens(text);
    if (const ContentTokenItem first = tokens.Next(); first.kind == ContentTokenKind::kDictionary) {
      const ContentTokenItem next = tokens.Next();
      if (next.IsKeyword() && next.text == "stream") text = first.text;
    }
    const auto digit = [](char c) { return c >= '0' && c <= '9'; };
    const auto blank = [](char c) { return IsContentWhitespace(c); };
    for (std::size_t r = text.find('R'); r != std::string_view::npos; r = text.find('R', r + 1)) {
      if (r + 1 < text.size() && !blank(text[r + 1]) &&
          std::string_view("/[]<>()%").find(text[r + 1]) == std::string_view::npos) {
        continue;
      }
      std::size_t i = r;
      const auto skip = [&](auto is) {
        const std::size_t end = i;
        while (i > 0 && is(text[i - 1])) --i;
        return i < end;
      };
      if (!skip(blank) || !skip(digit) || !skip(blank)) continue;
      const std::size_t number_end = i;
      if (!skip(digit)) continue;
      // A tagged file's structure tree names with /Stm the form whose content holds a marked sequence of its own:
      // that draws nothing, and makes no form shared.
      std::size_t key_end = i;
      while (key_end > 0 && blank(text[key_end - 1])) --key_end;
      if (text.substr(0, key_end).ends_with(kMarkedContentStream)) continue;
      const auto number = ParseInt(text.substr(i, number_end - i));
      if (number && *number > 0 && static_cast<std::size_t>(*number) < by_object_.size()) {
        by_object_[static_cast<std::size_t>(*number)].push_back(holder);
      }
    }
  }

  std::vector<std::vector<int>> by_object_;
};

/// The document's catalog, an object that says it is one; 0 when none does. Writers put it among the first objects
/// or, writing it last, among the last: the search goes in from both ends.
int FindCatalog(TZaltoPDF& engine) {
  const auto is_catalog = [&](int object) {
    const std::string source = engine.GetObjectToString(object);
    return source.find("/Catalog") != std::string::npos && ObjectDictionary(source).Name("/Type") == "/Catalog";
  };
  for (int low = 1, high = engine.GetMaxObjectNumber(); low <= high; ++low, --high) {
    if (is_catalog(low)) return low;
    if (high != low && is_catalog(high)) return high;
  }
  return 0;
}

/// The object number of page `number`, counted from 1, down the page tree from the catalog; 0 when none.
int PageObjectNumber(TZaltoPDF& engine, int catalog, int number) {
  const ObjectDictionary root(engine.GetObjectToString(catalog));
  int node = root.Reference("/Pages");
  int remaining = number;
  constexpr int kDeepest = 64;
  for (int depth = 0; node && depth < kDeepest; ++depth) {
    const ObjectDictionary pages(engine.GetObjectToString(node));
    if (pages.Name("/Type") == "/Page") return remaining == 1 ? node : 0;
    const auto kids = pages.Find("/Kids");
    if (!kids) return 0;
    int next = 0;
    for (std::size_t at = *kids + 1; !next; at += 3) {
      const int kid = pages.Reference(at);
      if (!kid) return 0;
      const ObjectDictionary child(engine.GetObjectToString(kid));
      const int count = child.Name("/Type") == "/Page" ? 1 : static_cast<int>(child.Number("/Count").value_or(0));
      if (remaining <= count) {
        next = kid;
      } else {
        remaining -= count;
      }
    }
    node = next;
  }
  return 0;
}

/// Whether more than one page inherits the resources of the page tree's node `node`: more than one page under it is
/// reached through nodes without resources of their own. A node that cannot be read, or is met twice, counts as
/// another page.
bool SharedByPagesBelow(TZaltoPDF& engine, int node) {
  constexpr int kShared = 2;
  const std::optional<std::vector<int>> top = ObjectDictionary(engine.GetObjectToString(node)).ReferencesIn("/Kids");
  if (!top) return true;
  std::vector<int> pending(top->rbegin(), top->rend());
  std::unordered_set<int> visited{node};  // Real files contain Kids cycles.
  int pages = 0;
  while (!pending.empty() && pages < kShared) {
    const int kid = pending.back();
    pending.pop_back();
    if (!visited.insert(kid).second) return true;
    const ObjectDictionary child(engine.GetObjectToString(kid));
    if (child.Has("/Resources")) continue;
    if (!child.Has("/Kids")) {
      ++pages;
      continue;
    }
    const std::optional<std::vector<int>> kids = child.ReferencesIn("/Kids");
    if (!kids) return true;
    pending.insert(pending.end(), kids->rbegin(), kids->rend());
  }
  return pages >= kShared;
}

/// The node of the page tree whose resources the page `page` uses: the page itself, or its nearest ancestor that has
/// resources, which the page inherits. 0 when no node has any, or when they are not the page's alone: another page
/// inherits them too, so that a form they name is named by that page as well.
int PageResourcesHolder(TZaltoPDF& engine, int page) {
  std::unordered_set<int> visited;  // Real files contain Parent cycles.
  for (int node = page; node && visited.insert(node).second;) {
    const ObjectDictionary dictionary(engine.GetObjectToString(node));
    if (dictionary.Has("/Resources")) return node == page || !SharedByPagesBelow(engine, node) ? node : 0;
    node = dictionary.Reference("/Parent");
  }
  return 0;
}

/// The forms that a page's or a form's resources name, and whether they name them alone: the resources and their
/// XObject dictionary are that holder's own, and a form is named once, by them. Each holder is read once.
class FormNames {
 public:
  FormNames(TZaltoPDF& engine, const Referrers& referrers) : engine_(engine), referrers_(referrers) {}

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
    const ObjectDictionary holder_dictionary(engine_.GetObjectToString(holder));
    const auto resources = Entry(engine_, holder_dictionary, "/Resources", resources_object);
    const auto xobjects = Entry(engine_, *resources, "/XObject", xobjects_object);
    Names names;
    for (const auto& [name, object] : xobjects->References()) names.forms.insert(object);
    const int resources_holder = resources_object ? resources_object : holder;
    names.innermost = xobjects_object ? xobjects_object : resources_holder;
    names.private_resources = (!resources_object || referrers_.OnlyBy(resources_object, holder)) &&
                              (!xobjects_object || referrers_.OnlyBy(xobjects_object, resources_holder));
    return names;
  }

  TZaltoPDF& engine_;
  const Referrers& referrers_;
  std::unordered_map<int, Names> holders_;
};

/// Undoes the binding of an object to a form that is not the page's to edit; a text says why.
void LeaveUnbound(PageObject& object, const QString& reason) {
  object.content_node = kNoNode;
  object.content_bytes = {};
  object.stream_object = 0;
  object.editable = false;
  object.copies.clear();
  if (object.kind == ObjectKind::kText) object.refusal = reason;
}

bool InForm(const PageObject& object) { return object.Bound() && object.stream_object != 0; }

}  // namespace

std::unordered_map<int, int> SoleDrawings(const PageObjectListing& listing) {
  std::unordered_map<int, int> drawings;
  for (std::size_t i = 0; i < listing.forms.size(); ++i) {
    const ListedForm& form = listing.forms[i];
    const auto [at, added] = drawings.try_emplace(form.object_number, static_cast<int>(i));
    if (!added || form.stream == ListedRange::kNone) at->second = kNoDrawing;
  }
  return drawings;
}

void KeepPrivateForms(TZaltoPDF& engine, int page_number, const PageObjectListing& listing,
                      std::vector<PageObject>& objects) {
  if (std::ranges::none_of(objects, InForm)) return;
  const std::unordered_map<int, int> sole = SoleDrawings(listing);
  const auto drawing_of = [&](int stream_object) {
    const auto it = sole.find(stream_object);
    return it == sole.end() ? kNoDrawing : it->second;
  };
  for (PageObject& object : objects) {
    if (InForm(object) && drawing_of(object.stream_object) == kNoDrawing) {
      LeaveUnbound(object, Tr("Ce texte fait partie d'un dessin que la page répète : le modifier changerait chacune "
                              "de ses copies."));
    }
  }
  if (std::ranges::none_of(objects, InForm)) return;
  // Whether a form is shared takes reading the whole document: it is asked only now that some object binds.
  const Referrers referrers(engine);
  FormNames names(engine, referrers);
  const int page_object = PageObjectNumber(engine, FindCatalog(engine), page_number);
  const int page_resources = page_object ? PageResourcesHolder(engine, page_object) : 0;
  std::unordered_map<int, bool> private_drawings;
  // A drawing is private when its form is named only by the content that draws it, and that content is the page's
  // or a private drawing's. A drawing's parent is listed before it, which ends the walk up.
  const auto is_private = [&](int drawing) {
    std::vector<int> chain;
    for (int d = drawing; d >= 0 && !private_drawings.contains(d);) {
      chain.push_back(d);
      const int parent = listing.forms[static_cast<std::size_t>(d)].form;
      d = parent < d ? parent : -1;
    }
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
      const ListedForm& form = listing.forms[static_cast<std::size_t>(*it)];
      const bool parent_private = form.form < 0 || (form.form < *it && private_drawings.at(form.form));
      const int holder =
          form.form < 0 ? page_resources : listing.forms[static_cast<std::size_t>(form.form)].object_number;
      private_drawings[*it] = parent_private && holder && drawing_of(form.object_number) == *it &&
                              names.NamedOnlyBy(holder, form.object_number);
    }
    return private_drawings.at(drawing);
  };
  for (PageObject& object : objects) {
    if (InForm(object) && !is_private(drawing_of(object.stream_object))) {
      LeaveUnbound(object,
                   Tr("Ce texte fait partie d'un dessin montré aussi ailleurs : le modifier le changerait partout."));
    }
  }
}

std::optional<ContentTree> LoadFormContent(TZaltoPDF& engine, const PageObjectListing& listing, int stream_object) {
  const std::unordered_map<int, int> drawings = SoleDrawings(listing);
  const auto sole = drawings.find(stream_object);
  if (sole == drawings.end() || sole->second < 0) return std::nullopt;
  const int drawing = sole->second;
  const ListedForm& form = listing.forms[static_cast<std::size_t>(drawing)];
  std::string content = engine.GetObjectAsStreamToString(stream_object);
  if (content.size() != listing.streams[static_cast<std::size_t>(form.stream)].size) return std::nullopt;
  const Matrix base = form.matrix * listing.states[static_cast<std::size_t>(form.state)].ctm;
  return ContentTree::Load(std::move(content), QTransform(base.a, base.b, base.c, base.d, base.e, base.f),
                           stream_object);
}

std::unordered_map<std::string, int> FormFontObjects(TZaltoPDF& engine, int stream_object) {
  std::unordered_map<std::string, int> fonts;
  const ObjectDictionary form(engine.GetObjectToString(stream_object));
  int object = 0;
  const auto resources = Entry(engine, form, "/Resources", object);
  const auto font = Entry(engine, *resources, "/Font", object);
  for (const auto& [name, font_object] : font->References()) fonts.emplace(ResourceKey(name), font_object);
  return fonts;
}

std::string ResourceKey(std::string_view written) {
  if (written.starts_with('/')) written.remove_prefix(1);
  std::string key;
  for (std::size_t i = 0; i < written.size(); ++i) {
    const int high = i + 2 < written.size() && written[i] == '#' ? HexDigitValue(written[i + 1]) : -1;
    const int low = high >= 0 ? HexDigitValue(written[i + 2]) : -1;
    if (low < 0) {
      key += written[i];
      continue;
    }
    key += static_cast<char>(high * 16 + low);
    i += 2;
  }
  return key;
}

}  // namespace veldomark::app
