/*
 * Runs a private CUPS daemon for the printing tests and reads back what reached its queues. The
 * constructor writes the whole configuration into a scratch folder, starts cupsd as a child and
 * returns only once the Office queue answers, so a caller of Get can print at once. Jobs are then
 * looked at from two sides: the spooled file is read from disk, and the attributes are asked for
 * over the socket. The destructor ends the daemon.
 */
#include "tests/engine/api/printing/print_server.h"

#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <thread>

#include "platform/system/files.h"
#include "platform/system/numbers.h"
#include "platform/system/text.h"
#include "tests/support/process.h"

namespace veldomark::test {
namespace {

// Each @ here and in kFileSettings becomes the scratch folder's path. Without authentication or
// private job values, the tests can control jobs and read their titles.
constexpr char kServerSettings[] = R"(Listen @/socket
Browsing No
WebInterface No
DefaultAuthType None
<Policy default>
JobPrivateValues none
<Limit All>
Order deny,allow
</Limit>
</Policy>
)";

constexpr char kFileSettings[] = R"(ServerRoot @
StateDir @/state
CacheDir @/cache
RequestRoot @/spool
TempDir @/spool/tmp
DataDir @/data
ServerKeychain @/state
AccessLog @/access.log
ErrorLog @/error.log
PageLog @/page.log
Printcap @/printcap
FileDevice Yes
)";

constexpr char kQueues[] = R"(<DefaultPrinter Office>
DeviceURI file:///dev/null
State Stopped
Accepting Yes
</DefaultPrinter>
<Printer Closed>
DeviceURI file:///dev/null
State Stopped
Accepting No
</Printer>
)";

// The "-" in a cupsFilter2 line means that no filter runs, so PDF and JPEG count as formats the
// printer takes itself. The margins are 18 points on each side: 595 - 577 and 842 - 824 for A4.
constexpr char kDriver[] = R"(*PPD-Adobe: "4.3"
*FormatVersion: "4.3"
*LanguageVersion: English
*LanguageEncoding: ISOLatin1
*NickName: "Test"
*ColorDevice: True
*cupsFilter2: "application/pdf application/pdf 0 -"
*cupsFilter2: "image/jpeg image/jpeg 0 -"
*OpenUI *PageSize: PickOne
*DefaultPageSize: A4
*PageSize A4: ""
*PageSize Letter: ""
*CloseUI: *PageSize
*DefaultImageableArea: A4
*ImageableArea A4: "18 18 577 824"
*ImageableArea Letter: "18 18 594 774"
*DefaultPaperDimension: A4
*PaperDimension A4: "595 842"
*PaperDimension Letter: "612 792"
*OpenUI *InputSlot: PickOne
*DefaultInputSlot: Manual
*InputSlot Manual: ""
*InputSlot Tray2: ""
*CloseUI: *InputSlot
*OpenUI *MediaType: PickOne
*DefaultMediaType: Plain
*MediaType Plain: ""
*MediaType Transparency: ""
*CloseUI: *MediaType
*OpenUI *Duplex: PickOne
*DefaultDuplex: None
*Duplex None: ""
*Duplex DuplexNoTumble: ""
*Duplex DuplexTumble: ""
*CloseUI: *Duplex
*OpenUI *Resolution: PickOne
*DefaultResolution: 300dpi
*Resolution 300dpi: ""
*Resolution 600dpi: ""
*CloseUI: *Resolution
)";

bool started = false;

}  // namespace

// Built on the first call and destroyed when the process exits. If the constructor throws, the
// next call tries again.
PrintServer& PrintServer::Get() {
  static PrintServer server;
  return server;
}

bool PrintServer::Started() { return started; }

// The environment is set before the fork and before the first client call, because the client
// library keeps the address it reads first.
PrintServer::PrintServer() {
  started = true;
  Configure();
  const std::string settings = folder_ / "cupsd.conf", files = folder_ / "cups-files.conf";
  setenv("CUPS_SERVER", (folder_ / "socket").c_str(), 1);
  for (const char* personal : {"LPDEST", "PRINTER"}) unsetenv(personal);
  process_ = fork();
  if (process_ == 0) {
    // The kernel ends the daemon when the thread that forked it ends, even if no destructor runs.
    // The first call of Get therefore belongs on a thread that outlives the printing.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    execl("/usr/sbin/cupsd", "cupsd", "-f", "-c", settings.c_str(), "-s", files.c_str(), nullptr);
    // Reached only if execl fails; _exit leaves out the exit handlers copied from the parent.
    _exit(EXIT_FAILURE);
  }
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(2);
  while (RunProgram({"lpstat", "-a", "Office"}).exit_code != 0) {
    // With WNOHANG the result is 0 while the child runs, so a daemon that quits ends the wait at
    // once.
    if (waitpid(process_, nullptr, WNOHANG) != 0 || std::chrono::steady_clock::now() > deadline) {
      throw std::runtime_error("cupsd does not start: " + ReadFile(folder_ / "error.log").value_or(""));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

PrintServer::~PrintServer() {
  kill(process_, SIGKILL);
  // The child is reaped here, before folder_ is destroyed under it.
  waitpid(process_, nullptr, 0);
}

void PrintServer::Configure() const {
  for (const char* folder : {"ppd", "state", "cache", "spool/tmp", "data/mime", "data/banners"}) {
    std::filesystem::create_directories(folder_ / folder);
  }
  folder_.Write("cupsd.conf", ReplaceAll(kServerSettings, "@", folder_.Path().native()));
  folder_.Write("cups-files.conf", ReplaceAll(kFileSettings, "@", folder_.Path().native()));
  folder_.Write("data/mime/mime.types", "application/pdf pdf\nimage/jpeg jpg\napplication/octet-stream\n");
  folder_.Write("printers.conf", kQueues);
  folder_.Write("ppd/Office.ppd", kDriver);
}

std::string PrintServer::Document(int job) const {
  // CUPS pads the job number to five digits: job 7 has its first file in d00007-001.
  return ReadFile(folder_ / ("spool/d" + IntToZeroPaddedStr(job, 5) + "-001")).value_or("");
}

std::string PrintServer::Attributes(int job) const {
  const auto request = folder_.Write("request.test",
                                     "{ OPERATION Get-Job-Attributes GROUP operation-attributes-tag "
                                     "ATTR charset attributes-charset utf-8 "
                                     "ATTR language attributes-natural-language en "
                                     "ATTR uri job-uri ipp://localhost/jobs/" +
                                         std::to_string(job) + " }");
  // A slash would end the host part of the address, so the socket's path is written with %2F.
  const std::string host = ReplaceAll((folder_ / "socket").native(), "/", "%2F");
  return OutputOf({"ipptool", "-tv", "-V", "2.0", "ipp://" + host + "/jobs", request});
}

}  // namespace veldomark::test
