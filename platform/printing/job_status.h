// Following and controlling a job in the spooler.
#pragma once

#include <string>

namespace veldomark {

struct SubmittedJob {
  int id = 0;  ///< The spooler's number for it; 0 for no job.
  std::string printer_name;
  int page_count = 0;  ///< The spooler counts pages only as it prints them.
};

/// 0 for an unknown job or code, and when the spooler refuses. Otherwise, by code:
///   200 1 while the job is in the queue   201 its number   202 priority   203 position in the queue
///   204 pages   205 pages printed   206 milliseconds since it was submitted   207 data type (1, raw)
///   300 the status word   301 to 314 its bits: paused, error, deleting, spooling, printing, offline, paper out,
///       printed, deleted, blocked, user intervention, restart, complete, retained
///   401 pauses it   402 resumes it   403 deletes it
int RequestPrinterJobStatus(int code, const SubmittedJob& submitted);

}  // namespace veldomark
