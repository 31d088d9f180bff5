#include <gmock/gmock.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QSignalSpy>

#include "app/model/util/files.h"
#include "app/tools/web/web_badges.h"
#include "app/tools/web/web_services.h"
#include "app/tools/web/web_settings.h"
#include "tests/support/app/workspace_fixture.h"
#include "tests/support/process.h"
#include "tests/support/temp_dir.h"

namespace veldomark::app {
namespace {

using namespace test;
using testing::ElementsAre;

// Serves the files of a folder over TLS on 127.0.0.1, answers 304 to an If-Modified-Since that is not older than the
// file, logs each answer, and never answers "/stall".
constexpr char kServer[] = R"(
import email.utils, http.server, os, ssl, sys, time
folder, cert, key, log = sys.argv[1:5]
class Handler(http.server.BaseHTTPRequestHandler):
    def do_GET(self):
        if self.path == '/stall':
            time.sleep(60)
            return
        path = os.path.join(folder, self.path.lstrip('/'))
        if not os.path.isfile(path):
            self.send_error(404)
            return
        modified = int(os.path.getmtime(path))
        since = self.headers.get('If-Modified-Since')
        if since and email.utils.parsedate_to_datetime(since).timestamp() >= modified:
            self.send_response(304)
            self.end_headers()
        else:
            data = open(path, 'rb').read()
            self.send_response(200)
            self.send_header('Last-Modified', email.utils.formatdate(modified, usegmt=True))
            self.send_header('Content-Length', str(len(data)))
            self.end_headers()
            self.wfile.write(data)
    def log_request(self, code='-', size='-'):
        open(log, 'a').write('%s %s\n' % (self.path, code))
    def log_message(self, *args):
        pass
server = http.server.ThreadingHTTPServer(('127.0.0.1', 0), Handler)
context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
context.load_cert_chain(cert, key)
server.socket = context.wrap_socket(server.socket, server_side=True)
print(server.server_address[1], flush=True)
server.serve_forever()
)";

class Web : public WorkspaceFixture {
 protected:
  void SetUp() override {
    const std::string cert = (site_.Path() / "cert.pem").string();
    const std::string key = (site_.Path() / "key.pem").string();
    OutputOf({"openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", key, "-out", cert, "-days", "1",
              "-subj", "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1"});
    server_.start("python3", {"-c", kServer, Site(""), QString::fromStdString(cert), QString::fromStdString(key),
                              Site("log.txt")});
    ASSERT_TRUE(server_.waitForReadyRead(10000));
    base_ = "https://127.0.0.1:" + QString(server_.readLine()).trimmed();
    services_.SetAuthorities(QSslCertificate::fromPath(QString::fromStdString(cert)));
  }
  void TearDown() override {
    server_.kill();
    server_.waitForFinished();
  }

  QString Site(const QString& name) const { return QString((site_.Path() / name.toStdString()).c_str()); }
  void Publish(const QString& name, const std::string& bytes) const { ASSERT_TRUE(WriteFileBytes(Site(name), bytes)); }
  void Configure(const std::function<void(WebSettings&)>& change) {
    WebSettings web = workspace_.settings.Of<WebSettings>();
    change(web);
    workspace_.settings.ChangeOf<WebSettings>([&](WebSettings& saved) { saved = web; });
  }
  DownloadResult SyncLinks() {
    QSignalSpy synced(&services_, &TWebServices::LinksSynced);
    services_.SyncWebLinks();
    EXPECT_TRUE(synced.wait(20000));
    return synced.isEmpty() ? DownloadResult::kFailed : synced.front().front().value<DownloadResult>();
  }

  TempDir site_;
  QProcess server_;
  QString base_;
  TWebServices services_{workspace_};
};

TEST_F(Web, NothingIsContactedWithoutAnAddress) {
  QSignalSpy synced(&services_, &TWebServices::LinksSynced);
  services_.SyncWebLinks();
  EXPECT_FALSE(synced.wait(300));
  EXPECT_FALSE(QFile::exists(Site("log.txt")));
  EXPECT_EQ(services_.GetAvailableUpdate(false, {}), -1);
  EXPECT_EQ(TWebServices::UpdateStateText(services_.UpdState()), "!");
}

TEST_F(Web, AnUnchangedFileIsNotFetchedAgainAndNewItemsAreCounted) {
  const std::string news =
      "<xmllist><xmlrecord><col0>Date</col0><col1>Texte</col1></xmlrecord>"
      "<xmlrecord><col0>100</col0></xmlrecord><xmlrecord><col0>300</col0></xmlrecord>"
      "<xmlrecord><col0>400</col0></xmlrecord><xmlrecord><col0>500</col0></xmlrecord></xmllist>";
  Publish("News.xml", news);
  Publish("Links.ini", ("[News]\nEN=" + base_ + "/News.xml\nFR=" + base_ + "/News.xml\n").toStdString());
  Configure([&](WebSettings& web) { web.links_address = base_ + "/Links.ini"; });
  workspace_.settings.Change([](Settings& settings) { settings.updates.news_date = 200; });

  EXPECT_EQ(SyncLinks(), DownloadResult::kWritten);
  EXPECT_EQ(ReadFileBytes(workspace_.paths.ParamLinks()), ReadFileBytes(Site("Links.ini")));
  EXPECT_EQ(SyncLinks(), DownloadResult::kUnchanged);
  QSignalSpy counted(&services_, &TWebServices::NewsSynced);
  services_.SyncWebNews(true);
  ASSERT_TRUE(counted.wait(20000));
  EXPECT_EQ(counted.front().front().toInt(), 3);
  EXPECT_EQ(ReadFileBytes(Site("log.txt")), "/Links.ini 200\n/Links.ini 304\n/News.xml 200\n");
}

TEST_F(Web, TheBadgesShowTheNewsCountAndTheLastUpdateState) {
  WebBadges badges(services_, true);
  badges.show();
  EXPECT_FALSE(badges.News().isVisibleTo(&badges));
  EXPECT_EQ(badges.UpdateState().text(), "?");  // No check yet.
  EXPECT_TRUE(badges.UpdateState().isVisibleTo(&badges));

  WriteFileBytes(workspace_.paths.ParamNews(),
                 "<xmllist><xmlrecord><col0>Date</col0></xmlrecord><xmlrecord><col0>300</col0></xmlrecord>"
                 "<xmlrecord><col0>400</col0></xmlrecord><xmlrecord><col0>100</col0></xmlrecord></xmllist>");
  workspace_.settings.Change([](Settings& settings) { settings.updates.news_date = 200; });
  services_.SyncWebNews(true);  // Without an address, the file that is there is counted.
  EXPECT_TRUE(badges.News().isVisibleTo(&badges));
  EXPECT_EQ(badges.News().text(), "2");
  workspace_.settings.Change([](Settings& settings) { settings.updates.news_date = 500; });
  services_.SyncWebNews(true);
  EXPECT_FALSE(badges.News().isVisibleTo(&badges));

  services_.GetAvailableUpdate(true, {});  // No updater can be started.
  EXPECT_EQ(badges.UpdateState().text(), "!");
  EXPECT_FALSE(WebBadges(services_, false).UpdateState().isVisibleTo(&badges));
}

TEST_F(Web, AStalledServerOrAnUntrustedOneChangesNothing) {
  WriteFileBytes(workspace_.paths.ParamLinks(), "earlier");
  Configure([&](WebSettings& web) {
    web.links_address = base_ + "/stall";
    web.timeout_seconds = 1;
  });
  QElapsedTimer clock;
  clock.start();
  EXPECT_EQ(SyncLinks(), DownloadResult::kFailed);
  EXPECT_LT(clock.elapsed(), 10000);
  Publish("Links.ini", "new");
  Configure([&](WebSettings& web) { web.links_address = "http" + base_.mid(5) + "/Links.ini"; });
  EXPECT_EQ(SyncLinks(), DownloadResult::kFailed);
  // A certificate that no authority of the system vouches for.
  Configure([&](WebSettings& web) { web.links_address = base_ + "/Links.ini"; });
  TWebServices untrusting(workspace_);
  QSignalSpy synced(&untrusting, &TWebServices::LinksSynced);
  untrusting.SyncWebLinks();
  ASSERT_TRUE(synced.wait(20000));
  EXPECT_EQ(synced.front().front().value<DownloadResult>(), DownloadResult::kFailed);
  EXPECT_EQ(ReadFileBytes(workspace_.paths.ParamLinks()), "earlier");
}

TEST_F(Web, TheUpdaterGetsEachSwitchAsOneArgumentAndOnlyWebAddressesOpen) {
  const QString args = Site("args.txt");
  Publish("updater.sh", ("#!/bin/sh\nfor a in \"$@\"; do echo \"$a\" >> '" + args + "'; done\nexit 2\n").toStdString());
  QFile::setPermissions(Site("updater.sh"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  WriteFileBytes(workspace_.paths.ParamLinks(),
                 "[Updates]\nEN=https://example.invalid/a\" -evil \"b\nFR=https://example.invalid/a\" -evil \"b\n"
                 "[Manual]\nEN=file:///bin/sh\nFR=file:///bin/sh\n[FAQ]\nEN=https://example.invalid/faq\n"
                 "FR=https://example.invalid/faq\n");
  Configure([&](WebSettings& web) { web.updater = Site("updater.sh"); });

  user_.Will({Answer::kNo});
  EXPECT_EQ(services_.GetAvailableUpdate(false, {}), 2);
  EXPECT_THAT(user_.TakeShown(), ElementsAre(testing::_));
  EXPECT_EQ(TWebServices::UpdateStateText(services_.UpdState()), "1");
  EXPECT_EQ(ReadFileBytes(args),
            "/quickcheck\n/justcheck\n/noerr\n-updatepath=https://example.invalid/a\" -evil \"b\n");

  services_.OpenURL(WebLink::kManual);
  services_.OpenURL(WebLink::kFaq);
  EXPECT_THAT(user_.opened_elsewhere, ElementsAre("https://example.invalid/faq"));
}

}  // namespace
}  // namespace veldomark::app
