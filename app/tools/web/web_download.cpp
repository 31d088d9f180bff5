#include "app/tools/web/web_download.h"

#include <QFileInfo>
#include <QLocale>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSslConfiguration>
#include <QUrl>

#include "app/model/util/files.h"

namespace veldomark::app {
namespace {

/// The worker's network access lives on the downloads' thread.
class Fetcher : public QObject {
 public:
  void Fetch(const DownloadRequest& request, const std::function<void(DownloadResult)>& done) {
    const QUrl url(request.address);
    if (url.scheme() != "https" || !url.isValid()) return done(DownloadResult::kFailed);
    QNetworkRequest get(url);
    get.setTransferTimeout(request.timeout_ms);
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    if (!request.authorities.isEmpty()) tls.addCaCertificates(request.authorities);
    tls.setPeerVerifyMode(QSslSocket::VerifyPeer);
    get.setSslConfiguration(tls);
    get.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    const QFileInfo local(request.target);
    if (request.newer_only && local.exists()) {
      get.setRawHeader(
          "If-Modified-Since",
          QLocale::c().toString(local.lastModified().toUTC(), "ddd, dd MMM yyyy hh:mm:ss").toLatin1() + " GMT");
    }
    network_.setProxy(request.proxy);
    QNetworkReply* reply = network_.get(get);
    connect(reply, &QNetworkReply::finished, this, [reply, request, done] {
      reply->deleteLater();
      const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
      if (reply->error() != QNetworkReply::NoError) return done(DownloadResult::kFailed);
      if (status == 304) return done(DownloadResult::kUnchanged);
      if (status != 200) return done(DownloadResult::kFailed);
      done(WriteFileBytes(request.target, reply->readAll().toStdString()) ? DownloadResult::kWritten
                                                                          : DownloadResult::kFailed);
    });
  }

 private:
  QNetworkAccessManager network_{this};
};

}  // namespace

WebDownloads::WebDownloads() : worker_(new Fetcher) {
  worker_->moveToThread(&thread_);
  connect(&thread_, &QThread::finished, worker_, &QObject::deleteLater);
  thread_.start();
}

WebDownloads::~WebDownloads() {
  thread_.quit();
  thread_.wait();
}

void WebDownloads::Fetch(const DownloadRequest& request, std::function<void(DownloadResult)> done) {
  auto* fetcher = static_cast<Fetcher*>(worker_);
  QMetaObject::invokeMethod(fetcher, [this, fetcher, request, done = std::move(done)] {
    fetcher->Fetch(request, [this, done](DownloadResult result) {
      QMetaObject::invokeMethod(this, [done, result] { done(result); });
    });
  });
}

}  // namespace veldomark::app
