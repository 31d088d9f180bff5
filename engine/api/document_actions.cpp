// The open action, and the scripts and actions of the document and its pages.
#include "engine/document/navigation/document_actions.h"

#include <algorithm>

#include "engine/api/destination_arguments.h"
#include "platform/system/unicode.h"

namespace veldomark {

int TZaltoPDF::SetOpenActionDestination(int open_page, int zoom) {
  return IsZoomOrFit(zoom) && veldomark::SetOpenActionDestination(state_->ChangeDocument(), open_page, zoom);
}

int TZaltoPDF::SetOpenActionDestinationFull(int open_page, int zoom, int dest_type, double left, double top,
                                            double right, double bottom) {
  const DestView view = ToPoints(*state_, {ToDestType(dest_type), zoom, left, top, right, bottom});
  return IsZoom(zoom) && view.type != DestType::kNone &&
         veldomark::SetOpenActionDestinationFull(state_->ChangeDocument(), open_page, view);
}

int TZaltoPDF::GetOpenActionDestination() {
  return state_->ObjectToID(veldomark::GetOpenActionDestination(state_->Document()));
}

int TZaltoPDF::SetOpenActionMenu(std::u16string_view menu_item) {
  veldomark::SetOpenActionMenu(state_->ChangeDocument(), WideToAnsi(menu_item));
  return 1;
}

int TZaltoPDF::SetOpenActionJavaScript(std::u16string_view javascript) {
  veldomark::SetOpenActionJavaScript(state_->ChangeDocument(), javascript);
  return 1;
}

std::u16string TZaltoPDF::GetOpenActionJavaScript() { return veldomark::GetOpenActionJavaScript(state_->Document()); }

int TZaltoPDF::RemoveOpenAction() { return veldomark::RemoveOpenAction(state_->ChangeDocument()); }

int TZaltoPDF::DocJavaScriptAction(std::u16string_view action_type, std::u16string_view javascript) {
  static constexpr std::u16string_view kTriggers[] = {u"WC", u"WS", u"DS", u"WP", u"DP"};
  if (std::ranges::count(kTriggers, action_type) == 0) return 0;
  veldomark::DocJavaScriptAction(state_->ChangeDocument(), WideToAnsi(action_type), javascript);
  return 1;
}

std::u16string TZaltoPDF::GetDocJavaScript(std::u16string_view action_type) {
  return GetTriggerJavaScript(state_->Document().RootDict(), WideToAnsi(action_type));
}

int TZaltoPDF::PageJavaScriptAction(std::u16string_view action_type, std::u16string_view javascript) {
  TPDFDictionary* page = state_->ChangePages().ThisPage();
  if (!page || (action_type != u"O" && action_type != u"C")) return 0;
  PageActionJavaScript(state_->Document(), *page, WideToAnsi(action_type), javascript);
  return 1;
}

std::u16string TZaltoPDF::GetPageJavaScript(std::u16string_view action_type) {
  const TPDFDictionary* page = state_->Pages().ThisPage();
  return page ? GetTriggerJavaScript(*page, WideToAnsi(action_type)) : u"";
}

int TZaltoPDF::SetPageActionMenu(std::u16string_view menu_item) {
  TPDFDictionary* page = state_->ChangePages().ThisPage();
  if (page) veldomark::SetPageActionMenu(*page, WideToAnsi(menu_item));
  return page != nullptr;
}

int TZaltoPDF::AddGlobalJavaScript(std::u16string_view package_name, std::u16string_view javascript) {
  if (package_name.empty()) return 0;
  veldomark::AddGlobalJavaScript(state_->ChangeDocument(), package_name, javascript);
  return 1;
}

std::u16string TZaltoPDF::GetGlobalJavaScript(std::u16string_view package_name) {
  return veldomark::GetGlobalJavaScript(state_->Document(), package_name);
}

int TZaltoPDF::RemoveGlobalJavaScript(std::u16string_view package_name) {
  return !package_name.empty() && veldomark::RemoveGlobalJavaScript(state_->ChangeDocument(), package_name);
}

int TZaltoPDF::GlobalJavaScriptCount() { return veldomark::GlobalJavaScriptCount(state_->Document()); }

std::u16string TZaltoPDF::GlobalJavaScriptPackageName(int index) {
  return veldomark::GlobalJavaScriptPackageName(state_->Document(), index);
}

}  // namespace veldomark
