// Action dictionaries, as bookmarks, links, fields, pages and the catalog hold them. New ones are direct objects.
#pragma once

#include <string>
#include <string_view>

namespace veldomark {

class TPDFDictionary;
class TPDFDocument;
class TPDFObject;
class TPDFStructure;

/// An action with just its Type and S, for the caller to complete.
TPDFDictionary* NewAction(TPDFStructure& store, std::string_view type);
TPDFDictionary* NewGoToAction(TPDFObject& destination);
TPDFDictionary* NewWebAction(TPDFStructure& store, std::string_view url);
/// Runs a command of the viewer's menu.
TPDFDictionary* NewNamedAction(TPDFStructure& store, std::string_view menu_item);
TPDFDictionary* NewJavaScriptAction(TPDFDocument& document, std::u16string_view script);

/// A value for a JS entry: a string or an indirect stream, as the document's JavaScript mode says.
TPDFObject* NewScript(TPDFDocument& document, std::u16string_view script);
/// Writes into the string or stream that the action's JS is already, or else adds a new one.
void SetActionScript(TPDFDocument& document, TPDFDictionary& action, std::u16string_view script);
/// Empty for a null action, or one without a script.
std::u16string GetActionScript(const TPDFDictionary* action);

/// Whether the action's destination lies in another file.
bool IsRemoteGoTo(const TPDFDictionary& action);

/// The address in the action's file specification or, without one, in its URI.
std::u16string GetActionURL(const TPDFDictionary& action);
void SetActionURL(TPDFDictionary& action, std::u16string_view url);

/// The bytes of a web address: ANSI, or UTF-8 where that would lose characters.
std::string EncodeWebAddress(std::u16string_view url);
std::u16string DecodeWebAddress(std::string_view bytes);

}  // namespace veldomark
