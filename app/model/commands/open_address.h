// Opening an address, such as a link's, in the program that the system gives for it.
#pragma once

#include <QString>

namespace veldomark::app {

struct Workspace;

/// When no program could open it, says so and offers to copy the address, so that the user can take it elsewhere.
void OpenAddress(Workspace& workspace, const QString& address);

/// Whether the address is a web page's or a mail address, as the system's opener reads it.
bool IsWebOrMailAddress(const QString& address);

/// Asks `question` (which names the address) before opening it. Return answers Yes for a web page or a mail address
/// and No for any other (a file, another program's own scheme). A script's address is never handed to the desktop,
/// where whatever takes the scheme would run it: the user is told instead.
void AskAndOpenAddress(Workspace& workspace, const QString& address, const QString& question);

}  // namespace veldomark::app
