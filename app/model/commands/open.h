// Opening PDF files.
#pragma once

#include "app/model/workspace.h"

namespace veldomark::app {

/// What the engine's selected document, just loaded with `password`, tells about its protection, signature and repair.
DocumentState DescribeDocument(Workspace& workspace, TZaltoPDF& engine, const QString& password);

/// Opens each file in a tab and activates the last. With no paths it asks for some. A file that fails is reported and
/// the others go on.
void OpenDocuments(Workspace& workspace, QStringList paths);
/// Asks for documents, starting in `folder`, or in the last one used when it is empty.
QStringList AskDocumentsToOpen(Workspace& workspace, const QString& folder);

/// Offers to forget an entry of the recent list whose file is gone.
void OpenRecentDocument(Workspace& workspace, QString path);
/// Opens those of `paths` that exist, and offers to forget each of the others. The paths are taken before any entry
/// leaves the recent list, so forgetting one does not change which others are opened.
void OpenRecentDocuments(Workspace& workspace, const QStringList& paths);
/// Asks first.
void RemoveRecentDocument(Workspace& workspace, QString path);

/// Paths from the command line or a drop, told apart by their extensions; others are left out.
struct SortedPaths {
  explicit SortedPaths(const QStringList& paths);

  QStringList projects;
  QStringList documents;
  QStringList images;
};

/// Opens the first project among the paths, and the documents and images.
void OpenPaths(Workspace& workspace, const QStringList& paths);

}  // namespace veldomark::app
