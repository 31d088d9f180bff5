/*
 * Builds action dictionaries and reads or changes the script or address in them. Each constructor
 * starts from NewAction, which sets Type and S, and then adds the entry that its kind needs.
 * Scripts go through NewScript, where the document's JavaScript mode chooses between a string and
 * a stream. Addresses may sit in a file specification under F or in the URI entry, and the getter
 * and the setter both look at F first.
 */
#include "engine/document/navigation/actions.h"

#include "engine/core/text_strings.h"
#include "engine/document/document.h"
#include "engine/document/navigation/file_spec.h"
#include "platform/system/unicode.h"

namespace veldomark {
namespace {

bool CompressesScripts(TPDFDocument& document) {
  return document.Settings().javascript_mode == TPDFStorageMode::kCompressedStream;
}

}  // namespace

TPDFDictionary* NewAction(TPDFStructure& store, std::string_view type) {
  TPDFDictionary* action = store.NewDictionary();
  action->AddName("Type", "Action");
  action->AddName("S", type);
  return action;
}

// The action is made in the structure that owns the destination, so both belong to the same one.
TPDFDictionary* NewGoToAction(TPDFObject& destination) {
  TPDFDictionary* action = NewAction(destination.Owner(), "GoTo");
  action->Add("D", &destination);
  return action;
}

TPDFDictionary* NewWebAction(TPDFStructure& store, std::string_view url) {
  TPDFDictionary* action = NewAction(store, "URI");
  action->AddString("URI", url);
  return action;
}

TPDFDictionary* NewNamedAction(TPDFStructure& store, std::string_view menu_item) {
  TPDFDictionary* action = NewAction(store, "Named");
  action->AddName("N", menu_item);
  return action;
}

TPDFDictionary* NewJavaScriptAction(TPDFDocument& document, std::u16string_view script) {
  TPDFDictionary* action = NewAction(document.Structure(), "JavaScript");
  action->Add("JS", NewScript(document, script));
  return action;
}

TPDFObject* NewScript(TPDFDocument& document, std::u16string_view script) {
  TPDFStructure& store = document.Structure();
  if (document.Settings().javascript_mode == TPDFStorageMode::kString) return store.NewTextString(script);
  // PDF allows streams only as indirect objects, so JS gets a reference to it.
  return store.MakeIndirect(store.NewTextStream(script, CompressesScripts(document)));
}

// An existing stream or string keeps its kind even when the document's mode now asks for the
// other; for a stream the mode still decides on compression.
void SetActionScript(TPDFDocument& document, TPDFDictionary& action, std::u16string_view script) {
  if (auto* stream = action.Find<TPDFStream>("JS")) {
    stream->SetToTextString(script, CompressesScripts(document));
  } else if (auto* text = action.Find<TPDFString>("JS")) {
    text->SetToTextString(script);
  } else {
    action.Add("JS", NewScript(document, script));
  }
}

std::u16string GetActionScript(const TPDFDictionary* action) { return action ? action->TextValue("JS") : u""; }

bool IsRemoteGoTo(const TPDFDictionary& action) {
  const std::string_view type = action.NameValue("S");
  return type == "GoToR" || type == "GoToE";
}

std::u16string GetActionURL(const TPDFDictionary& action) {
  return action.Has("F") ? TZovFileSpec(action.Find("F")).URL() : action.TextValue("URI");
}

void SetActionURL(TPDFDictionary& action, std::u16string_view url) {
  // Only an action without F whose URI is a string is changed in place; in all other cases the
  // address goes into F.
  if (!action.Has("F") && action.Find<TPDFString>("URI")) return action.AddText("URI", url);
  if (!TZovFileSpec(action.Find("F")).ValidFileSpec()) action.AddDictionary("F");
  // F is looked up again because the line above may have just replaced it with a new dictionary.
  TZovFileSpec(action.Find("F")).SetURL(url);
}

std::string EncodeWebAddress(std::u16string_view url) { return FitsAnsi(url) ? WideToAnsi(url) : WideToUTF8(url); }

// UTF-8 is tried first, since ANSI text with accents is rarely valid UTF-8: a lone byte E9 is not,
// and is read as ANSI. Plain ASCII gives the same result both ways.
std::u16string DecodeWebAddress(std::string_view bytes) {
  return IsValidUTF8(bytes) ? UTF8ToWide(bytes) : AnsiToWide(bytes);
}

}  // namespace veldomark
