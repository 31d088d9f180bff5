// Printers, their settings, print jobs and previews.
#include "engine/api/render_state.h"
#include "engine/document/rendering/page_printing.h"
#include "engine/render/print/print_options.h"
#include "platform/printing/job_status.h"
#include "platform/printing/printer.h"
#include "platform/printing/zov_printer.h"
#include "platform/system/files.h"
#include "platform/system/random.h"
#include "platform/system/text.h"
#include "platform/system/unicode.h"

namespace veldomark {
namespace {

// An options value carries a title number in the 16 bits from bit 8 up; PrintOptions packs it and
// PrintState::Title unpacks it, so both have to use the same shift and mask.
constexpr int kTitleShift = 8;
constexpr int kTitleMask = 0xFFFF;
// The first stored title has number 450. Options without a title hold 0 there, which falls below
// this and selects the default title.
constexpr int kFirstTitleNumber = 450;
// Progress values that RunJob sends: the first once BeginDoc has returned, then one of the other
// two, depending on whether the job started.
constexpr int kJobBegun = 1020, kJobNotStarted = 1080, kJobEnded = 1090;

// The commands run on from 100 to 105. RequestPrinterStatus hands other numbers on as questions
// about the last job.
enum class StatusCommand { kTrackingOff = 100, kTrackingOn, kIsTracking, kStartPaused, kStartAtOnce, kIsStartPaused };

/// What a custom printer made from no installed one prints on: only files, and by default on A4 to the edges.
PrinterInfo FilePrinter() {
  constexpr int kA4Width = 21000, kA4Length = 29700;  // In hundredths of a millimetre.
  constexpr int kResolution = 600;
  const Paper a4{"iso_a4_210x297mm", kA4Width, kA4Length};
  return {
      .name = "File", .accepts_jobs = false, .default_paper = a4, .papers = {a4}, .default_resolution = kResolution};
}

// What printing keeps between calls of one engine: titles, custom printers, the saved device mode
// and job tracking.
struct PrintState : FamilyState {
  // Selections go to the shared printer object until NewInternalPrinterObject gives this engine
  // one of its own.
  TPrinter& Printer() { return own_printer ? *own_printer : TPrinter::Shared(); }

  // The key is lowered just as NewCustomPrinter lowers it when storing, so letter case doesn't
  // matter. The pointer leads into the map and stays valid when other printers are added.
  TPDFCustomPrinter* FindCustomPrinter(std::u16string_view name) {
    const auto found = custom_printers.find(LowerCase(name));
    return found == custom_printers.end() ? nullptr : &found->second;
  }

  /// The printer object, set to an installed or a custom printer; null when there is none of that name.
  TPrinter* SelectPrinter(std::u16string_view name, bool with_saved_mode = true) {
    const TPDFCustomPrinter* custom = FindCustomPrinter(name);
    // A custom printer without an original stands for printing to files; one with an original
    // selects that installed printer instead.
    if (custom && custom->OriginalPrinterName().empty()) {
      Printer().Select(FilePrinter());
    } else if (!Printer().Select(custom ? custom->OriginalPrinterName() : WideToUtf8(name))) {
      return nullptr;
    }
    // Comes after the selection, because the custom settings are laid over the printer just
    // selected. The saved device mode is passed on here alone, so a plain installed printer is
    // selected without it.
    if (custom) custom->SetPrinter(Printer(), with_saved_mode ? dev_mode : "");
    return &Printer();
  }

  // Turns the title number in the options back into an index: 115200 >> 8 is 450, which gives
  // index 0. An index outside the list gives the default title.
  std::string Title(int options) const {
    const int index = (options >> kTitleShift & kTitleMask) - kFirstTitleNumber;
    return index >= 0 && index < std::ssize(titles) ? titles[index] : "Zalto PDF Library Document";
  }

  std::vector<std::string> titles;
  std::map<std::u16string, TPDFCustomPrinter> custom_printers;  ///< By their names in lower case.
  std::unique_ptr<TPrinter> own_printer;
  std::string dev_mode;
  bool tracks_jobs = false;
  bool start_paused = false;
  // Emptied at the start of PrintWithJob and filled at its end while tracking is on.
  SubmittedJob last_job;
};

// Limits a range to the document. With 10 pages, 0 to 3 gives 1, 2, 3; 8 to 20 gives 8, 9, 10; 5
// to 2 gives page 5 alone; 12 to 15 gives nothing, since the end falls to 10 while the start stays
// at 12.
std::vector<int> PagesFromTo(FacadeState& state, int start_page, int end_page) {
  std::vector<int> pages;
  start_page = std::max(start_page, 1);
  end_page = std::min(std::max(end_page, start_page), state.Pages().PageCount());
  for (int page = start_page; page <= end_page; ++page) pages.push_back(page);
  return pages;
}

std::vector<int> PagesNamed(FacadeState& state, std::u16string_view page_ranges) {
  return ChoosePagesToPrint(WideToAnsi(page_ranges), state.Pages().PageCount());
}

/// Begins the job, has `render` draw its pages with the engine's settings, and ends it unless that fails.
template <class Render>
int RunJob(FacadeState& state, TZovPrinter& job, Render render) {
  RenderState& settings = state.Family<RenderState>();
  job.BeginDoc();
  settings.settings.SendProgress(kJobBegun);
  // BeginDoc's outcome is read from the job's state; without this test the pages would be drawn
  // for a job that isn't running.
  if (!job.Printing()) {
    settings.settings.SendProgress(kJobNotStarted);
    return settings.Report(state, {false, "The print job cannot be started"});
  }
  // The resolution is the job's own, asked for once the job has begun; the render scale is applied
  // to it in NewJob.
  RenderResult result = Guarded([&] { return render(settings.NewJob(state, state.Document(), job.GetDPI())); });
  // EndDoc is reached only if the pages were delivered, and its refusal turns a delivered result
  // into a failed one.
  if (result.delivered && !job.EndDoc()) result = {false, "The print job was not accepted"};
  // Sent after a failed rendering too, so a listener that saw the job begin also hears of its end.
  settings.settings.SendProgress(kJobEnded);
  return settings.Report(state, std::move(result));
}

int PrintWithJob(FacadeState& state, TZovPrinter& job, const std::vector<int>& pages, int options) {
  PrintState& print = state.Family<PrintState>();
  state.Family<RenderState>().Start(state);
  // Cleared before the check for pages, so a call with nothing to print doesn't leave the previous
  // job to be asked about. Such a call returns 0 with an empty error text.
  print.last_job = {};
  if (pages.empty()) return 0;
  // Title and paused start are set before RunJob, which begins the job at once.
  job.SetTitle(print.Title(options));
  job.SetStartPaused(print.start_paused);
  const int result = RunJob(state, job, [&](RenderJob render) {
    return RenderPageToPrinter(state.Document(), job, pages, TPDFPrintOptions::FromBits(options), std::move(render));
  });
  // Kept whatever the result was, so a job whose printing failed can be asked about as well.
  if (print.tracks_jobs) print.last_job = job.Job();
  return result;
}

int Print(FacadeState& state, TPrinter* printer, const std::vector<int>& pages, int options,
          std::u16string_view file_name = {}) {
  if (!printer) {
    // Like any call that prints, it leaves no reason of an earlier call behind.
    RenderState& render = state.Family<RenderState>();
    render.Start(state);
    return render.Report(state, {.error = "There is no printer of that name"});
  }
  // The job works on the caller's printer object by reference and lives only for this call.
  TZovPrinter job(*printer, WideToPath(file_name));
  return PrintWithJob(state, job, pages, options);
}

TPrinter* SelectPrinter(FacadeState& state, std::u16string_view name) {
  return state.Family<PrintState>().SelectPrinter(name);
}

// Puts each name in double quotes with commas between: two names A and B give "A","B", and no
// names give an empty string.
std::u16string QuotedList(const std::vector<std::string>& names) {
  std::string list;
  for (const std::string& name : names) list += (list.empty() ? "\"" : ",\"") + name + '"';
  return Utf8ToWide(list);
}

}  // namespace

// Packs the settings into one number for the printing calls. With a scaling of 1, a rotation of -1
// and the first title it is 1 + 16 + 32 + (450 << 8) = 115249. Each call stores its title anew,
// even one given before, because the number is the title's place in the list.
int TZaltoPDF::PrintOptions(int page_scaling, int auto_rotate_center, std::u16string_view title) {
  std::vector<std::string>& titles = state_->Family<PrintState>().titles;
  titles.push_back(WideToUtf8(title));
  const int title_number = kFirstTitleNumber + static_cast<int>(titles.size()) - 1;
  // Only the low four bits of the scaling are kept, so a larger value can't spill into the
  // rotation bits. Any rotation but 0 sets bit 4, and -1 sets bit 5 too. From the 65087th title
  // on, the number no longer fits in 16 bits, and 0 selects the default title.
  return (page_scaling & 0xF) | (auto_rotate_center != 0) << 4 | (auto_rotate_center == -1) << 5 |
         (title_number <= kTitleMask ? title_number << kTitleShift : 0);
}

// Zero or a negative mode only reads the current one. The value is kept with the render settings,
// so it reaches the back end with each job.
int TZaltoPDF::PrintMode(int mode) {
  int& stored = state_->Family<RenderState>().settings.print_mode;
  if (mode > 0) stored = mode;
  return stored;
}

int TZaltoPDF::PrintDocument(std::u16string_view printer_name, int start_page, int end_page, int options) {
  return PrintDocumentToFile(printer_name, start_page, end_page, options, {});
}

int TZaltoPDF::PrintPages(std::u16string_view printer_name, std::u16string_view page_ranges, int options) {
  return PrintPagesToFile(printer_name, page_ranges, options, {});
}

int TZaltoPDF::PrintDocumentToFile(std::u16string_view printer_name, int start_page, int end_page, int options,
                                   std::u16string_view file_name) {
  // Selecting the printer and choosing the pages don't depend on each other, so the order in which
  // the arguments are evaluated doesn't matter.
  return Print(*state_, SelectPrinter(*state_, printer_name), PagesFromTo(*state_, start_page, end_page), options,
               file_name);
}

int TZaltoPDF::PrintPagesToFile(std::u16string_view printer_name, std::u16string_view page_ranges, int options,
                                std::u16string_view file_name) {
  return Print(*state_, SelectPrinter(*state_, printer_name), PagesNamed(*state_, page_ranges), options, file_name);
}

// Takes the printer object as the caller has set it up: nothing is selected, and neither custom
// settings nor the saved device mode are laid over it.
int TZaltoPDF::PrintDocumentToPrinterObject(TPrinter& printer, int start_page, int end_page, int options) {
  return Print(*state_, &printer, PagesFromTo(*state_, start_page, end_page), options);
}

int TZaltoPDF::PrintPagesToPrinterObject(TPrinter& printer, std::u16string_view page_ranges, int options) {
  return Print(*state_, &printer, PagesNamed(*state_, page_ranges), options);
}

// Goes straight to RunJob with a fixed title, so the titles, the paused start and the tracked job
// of PrintWithJob play no part here.
int TZaltoPDF::PDFiumPrintDocument(std::u16string_view printer_name, int starting_page, int ending_page,
                                   int /*options*/) {
  TPrinter* printer = SelectPrinter(*state_, printer_name);
  const std::vector<int> pages = PagesFromTo(*state_, starting_page, ending_page);
  if (!printer || pages.empty()) return 0;
  TZovPrinter job(*printer);
  job.SetTitle("My Document");
  return RunJob(*state_, job, [&](RenderJob render) {
    return RenderPagesToPrinterDC(state_->Document(), job, pages, std::move(render));
  });
}

std::string TZaltoPDF::GetPrintPreviewBitmapToString(std::u16string_view printer_name, int preview_page,
                                                     int print_options, int max_dimension, int /*preview_options*/) {
  TPrinter* printer = SelectPrinter(*state_, printer_name);
  if (!printer) return {};
  TZovPrinter job(*printer);
  // Has to come before PrintWithJob, which begins the job and draws.
  job.SetupPreview(max_dimension);
  // With both ends equal the range holds at most one page: 0 previews page 1, and a number past
  // the last page gives an empty string. While tracking is on, a preview replaces the tracked job
  // like any print.
  const bool drawn = PrintWithJob(*state_, job, PagesFromTo(*state_, preview_page, preview_page), print_options);
  return drawn ? Guarded([&] { return job.SavePreviewToString(); }) : "";
}

// Accepts an installed printer, another custom printer or an empty name for printing to files.
// From a custom printer only the name of its original is taken over, not its settings. An empty
// result means that no such printer is installed.
std::u16string TZaltoPDF::NewCustomPrinter(std::u16string_view original_printer_name) {
  PrintState& print = state_->Family<PrintState>();
  const TPDFCustomPrinter* base = print.FindCustomPrinter(original_printer_name);
  std::string original = base ? base->OriginalPrinterName() : WideToUtf8(original_printer_name);
  if (!original.empty()) {
    const auto installed = QueryPrinter(original);
    if (!installed) return {};
    // The name as the query reports it is stored, and later selections use that one.
    original = installed->name;
  }
  const std::u16string name = u"ZovPrinter" + AnsiToWide(NewUniqueName());
  print.custom_printers.insert_or_assign(LowerCase(name), TPDFCustomPrinter(std::move(original)));
  return name;
}

int TZaltoPDF::SetupCustomPrinter(std::u16string_view custom_printer_name, int setting, int new_value) {
  TPDFCustomPrinter* custom = state_->Family<PrintState>().FindCustomPrinter(custom_printer_name);
  return custom && custom->Setup(setting, new_value);
}

// Options other than 0 are refused. Another call replaces the engine's printer object and destroys
// the former one with what was selected on it.
int TZaltoPDF::NewInternalPrinterObject(int options) {
  if (options != 0) return 0;
  state_->Family<PrintState>().own_printer = std::make_unique<TPrinter>();
  return 1;
}

std::u16string TZaltoPDF::GetPrinterNames() { return QuotedList(TPrinter::Shared().Printers()); }

// The qualified name reaches the free function; unqualified, the call would find this class's
// GetPrinterNames instead.
std::u16string TZaltoPDF::GetLatestPrinterNames() { return QuotedList(veldomark::GetPrinterNames()); }

// Qualified because the plain name would be this method itself, calling itself without end.
std::u16string TZaltoPDF::GetDefaultPrinterName() { return Utf8ToWide(veldomark::GetDefaultPrinterName()); }

// Selecting is part of the query, so the printer object stays set to this printer afterwards.
std::u16string TZaltoPDF::GetPrinterBins(std::u16string_view printer_name) {
  TPrinter* printer = SelectPrinter(*state_, printer_name);
  return printer ? Utf8ToWide(GetPrinterBinsList(*printer)) : u"";
}

std::u16string TZaltoPDF::GetPrinterMediaTypes(std::u16string_view printer_name) {
  TPrinter* printer = SelectPrinter(*state_, printer_name);
  return printer ? Utf8ToWide(GetPrinterMediaTypesList(*printer)) : u"";
}

// Leaves the saved device mode out, so the string tells of the printer and its custom settings
// rather than of a mode set earlier.
std::string TZaltoPDF::GetPrinterDevModeToString(std::u16string_view printer_name) {
  state_->Family<RenderState>().last_error.clear();
  TPrinter* printer = state_->Family<PrintState>().SelectPrinter(printer_name, /*with_saved_mode=*/false);
  return printer ? GetPrinterDevModeString(*printer) : "";
}

// Only stores the bytes; they are used when a custom printer is next selected. An empty string
// means no saved mode.
int TZaltoPDF::SetPrinterDevModeFromString(std::string_view source) {
  state_->Family<PrintState>().dev_mode = source;
  return 1;
}

int TZaltoPDF::RequestPrinterStatus(int status_command) {
  PrintState& print = state_->Family<PrintState>();
  switch (static_cast<StatusCommand>(status_command)) {
    case StatusCommand::kTrackingOff:
      print.tracks_jobs = false;
      return 1;
    case StatusCommand::kTrackingOn:
      print.tracks_jobs = true;
      return 1;
    case StatusCommand::kIsTracking:
      return print.tracks_jobs;
    case StatusCommand::kStartPaused:
      // A paused start turns tracking on as well, so that the paused job is recorded and can be
      // asked about. Command 104 ends the paused start but leaves tracking on.
      print.start_paused = print.tracks_jobs = true;
      return 1;
    case StatusCommand::kStartAtOnce:
      print.start_paused = false;
      return 1;
    case StatusCommand::kIsStartPaused:
      return print.start_paused;
  }
  // Reached by numbers that are no command above. Without tracking there is no recorded job to ask
  // about, hence 0.
  return print.tracks_jobs ? RequestPrinterJobStatus(status_command, print.last_job) : 0;
}

}  // namespace veldomark
