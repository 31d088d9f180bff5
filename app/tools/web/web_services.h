// The web links of the help tab, the news, and the update check.
#pragma once

#include "app/model/workspace.h"
#include "app/tools/web/web_download.h"

namespace veldomark::app {

/// The sections of "Links.ini" that the help commands open.
enum class WebLink { kManual, kReport, kFaq, kTutorials, kProduct };

/// The updater's last exit code before any check.
inline constexpr int kNoUpdateCheck = 9999;

class TWebServices : public QObject {
  Q_OBJECT

 public:
  explicit TWebServices(Workspace& workspace) : workspace_(workspace) {}

  /// Fetches "Links.ini" when the server has a newer one. Nothing is contacted without a configured address.
  void SyncWebLinks();
  /// Fetches "News.xml" (only when newer, with `newer_only`) and counts the items after the last ones seen.
  void SyncWebNews(bool newer_only);
  /// Opens an address of "Links.ini" in the browser: only web and mail addresses.
  void OpenURL(WebLink link);

  /// Runs the updater: a silent check first unless `notify`, then the installation. `location` names an offline update
  /// file. Gives the updater's exit code, -1 when it cannot be started.
  int GetAvailableUpdate(bool notify, const QString& location);
  /// The text of the update indicator for the updater's last exit code.
  static QString UpdateStateText(int state);
  int UpdState() const { return upd_state_; }

  /// For the tests' own authority.
  void SetAuthorities(QList<QSslCertificate> authorities) { authorities_ = std::move(authorities); }

 signals:
  void LinksSynced(DownloadResult result);
  /// `count` items are newer than the last ones seen.
  void NewsSynced(int count);
  /// After each run of the updater, with its exit code.
  void UpdateStateChanged(int state);

 private:
  DownloadRequest Request(const QString& address, const QString& target, bool newer_only) const;
  /// The switches of the updater, each an argument of its own.
  QStringList UpdaterSwitches(const QString& location) const;

  Workspace& workspace_;
  WebDownloads downloads_;
  QList<QSslCertificate> authorities_;
  int upd_state_ = kNoUpdateCheck;
};

/// The items of "News.xml" dated after `seen`, a packed date and time.
int CountNewItems(const QString& news_file, int seen);

}  // namespace veldomark::app
