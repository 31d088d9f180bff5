/*
 * Asks CUPS for the printers and their abilities, and hands finished PDF documents over to it.
 * QueryPrinter finds a destination and gathers its papers, resolutions, bins and media types into
 * a PrinterInfo. SubmitJob merges the queue's options with the job's, creates the job and sends
 * the document in blocks, cancelling the job if the sending fails. Failures come back as empty
 * lists, empty names, no value or job number 0.
 */
#include "platform/printing/spooler.h"

#include "platform/printing/cups_library.h"
#include "platform/system/scope_guards.h"
#include "platform/system/stream.h"

namespace veldomark {
namespace {

constexpr char kDocumentFormat[] = "application/pdf";
// The option names under which a paper may be set. DefaultPaperName tries them in this order, and
// SubmitJob leaves them out of the queue's options.
constexpr const char* kPaperOptions[] = {CUPS_MEDIA, "PageSize"};

Paper PaperOf(const cups_size_t& size) {
  return {size.media, size.width, size.length, size.left, size.top, size.right, size.bottom};
}

/// The user's own choice, or else the queue's. (CUPS has a call for this, which answers Letter for want of the first.)
std::string DefaultPaperName(CupsDestination& printer) {
  const Cups& cups = printer.Library();
  for (const char* option : kPaperOptions) {
    const std::string name(printer.Option(option));
    if (name.empty()) continue;
    const pwg_media_t* standard = cups.pwgMediaForPPD(name.c_str());
    // A name is translated only if it is exactly the PPD name of the paper found, as "Letter" is
    // for na_letter_8.5x11in. Other names are passed on as they are.
    return standard && standard->ppd && standard->ppd == name ? standard->pwg : name;
  }
  const std::vector<std::string> names = cups.Strings(printer.Default(CUPS_MEDIA));
  return names.empty() ? "" : names.front();
}

void ReadPapers(CupsDestination& printer, PrinterInfo& info) {
  constexpr int kUsualMargin = 635;
  const Cups& cups = printer.Library();
  cups_size_t size{};
  const int count = cups.cupsGetDestMediaCount(CUPS_HTTP_DEFAULT, printer.Handle(), printer.Info(), 0);
  for (int i = 0; i < count; ++i) {
    // A paper that cannot be read is skipped, so the list may be shorter than count.
    if (cups.cupsGetDestMediaByIndex(CUPS_HTTP_DEFAULT, printer.Handle(), printer.Info(), i, 0, &size)) {
      info.papers.push_back(PaperOf(size));
    }
  }
  // A queue without a driver knows nothing of paper.
  const std::string usual = DefaultPaperName(printer);
  // size may still hold the last paper of the loop above, so it is used only if this call was made
  // and succeeded.
  const bool known = !usual.empty() && cups.cupsGetDestMediaByName(CUPS_HTTP_DEFAULT, printer.Handle(), printer.Info(),
                                                                   usual.c_str(), 0, &size);
  // The fallback is A4, 210 by 297 mm, with margins of 6.35 mm.
  info.default_paper = known && size.width > 0 && size.length > 0
                           ? PaperOf(size)
                           : Paper{CUPS_MEDIA_A4, 21000, 29700, kUsualMargin, kUsualMargin, kUsualMargin, kUsualMargin};
}

std::vector<int> Resolutions(const Cups& cups, ipp_attribute_t* attribute) {
  std::vector<int> resolutions;
  for (int i = 0; i < cups.ippGetCount(attribute); ++i) {
    int down = 0;
    ipp_res_t unit = IPP_RES_PER_INCH;
    const int across = cups.ippGetResolution(attribute, i, &down, &unit);
    // Resolutions that differ across and down, such as 600 by 1200, are dropped, as are those not
    // given per inch, because the result holds a single number for each.
    if (across > 0 && across == down && unit == IPP_RES_PER_INCH) resolutions.push_back(across);
  }
  // The ascending order also makes front() in QueryPrinter the lowest of several defaults.
  std::ranges::sort(resolutions);
  return resolutions;
}

// Sends the document as the only one of its job, in blocks of 65536 bytes: 150000 bytes go as
// 65536, 65536 and 18928. The job must have been created before, and cancelling it after a failure
// is left to the caller.
bool SendDocument(CupsDestination& printer, int job, const std::string& title, Stream& document) {
  constexpr int64_t kBlockSize = 1 << 16;
  const Cups& cups = printer.Library();
  if (cups.cupsStartDestDocument(CUPS_HTTP_DEFAULT, printer.Handle(), printer.Info(), job, title.c_str(),
                                 kDocumentFormat, 0, nullptr, /*last_document=*/1) != HTTP_STATUS_CONTINUE) {
    return false;
  }
  bool sent = true;
  for (int64_t offset = 0; sent && offset < document.Size(); offset += kBlockSize) {
    const std::string block = document.ReadAt(offset, kBlockSize);
    // The loop runs only while bytes remain, so an empty block means that reading failed.
    sent = !block.empty() &&
           cups.cupsWriteRequestData(CUPS_HTTP_DEFAULT, block.data(), block.size()) == HTTP_STATUS_CONTINUE;
  }
  // The request is finished even after a failed write, so that the connection is not left in the
  // middle of it.
  const ipp_status_t status = cups.cupsFinishDestDocument(CUPS_HTTP_DEFAULT, printer.Handle(), printer.Info());
  // The statuses up to this one also cover a job accepted with some attributes ignored, replaced
  // or in conflict, which counts as sent.
  return sent && status <= IPP_STATUS_OK_CONFLICTING;
}

/// The spooler refuses a name that is too long or holds control characters.
std::string JobName(std::string title) {
  constexpr size_t kLongestName = 255;
  // Taking the bytes as unsigned keeps those of UTF-8 characters, which are above 0x7F, from
  // passing for control characters.
  std::ranges::replace_if(
      title, [](unsigned char c) { return c < ' ' || c == 0x7F; }, ' ');
  // The cut must not split a UTF-8 character, so the size moves back over continuation bytes. If a
  // three-byte character starts at byte 253, the size goes from 255 to 253 and the character is
  // left out whole. For a short title, title[size] is the terminating zero, which ends the loop at
  // once.
  size_t size = std::min(title.size(), kLongestName);
  while (size > 0 && (title[size] & 0xC0) == 0x80) --size;
  return title.substr(0, size);
}

}  // namespace

std::vector<std::string> GetPrinterNames() {
  const Cups* cups = Cups::Get();
  if (!cups) return {};
  cups_dest_t* destinations = nullptr;
  const int count = cups->cupsGetDests2(CUPS_HTTP_DEFAULT, &destinations);
  // Set up before the names are copied, so the list is also freed if the copying throws.
  const ScopeExit release([&] { cups->cupsFreeDests(count, destinations); });
  std::vector<std::string> names;
  for (int i = 0; i < count; ++i) names.push_back(CupsDestination::NameOf(destinations[i]));
  return names;
}

std::string GetDefaultPrinterName() {
  // An empty name asks for the default printer.
  const auto printer = CupsDestination::Find({});
  return printer ? CupsDestination::NameOf(*printer->Handle()) : "";
}

std::optional<PrinterInfo> QueryPrinter(std::string_view name) {
  // An empty name is turned away here, since Find would answer it with the default printer.
  const auto printer = name.empty() ? nullptr : CupsDestination::Find(name);
  if (!printer || !printer->Info()) return std::nullopt;
  const Cups& cups = printer->Library();
  const std::vector<int> usual = Resolutions(cups, printer->Default("printer-resolution"));
  // A queue that does not say whether it takes jobs counts as taking them, since only "false" is
  // tested for. Without a usable default resolution the value is 0.
  PrinterInfo info{
      .name = CupsDestination::NameOf(*printer->Handle()),
      .accepts_jobs = printer->Option("printer-is-accepting-jobs") != "false",
      .accepts_jpeg = std::ranges::count(cups.Strings(printer->Supported("document-format")), "image/jpeg") > 0,
      .default_resolution = usual.empty() ? 0 : usual.front(),
      .resolutions = Resolutions(cups, printer->Supported("printer-resolution")),
      .bins = cups.Strings(printer->Supported(CUPS_MEDIA_SOURCE)),
      .media_types = cups.Strings(printer->Supported(CUPS_MEDIA_TYPE))};
  ReadPapers(*printer, info);
  return info;
}

int SubmitJob(std::string_view printer_name, const std::string& title, const JobOptions& options, Stream& document) {
  const auto printer = printer_name.empty() ? nullptr : CupsDestination::Find(printer_name);
  if (!printer || !printer->Info()) return 0;
  const Cups& cups = printer->Library();
  cups_option_t* list = nullptr;
  int count = 0;
  // Captured by reference, because both variables change with each option that is added.
  const ScopeExit release([&] { cups.cupsFreeOptions(count, list); });
  for (const cups_option_t& usual : std::span(printer->Handle()->options, printer->Handle()->num_options)) {
    // The pages have been made for a paper, which the job names itself.
    const bool names_paper = std::ranges::count(kPaperOptions, std::string_view(usual.name)) > 0;
    if (!names_paper) count = cups.cupsAddOption(usual.name, usual.value, count, &list);
  }
  // These come after the queue's options because cupsAddOption replaces the value of a name
  // already in the list, so the job's choice wins.
  for (const auto& [name, value] : options) count = cups.cupsAddOption(name.c_str(), value.c_str(), count, &list);

  int job = 0;
  const std::string name = JobName(title);
  cups.cupsCreateDestJob(CUPS_HTTP_DEFAULT, printer->Handle(), printer->Info(), &job, name.c_str(), count, list);
  // The number stays 0 when CUPS does not create the job.
  if (job <= 0) return 0;
  if (SendDocument(*printer, job, name, document)) return job;
  // Without this, a job with an incomplete document would stay in the queue.
  cups.cupsCancelDestJob(CUPS_HTTP_DEFAULT, printer->Handle(), job);
  return 0;
}

}  // namespace veldomark
