/*
 * Writes destination arrays, reads them back and resolves the names that stand for them. An array
 * holds the page at 0, the type name at 1 and the type's numbers from 2 on; kLayouts lists those
 * numbers in order, and both writing and lookup follow it. To find a target page, ResolveDest
 * reduces a name, string or dictionary to the array, and GetDestPage turns its first item into a
 * page number. New names go into the Dests name tree.
 */
#include "engine/document/navigation/destinations.h"

#include <algorithm>
#include <array>

#include "engine/core/text_strings.h"
#include "engine/document/document.h"
#include "engine/document/navigation/actions.h"
#include "engine/document/navigation/catalog_names.h"
#include "engine/document/pages/page_tree.h"
#include "platform/system/unicode.h"

namespace veldomark {
namespace {

constexpr int kTypeIndex = 1;
constexpr int kFirstValueIndex = 2;

struct Layout {
  std::string_view name;
  std::array<DestValue, 4> values = {};  ///< Unused places hold no valid value.
};

/// By DestType.
constexpr Layout kLayouts[] = {
    {""},
    {"XYZ", {DestValue::kLeft, DestValue::kTop, DestValue::kZoom}},
    {"Fit"},
    {"FitH", {DestValue::kTop}},
    {"FitV", {DestValue::kLeft}},
    {"FitR", {DestValue::kLeft, DestValue::kBottom, DestValue::kRight, DestValue::kTop}},
    {"FitB"},
    {"FitBH", {DestValue::kTop}},
    {"FitBV", {DestValue::kLeft}},
};

const Layout& LayoutOf(DestType type) { return kLayouts[static_cast<int>(type)]; }

// Empty for the unused places of a layout, which hold 0, a value that DestValue does not define.
// SetDestView relies on this to write only the numbers of the type.
std::optional<double> ValueOf(const DestView& view, DestValue value) {
  switch (value) {
    case DestValue::kLeft:
      return view.left;
    case DestValue::kTop:
      return view.top;
    case DestValue::kBottom:
      return view.bottom;
    case DestValue::kRight:
      return view.right;
    case DestValue::kZoom:
      // Percent becomes a factor: 150 is stored as 1.5, and 0 stays 0.
      return view.zoom / 100.0;
  }
  return std::nullopt;
}

}  // namespace

DestView DestView::FromZoom(int zoom, double left, double top) {
  const DestType type = zoom == kFitPageZoom    ? DestType::kFit
                        : zoom == kFitWidthZoom ? DestType::kFitH
                                                : DestType::kXYZ;
  return {.type = type, .zoom = zoom, .left = left, .top = top};
}

TPDFArray* CreateDestination(TPDFObject& page, const DestView& view) {
  TPDFArray* destination = page.Owner().NewArray();
  destination->Add(&page);
  SetDestView(*destination, view);
  return destination;
}

TPDFArray* CreateDestination(TPDFDocument& document, int page_number, const DestView& view) {
  TPDFIndRef* page = PageTree(document).CreatePageRef(page_number);
  return page ? CreateDestination(*page, view) : nullptr;
}

void SetDestView(TPDFArray& destination, const DestView& view) {
  while (destination.Count() > kTypeIndex) destination.Delete(destination.Count() - 1);
  if (view.type == DestType::kNone) return;
  destination.AddName(LayoutOf(view.type).name);
  for (const DestValue value : LayoutOf(view.type).values) {
    if (const std::optional<double> number = ValueOf(view, value)) destination.AddNumber(*number);
  }
}

DestType GetDestType(const TPDFArray& destination) {
  // A type name that is not in the table gives kNone.
  const Layout* layout = std::ranges::find(kLayouts, destination.NameAt(kTypeIndex), &Layout::name);
  return layout == std::end(kLayouts) ? DestType::kNone : static_cast<DestType>(layout - kLayouts);
}

int DestValueIndex(const TPDFArray& destination, DestValue value) {
  const auto& values = LayoutOf(GetDestType(destination)).values;
  const auto place = std::ranges::find(values, value);
  // In a FitR array kTop is the fourth value, so its index is 2 + 3 = 5. The ValueOf test turns
  // away an undefined value 0, which would otherwise match an unused place.
  return place == values.end() || !ValueOf({}, value) ? 0 : kFirstValueIndex + static_cast<int>(place - values.begin());
}

int GetDestPage(TPDFDocument& document, TPDFArray& destination, DestScope scope) {
  TPDFPageTree& pages = PageTree(document);
  const auto* index = destination.At<TPDFNumeric>(0);
  if (!index) return pages.FindPage(destination.GetItem(0));
  // Stored numbers count from 0, so 4 is page 5. Adding 1.0 makes the sum a double, so the largest
  // integer does not overflow before the clamp.
  const int page_number = ClampToInt(index->AsInteger() + 1.0, 0);
  TPDFIndRef* page = scope == DestScope::kLocal ? pages.CreatePageRef(page_number) : nullptr;
  if (page) destination.Replace(0, page);
  return page_number;
}

TPDFArray* ResolveDest(TPDFDocument& document, TPDFObject* destination, DestScope scope) {
  // Takes D from a dictionary, be it an action or a named destination, and resolves anything else.
  const auto unwrapped = [](TPDFObject* object) {
    const auto* holder = Resolve<TPDFDictionary>(object);
    return holder ? holder->Find("D") : Resolve(object);
  };
  TPDFObject* value = unwrapped(destination);
  if (scope == DestScope::kLocal) {  // The names of another file mean nothing in this one.
    if (const auto* text = As<TPDFString>(value)) {
      value = unwrapped(GetNamedDestination(document, text->AsString()));
    } else if (const auto* name = As<TPDFName>(value)) {
      value = unwrapped(GetNamedDestination(document, name->Name()));
    }
  }
  // Names are looked up once, so a name that leads to another name ends as null here.
  return As<TPDFArray>(value);
}

// A Dest entry wins, and the action is then not read. An action without a D entry, such as a web
// link, gives 0.
int GetTargetPage(TPDFDocument& document, const TPDFDictionary& source) {
  TPDFObject* own = source.Find("Dest");
  auto* action = own ? nullptr : source.Find<TPDFDictionary>("A");
  const DestScope scope = action && IsRemoteGoTo(*action) ? DestScope::kRemote : DestScope::kLocal;
  TPDFArray* destination = ResolveDest(document, action ? action : own, scope);
  return destination ? GetDestPage(document, *destination, scope) : 0;
}

std::string EncodeDestName(std::u16string_view name) {
  // The forced Unicode form starts with the bytes FE FF, by which DecodeDestName tells it from
  // ANSI.
  return FitsAnsi(name) ? WideToAnsi(name) : EncodePDFTextString(name, /*force_unicode=*/true);
}

std::u16string DecodeDestName(std::string_view bytes) {
  return bytes.starts_with("\xFE\xFF") ? DecodePDFTextString(bytes) : AnsiToWide(bytes);
}

bool NewNamedDestination(TPDFDocument& document, std::string_view name, TPDFArray& destination) {
  TPDFNameTree& tree = EnsureNamesSubtree(document, "Dests");
  // Must be asked before the loop, which deletes every entry of that name.
  const bool is_new = !tree.HasKey(name);
  while (tree.HasKey(name)) tree.DeleteKey(name);
  tree.AddKey(name, document.Structure().NewObjRef(&destination));
  return is_new;
}

TPDFObject* GetNamedDestination(TPDFDocument& document, std::string_view name) {
  // The catalog's own Dests dictionary, the older place for names, is searched before the name
  // tree.
  if (TPDFObject* old_style = document.RootDict().FindPath({"Dests", name})) return old_style;
  const TPDFNameTree* tree = FindNamesSubtree(document, "Dests");
  return tree ? Resolve(tree->FindValue(name)) : nullptr;
}

std::string GetDestName(TPDFDocument& document, const TPDFArray& destination) {
  if (const TPDFNameTree* tree = FindNamesSubtree(document, "Dests")) {
    for (const auto& [name, value] : tree->Entries()) {
      // Compares identity, not content: an equal array elsewhere, or a dictionary that holds this
      // one, does not match. Empty names are passed over because an empty result means none.
      if (!name.empty() && Resolve(value) == &destination) return std::string(name);
    }
  }
  return {};
}

}  // namespace veldomark
