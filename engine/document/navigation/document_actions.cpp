#include "engine/document/navigation/document_actions.h"

#include "engine/core/text_strings.h"
#include "engine/document/document.h"
#include "engine/document/navigation/actions.h"
#include "engine/document/navigation/catalog_names.h"
#include "engine/document/pages/page_geometry.h"
#include "engine/document/pages/page_tree.h"

namespace veldomark {
namespace {

constexpr std::string_view kScripts = "JavaScript";

Point TopLeftAsShown(TPDFDictionary* page) {
  const double width = GetPageWidth(page);
  const double height = GetPageHeight(page);
  switch ((PageRotation(page) % 360 + 360) % 360) {
    case 90:
      return {0, 0};
    case 180:
      return {width, 0};
    case 270:
      return {width, height};
    default:
      return {0, height};
  }
}

/// The key of a package. Other programs write even plain names in UTF-16.
std::string PackageKey(const TPDFNameTree& tree, std::u16string_view package_name) {
  std::string unicode = EncodePDFTextString(package_name, /*force_unicode=*/true);
  return tree.HasKey(unicode) ? unicode : EncodePDFTextString(package_name);
}

}  // namespace

bool SetOpenActionDestination(TPDFDocument& document, int page_number, int zoom) {
  TPDFDictionary* page = PageTree(document).GetPage(page_number);
  const Point corner = zoom == DestView::kFitWidthZoom ? Point{0, GetPageHeight(page)} : TopLeftAsShown(page);
  return SetOpenActionDestinationFull(document, page_number, DestView::FromZoom(zoom, corner.x, corner.y));
}

bool SetOpenActionDestinationFull(TPDFDocument& document, int page_number, const DestView& view) {
  TPDFArray* destination = CreateDestination(document, page_number, view);
  if (!destination) return false;
  PageTree(document).SetPage(page_number);
  document.RootDict().Add("OpenAction", NewGoToAction(*destination));
  return true;
}

TPDFArray* GetOpenActionDestination(TPDFDocument& document) {
  const auto* action = document.RootDict().Find<TPDFDictionary>("OpenAction");
  if (!action) return document.RootDict().Find<TPDFArray>("OpenAction");
  const bool is_action = action->DictType().empty() || action->DictType() == "Action";
  return is_action && action->NameValue("S") == "GoTo" ? action->Find<TPDFArray>("D") : nullptr;
}

void SetOpenActionJavaScript(TPDFDocument& document, std::u16string_view script) {
  document.RootDict().Add("OpenAction", NewJavaScriptAction(document, script));
}

std::u16string GetOpenActionJavaScript(TPDFDocument& document) {
  return GetActionScript(document.RootDict().Find<TPDFDictionary>("OpenAction"));
}

void SetOpenActionMenu(TPDFDocument& document, std::string_view menu_item) {
  document.RootDict().Add("OpenAction", NewNamedAction(document.Structure(), menu_item));
}

bool RemoveOpenAction(TPDFDocument& document) { return document.RootDict().PurgeKey("OpenAction"); }

void DocJavaScriptAction(TPDFDocument& document, std::string_view trigger, std::u16string_view script) {
  document.RootDict().EnsureDictionary("AA")->Add(trigger, NewJavaScriptAction(document, script));
}

void PageActionJavaScript(TPDFDocument& document, TPDFDictionary& page, std::string_view trigger,
                          std::u16string_view script) {
  TPDFDictionary* action = page.EnsureDictionary("AA")->EnsureDictionary(trigger);
  action->AddName("Type", "Action");
  action->AddName("S", "JavaScript");
  action->Add("JS", NewScript(document, script));
}

std::u16string GetTriggerJavaScript(const TPDFDictionary& owner, std::string_view trigger) {
  return GetActionScript(owner.FindPath<TPDFDictionary>({"AA", trigger}));
}

void SetPageActionMenu(TPDFDictionary& page, std::string_view menu_item) {
  TPDFDictionary* action = page.EnsureDictionary("AA")->AddDictionary("O");
  action->AddName("S", "Named");
  action->AddName("N", menu_item);
}

void AddGlobalJavaScript(TPDFDocument& document, std::u16string_view package_name, std::u16string_view script) {
  TPDFNameTree& tree = EnsureNamesSubtree(document, kScripts);
  const std::string key = PackageKey(tree, package_name);
  auto* action = Resolve<TPDFDictionary>(tree.FindValue(key));
  if (!action) {
    action = document.Structure().NewDictionary();
    action->AddName("S", "JavaScript");
    tree.DeleteKey(key);
    tree.AddKey(key, document.Structure().NewObjRef(action));
  }
  SetActionScript(document, *action, script);
}

std::u16string GetGlobalJavaScript(TPDFDocument& document, std::u16string_view package_name) {
  const TPDFNameTree* tree = FindNamesSubtree(document, kScripts);
  return tree ? GetActionScript(Resolve<TPDFDictionary>(tree->FindValue(PackageKey(*tree, package_name)))) : u"";
}

bool RemoveGlobalJavaScript(TPDFDocument& document, std::u16string_view package_name) {
  TPDFNameTree& tree = EnsureNamesSubtree(document, kScripts);
  const std::string key = PackageKey(tree, package_name);
  // The action stays among the file's objects, so its text must go.
  if (auto* action = Resolve<TPDFDictionary>(tree.FindValue(key))) SetActionScript(document, *action, u"");
  return tree.DeleteKey(key);
}

int GlobalJavaScriptCount(TPDFDocument& document) { return NamesSubtreeCount(document, kScripts); }

std::u16string GlobalJavaScriptPackageName(TPDFDocument& document, int position) {
  const TPDFNameTree::Entry* entry = NamesSubtreeEntry(document, kScripts, position);
  return entry ? DecodePDFTextString(entry->key) : u"";
}

}  // namespace veldomark
