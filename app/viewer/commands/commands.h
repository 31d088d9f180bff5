// The viewer's rows of the action table, one function and one source file for each group of the ribbon.
#pragma once

#include "app/viewer/viewer_parts.h"

namespace veldomark::app {

inline constexpr RibbonGroupId kModesGroup{RibbonTab::kShared, 10, Msg("Modes")};
inline constexpr RibbonGroupId kDisplayGroup{RibbonTab::kView, 50, Msg("Affichage")};

void RegisterModeCommands(const ViewerParts& parts);
void RegisterNavigationCommands(const ViewerParts& parts);
void RegisterZoomCommands(const ViewerParts& parts);
void RegisterLayoutCommands(const ViewerParts& parts);
void RegisterRenderCommands(const ViewerParts& parts);
void RegisterDisplayCommands(const ViewerParts& parts);
void RegisterAutoScroll(const ViewerParts& parts);

/// The field of the page number, for the ribbon and the status bar.
QWidget* MakePageField(const ViewerParts& parts);

// The status bar's zoom slider runs from 1 to 100: 100 % at its middle, and 1000 % at three quarters.
int ZoomOfTrackPosition(int position);
int TrackPositionOfZoom(int zoom);

}  // namespace veldomark::app
