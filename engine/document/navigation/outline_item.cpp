#include "engine/document/navigation/outline_item.h"

#include <algorithm>

#include "engine/core/visited_set.h"
#include "engine/document/document.h"
#include "engine/document/navigation/actions.h"
#include "engine/document/navigation/file_spec.h"

namespace veldomark {
namespace {

constexpr int kItalicFlag = 1;
constexpr int kBoldFlag = 2;

/// The first text that `read` finds in an action or in those that follow it.
template <class Read>
std::u16string SearchActionChain(const TPDFDictionary* action, Read read) {
  VisitedSet visited;
  for (; visited.Add(action); action = action->Find<TPDFDictionary>("Next")) {
    if (!action->DictType().empty() && action->DictType() != "Action") continue;
    if (std::u16string text = read(*action, action->NameValue("S")); !text.empty()) return text;
  }
  return {};
}

TPDFDictionary* IndirectCopy(const TPDFDictionary& source) {
  return source.Owner().MakeIndirect(source.Owner().Clone(&source));
}

}  // namespace

std::u16string OutlineItem::Title() const { return TextOf(item_.Find<TPDFString>("Title")); }

void OutlineItem::SetTitle(std::u16string_view title) { item_.AddText("Title", title); }

double OutlineItem::Color(int component) const {
  const std::vector<double> color = item_.NumbersValue("C");
  return color.size() == 1 ? color[0] : color.size() == 3 ? color[std::clamp(component, 0, 2)] : 0;
}

void OutlineItem::SetColor(double red, double green, double blue) { item_.AddNumbers("C", {red, green, blue}); }

OutlineStyle OutlineItem::Style() const {
  const int flags = item_.IntValue("F");
  return {.italic = (flags & kItalicFlag) != 0, .bold = (flags & kBoldFlag) != 0};
}

void OutlineItem::SetStyle(OutlineStyle style) {
  item_.AddNumber("F", (style.italic ? kItalicFlag : 0) | (style.bold ? kBoldFlag : 0));
}

TPDFObject* OutlineItem::Dest() const { return item_.Find("Dest"); }

bool OutlineItem::SetDest(int page_number, const DestView& view) {
  TPDFArray* destination = CreateDestination(document_, page_number, view);
  if (!destination) return false;
  item_.Add("Dest", destination);
  item_.PurgeKey("A");
  return true;
}

void OutlineItem::SetDestAhead(int page_number, const DestView& view) {
  if (SetDest(page_number, view)) return;
  item_.Add("Dest", CreateDestination(*document_.Structure().NewNumeric(page_number - 1.0), view));
}

void OutlineItem::SetNamedDest(std::string_view name) { item_.AddString("Dest", name); }

TPDFDictionary* OutlineItem::Action() const { return item_.Find<TPDFDictionary>("A"); }

void OutlineItem::CloneAction() {
  const TPDFDictionary* shared = Action();
  if (!shared) return;
  TPDFDictionary* own = IndirectCopy(*shared);
  for (const auto& [key, value] : shared->Entries()) {
    if (const auto* part = Resolve<TPDFDictionary>(As<TPDFIndRef>(value))) own->Add(key, IndirectCopy(*part));
  }
  // A script in a stream is changed in place, so it must not stay shared either.
  if (own->FindRef("JS")) own->Add("JS", NewScript(document_, GetActionScript(shared)));
  item_.Add("A", own);
}

std::u16string OutlineItem::JavaScript() const { return GetActionScript(Action()); }

void OutlineItem::SetJavaScript(std::u16string_view script) {
  SetActionScript(document_, RetypeAction("JavaScript"), script);
}

std::u16string OutlineItem::WebLink() const {
  return SearchActionChain(Action(), [](const TPDFDictionary& action, std::string_view type) {
    return type == "URI" ? DecodeWebAddress(action.StringValue("URI")) : u"";
  });
}

void OutlineItem::SetWebLink(std::u16string_view url) {
  item_.PurgeKey("Dest");
  item_.Add("A", NewWebAction(document_.Structure(), EncodeWebAddress(url)));
}

std::u16string OutlineItem::OpenFile() const {
  return SearchActionChain(Action(), [](const TPDFDictionary& action, std::string_view type) {
    return type == "Launch" || type == "GoToR" ? TZovFileSpec(action.Find("F")).FileName() : u"";
  });
}

void OutlineItem::SetOpenFile(std::u16string_view file_name) { SetFileAction("Launch", file_name); }

void OutlineItem::SetRemoteDestination(std::u16string_view file_name, int page_index, const DestView& view,
                                       bool new_window) {
  TPDFDictionary& action = SetFileAction("GoToR", file_name);
  action.Add("D", CreateDestination(*document_.Structure().NewNumeric(page_index), view));
  action.AddBool("NewWindow", new_window);
}

TPDFDictionary& OutlineItem::RetypeAction(std::string_view type) {
  item_.PurgeKey("Dest");
  if (!Action()) item_.Add("A", document_.Structure().NewObjRef(document_.Structure().NewDictionary()));
  TPDFDictionary& action = *Action();
  // Left behind, these would still be reported as the item's page or script.
  if (action.NameValue("S") != type) {
    for (const std::string_view key : {"D", "JS", "URI"}) action.PurgeKey(key);
  }
  action.AddName("Type", "Action");
  action.AddName("S", type);
  return action;
}

TPDFDictionary& OutlineItem::SetFileAction(std::string_view type, std::u16string_view file_name) {
  TPDFDictionary& action = RetypeAction(type);
  action.Add("F", NewSimplestFileSpec(document_.Structure(), NormalizeOutlineFileName(file_name)));
  return action;
}

}  // namespace veldomark
