#include "engine/document/annotations/links.h"

#include "engine/content/annotations/new_annotations.h"
#include "engine/document/document.h"
#include "engine/document/navigation/actions.h"
#include "engine/document/navigation/file_spec.h"
#include "engine/document/pages/page_tree.h"

namespace veldomark {
namespace {

TPDFStructure& Store(TPDFPageTree& tree) { return tree.Document().Structure(); }

/// `key` is "A" for an action and "Dest" for a destination.
bool AddLink(TPDFPageTree& tree, const PageBox& area, LinkOptions options, std::string_view key, TPDFObject* target) {
  if (!tree.ThisPage()) return false;
  TPDFDictionary& link = AddAnnotation(*tree.ThisPage(), "Link", TopFirst(area));
  link.AddNumbers("Border", {0, 0, options.border ? 1.0 : 0.0});
  link.Add(key, target);
  return true;
}

TPDFDictionary* NewFileAction(TPDFPageTree& tree, std::string_view type, std::u16string_view file_name,
                              LinkOptions options) {
  TPDFDictionary* action = NewAction(Store(tree), type);
  action->AddBool("NewWindow", options.new_window);
  SetFileSpecName(*action->AddDictionary("F"), file_name);
  return action;
}

}  // namespace

bool AddLinkToWeb(TPDFPageTree& tree, const PageBox& area, std::string_view url, LinkOptions options) {
  return AddLink(tree, area, options, "A", NewWebAction(Store(tree), url));
}

bool AddLinkToPage(TPDFPageTree& tree, const PageBox& area, int page, double position, LinkOptions options) {
  TPDFArray* destination = CreateDestination(tree.Document(), page, {.top = position});
  return destination && AddLink(tree, area, options, "A", NewGoToAction(*destination));
}

bool AddLinkToDestination(TPDFPageTree& tree, const PageBox& area, TPDFArray& destination, LinkOptions options) {
  return AddLink(tree, area, options, "Dest",
                 destination.IsIndirect() ? &destination : Store(tree).Clone(&destination));
}

bool AddLinkToJavaScript(TPDFPageTree& tree, const PageBox& area, std::u16string_view script, LinkOptions options) {
  return AddLink(tree, area, options, "A", NewJavaScriptAction(tree.Document(), script));
}

bool AddLinkToLocalFile(TPDFPageTree& tree, const PageBox& area, std::u16string_view file_name, LinkOptions options) {
  return AddLink(tree, area, options, "A", NewFileAction(tree, "Launch", file_name, options));
}

bool AddLinkToFile(TPDFPageTree& tree, const PageBox& area, std::u16string_view file_name, int page,
                   const DestView& view, LinkOptions options) {
  if (page < 1) return false;
  TPDFDictionary* action = NewFileAction(tree, "GoToR", file_name, options);
  action->Add("D", CreateDestination(*Store(tree).NewNumeric(page - 1), view));
  return AddLink(tree, area, options, "A", action);
}

bool AddLinkToFileDest(TPDFPageTree& tree, const PageBox& area, std::u16string_view file_name,
                       std::u16string_view destination_name, LinkOptions options) {
  if (destination_name.empty()) return false;
  TPDFDictionary* action = NewFileAction(tree, "GoToR", file_name, options);
  action->AddText("D", destination_name);
  return AddLink(tree, area, options, "A", action);
}

}  // namespace veldomark
