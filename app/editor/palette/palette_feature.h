// The appearance of new and selected objects in the main window: the object palette of every editor surface, the
// appearance bar and the editor's assistance on the ribbon, over one appearance model.
#pragma once

#include <string_view>

namespace veldomark::app {

class AppearanceEditor;
class AppearanceModel;
class DocumentViews;
class EditorSurface;
struct WindowParts;

/// Adds the bar, the assistance group and their commands; the editor that it gives lives as long as the window.
AppearanceEditor& RegisterAppearance(const WindowParts& parts, DocumentViews& views, AppearanceModel& model);

/// The appearance bar's colour buttons, galleries and pickers, and its reset.
void RegisterAppearanceBar(const WindowParts& parts, AppearanceEditor& editor);
/// The rulers, the snap grid, its size and their reset, on every open document.
void RegisterEditorAssistance(const WindowParts& parts, DocumentViews& views);
/// A ribbon group's reset stands beside its caption only while its command is enabled.
void ShowResetOnlyWhenEnabled(const WindowParts& parts, std::string_view id);

}  // namespace veldomark::app
