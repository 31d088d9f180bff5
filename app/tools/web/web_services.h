// The web links of the help tab, the news, and the update check.
#pragma once

#include <QPointer>

#include "app/model/workspace.h"
#include "app/tools/web/web_download.h"

class QProcess;

namespace veldomark::app {

/// The sections of "Links.ini" that the help commands open.
enum class WebLink { kManual, kReport, kFaq, kTutorials, kProduct };

/// The updater's last exit code before any check.
inline constexpr int kNoUpdateCheck = 9999;

class TWebServices : public QObject {
  Q_OBJECT

 public:
  explicit TWebServices(Workspace& workspace) : workspace_(workspace) {}
  ~TWebServices() override;

  /// Fetches "Links.ini" when the server has a newer one. Nothing is contacted without a configured address.
  void SyncWebLinks();
  /// Fetches "News.xml" (only when newer, with `newer_only`) and counts the items after the last ones seen.
  void SyncWebNews(bool newer_only);
  /// The news have been seen now: none is new any more until later ones arrive.
  void MarkNewsRead();
  /// Opens an address of "Links.ini" in the browser: only web and mail addresses.
  void OpenURL(WebLink link);

  /// Starts the updater and returns at once; UpdateStateChanged follows each of its runs with its exit code, -1 when it
  /// cannot be started. Without `notify`, a silent check runs first, within the time-out of the downloads, and the
  /// installation only after the user agrees to it. `location` names an offline update file. Nothing is started while
  /// the updater still runs.
  void GetAvailableUpdate(bool notify, const QString& location);
  /// Asks for an offline update file, and installs from it.
  void GetOfflineUpdate();
  /// The silent check at start, when the settings ask for it and no updater runs yet.
  void CheckUpdateAtStart();
  bool UpdaterRunning() const { return !updater_.isNull(); }
  /// The text of the update indicator for the updater's last exit code.
  static QString UpdateStateText(int state);
  int UpdState() const { return upd_state_; }
  /// The program's history of changes in the interface's language; empty when it has none.
  QString UpdateHistory() const;

  /// For the tests' own authority.
  void SetAuthorities(QList<QSslCertificate> authorities) { authorities_ = std::move(authorities); }

 signals:
  void LinksSynced(DownloadResult result);
  /// "News.xml" is there, and `count` of its items are newer than the last ones seen.
  void NewsSynced(int count);
  void NewsRead();
  /// After each run of the updater, with its exit code.
  void UpdateStateChanged(int state);

 private:
  DownloadRequest Request(const QString& address, const QString& target, bool newer_only) const;
  /// The switches of the updater, each an argument of its own.
  QStringList UpdaterSwitches(const QString& location) const;
  /// Runs the updater with `arguments`, killed after `timeout_ms` unless it is 0, then `then` with its exit code.
  void RunUpdater(const QStringList& arguments, int timeout_ms, std::function<void(int)> then);

  Workspace& workspace_;
  WebDownloads downloads_;
  QList<QSslCertificate> authorities_;
  QPointer<QProcess> updater_;
  int upd_state_ = kNoUpdateCheck;
};

}  // namespace veldomark::app
