/*
 * Sets up process-wide state, shows the main window and runs the event loop. Opening documents and
 * writing the desktop files are put off until the loop runs, so neither delays the call that shows
 * the window.
 */
#include <QApplication>
#include <QTimer>
#include <csignal>

#include "app/model/product.h"
#include "app/model/util/system.h"
#include "app/shell/file_types.h"
#include "app/shell/main_form.h"
#include "app/ui/icons.h"
#include "platform/system/heap.h"

int main(int argc, char* argv[]) {
  using namespace veldomark::app;

  veldomark::PrepareHeap();
  QApplication application(argc, argv);
  QApplication::setApplicationName(kProgramName);
  QApplication::setApplicationVersion(kFileVersion);
  QApplication::setDesktopFileName(kProgramName);
  QApplication::setWindowIcon(ProgramIcon());
  RaiseOpenFileLimit();
  std::signal(SIGXFSZ, SIG_IGN);  // A file-size limit is then a failed save, not the end of the program.

  TMainForm window(AppPaths::ForCurrentUser());
  window.show();
  QTimer::singleShot(0, &window, [&] {
    // The first argument is the program itself, so mid(1) leaves only the paths.
    window.Open(QApplication::arguments().mid(1));
    RegisterFileTypes();
  });
  return QApplication::exec();
}
