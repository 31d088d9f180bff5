// Where every document enters the list and every change ends, and the way back through its history.
#pragma once

#include "app/model/workspace.h"

namespace veldomark::app {

/// Makes the engine's selected document an open one, with its first snapshot. Call it inside the EngineScope that
/// loaded or made the document. `source` holds the bytes it was loaded from; without them the engine writes it out.
TDocItem& RegisterDocument(Workspace& workspace, const EngineScope& engine, DocumentState state,
                           std::string_view source = {});

/// The end of every change: one snapshot named by the translated `reason`, the modified mark, and word to the views.
/// Call it before the EngineScope of the change ends. After a change of protection, set the state's access first.
/// False when the snapshot failed, which has been reported; the change itself stays, and can be saved. With
/// `merge_into`, the snapshot of that index takes the change when it is still the current and newest one, so that the
/// two are one step of the history.
bool UpdateDocument(Workspace& workspace, TDocItem& document, const QString& reason, const DocumentChange& change,
                    int merge_into = -1);

/// The document as a file, for a snapshot or a project. A signed one stays its signed bytes followed by updates,
/// until a change of protection ends its signature.
std::string SerializeDocument(TZaltoPDF& engine, TDocItem& document);

/// Makes a snapshot current. A failure is reported, and changes nothing.
bool LoadFromTempStream(Workspace& workspace, TDocItem& document, int index);

bool CanUndo(const TDocItem& document);
bool Undo(Workspace& workspace, TDocItem& document);
/// Redo goes forward to the newest snapshot taken after the current one.
bool CanRedo(const TDocItem& document);
bool Redo(Workspace& workspace, TDocItem& document);

/// Shows `text` and, on lines of their own, an error code of the engine, what that code stands for, and `detail`: what
/// the engine said of the failure, or what the command knows of it.
void ReportEngineError(Prompts& prompts, const QString& text, int error_code, const QString& detail = {});

}  // namespace veldomark::app
