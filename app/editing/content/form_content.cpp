#include "app/editing/content/form_content.h"

#include <QTransform>
#include <memory>
#include <optional>
#include <string_view>

#include "app/editing/content/content_tokenizer.h"
#include "app/editing/content/content_tree.h"
#include "engine/api/page_object_listing.h"
#include "engine/api/zalto_pdf.h"
#include "platform/system/numbers.h"

namespace veldomark::app {
namespace {

/// The value of an object as written, its dictionary's entries read at the top level.
class Dictionary {
 public:
  Dictionary() = default;
  explicit Dictionary(std::string source) : source_(std::move(source)) {
    ContentTokenizer outer(source_);
    const ContentTokenItem first = outer.Next();
    if (first.kind != ContentTokenKind::kDictionary || first.text.size() < 4) return;
    body_ = first.text.substr(2, first.text.size() - 4);
    ContentTokenizer tokens(body_);
    for (ContentTokenItem token = tokens.Next(); !token.IsEnd(); token = tokens.Next()) tokens_.push_back(token);
  }
  Dictionary(const Dictionary&) = delete;
  Dictionary& operator=(const Dictionary&) = delete;

  bool Empty() const { return tokens_.empty(); }

  /// The position of the value of `key`, a name with its slash.
  std::optional<std::size_t> Find(std::string_view key) const {
    int depth = 0;
    for (std::size_t i = 0; i + 1 < tokens_.size(); ++i) {
      const ContentTokenKind kind = tokens_[i].kind;
      if (kind == ContentTokenKind::kArrayOpen) ++depth;
      if (kind == ContentTokenKind::kArrayClose) --depth;
      if (depth != 0 || kind != ContentTokenKind::kName) continue;
      if (tokens_[i].text == key) return i + 1;
      if (tokens_[i + 1].kind == ContentTokenKind::kName) ++i;  // A name as the value is no key.
    }
    return std::nullopt;
  }

  /// The object that the value at `at` refers to ("12 0 R"); 0 when it is no reference.
  int Reference(std::size_t at) const {
    if (at + 2 >= tokens_.size() || tokens_[at].kind != ContentTokenKind::kNumber ||
        tokens_[at + 1].kind != ContentTokenKind::kNumber || tokens_[at + 2].text != "R") {
      return 0;
    }
    return ParseInt(tokens_[at].text).value_or(0);
  }
  int Reference(std::string_view key) const {
    const auto at = Find(key);
    return at ? Reference(*at) : 0;
  }
  std::optional<double> Number(std::string_view key) const {
    const auto at = Find(key);
    if (!at || tokens_[*at].kind != ContentTokenKind::kNumber) return std::nullopt;
    return ParseDecimalNumber(tokens_[*at].text);
  }
  std::string_view Name(std::string_view key) const {
    const auto at = Find(key);
    return at && tokens_[*at].kind == ContentTokenKind::kName ? tokens_[*at].text : std::string_view();
  }
  /// A direct dictionary at `key`, as text; empty when there is none.
  std::string Inline(std::string_view key) const {
    const auto at = Find(key);
    return at && tokens_[*at].kind == ContentTokenKind::kDictionary ? std::string(tokens_[*at].text) : std::string();
  }
  /// The numbers of an array at `key`.
  std::vector<double> Numbers(std::string_view key) const {
    std::vector<double> numbers;
    const auto at = Find(key);
    if (!at || tokens_[*at].kind != ContentTokenKind::kArrayOpen) return numbers;
    for (std::size_t i = *at + 1; i < tokens_.size() && tokens_[i].kind == ContentTokenKind::kNumber; ++i) {
      numbers.push_back(ParseDecimalNumber(tokens_[i].text));
    }
    return numbers;
  }
  /// The objects referred to by the entries, by key.
  std::vector<std::pair<std::string, int>> References() const {
    std::vector<std::pair<std::string, int>> entries;
    for (std::size_t i = 0; i + 1 < tokens_.size(); ++i) {
      if (tokens_[i].kind != ContentTokenKind::kName) continue;
      if (const int object = Reference(i + 1)) {
        entries.emplace_back(tokens_[i].text, object);
        i += 3;
      }
    }
    return entries;
  }

 private:
  std::string source_;
  std::string_view body_;
  std::vector<ContentTokenItem> tokens_;
};

/// The dictionary at `key`: held directly, or the object it refers to. `object` gets that object's number, or 0.
std::unique_ptr<Dictionary> Entry(TZaltoPDF& engine, const Dictionary& holder, std::string_view key, int& object) {
  object = holder.Reference(key);
  if (object) return std::make_unique<Dictionary>(engine.GetObjectToString(object));
  return std::make_unique<Dictionary>(holder.Inline(key));
}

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
    const auto blank = [](char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '\f'; };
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
    return source.find("/Catalog") != std::string::npos && Dictionary(source).Name("/Type") == "/Catalog";
  };
  for (int low = 1, high = engine.GetMaxObjectNumber(); low <= high; ++low, --high) {
    if (is_catalog(low)) return low;
    if (high != low && is_catalog(high)) return high;
  }
  return 0;
}

/// The object number of page `number`, counted from 1, down the page tree from the catalog; 0 when none.
int PageObjectNumber(TZaltoPDF& engine, int catalog, int number) {
  const Dictionary root(engine.GetObjectToString(catalog));
  int node = root.Reference("/Pages");
  int remaining = number;
  constexpr int kDeepest = 64;
  for (int depth = 0; node && depth < kDeepest; ++depth) {
    const Dictionary pages(engine.GetObjectToString(node));
    if (pages.Name("/Type") == "/Page") return remaining == 1 ? node : 0;
    const auto kids = pages.Find("/Kids");
    if (!kids) return 0;
    int next = 0;
    for (std::size_t at = *kids + 1; !next; at += 3) {
      const int kid = pages.Reference(at);
      if (!kid) return 0;
      const Dictionary child(engine.GetObjectToString(kid));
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

/// The matrices in force at the page's own "Do" operators of form XObjects, by the resource name that each draws.
std::unordered_map<std::string, std::vector<QTransform>> Drawings(const PageObjectListing& page) {
  std::unordered_map<std::string, std::vector<QTransform>> drawings;
  for (const ListedForm& form : page.forms) {
    if (form.bytes.stream != 0 || form.form != -1) continue;
    const Matrix& m = page.states[static_cast<std::size_t>(form.state)].ctm;
    drawings[form.name].push_back(QTransform(m.a, m.b, m.c, m.d, m.e, m.f));
  }
  return drawings;
}

/// Calls `load`(form object, its content, its /Matrix, the matrices at its "Do" operators) for each form XObject of
/// the page's resources whose drawings `wanted` accepts. The page's object and resources go to `forms`.
template <class Wanted, class Load>
void VisitDrawnForms(TZaltoPDF& engine, int page_number, const PageObjectListing& page, PageForms& forms, Wanted wanted,
                     Load load) {
  std::unordered_map<std::string, std::vector<QTransform>> drawings = Drawings(page);
  std::erase_if(drawings, [&](const auto& entry) { return !wanted(entry.second); });
  if (drawings.empty()) return;
  forms.page_object = PageObjectNumber(engine, FindCatalog(engine), page_number);
  if (!forms.page_object) return;
  const Dictionary page_dictionary(engine.GetObjectToString(forms.page_object));
  const auto resources = Entry(engine, page_dictionary, "/Resources", forms.resources_object);
  const auto xobjects = Entry(engine, *resources, "/XObject", forms.xobjects_object);
  for (const auto& [name, object] : xobjects->References()) {
    const auto drawing = drawings.find(name.starts_with('/') ? name.substr(1) : name);
    if (drawing == drawings.end()) continue;
    const Dictionary form(engine.GetObjectToString(object));
    if (form.Name("/Subtype") != "/Form") continue;
    const std::vector<double> m = form.Numbers("/Matrix");
    const QTransform matrix = m.size() == 6 ? QTransform(m[0], m[1], m[2], m[3], m[4], m[5]) : QTransform();
    load(object, engine.GetObjectAsStreamToString(object), matrix, drawing->second);
  }
}

}  // namespace

PageForms LoadFormsDrawnOnce(TZaltoPDF& engine, int page_number, const PageObjectListing& page) {
  PageForms forms;
  VisitDrawnForms(
      engine, page_number, page, forms, [](const std::vector<QTransform>& drawn) { return drawn.size() == 1; },
      [&](int object, const std::string& content, const QTransform& matrix, const std::vector<QTransform>& drawn) {
        forms.trees.push_back(ContentTree::Load(content, matrix * drawn.front(), object));
      });
  return forms;
}

std::vector<ContentTree> LoadFormsDrawnRepeatedly(TZaltoPDF& engine, int page_number, const PageObjectListing& page) {
  // A page that stamps one form a great many times is read only so far: what lies beyond keeps the general refusal.
  constexpr std::size_t kMostDrawings = 256;
  std::vector<ContentTree> drawings;
  PageForms forms;
  VisitDrawnForms(
      engine, page_number, page, forms, [](const std::vector<QTransform>& drawn) { return drawn.size() > 1; },
      [&](int object, const std::string& content, const QTransform& matrix, const std::vector<QTransform>& drawn) {
        for (const QTransform& at : drawn) {
          if (drawings.size() == kMostDrawings) return;
          drawings.push_back(ContentTree::Load(content, matrix * at, object));
        }
      });
  return drawings;
}

void KeepPrivateForms(TZaltoPDF& engine, PageForms& forms) {
  if (forms.trees.empty()) return;
  const Referrers referrers(engine);
  // Resources that another page or form shares make what they name shared too.
  const bool private_resources =
      (!forms.resources_object || referrers.OnlyBy(forms.resources_object, forms.page_object)) &&
      (!forms.xobjects_object ||
       referrers.OnlyBy(forms.xobjects_object, forms.resources_object ? forms.resources_object : forms.page_object));
  const int holder = forms.xobjects_object    ? forms.xobjects_object
                     : forms.resources_object ? forms.resources_object
                                              : forms.page_object;
  std::erase_if(forms.trees, [&](const ContentTree& form) {
    return !private_resources || !referrers.OnlyBy(form.StreamObject(), holder);
  });
}

std::unordered_map<std::string, int> FormFontObjects(TZaltoPDF& engine, int stream_object) {
  std::unordered_map<std::string, int> fonts;
  const Dictionary form(engine.GetObjectToString(stream_object));
  int object = 0;
  const auto resources = Entry(engine, form, "/Resources", object);
  const auto font = Entry(engine, *resources, "/Font", object);
  for (auto& [name, font_object] : font->References()) fonts.emplace(std::move(name), font_object);
  return fonts;
}

}  // namespace veldomark::app
