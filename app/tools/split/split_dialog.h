// The dialog in which the user chooses how the documents are cut and what the new ones inherit.
#pragma once

class QWidget;

namespace veldomark::app {

class OptionRequests;
class Prompts;

void RegisterSplitDialog(OptionRequests& options, Prompts& prompts, QWidget& parent);

}  // namespace veldomark::app
