// The editor that the main window's editor commands act on.
#pragma once

#include <string_view>

namespace veldomark::app {

class DocumentViews;
class EditorSurface;

/// The viewer's mode of the editor.
inline constexpr std::string_view kEditorMode = "EditorSelect";

/// The editor of the active view while its mode is chosen and shown; null otherwise, also while the page manager
/// stands in place of the views.
EditorSurface* ActiveEditor(DocumentViews& views);

}  // namespace veldomark::app
