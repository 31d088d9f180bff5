// The system's printers and their jobs. Without CUPS, or without a spooler that answers, there are none.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace veldomark {

class Stream;

/// A sheet held upright, in hundredths of a millimetre.
struct Paper {
  std::string name;  ///< As the spooler calls it.
  int width = 0;
  int length = 0;
  int left = 0;  ///< This and the next three are the margins on which nothing can be printed.
  int top = 0;
  int right = 0;
  int bottom = 0;
};

struct PrinterInfo {
  std::string name;
  bool accepts_jobs = true;
  bool accepts_jpeg = false;
  Paper default_paper;
  std::vector<Paper> papers;
  int default_resolution = 0;    ///< In dots per inch; 0 when unknown.
  std::vector<int> resolutions;  ///< Ascending.
  std::vector<std::string> bins;
  std::vector<std::string> media_types;
};

std::vector<std::string> GetPrinterNames();
/// Empty when there is none.
std::string GetDefaultPrinterName();
/// Letter case is ignored. Nothing for an unknown printer.
std::optional<PrinterInfo> QueryPrinter(std::string_view name);

/// By the names of the Internet Printing Protocol.
using JobOptions = std::map<std::string, std::string>;

/// Hands a PDF file to the spooler, and gives the job's number; 0 when it is refused.
int SubmitJob(std::string_view printer_name, const std::string& title, const JobOptions& options, Stream& document);

}  // namespace veldomark
