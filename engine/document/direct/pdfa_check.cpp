/*
 * Runs a table of independent tests in order and gathers the finding of each one that fails. The
 * link must have opened without a problem, since the tests use its document and header.
 */
#include "engine/document/direct/pdfa_check.h"

#include "engine/document/direct/link.h"
#include "engine/document/direct/stream_survey.h"
#include "engine/document/metadata/document_metadata.h"

namespace veldomark {
namespace {

struct Requirement {
  bool (*fails)(TSmartPDFLink&);
  const char* finding;
};

// Each test returns true when the requirement is broken. The order here is that of the findings,
// and it decides which one is reported when the check stops early.
constexpr Requirement kRequirements[] = {
    {[](TSmartPDFLink& file) { return file.HeaderPosition() != 0; }, "00001 File does not start with \"%\""},
    {[](TSmartPDFLink& file) { return file.Document().Version() > "1.4"; }, "00002 PDF version greater than 1.4"},
    {[](TSmartPDFLink& file) { return file.Document().RootDict().Has("OCProperties"); },
     "00003 OCProperties found in the Document Catalog Dictionary"},
    {[](TSmartPDFLink& file) { return SearchForFilter(file.Document(), "LZWDecode"); }, "00004 LZW filter found"},
    {[](TSmartPDFLink& file) { return file.Document().Component<DocumentMetadata>().XMP().PDFAID() != "1B"; },
     "00005 PDFA Mark NOT Found"},
};

}  // namespace

std::vector<std::string> CheckPDFACompliance(TSmartPDFLink& file, bool stop_at_first) {
  std::vector<std::string> findings;
  for (const Requirement& requirement : kRequirements) {
    if (!requirement.fails(file)) continue;
    findings.emplace_back(requirement.finding);
    if (stop_at_first) break;
  }
  return findings;
}

}  // namespace veldomark
