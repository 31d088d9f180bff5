// The dashboard's pages that only read. Each has a source file of its own.
#pragma once

#include "app/viewer/dashboard/dashboard.h"
#include "app/viewer/viewer_parts.h"

namespace veldomark::app {

void AddDashboardPages(const ViewerParts& parts, Dashboard& dashboard);

// Their places on the rail, and their numbers in the settings file.
inline constexpr DashboardPageId kThumbnailsPage{1};
inline constexpr DashboardPageId kPropertiesPage{2};
inline constexpr DashboardPageId kSecurityPage{3};
inline constexpr DashboardPageId kFormFieldsPage{4};
inline constexpr DashboardPageId kCommentsPage{5};
inline constexpr DashboardPageId kBookmarksPage{6};
inline constexpr DashboardPageId kAttachmentsPage{7};
inline constexpr DashboardPageId kLayersPage{8};

DashboardPage MakeThumbnailsPage(const ViewerParts& parts);
DashboardPage MakePropertiesPage(const ViewerParts& parts);
DashboardPage MakeSecurityPage(const ViewerParts& parts);
DashboardPage MakeFormFieldsPage(const ViewerParts& parts);
DashboardPage MakeCommentsPage(const ViewerParts& parts);
DashboardPage MakeBookmarksPage(const ViewerParts& parts);
DashboardPage MakeAttachmentsPage(const ViewerParts& parts);
DashboardPage MakeLayersPage(const ViewerParts& parts);

struct SortCommand {
  std::string_view id;
  Msg caption;
  Icon icon;
};

/// Adds a row for each way to sort a list; the position of the chosen one is kept in `setting`. Gives their
/// identifiers.
ActionIds RegisterSortCommands(const ViewerParts& parts, int DashboardSettings::*setting,
                               std::initializer_list<SortCommand> commands);

/// The text of a value in a list: shortened, and "(Vide)" for an empty one.
QString ListCaption(const QString& value);
/// Goes to a page and marks an object on it.
void ShowObject(const ViewerParts& parts, int page, const Quad& corners);

}  // namespace veldomark::app
