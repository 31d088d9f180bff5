#include "app/model/util/computer_info.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <netinet/in.h>
#include <sys/sysinfo.h>
#include <unistd.h>

#include <QFile>
#include <QSysInfo>

#include "app/model/translation.h"
#include "app/model/util/system.h"

namespace veldomark::app {
namespace {

/// The value after the colon of the first line of /proc/cpuinfo that starts with `key`.
QString CpuInfo(const char* key) {
  QFile file("/proc/cpuinfo");
  if (!file.open(QIODevice::ReadOnly)) return {};
  for (const QByteArray& line : file.readAll().split('\n')) {
    if (line.startsWith(key)) return QString::fromUtf8(line.mid(line.indexOf(':') + 1)).trimmed();
  }
  return {};
}

QString DomainName() {
  char name[256] = {};
  if (getdomainname(name, sizeof name - 1) != 0) return {};
  const QString domain = QString::fromLocal8Bit(name);
  return domain == "(none)" ? QString() : domain;
}

QString FirstAddress() {
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return {};
  QString found;
  for (const ifaddrs* entry = list; entry && found.isEmpty(); entry = entry->ifa_next) {
    if (!entry->ifa_addr || entry->ifa_addr->sa_family != AF_INET) continue;
    const in_addr address = reinterpret_cast<const sockaddr_in*>(entry->ifa_addr)->sin_addr;
    if (ntohl(address.s_addr) >> 24 == 127) continue;
    char text[INET_ADDRSTRLEN] = {};
    if (inet_ntop(AF_INET, &address, text, sizeof text)) found = text;
  }
  freeifaddrs(list);
  return found;
}

}  // namespace

ComputerInfo ComputerInfo::Read() {
  ComputerInfo info{.computer_name = QSysInfo::machineHostName(),
                    .workgroup = DomainName(),
                    .address = FirstAddress(),
                    .user = UserName(),
                    .system = QSysInfo::prettyProductName(),
                    .build = QSysInfo::kernelVersion(),
                    .product_id = QString::fromLatin1(QSysInfo::machineUniqueId()),
                    .processor = CpuInfo("model name"),
                    .processor_mhz = static_cast<int>(CpuInfo("cpu MHz").toDouble() + 0.5)};
  struct sysinfo memory {};
  if (sysinfo(&memory) == 0) {
    info.physical_memory = static_cast<qint64>(memory.totalram) * memory.mem_unit;
    info.virtual_memory = info.physical_memory + static_cast<qint64>(memory.totalswap) * memory.mem_unit;
    info.uptime_seconds = memory.uptime;
  }
  return info;
}

QString UptimeText(qint64 seconds) {
  constexpr qint64 kDay = 86400;
  const auto two = [](qint64 value) { return QString::number(value).rightJustified(2, '0'); };
  const QString time = two(seconds % kDay / 3600) + ':' + two(seconds % 3600 / 60) + ':' + two(seconds % 60);
  return seconds < kDay ? time : Tr("%d j %s", seconds / kDay, time);
}

}  // namespace veldomark::app
