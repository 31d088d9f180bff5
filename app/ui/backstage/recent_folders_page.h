// A file-menu page of the recently used folders, from which a file dialog is started.
#pragma once

#include <functional>

#include "app/ui/backstage/backstage_page.h"

namespace veldomark::app {

class DetailList;
class Prompts;
class TMRUItems;

class RecentFoldersPage : public BackstagePage {
 public:
  /// `browse` shows the file dialog in a folder; an empty one is the folder where the dialog would start anyway.
  RecentFoldersPage(Msg title, TMRUItems& folders, Prompts& prompts, std::function<void(const QString&)> browse);

  /// Reads the list again from the settings file.
  void Reload();
  const DetailList& List() const { return *list_; }

 private:
  void Update();
  /// Row 0 stands for the dialog's own folder; a folder that is gone is offered for removal instead of a dialog.
  void Browse(int row);
  void Clear();

  TMRUItems& folders_;
  Prompts& prompts_;
  std::function<void(const QString&)> browse_;
  DetailList* list_;
};

}  // namespace veldomark::app
