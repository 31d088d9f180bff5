// Writing where the selected blocks now stand into the page: the objects' operators, the fields' and annotations'
// rectangles, as one change.
#pragma once

namespace veldomark::app {

class EditorSurface;

/// Why a change of the page is recorded.
enum class BlockEdit { kMove, kResize, kTurn };

/// Writes the selected blocks of `surface` into its page as one change; puts them back when it cannot.
void WriteBlocks(EditorSurface& surface, BlockEdit edit);

}  // namespace veldomark::app
