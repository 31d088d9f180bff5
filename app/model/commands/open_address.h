// Opening an address, such as a link's, in the program that the system gives for it.
#pragma once

#include <QString>

namespace veldomark::app {

struct Workspace;

/// When no program could open it, says so and offers to copy the address, so that the user can take it elsewhere.
void OpenAddress(Workspace& workspace, const QString& address);

}  // namespace veldomark::app
