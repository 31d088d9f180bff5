// A spooler of the tests' own, which listens on a socket in a scratch folder.
#pragma once

#include <sys/types.h>

#include <string>

#include "tests/support/temp_dir.h"

namespace veldomark::test {

/// Its queues are stopped, so that jobs stay where they can be examined. "Office", the default, has A4 with margins of
/// 18 points, Letter, two trays, two media types and duplex; "Closed" accepts no jobs.
class PrintServer {
 public:
  /// Starts it on first use, and points this process and its children at it.
  static PrintServer& Get();
  /// Whether this process has started it: the print service's client then keeps the address it read first, so a
  /// test can no longer point the process at another service.
  static bool Started();
  ~PrintServer();

  /// The file of a job that is still in the queue.
  std::string Document(int job) const;
  /// The attributes of a job, as ipptool prints them.
  std::string Attributes(int job) const;

 private:
  PrintServer();
  void Configure() const;

  TempDir folder_;
  pid_t process_ = -1;
};

}  // namespace veldomark::test
