#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>
#include <csignal>

int main(int argc, char* argv[]) {
  testing::InitGoogleTest(&argc, argv);
  if (GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();

  qputenv("QT_QPA_PLATFORM", qEnvironmentVariable("VELDOMARK_TEST_PLATFORM", "offscreen").toLocal8Bit());
  std::signal(SIGXFSZ, SIG_IGN);
  // Each test program has a private folder of its own, so that programs run side by side never see each other's files.
  const QTemporaryDir runtime;
  QFile::setPermissions(runtime.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
  const QApplication application(argc, argv);
  QLocale::setDefault(QLocale::c());
  // An unknown icon, a broken layout or a painter misused shows only as a warning.
  qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
    const bool about_the_platform = text.contains("This plugin does not support") || text.contains("XDG_RUNTIME_DIR");
    if (type != QtDebugMsg && type != QtInfoMsg && !about_the_platform) ADD_FAILURE() << text.toStdString();
  });
  return RUN_ALL_TESTS();
}
