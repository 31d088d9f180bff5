// The editor's edits of listed objects as whole changes of a document: each runs on the edited page through the
// editor's context, tests the document's rights, and ends in one recorded change, after which the list follows.
#pragma once

#include <QString>
#include <span>

#include "app/editing/content/block_geometry.h"
#include "app/editing/content/page_object_list.h"
#include "app/model/workspace.h"

namespace veldomark::app {

/// Replaces the characters of text object `position` of `list` (on `page`) by `text`, and records "Contenu d'objets".
/// The object's corners are read again from the engine, so that it keeps its place in the list. Gives what the status
/// bar should say (which installed font shows what the text's own fonts lack); a refusal has been told the user.
std::optional<QString> RetypeTextObject(Workspace& workspace, TDocItem& document, int page, PageObjectList& list,
                                        int position, const QString& text);

/// A block where a drag, a resize or a turn left it.
struct BlockPlacement {
  int position = 0;  ///< In the list.
  Rect block_box;    ///< On the canvas.
};

enum class GeometryChange { kMove, kResize, kRotation, kUnrecorded };

/// Places every object where its block lies, with one recorded change for them all ("Déplacement d'objets",
/// "Taille d'objets" or "Rotation d'objets"; nothing recorded for kUnrecorded, as while an object is being inserted).
/// An object that cannot be placed keeps its corners; the others get theirs from what was written. False when nothing
/// could be placed.
bool ApplyBlocksGeometry(Workspace& workspace, TDocItem& document, int page, PageObjectList& list,
                         const CanvasPage& canvas, std::span<const BlockPlacement> placements, GeometryChange change);

}  // namespace veldomark::app
