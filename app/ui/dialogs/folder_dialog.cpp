/*
 * Lets the user pick a folder from a tree and create new ones in it. The tree's current row
 * carries the state: the button makes its folder under that row, and OK returns the path of that
 * row with the mark of the option. Cancel, or no current row, gives no result.
 */
#include "app/ui/dialogs/folder_dialog.h"

#include <QCheckBox>
#include <QFileIconProvider>
#include <QFileSystemModel>
#include <QPushButton>
#include <QTreeView>

#include "app/model/translation.h"
#include "app/ui/dialogs/prompt_dialog.h"
#include "app/ui/widgets/folder_tree.h"

namespace veldomark::app {
namespace {

constexpr int kMostNewFolders = 100;

void MakeNewFolder(QTreeView& tree, QFileSystemModel& model) {
  const QDir parent(model.filePath(tree.currentIndex()));
  for (int n = 1; n <= kMostNewFolders; ++n) {
    const QString name = Tr("Nouveau dossier (%d)", n);
    if (parent.exists(name)) continue;
    if (const QModelIndex made = model.mkdir(tree.currentIndex(), name); made.isValid()) {
      tree.setCurrentIndex(made);
      tree.setFocus();
      tree.edit(made);
    }
    // Stops after the first free name, made or not: with folders 1 and 2 present, only 3 is tried,
    // and a failure there is not retried as 4.
    return;
  }
}

}  // namespace

std::optional<PromptResult<QString>> ExecuteFolderDialog(QWidget* parent, const QString& caption, const QString& folder,
                                                         const PromptOption& option) {
  // Declared before the model, which keeps a pointer to it, so that it is destroyed after the
  // model.
  QFileIconProvider icons;
  QFileSystemModel model;
  model.setIconProvider(&icons);
  model.setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
  model.setReadOnly(false);
  model.setRootPath(QDir::rootPath());

  PromptDialog dialog(parent, {.caption = caption});
  auto* tree = new QTreeView;
  tree->setModel(&model);
  tree->setHeaderHidden(true);
  // Clicks and keys start no renaming, but MakeNewFolder can still call edit().
  tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
  for (int column = 1; column < model.columnCount(); ++column) tree->hideColumn(column);
  ShowFolder(*tree, model, folder);

  dialog.AddField({}, tree, 1);
  const QCheckBox* box = dialog.AddOption(option);
  QObject::connect(dialog.AddToolButton(Tr("&Nouveau dossier")), &QPushButton::clicked,
                   [&] { MakeNewFolder(*tree, model); });
  dialog.AddOkCancel();
  dialog.resize(480, 480);
  if (!dialog.Ask() || !tree->currentIndex().isValid()) return std::nullopt;
  return PromptResult<QString>{model.filePath(tree->currentIndex()), box->isChecked()};
}

}  // namespace veldomark::app
