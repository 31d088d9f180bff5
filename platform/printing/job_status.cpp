/*
 * Answers numbered questions about a submitted print job and pauses, resumes or deletes it through
 * the spooler. RequestPrinterJobStatus builds a SpoolerJob, whose constructor fetches the job's
 * attributes once; most answers are read from that snapshot. The position in the queue and the
 * control operations each ask the spooler anew. Job states and reasons are gathered into one
 * status word, from which single bits are also served.
 */
#include "platform/printing/job_status.h"

#include <chrono>

#include "platform/printing/cups_library.h"
#include "platform/system/numbers.h"
#include "platform/system/scope_guards.h"

namespace veldomark {
namespace {

// Callers pass these numbers, so a new entry must not shift the ones after it.
enum class Code {
  kExists = 200,
  kNumber,
  kPriority,
  kPosition,
  kTotalPages,
  kPagesPrinted,
  kAge,
  kDataType,
  kStatusWord = 300,
  kFirstBit,
  kLastBit = 314,
  kPause = 401,
  kResume,
  kDelete,
};

// The order has to match codes 301 to 314: bit 0 answers 301 and bit 13 answers 314.
enum StatusBit {
  kPaused = 1 << 0,
  kError = 1 << 1,
  kDeleting = 1 << 2,
  kSpooling = 1 << 3,
  kPrinting = 1 << 4,
  kOffline = 1 << 5,
  kPaperOut = 1 << 6,
  kPrinted = 1 << 7,
  kDeleted = 1 << 8,
  kBlocked = 1 << 9,
  kUserIntervention = 1 << 10,
  kRestart = 1 << 11,
  kComplete = 1 << 12,
  kRetained = 1 << 13,
};

// A state not listed here, such as pending, adds no bits.
constexpr std::pair<ipp_jstate_t, int> kStateBits[] = {
    {IPP_JSTATE_HELD, kPaused},      {IPP_JSTATE_PROCESSING, kPrinting}, {IPP_JSTATE_STOPPED, kError | kBlocked},
    {IPP_JSTATE_CANCELED, kDeleted}, {IPP_JSTATE_ABORTED, kError},       {IPP_JSTATE_COMPLETED, kPrinted | kComplete},
};

/// By the beginning of a reason, the job's or its printer's.
constexpr std::pair<std::string_view, int> kReasonBits[] = {
    {"job-incoming", kSpooling},
    {"processing-to-stop-point", kDeleting},
    {"job-restarted", kRestart},
    {"job-restartable", kRetained},
    {"offline", kOffline},
    {"media-empty", kPaperOut},
    {"media-needed", kPaperOut},
    {"media-jam", kUserIntervention},
    {"door-open", kUserIntervention},
    {"cover-open", kUserIntervention},
    {"toner-empty", kUserIntervention},
};

class SpoolerJob {
 public:
  SpoolerJob(const Cups& cups, int id) : cups_(cups), id_(id), attributes_(Request(IPP_OP_GET_JOB_ATTRIBUTES)) {}

  bool IsKnown() const { return attributes_ != nullptr; }
  // Any response that Request lets through counts as success; its contents are not looked at.
  bool Control(ipp_op_t operation) const { return Request(operation) != nullptr; }
  // A missing attribute reads as 0.
  int Integer(const char* name) const { return cups_.ippGetInteger(Find(name), 0); }

  int StatusWord() const {
    int word = 0;
    for (const auto& [state, bits] : kStateBits) word |= state == Integer("job-state") ? bits : 0;
    for (const char* name : {"job-state-reasons", "job-printer-state-reasons"}) {
      for (const std::string& reason : cups_.Strings(Find(name))) {
        // Only the beginning is compared, because IPP reasons may end in a severity:
        // "media-empty-warning" still means paper out. Several reasons can add their bits to the
        // same word.
        for (const auto& [start, bit] : kReasonBits) word |= reason.starts_with(start) ? bit : 0;
      }
    }
    return word;
  }

  /// From 1; 0 once it has left the queue.
  int Position(std::string_view printer_name) const {
    // The spooler lists jobs by queue, so the instance after the slash is cut off.
    const std::string queue(printer_name.substr(0, printer_name.find('/')));
    cups_job_t* jobs = nullptr;
    // The 0 asks for the jobs of all users; with just the caller's own, the position would come
    // out too low.
    const int count = cups_.cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, queue.c_str(), 0, CUPS_WHICHJOBS_ACTIVE);
    // Frees the list on both ways out, whether the job is found or not.
    const ScopeExit release([&] { cups_.cupsFreeJobs(count, jobs); });
    for (int i = 0; i < count; ++i) {
      if (jobs[i].id == id_) return i + 1;
    }
    return 0;
  }

  int MillisecondsSinceSubmission() const {
    const auto age =
        std::chrono::system_clock::now() - std::chrono::system_clock::from_time_t(Integer("time-at-creation"));
    // Milliseconds outgrow an int after about 24.8 days, hence the clamp.
    return ClampToInt(std::chrono::duration<double, std::milli>(age).count(), 0);
  }

 private:
  using Response = std::unique_ptr<ipp_t, void (*)(ipp_t*)>;

  /// Null when refused.
  Response Request(ipp_op_t operation) const {
    const std::string uri = "ipp://localhost/jobs/" + std::to_string(id_);
    ipp_t* request = cups_.ippNewRequest(operation);
    cups_.ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "job-uri", nullptr, uri.c_str());
    cups_.ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cups_.cupsUser());
    // cupsDoRequest frees the request itself, so the response alone needs an owner here.
    Response response(cups_.cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/jobs/"), cups_.ippDelete);
    // Status codes up to this one are the successful ones. Anything above is dropped, so that
    // callers see a refusal and a failed connection alike as null.
    if (response && cups_.ippGetStatusCode(response.get()) > IPP_STATUS_OK_CONFLICTING) response.reset();
    return response;
  }

  ipp_attribute_t* Find(const char* name) const {
    return cups_.ippFindAttribute(attributes_.get(), name, IPP_TAG_ZERO);
  }

  // This and the number must stay declared before the attributes, whose initializer already calls
  // Request and uses both.
  const Cups& cups_;
  int id_;
  Response attributes_;
};

}  // namespace

int RequestPrinterJobStatus(int code, const SubmittedJob& submitted) {
  constexpr int kRawData = 1;
  // Without a job number the CUPS library is not even loaded.
  const Cups* cups = submitted.id > 0 ? Cups::Get() : nullptr;
  if (!cups) return 0;
  const SpoolerJob job(*cups, submitted.id);
  // Checked before the switch, so that even the number and page count, which need no spooler, give
  // 0 for a job it does not know.
  if (!job.IsKnown()) return 0;
  switch (const auto request = static_cast<Code>(code)) {
    case Code::kExists:
      // IPP numbers its states so that canceled, aborted and completed come last; anything lower
      // is still in the queue.
      return job.Integer("job-state") < IPP_JSTATE_CANCELED;
    case Code::kNumber:
      return submitted.id;
    case Code::kPriority:
      return job.Integer("job-priority");
    case Code::kPosition:
      return job.Position(submitted.printer_name);
    case Code::kTotalPages:
      return submitted.page_count;
    case Code::kPagesPrinted:
      return job.Integer("job-impressions-completed");
    case Code::kAge:
      return job.MillisecondsSinceSubmission();
    case Code::kDataType:
      return kRawData;
    case Code::kStatusWord:
      return job.StatusWord();
    case Code::kPause:
      return job.Control(IPP_OP_HOLD_JOB);
    case Code::kResume:
      return job.Control(IPP_OP_RELEASE_JOB);
    case Code::kDelete:
      return job.Control(IPP_OP_CANCEL_JOB);
    default:
      const bool is_bit = request >= Code::kFirstBit && request <= Code::kLastBit;
      // Code 307 shifts by 6, the paper-out bit: a word of 80, printing and paper out, gives 80 >>
      // 6 = 1. Codes outside the range give 0.
      return is_bit ? job.StatusWord() >> (code - static_cast<int>(Code::kFirstBit)) & 1 : 0;
  }
}

}  // namespace veldomark
