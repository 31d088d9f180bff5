// What runs when a document or a page is opened, closed, saved or printed, and the scripts that all actions share.
#pragma once

#include <string>
#include <string_view>

#include "engine/document/navigation/destinations.h"

namespace veldomark {

// The open action. Each setter replaces the previous one, whatever its kind.

/// Shows the page from the corner that its rotation brings to the top left; `zoom` is as for DestView::FromZoom. This
/// and the next select the page, and are false when there is no such page.
bool SetOpenActionDestination(TPDFDocument& document, int page_number, int zoom);
bool SetOpenActionDestinationFull(TPDFDocument& document, int page_number, const DestView& view);
/// Null unless the document opens at an explicit destination.
TPDFArray* GetOpenActionDestination(TPDFDocument& document);
void SetOpenActionJavaScript(TPDFDocument& document, std::u16string_view script);
std::u16string GetOpenActionJavaScript(TPDFDocument& document);
void SetOpenActionMenu(TPDFDocument& document, std::string_view menu_item);
/// False when there was none.
bool RemoveOpenAction(TPDFDocument& document);

// Additional actions. A trigger is a key of the AA dictionary, such as "WC" or "O".

void DocJavaScriptAction(TPDFDocument& document, std::string_view trigger, std::u16string_view script);
void PageActionJavaScript(TPDFDocument& document, TPDFDictionary& page, std::string_view trigger,
                          std::u16string_view script);
/// Of the catalog or a page.
std::u16string GetTriggerJavaScript(const TPDFDictionary& owner, std::string_view trigger);
/// Runs a menu command when the page is opened.
void SetPageActionMenu(TPDFDictionary& page, std::string_view menu_item);

// Scripts that are loaded with the document, each under a package name.

/// Adds the script, or replaces the text of the one that has that name.
void AddGlobalJavaScript(TPDFDocument& document, std::u16string_view package_name, std::u16string_view script);
std::u16string GetGlobalJavaScript(TPDFDocument& document, std::u16string_view package_name);
bool RemoveGlobalJavaScript(TPDFDocument& document, std::u16string_view package_name);
int GlobalJavaScriptCount(TPDFDocument& document);
/// `position` counts from 1.
std::u16string GlobalJavaScriptPackageName(TPDFDocument& document, int position);

}  // namespace veldomark
