// The home page's links to the maker's web site and social pages, which show only once someone has set them.
#pragma once

class QWidget;

namespace veldomark::app {

struct Workspace;

QWidget* MakeLinksBar(Workspace& workspace);

}  // namespace veldomark::app
