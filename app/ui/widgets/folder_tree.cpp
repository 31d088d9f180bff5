/*
 * Makes a folder current and centres it in the tree after folders on its path have loaded.
 */
#include "app/ui/widgets/folder_tree.h"

#include <QFileSystemModel>
#include <QTimer>
#include <QTreeView>

namespace veldomark::app {
namespace {

constexpr int kSettleTime = 30;

}  // namespace

void ShowFolder(QTreeView& tree, QFileSystemModel& model, const QString& folder) {
  tree.setCurrentIndex(model.index(folder));
  auto* settle = new QTimer(&tree);
  settle->setSingleShot(true);
  QObject::connect(&model, &QFileSystemModel::directoryLoaded, settle, [settle, folder](const QString& loaded) {
    // Each load restarts the timer, so loads less than 30 ms apart end in a single scroll.
    if (folder.startsWith(loaded)) settle->start(kSettleTime);
  });
  QObject::connect(settle, &QTimer::timeout, &tree,
                   [&tree] { tree.scrollTo(tree.currentIndex(), QAbstractItemView::PositionAtCenter); });
}

}  // namespace veldomark::app
