// Typing into a line as a reader sees it: an edit of its characters may change several of its texts at once, each in
// its own font, as selecting across them and typing over the selection does.
#pragma once

#include <QString>
#include <span>

#include "app/editing/content/content_store.h"

namespace veldomark {
class TZaltoPDF;
struct PageObjectListing;
}  // namespace veldomark

namespace veldomark::app {

class ContentTree;
struct PageFrame;
struct PageObject;

/// Makes each of `parts`, texts of one line in order along it with their nodes in `tree`, show the text of `texts`
/// at its place, on the engine's selected page, as one edit: each is retyped as typing into it alone retypes it
/// (`RetypeText`), the rest of the line moving along with it, from the last to the first, so that each write keeps
/// the bytes of the parts before it. When one part cannot be written, the content is put back as it was and the
/// refusal says why. The outcome's message gathers what each write had to say. `listing`, where the caller has it,
/// is the engine's listing that `parts` were read with, which the first write takes (`RetypeText`).
ContentEditOutcome RetypeLineParts(TZaltoPDF& engine, const PageFrame& frame, const ContentTree& tree,
                                   std::span<const PageObject> parts, std::span<const QString> texts,
                                   const PageObjectListing* listing = nullptr);

}  // namespace veldomark::app
