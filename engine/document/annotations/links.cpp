#include "engine/document/annotations/links.h"

#include "engine/core/structure.h"
#include "engine/document/pages/page_tree.h"
#include "platform/system/unicode.h"

namespace veldomark {
namespace {

/// Adds a link, and returns its action for the caller to complete.
TPDFDictionary& AddLink(TPDFDictionary& page, const PageBox& area, std::string_view action_type, LinkOptions options) {
  TPDFDictionary* link = page.Owner().MakeIndirect(page.Owner().NewDictionary());
  link->AddName("Type", "Annot");
  link->AddName("Subtype", "Link");
  link->AddNumbers("Rect", {area.left, area.top, area.Right(), area.Bottom()});
  link->AddNumbers("Border", {0, 0, options.border ? 1.0 : 0.0});
  page.EnsureArray("Annots")->Add(link);

  TPDFDictionary* action = link->AddDictionary("A");
  action->AddName("Type", "Action");
  action->AddName("S", action_type);
  return *action;
}

}  // namespace

void AddLinkToWeb(TPDFPageTree& tree, const PageBox& area, std::string_view url, LinkOptions options) {
  if (tree.ThisPage()) AddLink(*tree.ThisPage(), area, "URI", options).AddString("URI", url);
}

void AddLinkToPage(TPDFPageTree& tree, const PageBox& area, int page, double position, LinkOptions options) {
  TPDFIndRef* target = tree.CreatePageRef(page);
  if (!tree.ThisPage() || !target) return;
  TPDFArray* destination = AddLink(*tree.ThisPage(), area, "GoTo", options).AddArray("D");
  destination->Add(target);
  destination->AddName("XYZ");
  for (const double left_top_and_zoom : {0.0, position, 0.0}) destination->AddNumber(left_top_and_zoom);
}

void AddLinkToLocalFile(TPDFPageTree& tree, const PageBox& area, std::u16string_view file_name, LinkOptions options) {
  if (!tree.ThisPage()) return;
  TPDFDictionary& action = AddLink(*tree.ThisPage(), area, "Launch", options);
  action.AddBool("NewWindow", options.new_window);
  TPDFDictionary* file = action.AddDictionary("F");
  file->AddText("UF", file_name);
  file->AddString("F", WideToAnsi(file_name));
}

}  // namespace veldomark
