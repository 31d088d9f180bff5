// Everything that a command can work on, with no window attached.
#pragma once

#include "app/model/documents/docs_list.h"
#include "app/model/documents/engine_session.h"
#include "app/model/documents/remembered_views.h"
#include "app/model/interaction.h"
#include "app/model/option_requests.h"
#include "app/model/project/project_state.h"
#include "app/model/selection/bookmark_picks.h"
#include "app/model/selection/object_clipboard.h"
#include "app/model/selection/page_clipboard.h"
#include "app/model/settings/app_paths.h"
#include "app/model/settings/recent_list.h"
#include "app/model/settings/settings_store.h"

namespace veldomark::app {

struct Workspace {
  Workspace(AppPaths folders, Prompts& prompts, Progress& progress, Desktop& desktop)
      : paths(std::move(folders)), prompts(prompts), progress(progress), desktop(desktop) {
    // The clipboard follows its pages as a document's selection does.
    QObject::connect(
        &documents, &TDocsList::ContentChanged, &documents,
        [this](TDocItem& document, const DocumentChange& change) { page_clipboard.Follow(document.Id(), change); });
    QObject::connect(&documents, &TDocsList::Removed, &documents, [this](TDocItem& document) {
      if (page_clipboard.document == document.Id()) page_clipboard.Clear();
    });
    const auto touch = [this] { project.UpdateProModified(); };
    QObject::connect(&documents, &TDocsList::Added, &documents, touch);
    QObject::connect(&documents, &TDocsList::Removed, &documents, touch);
    QObject::connect(&documents, &TDocsList::StateChanged, &documents, touch);
    QObject::connect(&documents, &TDocsList::ContentChanged, &documents, touch);
  }
  Workspace(const Workspace&) = delete;
  Workspace& operator=(const Workspace&) = delete;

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
  PageClipboard page_clipboard;
  /// The editor's copied objects.
  TClipList object_clipboard;
  /// What the side panel's bookmark tree has chosen; the pages that printing them would print.
  BookmarkPicks bookmark_picks;
  ProjectState project;
  /// The dialogs of the tools' options.
  OptionRequests options;
};

}  // namespace veldomark::app
