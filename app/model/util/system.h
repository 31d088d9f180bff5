// The user and the other processes.
#pragma once

#include <QStringList>

namespace veldomark::app {

QString UserName();
/// The user's language and country, such as "fr_FR"; empty when the locale names none.
QString GetUILanguageCode();
/// Gives the program's exit code, or -1 when it cannot be started. The window goes on painting meanwhile.
int RunAndWait(const QString& program, const QStringList& arguments);
/// Whether some process runs a program of this file name.
bool IsProcessRunning(const QString& program);
/// Each snapshot keeps a file open, and the usual limit of 1024 would end a long day of editing.
void RaiseOpenFileLimit();

}  // namespace veldomark::app
