// A visible signature of an open document, in a new field drawn on one of its pages.
#pragma once

#include "app/model/workspace.h"
#include "app/tools/signing/signature_settings.h"

namespace veldomark::app {

/// Where the new field goes: its page from 1 and its rectangle in points from the page's bottom-left corner.
struct SignaturePlace {
  int page = 1;
  double left = 0;
  double top = 0;
  double right = 0;
  double bottom = 0;
};

/// Signing needs the rights to change the document and to add to its fields.
bool CanSignDocument(const TDocItem& document);

/// Signs the document as its current snapshot holds it. Only a signature that succeeds becomes a snapshot, which the
/// document is then reloaded from; on failure its history and its state are as they were. Gives the result of the sign
/// process, 1 for success, and reports any other.
int SignDocument(Workspace& workspace, TDocItem& document, const SignatureSettings& settings,
                 const SignaturePlace& place);
/// Asks for the `SignatureSettings` of a field that the user has just drawn, and signs with them. False when the user
/// cancelled, so that the drawn field can go.
bool SignDrawnField(Workspace& workspace, TDocItem& document, const SignaturePlace& place);
/// Signs the signature fields that the user draws in the editor, which offers them from then on.
void RegisterDrawnSignatures(Workspace& workspace);

}  // namespace veldomark::app
