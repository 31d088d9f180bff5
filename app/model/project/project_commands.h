// The commands of project files: the open documents saved together, with their views, in one file.
#pragma once

#include "app/model/project/project_file.h"
#include "app/model/workspace.h"

namespace veldomark::app {

class TProjectCommands {
 public:
  explicit TProjectCommands(Workspace& workspace) : workspace_(workspace) {}

  /// Replaces the open documents by those of the project. An empty path asks for one. A project that cannot be read
  /// changes nothing.
  void OpenProject(QString path);
  /// Writes every open document into the project file, asking for its name. A save that fails or is cancelled leaves
  /// the earlier file, and the project's name and mark, as they were.
  bool SaveProject();

  /// Asks for a project file, starting in `folder`, or in the last one used when it is empty. Empty when cancelled.
  QString AskProjectToOpen(const QString& folder) const;
  /// Offers to save a modified project first. An empty path asks for one; a recent project that is no longer there is
  /// offered for removal from the recent list instead.
  void AskAndOpenProject(const QString& path = {});
  /// Changes the project's opening password.
  void LockProject();
  /// Offers to save a modified project, then closes it with its documents.
  void CloseProject();
  /// Forgets the project and closes its documents without a question.
  void ResetProject();

  bool CanSave() const { return workspace_.documents.Count() > 0; }
  bool CanLockOrClose() const { return workspace_.project.IsOpen() && CanSave(); }

 private:
  /// False when the user cancelled, or a wanted save failed.
  bool OfferToSave(const QString& named_question, const QString& unnamed_question);
  /// False when the entry's document cannot be loaded; `password` is clear.
  bool ReadProjectDocument(const ProjectEntry& entry, const QString& password);
  std::optional<ProjectEntry> WriteProjectDocument(TDocItem& document);

  Workspace& workspace_;
};

}  // namespace veldomark::app
