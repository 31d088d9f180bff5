/*
 * Reads and writes the small entries of a page dictionary. Boxes and rotation are looked up
 * through the page's ancestors, while user unit, viewports and tab order are read from the page
 * alone. Setters write to the page itself, so other pages under the same ancestor keep their
 * values. CloneResources joins the two sides by bringing inherited values down into the page,
 * which is needed before the page changes its parent.
 */
#include "engine/document/pages/page_geometry.h"

#include <cmath>

#include "engine/core/inheritance.h"
#include "engine/core/structure.h"

namespace veldomark {
namespace {

constexpr Rect kDefaultMediaBox{0, 0, kDefaultPageWidth, kDefaultPageHeight};

// Takes a page it may change: when no MediaBox is found, the default is stored in the page, and
// HasPageBox then reports it as the page's own. Corners in reverse order are put right, so [612
// 792 0 0] is 612 wide.
Rect MediaBox(TPDFDictionary* page) {
  if (!page) return {};
  if (const auto* box = FindInheritedValue<TPDFArray>(page, "MediaBox")) {
    return Rect{box->NumberAt(0), box->NumberAt(1), box->NumberAt(2), box->NumberAt(3)}.Normalized();
  }
  page->AddRect("MediaBox", kDefaultMediaBox);
  return kDefaultMediaBox;
}

/// False when the page neither has the key nor inherits it.
bool OwnInheritedValue(TPDFDictionary& page, std::string_view key) {
  TPDFObject* value = FindInheritedValue(&page, key);
  // An indirect value is entered as it is and stays shared with the ancestor. A direct one is
  // copied, or a change made through the page would also reach the ancestor and its other pages.
  if (value && value != page.Find(key)) page.Add(key, value->IsIndirect() ? value : page.Owner().Copy(value));
  return value;
}

}  // namespace

double GetPageWidth(TPDFDictionary* page) { return MediaBox(page).Width(); }

double GetPageHeight(TPDFDictionary* page) { return MediaBox(page).Height(); }

void SetPageSize(TPDFDictionary* page, double width, double height) {
  for (const std::string_view name : {"MediaBox", "CropBox"}) {
    // A PageBox is placed by its top edge, so top equals the height and the bottom comes out as 0.
    SetPageBoxProperties(page, name, {0, height, width, height});
  }
}

std::optional<Rect> FindPageBox(const TPDFDictionary* page, std::string_view box_name) {
  TPDFObject* value = FindInheritedValue(page, box_name);
  // A missing TrimBox leads to the CropBox and that to the MediaBox, where the recursion ends. The
  // fallback is for missing entries: one that is present but no valid rectangle gives nothing.
  if (!value && box_name != "MediaBox") return FindPageBox(page, box_name == "CropBox" ? "MediaBox" : "CropBox");
  const auto* array = As<TPDFArray>(value);
  const std::optional<Rect> box = array ? array->AsRect() : std::nullopt;
  return box ? std::optional(box->Normalized()) : std::nullopt;
}

double PageBoxProperties(const TPDFDictionary* page, std::string_view box_name, TPDFDimension dimension) {
  return GetDimension(FindPageBox(page, box_name).value_or(Rect()), dimension);
}

void SetPageBoxProperties(TPDFDictionary* page, std::string_view box_name, const PageBox& box) {
  if (page) page->AddRect(box_name, {box.left, box.Bottom(), box.Right(), box.top});
}

BoxPresence HasPageBox(const TPDFDictionary* page, std::string_view box_name) {
  // Also catches a null page, which the next line could not take.
  if (!FindInheritedValue<TPDFArray>(page, box_name)) return BoxPresence::kNone;
  return page->Find<TPDFArray>(box_name) ? BoxPresence::kOwn : BoxPresence::kInherited;
}

bool RemovePageBox(TPDFDictionary* page, std::string_view box_name) {
  // An inherited box is left alone because other pages may depend on it. After a removal,
  // HasPageBox can still answer kInherited.
  return HasPageBox(page, box_name) == BoxPresence::kOwn && page->PurgeKey(box_name);
}

int PageRotation(const TPDFDictionary* page) {
  const auto* rotation = FindInheritedValue<TPDFNumeric>(page, "Rotate");
  return rotation ? rotation->AsInteger() : 0;
}

bool RotatePage(TPDFDictionary* page, int degrees) {
  // Negative angles and full turns pass and are stored unreduced, such as -90 or 450. The value
  // replaces the old rotation and is not added to it.
  if (!page || degrees % 90 != 0) return false;
  page->AddNumber("Rotate", degrees);
  return true;
}

double GetUserUnit(const TPDFDictionary* page) { return page ? page->NumberValue("UserUnit", 1) : 1; }

void SetUserUnit(TPDFDictionary* page, double unit) {
  if (page) page->AddNumber("UserUnit", unit);
}

int GetViewPortCount(const TPDFDictionary* page) {
  const auto* viewports = page ? page->Find<TPDFArray>("VP") : nullptr;
  return viewports ? viewports->Count() : 0;
}

TPDFDictionary* GetViewPort(const TPDFDictionary* page, int index) {
  // A count above 0 proves that the page exists and that its VP is an array, so neither is tested
  // again.
  return GetViewPortCount(page) > 0 ? page->Find<TPDFArray>("VP")->At<TPDFDictionary>(index) : nullptr;
}

void SetThumb(TPDFDictionary* page, TPDFIndRef* image) {
  if (!page) return;
  page->PurgeKey("Thumb");
  if (image) page->Add("Thumb", image);
}

void SetPageTransparencyGroup(TPDFDictionary* page, std::string_view color_space, bool isolated, bool knockout) {
  if (!page) return;
  TPDFDictionary* group = page->AddDictionary("Group");
  group->AddName("Type", "Group");
  group->AddName("S", "Transparency");
  group->AddName("CS", color_space);
  group->AddBool("I", isolated);
  group->AddBool("K", knockout);
}

std::string_view GetTabOrderMode(const TPDFDictionary* page) { return page ? page->NameValue("Tabs") : ""; }

bool SetTabOrderMode(TPDFDictionary* page, std::string_view mode) {
  // Has tells a missing entry, which may be set, from one of another type, which is left as it is.
  if (!page || (page->Has("Tabs") && !page->Find<TPDFName>("Tabs"))) return false;
  if (mode.empty()) {
    page->PurgeKey("Tabs");  // An empty name is no valid order.
  } else {
    page->AddName("Tabs", mode);
  }
  return true;
}

void CloneResources(TPDFDictionary* page, bool all_boxes) {
  if (!page) return;
  const auto own_box = [&](std::string_view name) {
    // Reads the page's own MediaBox, so that entry must be settled before the first call. The copy
    // lets the boxes be changed separately later. An undefined TrimBox becomes the MediaBox here,
    // even where FindPageBox would have answered with the CropBox.
    if (!OwnInheritedValue(*page, name)) page->Add(name, page->Owner().Copy(page->Find("MediaBox")));
  };
  // The result is ignored: where nothing defines Resources, the page gets none.
  OwnInheritedValue(*page, "Resources");
  if (!OwnInheritedValue(*page, "MediaBox")) page->AddRect("MediaBox", kDefaultMediaBox);
  own_box("CropBox");
  if (!OwnInheritedValue(*page, "Rotate")) page->AddNumber("Rotate", 0);
  if (!all_boxes) return;
  for (const std::string_view name : {"BleedBox", "TrimBox", "ArtBox"}) own_box(name);
}

}  // namespace veldomark
