#include "app/tools/web/web_services.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>
#include <QXmlStreamReader>

#include "app/model/formats/stored_password.h"
#include "app/model/util/files.h"
#include "app/tools/web/web_settings.h"

namespace veldomark::app {
namespace {

constexpr int kUpdateAvailable = 2;
constexpr const char* kLinkSections[] = {"Manual", "Report", "FAQ", "Tutorials", "Product"};

}  // namespace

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
    const QString news = workspace_.paths.ParamNews();
    if (QFileInfo::exists(news)) emit NewsSynced(CountNewItems(news, workspace_.settings->updates.news_date));
  };
  if (address.isEmpty()) return count(DownloadResult::kUnchanged);
  downloads_.Fetch(Request(address, workspace_.paths.ParamNews(), newer_only), count);
}

void TWebServices::OpenURL(WebLink link) {
  const QString address =
      GetLinksValue(workspace_.paths, kLinkSections[static_cast<int>(link)], workspace_.settings->ui.language);
  const QString scheme = QUrl(address).scheme();
  // The file comes from the network: it may name web pages and mail addresses, never a local program.
  if (scheme == "http" || scheme == "https" || scheme == "mailto") workspace_.desktop.OpenAddress(address);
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

int TWebServices::GetAvailableUpdate(bool notify, const QString& location) {
  const QString updater = workspace_.settings.Of<WebSettings>().updater;
  const auto run = [&](const QStringList& arguments) {
    if (updater.isEmpty()) return -1;
    QProcess process;
    process.start(updater, arguments);  // No shell: each switch stays one argument, whatever it holds.
    if (!process.waitForStarted()) return -1;
    process.waitForFinished(-1);
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
  };
  const QStringList switches = UpdaterSwitches(location);
  if (!notify) {
    upd_state_ = run(QStringList{"/quickcheck", "/justcheck", "/noerr"} + switches);
    emit UpdateStateChanged(upd_state_);
    if (upd_state_ != kUpdateAvailable ||
        !workspace_.prompts.Confirm(Tr("Une mise à jour de PDF Veldomark est disponible.") + '\n' +
                                    Tr("Désirez-vous procéder à son installation ?"))) {
      return upd_state_;
    }
  }
  upd_state_ = run(switches);
  emit UpdateStateChanged(upd_state_);
  return upd_state_;
}

QString TWebServices::UpdateStateText(int state) {
  if (state == 0) return "0";
  if (state == 1 || state == -1) return "!";
  if (state == 2 || state == 3) return "1";
  return "?";
}

int CountNewItems(const QString& news_file, int seen) {
  QFile file(news_file);
  if (!file.open(QIODevice::ReadOnly)) return 0;
  QXmlStreamReader xml(&file);
  int count = 0;
  // The first field of a record is its date; the first record is the heading.
  for (int record = -1; !xml.atEnd() && !xml.hasError();) {
    if (xml.readNext() != QXmlStreamReader::StartElement || xml.name() != u"xmlrecord") continue;
    ++record;
    if (!xml.readNextStartElement()) continue;
    bool number = false;
    const int date = xml.readElementText().toInt(&number);
    if (record > 0 && number && date > seen) ++count;
  }
  return count;
}

}  // namespace veldomark::app
