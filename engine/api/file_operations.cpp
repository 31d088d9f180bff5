// Operations from one file to another, and questions about a file.
#include "engine/api/direct_access.h"
#include "engine/api/encryption_arguments.h"
#include "engine/api/facade_codes.h"
#include "engine/api/string_lists.h"
#include "engine/core/page_ranges.h"
#include "engine/core/text_strings.h"
#include "engine/document/direct/direct_pages.h"
#include "engine/document/direct/file_analysis.h"
#include "engine/document/direct/linearizer.h"
#include "engine/document/direct/page_extractor.h"
#include "engine/document/direct/pdfa_check.h"
#include "engine/document/direct/transformer.h"
#include "engine/document/metadata/document_metadata.h"
#include "platform/system/files.h"
#include "platform/system/unicode.h"

namespace veldomark {
namespace {

constexpr std::string_view kLeastVersion = "1.4";

// The findings about one file, kept by the facade state under an ID from AnalyseFile until
// DeleteAnalysis releases it.
struct Analysis {
  StringList items;
};

// The public rewrite_result codes as one type, so that RewriteFile can return only these and
// TransformFile and LinearizeFile can pass the value on as an int.
enum RewriteResult {
  kRewritten = rewrite_result::kRewritten,
  kInputMissing = rewrite_result::kInputMissing,
  kInputUnreadable = rewrite_result::kInputUnreadable,
  kPasswordRefused = rewrite_result::kPasswordRefused,
  kNotWritten = rewrite_result::kNotWritten
};

/// Gives one of the results, and on failure sets the engine's last error to say why, as the other operations from
/// file to file do: a caller that asks it never reads 0 for a refusal.
RewriteResult RewriteFile(FacadeState& state, std::u16string_view input_file_name, std::u16string_view password,
                          std::u16string_view output_file_name,
                          const std::function<bool(TPDFDocument&, Stream&)>& rewrite) {
  // Clearing first means that after a success the last error is not one left by an earlier call.
  state.ClearError();
  const auto fail = [&](RewriteResult result, ErrorCode code) {
    state.Fail(code);
    return result;
  };
  // What a load would repair, and a save then write, is rewritten too.
  TSmartPDFLink input(WideToPath(input_file_name), password, TSmartPDFLink::Access::kReadOnly,
                      TSmartPDFLink::Damage::kRepaired);
  // The two problems with result codes of their own are tested before the general Okay() check,
  // which would otherwise report them as an unreadable input.
  if (input.Problem() == OpenProblem::kFileNotFound) return fail(kInputMissing, ErrorCode::kFileNotFound);
  if (input.Problem() == OpenProblem::kBadPassword) return fail(kPasswordRefused, ErrorCode::kWrongPassword);
  // What remains is an input that was found and not refused for its password. Damage to its
  // structure keeps its own error code, and every other problem is reported as a failure to read.
  if (!input.Okay()) {
    return fail(kInputUnreadable,
                input.Problem() == OpenProblem::kBadStructure ? ErrorCode::kBadStructure : ErrorCode::kCannotReadInput);
  }
  const std::filesystem::path output_path = WideToPath(output_file_name);
  // The output is begun only after the input has opened, so a missing or refused input returns
  // before the output path is touched.
  const std::unique_ptr<FileReplacement> output = FileReplacement::Begin(output_path);
  if (!output) {
    // A file already at the path means that replacing it failed; otherwise the path itself could
    // not be written.
    return fail(kNotWritten, FileExists(output_path) ? ErrorCode::kCannotReplaceOutput : ErrorCode::kCannotWriteOutput);
  }
  // Commit is reached only when the rewrite returns true, so a rewrite that fails partway is never
  // committed over the output path. A failed Commit counts as not written too.
  const bool written = Guarded([&] { return rewrite(input.Document(), output->Output()) && output->Commit(); });
  return written ? kRewritten : fail(kNotWritten, ErrorCode::kCannotWriteOutput);
}

// Cuts the document in memory down to the given pages and saves what is left under new object
// numbers. The document is changed for good, so the caller must have opened it for this purpose
// alone. The options are bits: 1 raises the version to 1.7, 2 removes the form, and 3 does both.
bool WriteExtract(FacadeState& state, TPDFDocument& document, std::span<const int> pages, int options, Stream& output) {
  constexpr int kAsVersion17 = 1;
  constexpr int kWithoutForm = 2;
  document.SetMinimumVersion(options & kAsVersion17 ? "1.7" : kLeastVersion);
  document.RenewDocID();
  // Both entries can refer to pages and content anywhere in the document, so they would not fit a
  // file that holds only some of its pages.
  for (const std::string_view key : {"OpenAction", "StructTreeRoot"}) document.RootDict().PurgeKey(key);
  if (options & kWithoutForm) {
    for (const std::string_view key : {"AcroForm", "Extensions", "Perms"}) document.RootDict().PurgeKey(key);
  }
  // ExtractObjects returns the object numbers that the save is to write. The two steps share one
  // progress scale: this one is scaled by half from 0, and the save below by half from 50.
  const std::vector<int> numbers = ExtractObjects(document, pages, ProgressStep(state, 0.5, 0));
  return SaveRenumbered(document, numbers, options ? XRefForm::kStream : XRefForm::kTable, output,
                        ProgressStep(state, 0.5, 50));
}

}  // namespace

// Both codes are decoded before any file is opened. Strength comes first, so when both are bad the
// caller sees kBadFileStrength.
int TZaltoPDF::EncryptFile(std::u16string_view input_file_name, std::u16string_view output_file_name,
                           std::u16string_view owner, std::u16string_view user, int strength, int permissions) {
  const std::optional<TPDFEncryptionStrength> method = DecodeStrength(strength);
  if (!method) return state_->Fail(ErrorCode::kBadFileStrength);
  const std::optional<uint8_t> flags = DecodePermissionFlags(permissions);
  if (!flags) return state_->Fail(ErrorCode::kBadFilePermissions);

  // Two outcomes show that the file is encrypted already: it opens and says so, or it refuses the
  // password given here. Both end as kFileAlreadyEncrypted.
  const auto input = OpenInputFile(*state_, input_file_name, u"");
  if (!input || input->IsEncrypted()) {
    // TakeError fetches the code that OpenInputFile left, so any failure other than a wrong
    // password is reported unchanged.
    const ErrorCode code = input ? ErrorCode::kWrongPassword : state_->TakeError();
    return state_->Fail(code == ErrorCode::kWrongPassword ? ErrorCode::kFileAlreadyEncrypted : code);
  }
  return WriteOutputFile(*state_, output_file_name, [&](Stream& output) {
    input->Document().SetMinimumVersion(kLeastVersion);
    // The security settings must be in place before the save, since the save writes the document
    // as it then stands.
    input->Document().Security().Encrypt({*method, std::u16string(owner), std::u16string(user), *flags});
    return SaveWithProgress(*state_, input->Document(), output);
  });
}

// A file that is not encrypted is refused with kFileNotEncrypted rather than copied, so success
// means that encryption was really taken off.
int TZaltoPDF::DecryptFile(std::u16string_view input_file_name, std::u16string_view output_file_name,
                           std::u16string_view password) {
  const auto input = OpenInputFile(*state_, input_file_name, password);
  if (!input) return 0;
  if (!input->IsEncrypted()) return state_->Fail(ErrorCode::kFileNotEncrypted);
  input->Document().SetMinimumVersion(kLeastVersion);
  input->Document().Security().Decrypt();
  return WriteOutputFile(*state_, output_file_name,
                         [&](Stream& output) { return SaveWithProgress(*state_, input->Document(), output); });
}

// Returns an ID for GetAnalysisInfo to read from; the caller ends its life with DeleteAnalysis.
// The input is open only during this call, and the list is all that is kept.
int TZaltoPDF::AnalyseFile(std::u16string_view input_file_name, std::u16string_view password) {
  const auto input = OpenInputFile(*state_, input_file_name, password);
  if (!input) return 0;
  return Guarded([&] {
    auto analysis = std::make_unique<Analysis>();
    // The namespace is spelled out because the plain name would find this method instead of the
    // free function. The path is made absolute so that it does not depend on the current
    // directory.
    analysis->items =
        veldomark::AnalyseFile(*input, PathToWide(std::filesystem::absolute(WideToPath(input_file_name))));
    return state_->Keep(std::move(analysis));
  });
}

std::u16string TZaltoPDF::GetAnalysisInfo(int analysis_id, int analysis_item) {
  const auto* analysis = state_->IDToObject<Analysis>(analysis_id);
  // Items are numbered from 0 here and from 1 in ItemAt, so item 0 reads position 1. The sum is
  // made in 64 bits because adding 1 to 2147483647 would overflow an int.
  return analysis ? ItemAt(&analysis->items, int64_t{analysis_item} + 1) : u"";
}

int TZaltoPDF::DeleteAnalysis(int analysis_id) { return state_->Release<Analysis>(analysis_id); }

std::string TZaltoPDF::ExtractFilePageContentToString(std::u16string_view input_file_name, std::u16string_view password,
                                                      int page) {
  // A file that does not open and a page that is not found both give an empty string, the same as
  // a page without content.
  return Guarded([&] {
    const auto input = OpenInputFile(*state_, input_file_name, password);
    const TPDFDictionary* dictionary = input ? PageTree(input->Document()).GetPage(page) : nullptr;
    return dictionary ? GetPageContents(*dictionary) : "";
  });
}

int TZaltoPDF::ExtractFilePages(std::u16string_view input_file_name, std::u16string_view password,
                                std::u16string_view output_file_name, std::u16string_view range_list) {
  // Options of 0 keep the form, set the version to at least 1.4 and write a classic
  // cross-reference table.
  return ExtractFilePagesEx(input_file_name, password, output_file_name, range_list, 0);
}

int TZaltoPDF::ExtractFilePagesEx(std::u16string_view input_file_name, std::u16string_view password,
                                  std::u16string_view output_file_name, std::u16string_view range_list, int options) {
  const auto input = OpenInputFile(*state_, input_file_name, password);
  if (!input) return 0;
  TPDFDocument& document = input->Document();
  // The list is read against this document's own limits, from 1 to its page count, so the input
  // must be open before the ranges can be judged.
  const std::vector<int> pages = ParsePageRangeList(WideToAnsi(range_list), 1, PageTree(document).PageCount());
  // An empty selection is refused here, before the output is begun.
  if (pages.empty()) return state_->Fail(ErrorCode::kBadPageRange);
  // The lambda holds a reference to a document owned by input, which stays alive until this call
  // returns.
  return WriteOutputFile(*state_, output_file_name,
                         [&](Stream& output) { return WriteExtract(*state_, document, pages, options, output); });
}

std::u16string TZaltoPDF::GetFileMetadata(std::u16string_view input_file_name, std::u16string_view password) {
  const auto input = OpenInputFile(*state_, input_file_name, password);
  // An input that cannot be opened gives an empty string; OpenInputFile leaves the reason as the
  // last error.
  return input ? Guarded([&] { return DecodeXMPPacket(GetMetadata(input->Document())); }) : u"";
}

// Returns the ID of a string list with one entry for each finding. A result of 0 covers a file
// that did not open, a test number other than 1, and a file with no findings.
int TZaltoPDF::CheckFileCompliance(std::u16string_view input_file_name, std::u16string_view password,
                                   int compliance_test, int options) {
  constexpr int kPDFA1bTest = 1;
  const auto input = OpenInputFile(*state_, input_file_name, password);
  if (!input || compliance_test != kPDFA1bTest) return 0;
  return Guarded([&] {
    StringList list;
    for (const std::string& finding : CheckPDFACompliance(*input, options == 1)) list.push_back(AnsiToWide(finding));
    // An empty list is not stored, so the caller has no ID to release when nothing was found.
    return list.empty() ? 0 : AddStringList(*state_, std::move(list));
  });
}

int TZaltoPDF::TransformFile(std::u16string_view input_file_name, std::u16string_view password,
                             std::u16string_view output_file_name, int transform_type, int /*options*/) {
  if (transform_type != 1 && transform_type != 2) return 0;
  // Type 1 writes a cross-reference table and type 2 a cross-reference stream. The result of
  // TransformDocument decides whether RewriteFile commits the output.
  return RewriteFile(*state_, input_file_name, password, output_file_name, [&](TPDFDocument& document, Stream& output) {
    return TransformDocument(document, transform_type == 1 ? XRefForm::kTable : XRefForm::kStream, output);
  });
}

int TZaltoPDF::LinearizeFile(std::u16string_view input_file_name, std::u16string_view password,
                             std::u16string_view output_file_name, int /*options*/) {
  // Linearize already has the signature that RewriteFile expects, so it is passed as it is; its
  // result decides whether the output is committed.
  return RewriteFile(*state_, input_file_name, password, output_file_name, Linearize);
}

}  // namespace veldomark
