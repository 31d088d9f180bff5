#include "app/model/util/system.h"

#include <pwd.h>
#include <sys/resource.h>
#include <unistd.h>

#include <QDir>
#include <QEventLoop>
#include <QLocale>
#include <QProcess>

namespace veldomark::app {

QString UserName() {
  const passwd* user = getpwuid(geteuid());
  return user ? QString::fromLocal8Bit(user->pw_name) : QString::number(geteuid());
}

QString GetUILanguageCode() {
  const QString name = QLocale(QLocale::system().uiLanguages().value(0)).name();
  return name.size() == 5 && name[2] == '_' ? name : QString();
}

int RunAndWait(const QString& program, const QStringList& arguments) {
  QProcess process;
  QEventLoop loop;
  QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
  process.start(program, arguments);
  if (!process.waitForStarted()) return -1;
  if (process.state() != QProcess::NotRunning) loop.exec(QEventLoop::ExcludeUserInputEvents);
  return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

bool IsProcessRunning(const QString& program) {
  const QString name = QFileInfo(program).fileName();
  return std::ranges::any_of(QDir("/proc").entryList({"[0-9]*"}, QDir::Dirs), [&](const QString& id) {
    return QFileInfo(QFile::symLinkTarget("/proc/" + id + "/exe")).fileName() == name;
  });
}

void RaiseOpenFileLimit() {
  rlimit limit{};
  if (getrlimit(RLIMIT_NOFILE, &limit) != 0) return;
  limit.rlim_cur = limit.rlim_max;
  setrlimit(RLIMIT_NOFILE, &limit);
}

}  // namespace veldomark::app
