// Texts that the engine's extraction splits off a line that one positioning operator draws: they are that line.
#pragma once

#include <vector>

namespace veldomark::app {

class ContentTree;
struct PageObject;

/// Joins to each upright text bound to `tree` the texts that no operator places, which stand after it on its
/// baseline before any other operator places text there, as far as the line's strings have codes for them: its
/// operators draw them, and an edit of the text takes them along. A turned line takes those that stand after it on
/// its own baseline. Those joined are removed from `objects`.
void JoinSplitLines(std::vector<PageObject>& objects, ContentTree& tree);

}  // namespace veldomark::app
