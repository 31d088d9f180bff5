/*
 * Runs the web services against real processes on this machine: a small Python server that speaks
 * TLS on the loopback address, and shell scripts in the place of the updater. The fixture starts
 * the server, reads its port and makes the services accept its certificate. Each test then writes
 * settings and files, starts a request and waits for the signal that ends it. What happened is
 * read from the server's log, the arguments the script recorded, the files in the workspace and
 * the state the services report.
 */
#include <gmock/gmock.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>

#include "app/model/formats/stored_password.h"
#include "app/model/util/files.h"
#include "app/tools/web/news_items.h"
#include "app/tools/web/web_badges.h"
#include "app/tools/web/web_services.h"
#include "app/tools/web/web_settings.h"
#include "platform/system/scope_guards.h"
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

// The folder is declared before the server and the services, so it is destroyed after both of
// them.
class Web : public WorkspaceFixture {
 protected:
  void SetUp() override {
    const std::string cert = (site_.Path() / "cert.pem").string();
    const std::string key = (site_.Path() / "key.pem").string();
    // A fresh self-signed certificate for each test. The address stands in subjectAltName because
    // the client compares the host it contacts with the names in the certificate.
    OutputOf({"openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", key, "-out", cert, "-days", "1",
              "-subj", "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1"});
    // With `-c`, Python puts the arguments that follow the script at sys.argv[1] onwards, so their
    // order must match the folder, cert, key and log that the script unpacks.
    server_.start("python3", {"-c", kServer, Site(""), QString::fromStdString(cert), QString::fromStdString(key),
                              Site("log.txt")});
    // The server binds to port 0, which lets the system choose a free one, and prints the number
    // once its socket listens. Reading that line therefore gives the port and also shows that
    // connections can be made.
    ASSERT_TRUE(server_.waitForReadyRead(10000));
    base_ = "https://127.0.0.1:" + QString(server_.readLine()).trimmed();
    // Without this the self-signed certificate is refused, as the last part of the stalled server
    // test shows.
    services_.SetAuthorities(QSslCertificate::fromPath(QString::fromStdString(cert)));
  }
  void TearDown() override {
    // The server loops until it is stopped. Waiting for its end keeps it from using the folder
    // while that is being deleted.
    server_.kill();
    server_.waitForFinished();
  }

  QString Site(const QString& name) const { return QString((site_.Path() / name.toStdString()).c_str()); }
  void Publish(const QString& name, const std::string& bytes) const { ASSERT_TRUE(WriteFileBytes(Site(name), bytes)); }
  // Starts from the saved settings, so a change to one field leaves earlier changes in place: a
  // time-out set once still holds when a later call sets another address.
  void Configure(const std::function<void(WebSettings&)>& change) {
    WebSettings web = workspace_.settings.Of<WebSettings>();
    change(web);
    workspace_.settings.ChangeOf<WebSettings>([&](WebSettings& saved) { saved = web; });
  }
  DownloadResult SyncLinks() {
    // The spy must exist before the sync starts, or a signal sent at once would be missed. The
    // result is the first argument of the first signal; if none comes within 20 seconds, the check
    // fails and kFailed is returned, so there is no access to an empty list.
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
  // The server writes its log with each answer, so a missing file means that it answered nothing.
  EXPECT_FALSE(QFile::exists(Site("log.txt")));
  services_.GetAvailableUpdate(false, {});  // No updater is set, so none can be started.
  // An updater that cannot be started leaves the state -1, which is shown as "!".
  EXPECT_EQ(services_.UpdState(), -1);
  EXPECT_EQ(TWebServices::UpdateStateText(services_.UpdState()), "!");
}

TEST_F(Web, AnUnchangedFileIsNotFetchedAgainAndNewItemsAreCounted) {
  // The first record holds the headings and is not an item. Of the dates 100, 300, 400 and 500,
  // three lie after the news date 200 set below.
  const std::string news =
      "<xmllist><xmlrecord><col0>Date</col0><col1>Texte</col1></xmlrecord>"
      "<xmlrecord><col0>100</col0></xmlrecord><xmlrecord><col0>300</col0></xmlrecord>"
      "<xmlrecord><col0>400</col0></xmlrecord><xmlrecord><col0>500</col0></xmlrecord></xmllist>";
  Publish("News.xml", news);
  // Both languages get the same address, so the result does not depend on the language in use.
  Publish("Links.ini", ("[News]\nEN=" + base_ + "/News.xml\nFR=" + base_ + "/News.xml\n").toStdString());
  Configure([&](WebSettings& web) { web.links_address = base_ + "/Links.ini"; });
  workspace_.settings.Change([](Settings& settings) { settings.updates.news_date = 200; });

  EXPECT_EQ(SyncLinks(), DownloadResult::kWritten);
  EXPECT_EQ(ReadFileBytes(workspace_.paths.ParamLinks()), ReadFileBytes(Site("Links.ini")));
  // The second request carries the date of the first answer, the server finds its file no newer
  // and replies 304, and nothing is written.
  EXPECT_EQ(SyncLinks(), DownloadResult::kUnchanged);
  QSignalSpy counted(&services_, &TWebServices::NewsSynced);
  // The address of the news comes from the links file just downloaded, so the links must be synced
  // first.
  services_.SyncWebNews(true);
  ASSERT_TRUE(counted.wait(20000));
  EXPECT_EQ(counted.front().front().toInt(), 3);
  // The log proves that there were exactly three requests, in this order, and that the second one
  // sent no file content.
  EXPECT_EQ(ReadFileBytes(Site("log.txt")), "/Links.ini 200\n/Links.ini 304\n/News.xml 200\n");
}

TEST_F(Web, TheBadgesShowTheNewsCountAndTheLastUpdateState) {
  WebBadges badges(services_, true);
  badges.show();
  // isVisibleTo asks whether the badge would show along with its parent, so the answer does not
  // hang on the window being on the screen.
  EXPECT_FALSE(badges.News().isVisibleTo(&badges));
  EXPECT_EQ(badges.UpdateState().text(), "?");  // No check yet.
  EXPECT_TRUE(badges.UpdateState().isVisibleTo(&badges));

  WriteFileBytes(workspace_.paths.ParamNews(),
                 "<xmllist><xmlrecord><col0>Date</col0></xmlrecord><xmlrecord><col0>300</col0></xmlrecord>"
                 "<xmlrecord><col0>400</col0></xmlrecord><xmlrecord><col0>100</col0></xmlrecord></xmllist>");
  workspace_.settings.Change([](Settings& settings) { settings.updates.news_date = 200; });
  services_.SyncWebNews(true);  // Without an address, the file that is there is counted.
  EXPECT_TRUE(badges.News().isVisibleTo(&badges));
  // The dates 300 and 400 lie after 200 and the date 100 does not, which makes two.
  EXPECT_EQ(badges.News().text(), "2");
  workspace_.settings.Change([](Settings& settings) { settings.updates.news_date = 500; });
  services_.SyncWebNews(true);
  // With the news date at 500 no item is new, and the badge hides instead of showing a zero.
  EXPECT_FALSE(badges.News().isVisibleTo(&badges));

  services_.GetAvailableUpdate(true, {});  // No updater can be started.
  EXPECT_EQ(badges.UpdateState().text(), "!");
  EXPECT_FALSE(WebBadges(services_, false).UpdateState().isVisibleTo(&badges));
}

TEST_F(Web, AStalledServerOrAnUntrustedOneChangesNothing) {
  // Known content in the links file, so that the final check notices an overwrite by one of the
  // three failed syncs.
  WriteFileBytes(workspace_.paths.ParamLinks(), "earlier");
  Configure([&](WebSettings& web) {
    web.links_address = base_ + "/stall";
    web.timeout_seconds = 1;
  });
  QElapsedTimer clock;
  clock.start();
  EXPECT_EQ(SyncLinks(), DownloadResult::kFailed);
  // The server would hold the request for 60 seconds; ending well before that shows that the
  // time-out of one second cut it off.
  EXPECT_LT(clock.elapsed(), 10000);
  Publish("Links.ini", "new");
  Configure([&](WebSettings& web) { web.links_address = "http" + base_.mid(5) + "/Links.ini"; });
  EXPECT_EQ(SyncLinks(), DownloadResult::kFailed);
  // A certificate that no authority of the system vouches for.
  Configure([&](WebSettings& web) { web.links_address = base_ + "/Links.ini"; });
  // A second instance that never had SetAuthorities called, so it knows just the authorities of
  // the system.
  TWebServices untrusting(workspace_);
  QSignalSpy synced(&untrusting, &TWebServices::LinksSynced);
  untrusting.SyncWebLinks();
  ASSERT_TRUE(synced.wait(20000));
  EXPECT_EQ(synced.front().front().value<DownloadResult>(), DownloadResult::kFailed);
  EXPECT_EQ(ReadFileBytes(workspace_.paths.ParamLinks()), "earlier");
}

TEST_F(Web, TheUpdaterGetsEachSwitchAsOneArgumentAndOnlyWebAddressesOpen) {
  const QString args = Site("args.txt");
  // Records each run's arguments, a line each, then "--"; a check finds an update, an installation succeeds.
  Publish("updater.sh", ("#!/bin/sh\nfor a in \"$@\"; do echo \"$a\" >> '" + args + "'; done\necho -- >> '" + args +
                         "'\ncase \" $* \" in *\" /justcheck \"*) exit 2;; esac\nexit 0\n")
                            .toStdString());
  // The script is started as a program, so its owner needs the right to execute it.
  QFile::setPermissions(Site("updater.sh"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  // The update address holds quotes and a space. Joined into a command line it would fall apart
  // into several switches, one of them `-evil`. The manual points to a local program and the FAQ
  // to a web page.
  WriteFileBytes(workspace_.paths.ParamLinks(),
                 "[Updates]\nEN=https://example.invalid/a\" -evil \"b\nFR=https://example.invalid/a\" -evil \"b\n"
                 "[Manual]\nEN=file:///bin/sh\nFR=file:///bin/sh\n[FAQ]\nEN=https://example.invalid/faq\n"
                 "FR=https://example.invalid/faq\n");
  Configure([&](WebSettings& web) { web.updater = Site("updater.sh"); });
  const std::string check = "/quickcheck\n/justcheck\n/noerr\n";
  const std::string online = "-updatepath=https://example.invalid/a\" -evil \"b\n";

  struct Case {
    bool notify;
    QString location;
    bool custom_proxy;
    std::optional<Answer> install;  ///< The answer to the question that a silent check asks.
    std::string arguments;
    std::vector<int> states;
    QString indicator;
  };
  // A silent check that finds an update ends in state 2, shown as "1". Answer no and the script
  // ran once; answer yes and it runs again without the check switches, ending in 0. An offline
  // file becomes a file URL with its folder as update path, and the proxy set for that case is not
  // passed on. With notification, the installation starts directly, here with the proxy switches
  // before the address.
  const Case cases[] = {
      {false, {}, false, Answer::kNo, check + online + "--\n", {2}, "1"},
      {false, {}, false, Answer::kYes, check + online + "--\n" + online + "--\n", {2, 0}, "0"},
      {true, "C:\\Upd\\x.bin", true, {}, "-server=file:///C:/Upd/x.bin\n-updatepath=file:///C:/Upd/\n--\n", {0}, "0"},
      {true, {}, true, {}, "-proxy:http://p:8080/\n-proxyp:w\n-proxyu:u\n" + online + "--\n", {0}, "0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments);
    // The script appends to this file, so what the previous case left would mix with this one.
    QFile::remove(args);
    workspace_.settings.Change([&](Settings& settings) {
      const QString& key = settings.password_key;
      settings.updates.proxy_system = !c.custom_proxy;
      settings.updates.proxy_name = "p";
      settings.updates.proxy_port = 8080;
      // The name and password are stored encrypted under the settings' key, while the updater is
      // expected to get them in plain form, as "u" and "w".
      settings.updates.proxy_user = EncryptStoredPassword("u", key);
      settings.updates.proxy_password = EncryptStoredPassword("w", key);
    });
    // The answer must be waiting before the check starts, since the question comes up while it is
    // being handled.
    if (c.install) user_.Will({*c.install});
    QSignalSpy ran(&services_, &TWebServices::UpdateStateChanged);
    if (c.location.isEmpty()) {
      services_.GetAvailableUpdate(c.notify, {});
    } else {
      user_.Will({QStringList{c.location}});
      services_.GetOfflineUpdate();  // Asks for the file, then installs from it.
    }
    // Two conditions, because between the check and the installation the updater may briefly be
    // idle although a second state is still to come.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !services_.UpdaterRunning() && ran.size() == std::ssize(c.states); }));
    QTest::qWait(100);  // No further run.
    std::vector<int> states;
    for (const QList<QVariant>& signal : ran) states.push_back(signal.front().toInt());
    EXPECT_EQ(states, c.states);
    EXPECT_EQ(ReadFileBytes(args), c.arguments);
    // Just the silent check asks a question; the other cases show nothing.
    EXPECT_EQ(user_.TakeShown().size(), c.install ? 1 : 0);
    EXPECT_EQ(TWebServices::UpdateStateText(services_.UpdState()), c.indicator);
  }

  services_.OpenURL(WebLink::kManual);
  services_.OpenURL(WebLink::kFaq);
  // The manual's file address was refused, so the FAQ is the one link handed on.
  EXPECT_THAT(user_.opened_elsewhere, ElementsAre("https://example.invalid/faq"));
}

TEST_F(Web, ASilentCheckNeverWaitsAndOneThatHangsFailsAfterTheTimeOut) {
  // `exec` puts sleep in the place of the shell, so ending the started process ends the sleep too
  // and leaves no child behind.
  Publish("updater.sh", "#!/bin/sh\nexec sleep 30\n");
  QFile::setPermissions(Site("updater.sh"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  Configure([&](WebSettings& web) {
    web.updater = Site("updater.sh");
    web.timeout_seconds = 1;
  });
  services_.CheckUpdateAtStart();  // The settings do not ask for it.
  EXPECT_FALSE(services_.UpdaterRunning());

  workspace_.settings.Change([](Settings& settings) { settings.updates.check = true; });
  QSignalSpy ran(&services_, &TWebServices::UpdateStateChanged);
  QElapsedTimer clock;
  clock.start();
  services_.CheckUpdateAtStart();
  // The updater sleeps for 30 seconds, so a return within one second shows that the call does not
  // wait for it.
  EXPECT_LT(clock.elapsed(), 1000);
  EXPECT_TRUE(services_.UpdaterRunning());
  services_.GetAvailableUpdate(true, {});  // One at a time.
  ASSERT_TRUE(ran.wait(10000));
  // One signal, from the first run; the request made in between neither started a second updater
  // nor reported a state.
  EXPECT_EQ(ran.size(), 1);
  EXPECT_EQ(TWebServices::UpdateStateText(services_.UpdState()), "!");
  EXPECT_FALSE(services_.UpdaterRunning());
}

TEST_F(Web, SeenNewsAreNoLongerNewAndTheDatesArePackedAsFileDates) {
  const QDateTime now = QDateTime::currentDateTime();
  // Packed dates count in steps of two seconds, so the item lies two minutes back to be clearly
  // older than the moment it is marked as read.
  const QDateTime earlier = now.addSecs(-120);
  WriteFileBytes(workspace_.paths.ParamNews(),
                 "<xmllist><xmlrecord><col0>Date</col0><col1>Titre</col1></xmlrecord><xmlrecord><col0>" +
                     std::to_string(PackDosDateTime(earlier)) +
                     "</col0><col1>A &lt;b&gt;</col1></xmlrecord></xmllist>");
  const auto news = ReadNews(workspace_.paths.ParamNews());
  ASSERT_TRUE(news);
  EXPECT_EQ(news->headings, QStringList({"Date", "Titre"}));
  ASSERT_EQ(news->items.size(), 1u);
  // The escaped markup comes back as plain characters.
  EXPECT_EQ(news->items[0].fields.value(1), "A <b>");

  QSignalSpy read(&services_, &TWebServices::NewsRead);
  services_.MarkNewsRead();
  EXPECT_EQ(read.size(), 1);
  EXPECT_EQ(CountNewItems(*news, workspace_.settings->updates.news_date), 0);
  // A new store read from the file on disk has the same date, so the mark was saved and not just
  // kept in memory.
  EXPECT_EQ(SettingsStore(workspace_.paths.ParamFile())->updates.news_date, workspace_.settings->updates.news_date);

  struct Case {
    QDateTime time;
    int packed;
  };
  // From the top bit down: years since 1980, month, day, hour, minute and half seconds. The year
  // 2026 gives 46, and 7 seconds give 3. A time before 1980 has no packed form and gives 0.
  const Case cases[] = {
      {QDateTime({1980, 1, 1}, {0, 0}), 0x00210000},
      {QDateTime({2026, 12, 29}, {3, 4, 7}), (46 << 25 | 12 << 21 | 29 << 16 | 3 << 11 | 4 << 5 | 3)},
      {QDateTime({1979, 12, 31}, {23, 59}), 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PackDosDateTime(c.time), c.packed) << c.time.toString().toStdString();
    if (c.packed != 0) {
      // Halving loses an odd second, so 3:04:07 comes back as 3:04:06.
      EXPECT_EQ(UnpackDosDateTime(c.packed), c.time.addSecs(-(c.time.time().second() % 2)));
    }
  }
  EXPECT_FALSE(UnpackDosDateTime(0).isValid());  // Day 0 of month 0.
  WriteFileBytes(workspace_.paths.ParamNews(), "<xmllist><xmlrecord><col0>");
  // A file cut off in the middle of a record gives no news at all, not the part that could be
  // read.
  EXPECT_FALSE(ReadNews(workspace_.paths.ParamNews()));
}

TEST_F(Web, TheHistoryOfChangesIsThatOfTheLanguage) {
  TempDir program;
  QDir().mkpath(QString((program.Path() / "Locale/en").c_str()));
  ASSERT_TRUE(WriteFileBytes(QString((program.Path() / "Locale/en/Whatsnew.txt").c_str()), "What is new"));
  Workspace installed({QString(program.Path().c_str()), workspace_.paths.temp_folder, workspace_.paths.settings_folder},
                      user_, user_, user_);
  TWebServices services(installed);
  // The translator is one shared instance, so French has to be restored however this test ends, or
  // later tests would find their texts in English.
  const ScopeExit french_again([] { Translator::Instance().SetLanguage(Language::kFrench, {}); });
  Translator::Instance().SetLanguage(Language::kEnglish, {});
  EXPECT_EQ(services.UpdateHistory(), "What is new");
  Translator::Instance().SetLanguage(Language::kFrench, {});
  // The program folder holds a history for English alone; French gets an empty text, not the
  // English one.
  EXPECT_EQ(services.UpdateHistory(), "");
}

}  // namespace
}  // namespace veldomark::app
