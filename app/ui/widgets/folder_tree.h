// Opening a tree of the computer's folders at a chosen one.
#pragma once

#include <QString>

class QFileSystemModel;
class QTreeView;

namespace veldomark::app {

/// Makes `folder` the tree's current item, and brings it into view once the folders above it are listed: they are
/// listed in the background, and push it down as they arrive.
void ShowFolder(QTreeView& tree, QFileSystemModel& model, const QString& folder);

}  // namespace veldomark::app
