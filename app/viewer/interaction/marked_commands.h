// What the page view's keys and object menu do with a marked text, image or area: copy it, or save it to a file.
#pragma once

#include <QString>

namespace veldomark::app {

class TDocItem;
struct PageObject;
struct Workspace;

/// Puts the image, decoded from its stored data, on the clipboard. False when it cannot be decoded.
bool CopyObjectImage(const TDocItem& document, const PageObject& image);
/// Asks where to save the image and writes its stored data there, in its own format.
void SaveObjectImage(Workspace& workspace, const TDocItem& document, const PageObject& image);
/// Asks where to save the text and writes it there.
void SaveObjectText(Workspace& workspace, const QString& text);

}  // namespace veldomark::app
