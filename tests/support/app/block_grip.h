// Where the pointer takes the block of a text that is typed into to move it: off the characters, on the edge that the
// canvas grows the block by.
#pragma once

#include <QPoint>

#include "app/ui/diagram/box_block.h"
#include "app/ui/diagram/diagram_view.h"

namespace veldomark::app {

/// Two pixels above the middle of the block's top edge, square to the edge however the block is turned.
inline QPoint GripAboveCharacters(const DiagramView& canvas, const BoxBlock& block) {
  return canvas.mapFromScene(block.HandlePoint(kRotationHandle, 2 / canvas.Zoom()));
}

}  // namespace veldomark::app
