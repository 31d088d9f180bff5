// What the inspector's cells show and how they are edited, shared by the grid, its pickers and its cell editors.
#pragma once

#include <QColor>
#include <QString>
#include <QStringList>
#include <optional>

#include "app/editing/properties/list_text.h"
#include "app/editor/object_inspector.h"
#include "app/editor/pickers/text_pickers.h"

namespace veldomark::app {

inline constexpr int kInspectorDecimals = 4;

QColor ToQColor(EditorColor color);
EditorColor FromQColor(const QColor& color);

/// How rows 10 and 11 are edited for the shown selection.
enum class ContentMode { kValueList, kEditableList, kChecks, kMemo, kLine };
ContentMode ContentModeOf(const InspectedSelection& shown);

/// The editor that a row gets for the shown selection, after its companion controls have been chosen.
CellEditor EditorOf(InspectorRow row, const InspectedSelection& shown);

/// The page of the style picker that a style button opens.
std::optional<StylePicker::Page> StylePageOf(InlineEditor button);

}  // namespace veldomark::app
