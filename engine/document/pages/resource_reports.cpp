/*
 * Reports what the resources of pages hold: their colour spaces as text, whether there are fonts,
 * and which categories occur. The colour space report is built by one lister that goes from the
 * page's resources into each XObject and from there into that object's own resources, appending
 * lines to one string while a visited set ends loops. The other two reports walk the page tree by
 * number. Nothing is changed in the document, and the category names come back as views of the
 * dictionary keys, not as copies.
 */
#include "engine/document/pages/resource_reports.h"

#include <unordered_set>

#include "engine/core/inheritance.h"
#include "engine/document/document.h"
#include "engine/document/pages/page_tree.h"

namespace veldomark {
namespace {

constexpr char kUnknownComponents[] = "-1,-1,-1,-1";

// The quotes carry a backslash in the output itself, so Im1 is written as \"Im1\".
std::string Quoted(std::string_view name) { return "\\\"" + std::string(name) + "\\\""; }

// Whatever does not resolve to a dictionary gives an empty span, so callers can loop over a
// missing entry without a check.
std::span<const TPDFEntry> EntriesOf(TPDFObject* object) {
  const auto* dictionary = Resolve<TPDFDictionary>(object);
  return dictionary ? dictionary->Entries() : std::span<const TPDFEntry>();
}

class ColorSpaceLister {
 public:
  void ListResources(const TPDFDictionary* resources) {
    // ListXObject calls back into this method, so a form whose resources lead back to themselves
    // would recurse without end if not for this guard.
    const auto level = visited_.EnterOnce(resources);
    if (!level) return;
    for (const auto& [name, value] : EntriesOf(resources->Find("ColorSpace"))) {
      Describe("Resource," + Quoted(name), Resolve<TPDFArray>(value));
    }
    for (const auto& [name, value] : EntriesOf(resources->Find("XObject"))) {
      if (const auto* xobject = Resolve<TPDFStream>(value)) ListXObject(name, *xobject->Dictionary());
    }
  }

  const std::string& Text() const { return text_; }

 private:
  void AddLine(const std::string& line) { text_ += line + "\r\n"; }

  void ListXObject(std::string_view name, const TPDFDictionary& xobject) {
    const std::string prefix = "XObject," + Quoted(name);
    // An image Im1 in DeviceRGB gives the line XObject,\"Im1\",Image,,\"DeviceRGB\",-1,-1,-1,-1.
    // Nested resources are listed before the object's own space, and the space of its soft mask
    // comes last, with the kind ImageSMask.
    const std::string subtype(xobject.Find<TPDFName>("Subtype") ? xobject.NameValue("Subtype") : "Unknown");
    ListResources(xobject.Find<TPDFDictionary>("Resources"));
    ListImageSpace(prefix, subtype, xobject.Find("ColorSpace"));
    ListImageSpace(prefix, subtype + "SMask", xobject.FindPath({"SMask", "ColorSpace"}));
  }

  void ListImageSpace(const std::string& prefix, const std::string& kind, TPDFObject* space) {
    if (As<TPDFName>(space)) AddLine(prefix + "," + kind + ",," + Quoted(NameOf(space)) + "," + kUnknownComponents);
    // For a space given by name the cast yields null, and Describe relies on the visited set to
    // refuse it.
    Describe(prefix, As<TPDFArray>(space));
  }

  void Describe(const std::string& prefix, const TPDFArray* space) {
    const auto level = visited_.Enter(space);
    if (!level) return;
    const std::string family(space->NameAt(0));
    const std::string start = prefix + "," + family + ",";
    // Fields without a value stay empty, as in Resource,\"CS0\",ICCBased,,,0,0,0.
    if (family == "ICCBased") AddLine(start + ",,0,0,0");
    if (family == "Separation" || family == "Indexed") DescribeTinted(start, *space);
    if (family == "DeviceN") DescribeColorants(prefix, start, *space);
  }

  void DescribeTinted(std::string line, const TPDFArray& space) {
    const auto* alternate = space.At<TPDFArray>(2);
    line += Quoted(space.NameAt(1)) + "," + std::string(alternate ? alternate->NameAt(0) : space.NameAt(2)) + ",";
    // A tint function or lookup table held in a stream is not evaluated, so its components are
    // reported as unknown.
    if (space.At<TPDFStream>(3)) return AddLine(line + kUnknownComponents);
    const auto* function = space.At<TPDFDictionary>(3);
    const auto* color = function ? function->Find<TPDFArray>("C1") : nullptr;
    // One, three or four components are accepted; otherwise the space gets no line. Places beyond
    // the count stay blank, so a C1 of [0.5] ends the line with 0.5,,, and keeps the number of
    // fields.
    if (!color || color->IsEmpty() || color->Count() == 2 || color->Count() > 4) return;
    for (int i = 0; i < 4; ++i) line += (i > 0 ? "," : "") + (color->At(i) ? color->At(i)->Output() : "");
    AddLine(line);
  }

  // Goes by the type of each element after the family name: arrays are read as lists of colorant
  // names, dictionaries as attributes. A dictionary without Colorants adds nothing.
  void DescribeColorants(const std::string& prefix, const std::string& start, const TPDFArray& space) {
    for (int i = 1; i < space.Count(); ++i) {
      if (const auto* names = space.At<TPDFArray>(i)) {
        for (TPDFObject* item : names->Items()) {
          const std::string name(NameOf(item));
          if (!name.empty() && name != "None") AddLine(start + name + ",Colorant," + kUnknownComponents);
        }
      } else if (const auto* attributes = space.At<TPDFDictionary>(i)) {
        const auto level = visited_.EnterOnce(attributes);
        if (!level) continue;
        for (const TPDFEntry& entry : EntriesOf(attributes->Find("Colorants"))) {
          // The colorant's own space is described under the prefix of the resource that holds the
          // DeviceN space.
          Describe(prefix, Resolve<TPDFArray>(entry.value));
        }
      }
    }
  }

  VisitedSet visited_;
  std::string text_;
};

}  // namespace

std::string FindColorSpaces(const TPDFDictionary* page) {
  ColorSpaceLister lister;
  lister.ListResources(FindInheritedValue<TPDFDictionary>(page, "Resources"));
  return lister.Text();
}

bool HasFontResources(TPDFPageTree& tree, int page_number) {
  const auto has_fonts = [&](int number) {
    const TPDFDictionary* page = tree.GetPage(number);
    return page && page->FindPath<TPDFDictionary>({"Resources", "Font"});
  };
  // For page 0 this first test finds no page and the loop then tries each one; for another number
  // the loop does not run. A Font dictionary on a page counts even when empty, while the one at
  // the root must have an entry.
  if (has_fonts(page_number)) return true;
  for (int number = 1; page_number == 0 && number <= tree.PageCount(); ++number) {
    if (has_fonts(number)) return true;
  }
  const TPDFDictionary* root = tree.Document().PagesDict();
  return root && !EntriesOf(root->FindPath({"Resources", "Font"})).empty();
}

std::vector<std::string_view> GetResourceCategories(TPDFPageTree& tree) {
  std::vector<std::string_view> categories;
  std::unordered_set<std::string_view> seen;
  for (int number = 1; number <= tree.PageCount(); ++number) {
    for (const TPDFEntry& entry : EntriesOf(FindInheritedValue(tree.GetPage(number), "Resources"))) {
      // The set only tells whether a key is new; the vector keeps the order.
      if (seen.insert(entry.key).second) categories.push_back(entry.key);
    }
  }
  return categories;
}

}  // namespace veldomark
