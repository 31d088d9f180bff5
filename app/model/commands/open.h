// Opening PDF files.
#pragma once

#include "app/model/workspace.h"

namespace veldomark::app {

/// Whether a signature field holds a value.
bool HoldsSignature(TZaltoPDF& engine);
/// What the engine's selected document, just loaded with `password`, tells about its protection, signature and repair.
DocumentState DescribeDocument(Workspace& workspace, TZaltoPDF& engine, const QString& password);

/// Opens each file in a tab and activates the last. With no paths it asks for some. A file that fails is reported and
/// the others go on.
void OpenDocuments(Workspace& workspace, QStringList paths);

/// Offers to forget an entry of the recent list whose file is gone.
void OpenRecentDocument(Workspace& workspace, QString path);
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
