// Downloads of the program's own files, on a thread of their own, so that a silent server never holds up the window.
#pragma once

#include <QDateTime>
#include <QNetworkProxy>
#include <QObject>
#include <QSslCertificate>
#include <QThread>
#include <functional>

namespace veldomark::app {

struct DownloadRequest {
  QString address;  ///< Only https addresses are fetched.
  QString target;   ///< The file that a completed download replaces.
  /// Fetches only when the server's copy is newer than the file.
  bool newer_only = true;
  int timeout_ms = 15000;
  QNetworkProxy proxy = QNetworkProxy(QNetworkProxy::DefaultProxy);
  /// Authorities trusted besides the system's.
  QList<QSslCertificate> authorities;
};

enum class DownloadResult { kWritten, kUnchanged, kFailed };

class WebDownloads : public QObject {
  Q_OBJECT

 public:
  WebDownloads();
  ~WebDownloads() override;

  /// Starts the download; `done` comes later on this object's thread. A failed download leaves the file as it was.
  void Fetch(const DownloadRequest& request, std::function<void(DownloadResult)> done);

 private:
  QThread thread_;
  QObject* worker_;  ///< Lives on the thread.
};

}  // namespace veldomark::app
