// What the about page tells of the computer.
#pragma once

#include <QString>

namespace veldomark::app {

/// Read from the system each time; what cannot be known stays empty or 0.
struct ComputerInfo {
  static ComputerInfo Read();

  QString computer_name;
  QString workgroup;  ///< The domain of the host, when it has one.
  QString address;    ///< The first IPv4 address that is not the loopback.
  QString user;
  QString system;
  QString build;  ///< The kernel's release.
  QString product_id;
  QString processor;
  int processor_mhz = 0;
  qint64 physical_memory = 0;  ///< Bytes.
  qint64 virtual_memory = 0;   ///< Physical memory and swap, in bytes.
  qint64 uptime_seconds = 0;
};

/// "3 j 04:05:06", or "04:05:06" within the first day.
QString UptimeText(qint64 seconds);

}  // namespace veldomark::app
