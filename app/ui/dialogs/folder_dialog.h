// The folder prompt: a tree of folders, an option, and a button that makes a new folder.
#pragma once

#include "app/model/interaction.h"

class QWidget;

namespace veldomark::app {

std::optional<PromptResult<QString>> ExecuteFolderDialog(QWidget* parent, const QString& caption, const QString& folder,
                                                         const PromptOption& option);

}  // namespace veldomark::app
