// Everything that a command can work on, with no window attached.
#pragma once

#include "app/model/documents/docs_list.h"
#include "app/model/documents/engine_session.h"
#include "app/model/documents/remembered_views.h"
#include "app/model/interaction.h"
#include "app/model/settings/app_paths.h"
#include "app/model/settings/recent_list.h"
#include "app/model/settings/settings_store.h"

namespace veldomark::app {

struct Workspace {
  Workspace(AppPaths folders, Prompts& prompts, Progress& progress, Desktop& desktop)
      : paths(std::move(folders)), prompts(prompts), progress(progress), desktop(desktop) {}

  const AppPaths paths;
  Prompts& prompts;
  Progress& progress;
  Desktop& desktop;

  SettingsStore settings{paths.ParamFile()};
  TMRUItems recent_projects{paths.ParamFile(), "MRUList"};
  TMRUItems recent_documents{paths.ParamFile(), "MRUDocList"};
  TMRUItems recent_folders{paths.ParamFile(), "MRUPathList"};
  RememberedViews views{paths.ParamViews()};
  EngineSession engine{settings, paths};
  TDocsList documents;
};

}  // namespace veldomark::app
