// A command line over the engine's public methods, for measuring it on real files.
// Exits with 0 when done, with 1 and the engine's error code when the engine refuses (the result, for a method that
// reports through its result), and with 2 when misused.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/api/zalto_pdf.h"
#include "platform/system/files.h"
#include "platform/system/heap.h"
#include "platform/system/numbers.h"
#include "platform/system/unicode.h"

namespace veldomark {
namespace {

enum ExitCode { kDone = 0, kRefused = 1, kMisused = 2 };

// What a verb works with. The arguments are the words after its name, still pointing into argv.
// Verbs get the job as const, so result_code is mutable to let them report through it.
struct Job {
  TZaltoPDF& engine;
  std::u16string password;
  std::span<const std::string_view> arguments;
  /// The result of a method that reports through it rather than through the engine's error code.
  mutable int result_code = 0;

  // The index is not checked here. Run starts a verb only with at least its least_arguments, so a
  // verb may use indexes below that number freely.
  std::u16string Text(size_t index) const { return Utf8ToWide(arguments[index]); }
  // Text that is no number counts as 0. A mistyped LAST therefore ends a page loop that starts at
  // 1 before its first page.
  int Number(size_t index) const { return ParseInt(arguments[index]).value_or(0); }
  // Uses the password from the command line, which stays empty when none was given.
  bool Load(size_t index) const { return engine.LoadFromFile(Text(index), password); }
};

// printf returns the number of characters written, or a negative number on failure, so a failed
// print also makes the verb fail.
bool Pages(const Job& job) { return job.Load(0) && std::printf("%d\n", job.engine.PageCount()) > 0; }

bool Save(const Job& job) { return job.Load(0) && job.engine.SaveToFile(job.Text(1)); }

// Copies FILE to OUT byte for byte, then loads OUT and appends the changed title to it, so the
// update follows the original bytes. Each step runs only if the one before it succeeded.
bool Append(const Job& job) {
  constexpr int kTitle = 2;
  const std::optional<std::string> original = ReadFile(job.arguments[0]);
  return original && ReplaceFile(job.arguments[1], *original) && job.Load(1) &&
         job.engine.SetInformation(kTitle, u"A new title") && job.engine.AppendToFile(job.Text(1));
}

bool Encrypt(const Job& job) {
  const int every_permission = job.engine.EncodePermissions(1, 1, 1, 1, 1, 1, 1, 1);
  // The one password given fills both password arguments. Encryption is set on the loaded
  // document, and OUT is written only by the save.
  return job.Load(0) && job.engine.Encrypt(job.Text(3), job.Text(3), job.Number(2), every_permission) &&
         job.engine.SaveToFile(job.Text(1));
}

// OUT is argument 0, so the inputs start at 1. For "merge out a b c", b and then c are merged into
// a, and a is saved. Any failure returns before OUT is written.
bool Merge(const Job& job) {
  if (!job.Load(1)) return false;
  const int first = job.engine.SelectedDocument();
  for (size_t index = 2; index < job.arguments.size(); ++index) {
    if (!job.Load(index)) return false;
    const int next = job.engine.SelectedDocument();
    // Loading selected the new document, so the first must be selected again to be the one merged
    // into.
    if (!job.engine.SelectDocument(first) || !job.engine.MergeDocument(next)) return false;
  }
  return job.engine.SaveToFile(job.Text(0));
}

/// Only writes, and only at its end.
class StandardOutput final : public Stream {
 public:
  // With writing only at the end, the position is also the number of bytes so far.
  int64_t Size() const override { return Position(); }
  bool SetSize(int64_t) override { return false; }

 private:
  size_t ReadBytes(int64_t, std::span<char>) override { return 0; }
  // The offset is ignored, since bytes can go nowhere but after those already sent.
  bool WriteBytes(int64_t, std::string_view bytes) override {
    constexpr size_t kDirectWrite = 64 << 10;  // Bands of pictures skip the buffer, which would only copy them.
    if (bytes.size() < kDirectWrite) return std::fwrite(bytes.data(), 1, bytes.size(), stdout) == bytes.size();
    // Bytes still in the buffer of stdout came earlier, so they must leave before the direct
    // write, or the output would be out of order.
    if (std::fflush(stdout) != 0) return false;
    while (!bytes.empty()) {
      // write may take only part of the bytes, as a pipe often does. If it takes 65,536 of
      // 100,000, the loop goes on with the other 34,464.
      const ssize_t written = write(STDOUT_FILENO, bytes.data(), bytes.size());
      // A signal came before anything was written, so the same bytes are tried again.
      if (written < 0 && errno == EINTR) continue;
      if (written <= 0) return false;
      bytes.remove_prefix(static_cast<size_t>(written));
    }
    return true;
  }
};

bool Render(const Job& job) {
  constexpr int kExternalRenderer = 3;
  constexpr int kBmp = 0;
  // Static because stdout goes on using it after this function returns, until the flush at exit.
  static char buffer[1 << 17];
  fcntl(fileno(stdout), F_SETPIPE_SZ, 1 << 20);  // Pictures are large. It fails harmlessly on a file.
  // Must come before anything is written to stdout, as setvbuf requires.
  std::setvbuf(stdout, buffer, _IOFBF, sizeof buffer);
  if (!job.Load(0) || !job.engine.SetKemRFileName(u"HalvikPDFRenderer.dll")) return false;
  job.engine.SelectRenderer(kExternalRenderer);
  // LAST is cut to the page count, so "1 99" on a three-page file renders 1 to 3. A FIRST beyond
  // the end renders nothing and still succeeds.
  for (int page = job.Number(2); page <= std::min(job.Number(3), job.engine.PageCount()); ++page) {
    StandardOutput out;
    const bool done = job.engine.RenderPageToStream(ParseDecimalNumber(job.arguments[1]), page, kBmp, out);
    // The message is printed even for a page that was rendered; only the result of the call
    // decides whether to stop.
    const std::string error = WideToUtf8(job.engine.LastRenderError());
    if (!error.empty()) std::fprintf(stderr, "page %d: %s\n", page, error.c_str());
    if (!done) return false;
  }
  return true;
}

bool Text(const Job& job) {
  constexpr int kLaidOutLines = 7;
  if (!job.Load(0)) return false;
  StandardOutput out;
  for (int page = job.Number(1); page <= std::min(job.Number(2), job.engine.PageCount()); ++page) {
    // GetPageText takes a layout and no page, so it depends on this selection.
    if (!job.engine.SelectPage(page)) return false;
    out.Write(WideToUtf8(job.engine.GetPageText(kLaidOutLines)));
  }
  return out.Flush();
}

/// Reads every bookmark, link, annotation, layer, attachment and page label, as the application lists them, and prints
/// how many of each it found.
bool Contents(const Job& job) {
  // The tags run from 101 to 145, both included: 45 tags read three ways, or 135 calls for each
  // annotation.
  constexpr int kFirstTag = 101, kLastTag = 145, kAttachmentTags = 7, kDestinationValues = 5, kQuadPoints = 8;
  constexpr int kMostQuads = 100;
  TZaltoPDF& engine = job.engine;
  if (!job.Load(0)) return false;
  // The values are dropped, as only the reading matters. An ID is passed on without a test, even
  // for an item that has no destination.
  const auto destination = [&](int dest) {
    engine.GetDestName(dest);
    engine.GetDestPage(dest);
    engine.GetDestType(dest);
    for (int key = 1; key <= kDestinationValues; ++key) engine.GetDestValue(dest, key);
  };
  const auto action = [&](int id) {
    engine.GetActionType(id);
    engine.GetActionURL(id);
    destination(engine.GetActionDest(id));
  };

  const int outlines = engine.OutlineCount();
  for (int index = 1; index <= outlines; ++index) {
    const int id = engine.GetOutlineID(index);
    engine.OutlineTitle(id);
    engine.GetOutlineStyle(id);
    engine.GetOutlineColor(id, 0);
    engine.GetParentOutline(id);
    engine.GetOutlinePage(id);
    engine.GetOutlineWebLink(id);
    engine.GetOutlineOpenFile(id);
    engine.GetOutlineJavaScript(id);
    destination(engine.GetOutlineDest(id));
    action(engine.GetOutlineActionID(id));
  }

  int annotations = 0, labels = 0;
  for (int page = 1; page <= engine.PageCount(); ++page) {
    // A page that cannot be selected is skipped, so its annotations and label are missing from the
    // totals.
    if (!engine.SelectPage(page)) continue;
    // Adds 1 for a page whose label is not empty, so this counts labelled pages, not ranges of
    // labels.
    labels += !engine.GetPageLabel(page).empty();
    const int count = engine.AnnotationCount();
    annotations += count;
    for (int index = 1; index <= count; ++index) {
      for (int tag = kFirstTag; tag <= kLastTag; ++tag) {
        engine.GetAnnotStrProperty(index, tag);
        engine.GetAnnotIntProperty(index, tag);
        engine.GetAnnotDblProperty(index, tag);
      }
      // An annotation with 250 quads has only its first 100 read, which is 800 values.
      for (int quad = 1; quad <= std::min(engine.GetAnnotQuadCount(index), kMostQuads); ++quad) {
        for (int point = 1; point <= kQuadPoints; ++point) engine.GetAnnotQuadPoints(index, quad, point);
      }
      destination(engine.GetAnnotDest(index));
      action(engine.GetAnnotActionID(index));
      engine.GetAnnotSoundToString(index, 1);
      engine.GetAnnotEmbeddedFileName(index, 0);
      engine.GetAnnotEmbeddedFileToString(index, 0);
    }
  }

  const int layers = engine.OptionalContentGroupCount();
  for (int index = 1; index <= layers; ++index) {
    const int id = engine.GetOptionalContentGroupID(index);
    engine.GetOptionalContentGroupName(id);
    engine.GetOptionalContentGroupVisible(id);
    engine.GetOptionalContentGroupPrintable(id);
  }
  for (int config = 1; config <= engine.GetOptionalContentConfigCount(); ++config) {
    for (int index = 1; index <= layers; ++index) {
      engine.GetOptionalContentConfigState(config, engine.GetOptionalContentGroupID(index));
      engine.GetOptionalContentConfigLocked(config, engine.GetOptionalContentGroupID(index));
    }
    for (int item = 1; item <= engine.GetOptionalContentConfigOrderCount(config); ++item) {
      engine.GetOptionalContentConfigOrderItemType(config, item);
      engine.GetOptionalContentConfigOrderItemLabel(config, item);
      engine.GetOptionalContentConfigOrderItemID(config, item);
      engine.GetOptionalContentConfigOrderItemLevel(config, item);
    }
  }

  const int attachments = engine.EmbeddedFileCount();
  for (int index = 1; index <= attachments; ++index) {
    for (int tag = 1; tag <= kAttachmentTags; ++tag) {
      engine.GetEmbeddedFileStrProperty(index, tag);
      engine.GetEmbeddedFileIntProperty(index, tag);
    }
    engine.GetEmbeddedFileContentToString(index);
  }
  for (int index = 1; index <= engine.GlobalJavaScriptCount(); ++index) {
    // Scripts are fetched by package name, so the position is first turned into a name.
    engine.GetGlobalJavaScript(engine.GlobalJavaScriptPackageName(index));
  }
  destination(engine.GetOpenActionDestination());
  return std::printf("%d outlines, %d annotations, %d layers, %d attachments, %d labels\n", outlines, annotations,
                     layers, attachments, labels) > 0;
}

// Does not use Load, because the engine method takes the file name and password itself. Its result
// is 1 on success, and is kept so that Run can print any other.
bool Linearize(const Job& job) {
  job.result_code = job.engine.LinearizeFile(job.Text(0), job.password, job.Text(1), 0);
  return job.result_code == 1;
}

struct Verb {
  std::string_view name;
  const char* usage;
  // Counts the words after the verb's name. Extra words do not stop a verb from running.
  size_t least_arguments;
  bool (*run)(const Job&);
};

constexpr Verb kVerbs[] = {
    {"pages", "FILE", 1, Pages},
    {"render", "FILE DPI FIRST LAST", 4, Render},
    {"merge", "OUT FILE...", 2, Merge},
    {"text", "FILE FIRST LAST", 3, Text},
    {"save", "FILE OUT", 2, Save},
    {"append", "FILE OUT", 2, Append},
    {"encrypt", "FILE OUT STRENGTH PASSWORD", 4, Encrypt},
    {"linearize", "FILE OUT", 2, Linearize},
    {"contents", "FILE", 1, Contents},
};

ExitCode PrintUsage() {
  // Printing name.data() with %s needs a terminating null, which these names have because they are
  // string literals.
  for (const Verb& verb : kVerbs) std::fprintf(stderr, "probe [--password P] %s %s\n", verb.name.data(), verb.usage);
  return kMisused;
}

ExitCode Run(TZaltoPDF& engine, std::span<const std::string_view> words) {
  Job job{engine};
  // A "--password" with no word after it is not taken as the option, matches no verb and ends in
  // the usage text.
  if (words.size() >= 2 && words[0] == "--password") {
    job.password = Utf8ToWide(words[1]);
    words = words.subspan(2);
  }
  for (const Verb& verb : kVerbs) {
    // The size includes the verb itself, hence <=. "render a.pdf 72 1" has 4 words where render
    // needs 4 arguments, so it is passed over and the usage is printed.
    if (words.size() <= verb.least_arguments || words[0] != verb.name) continue;
    job.arguments = words.subspan(1);
    if (verb.run(job)) return kDone;
    // A verb's own result comes first; when it is 0, the engine's last error code is printed.
    std::fprintf(stderr, "%d\n", job.result_code != 0 ? job.result_code : engine.LastErrorCode());
    return kRefused;
  }
  return PrintUsage();
}

}  // namespace
}  // namespace veldomark

int main(int argc, char** argv) {
  // Runs before the engine is constructed, so it precedes the engine's allocations.
  veldomark::PrepareHeap();
  veldomark::THalvikPDFLibrary1511 engine;
  // The temporary vector lives until Run returns, which keeps the span over it valid. Starting at
  // argv + 1 leaves out the program name.
  return veldomark::Run(engine, std::vector<std::string_view>(argv + 1, argv + argc));
}
