#include "app/tools/web/web_services.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTimer>
#include <QUrl>

#include "app/model/commands/open_address.h"
#include "app/model/formats/stored_password.h"
#include "app/model/util/files.h"
#include "app/model/util/system.h"
#include "app/tools/web/news_items.h"
#include "app/tools/web/web_settings.h"

namespace veldomark::app {
namespace {

constexpr int kUpdateAvailable = 2;
constexpr const char* kLinkSections[] = {"Manual", "Report", "FAQ", "Tutorials", "Product"};

}  // namespace

TWebServices::~TWebServices() {
  // The updater may be replacing this very program: it goes on after it, so its process object is let go unended.
  if (!updater_) return;
  updater_->disconnect(this);
  updater_->setParent(nullptr);
}

DownloadRequest TWebServices::Request(const QString& address, const QString& target, bool newer_only) const {
  const UpdateSettings& updates = workspace_.settings->updates;
  DownloadRequest request{.address = address,
                          .target = target,
                          .newer_only = newer_only,
                          .timeout_ms = workspace_.settings.Of<WebSettings>().timeout_seconds * 1000,
                          .authorities = authorities_};
  if (!updates.proxy_system && !updates.proxy_name.isEmpty()) {
    const QString& key = workspace_.settings->password_key;
    request.proxy = QNetworkProxy(
        QNetworkProxy::HttpProxy, updates.proxy_name, static_cast<quint16>(updates.proxy_port),
        DecryptStoredPassword(updates.proxy_user, key), DecryptStoredPassword(updates.proxy_password, key));
  }
  return request;
}

void TWebServices::SyncWebLinks() {
  const QString address = workspace_.settings.Of<WebSettings>().links_address;
  if (address.isEmpty()) return;
  downloads_.Fetch(Request(address, workspace_.paths.ParamLinks(), true),
                   [this](DownloadResult result) { emit LinksSynced(result); });
}

void TWebServices::SyncWebNews(bool newer_only) {
  const QString address = GetLinksValue(workspace_.paths, "News", workspace_.settings->ui.language);
  const auto count = [this](DownloadResult) {
    if (const auto news = ReadNews(workspace_.paths.ParamNews()))
      emit NewsSynced(CountNewItems(*news, workspace_.settings->updates.news_date));
  };
  if (address.isEmpty()) return count(DownloadResult::kUnchanged);
  downloads_.Fetch(Request(address, workspace_.paths.ParamNews(), newer_only), count);
}

void TWebServices::MarkNewsRead() {
  workspace_.settings.Change(
      [](Settings& settings) { settings.updates.news_date = PackDosDateTime(QDateTime::currentDateTime()); });
  workspace_.settings.Save(SettingsGroup::kNews);
  emit NewsRead();
}

void TWebServices::OpenURL(WebLink link) {
  const QString address =
      GetLinksValue(workspace_.paths, kLinkSections[static_cast<int>(link)], workspace_.settings->ui.language);
  // The file comes from the network: it may name web pages and mail addresses, never a local program.
  if (IsWebOrMailAddress(address)) OpenAddress(workspace_, address);
}

QStringList TWebServices::UpdaterSwitches(const QString& location) const {
  if (!location.isEmpty()) {
    const QString path = QString(location).replace('\\', '/');
    return {"-server=file:///" + path, "-updatepath=file:///" + QFileInfo(path).path() + '/'};
  }
  QStringList switches;
  const UpdateSettings& updates = workspace_.settings->updates;
  if (!updates.proxy_system) {
    const QString& key = workspace_.settings->password_key;
    switches << Format("-proxy:http://%s:%d/", updates.proxy_name, updates.proxy_port)
             << "-proxyp:" + DecryptStoredPassword(updates.proxy_password, key)
             << "-proxyu:" + DecryptStoredPassword(updates.proxy_user, key);
  }
  // The installer is steered by this address: only a secure one is handed on.
  const QString online = GetLinksValue(workspace_.paths, "Updates", workspace_.settings->ui.language);
  if (QUrl(online).scheme() == "https") switches << "-updatepath=" + online;
  return switches;
}

void TWebServices::RunUpdater(const QStringList& arguments, int timeout_ms, std::function<void(int)> then) {
  const auto finish = [this, then = std::move(then)](int state) {
    upd_state_ = state;
    emit UpdateStateChanged(state);
    then(state);
  };
  const QString program = workspace_.settings.Of<WebSettings>().updater;
  if (program.isEmpty()) return finish(-1);
  auto* process = new QProcess(this);
  updater_ = process;
  const auto ended = [this, process, finish](int state) {
    updater_.clear();
    process->deleteLater();
    finish(state);
  };
  connect(process, &QProcess::finished, this,
          [ended](int code, QProcess::ExitStatus status) { ended(status == QProcess::NormalExit ? code : -1); });
  connect(process, &QProcess::errorOccurred, this, [ended](QProcess::ProcessError error) {
    if (error == QProcess::FailedToStart) ended(-1);
  });
  // A check that outlasts its time-out, as when its server is silent, is a failed one.
  if (timeout_ms > 0) QTimer::singleShot(timeout_ms, process, [process] { process->kill(); });
  process->start(program, arguments);  // No shell: each switch stays one argument, whatever it holds.
}

void TWebServices::GetAvailableUpdate(bool notify, const QString& location) {
  if (UpdaterRunning()) return;
  const QStringList switches = UpdaterSwitches(location);
  const auto install = [this, switches] { RunUpdater(switches, 0, [](int) {}); };
  if (notify) return install();
  const int timeout_ms = workspace_.settings.Of<WebSettings>().timeout_seconds * 1000;
  RunUpdater(QStringList{"/quickcheck", "/justcheck", "/noerr"} + switches, timeout_ms, [this, install](int state) {
    if (state == kUpdateAvailable &&
        workspace_.prompts.Confirm(Tr("Une mise à jour de PDF Veldomark est disponible.") + '\n' +
                                   Tr("Désirez-vous procéder à son installation ?")))
      install();
  });
}

void TWebServices::GetOfflineUpdate() {
  const QStringList chosen = workspace_.prompts.AskFilesToOpen(
      {.title = Tr("Ouvrir une mise à jour hors ligne"), .filter = Tr("Mises à jour hors ligne|*")});
  if (!chosen.isEmpty()) GetAvailableUpdate(true, chosen.first());
}

void TWebServices::CheckUpdateAtStart() {
  const QString updater = workspace_.settings.Of<WebSettings>().updater;
  if (workspace_.settings->updates.check && !updater.isEmpty() && !IsProcessRunning(updater))
    GetAvailableUpdate(false, {});
}

QString TWebServices::UpdateHistory() const {
  const QString code = LanguageCode(Translator::Instance().CurrentLanguage()).left(2);
  const auto text = ReadFileBytes(workspace_.paths.LocaleFolder() + '/' + code + "/Whatsnew.txt");
  return text ? QString::fromUtf8(*text) : QString();
}

QString TWebServices::UpdateStateText(int state) {
  if (state == 0) return "0";
  if (state == 1 || state == -1) return "!";
  if (state == 2 || state == 3) return "1";
  return "?";
}

}  // namespace veldomark::app
