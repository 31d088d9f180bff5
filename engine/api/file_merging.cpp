// Merging files and streams, and the named lists of files.
#include <map>

#include "engine/api/direct_access.h"
#include "engine/api/string_lists.h"
#include "engine/document/direct/file_merger.h"
#include "platform/system/files.h"
#include "platform/system/scope_guards.h"
#include "platform/system/text.h"
#include "platform/system/unicode.h"

namespace veldomark {
namespace {

using Link = std::unique_ptr<TSmartPDFLink>;

struct FileLists : FamilyState {
  /// Names are compared without regard to case.
  StringList& operator[](std::u16string_view name) { return lists[LowerCase(name)]; }
  bool Remove(std::u16string_view name) { return lists.erase(LowerCase(name)) > 0; }
  StringList Get(std::u16string_view name) const { return Find(name) ? *Find(name) : StringList(); }
  const StringList* Find(std::u16string_view name) const {
    const auto found = lists.find(LowerCase(name));
    return found == lists.end() ? nullptr : &found->second;
  }

  std::map<std::u16string, StringList> lists;
};

Link Open(std::u16string_view file_name) { return std::make_unique<TSmartPDFLink>(WideToPath(file_name), u""); }

ErrorCode MergeObstacle(const TSmartPDFLink& file) {
  if (file.IsEncrypted()) return ErrorCode::kMergeInputEncrypted;
  if (file.Problem() == OpenProblem::kBadStructure) return ErrorCode::kBadStructure;
  return file.Okay() ? ErrorCode::kNone : ErrorCode::kCannotReadInput;
}

/// The inputs of a merge. Each is opened once to be vetted and again to be merged, so that few are open at a time.
class MergeJob {
 public:
  using Opener = std::function<Link()>;

  /// Takes the input unless something stands in the way, which is returned.
  ErrorCode Add(TSmartPDFLink& vetted, Opener open) {
    const ErrorCode obstacle = MergeObstacle(vetted);
    if (obstacle != ErrorCode::kNone) return obstacle;
    vetted.Document().SetMinimumVersion(version_);
    version_ = vetted.Document().Version();
    inputs_.push_back(std::move(open));
    return obstacle;
  }

  int Count() const { return static_cast<int>(inputs_.size()); }

  bool Write(FacadeState& state, MergeStyle style, Stream& output) const {
    const ScopeExit reset_pieces([&] { state.Progress().BeginPiece(1, 1); });
    Link first = Reopen(0);
    if (!first) return false;
    FileMerger merger(std::move(first), output, version_, style);
    merger.SetOnProgress([&, report = ProgressStep(state)](int file, int percent) {
      state.Progress().BeginPiece(file, Count());
      report(percent);
    });
    for (int index = 1; index < Count(); ++index) {
      Link file = Reopen(index);
      if (!file) return false;
      merger.Append(std::move(file));
    }
    if (!merger.Finish()) return false;
    state.Progress().DoProgressDone();
    return true;
  }

 private:
  /// Null when the file has changed for the worse since it was vetted.
  Link Reopen(int index) const {
    Link file = inputs_[index]();
    return MergeObstacle(*file) == ErrorCode::kNone ? std::move(file) : nullptr;
  }

  std::vector<Opener> inputs_;
  std::string version_ = "1.4";
};

/// Returns the number of files, or 0.
int WriteMerge(FacadeState& state, const MergeJob& job, MergeStyle style, std::span<const std::u16string> file_names,
               std::u16string_view output_file_name) {
  for (const std::u16string& name : file_names) {
    std::error_code missing;
    if (equivalent(WideToPath(name), WideToPath(output_file_name), missing))
      return state.Fail(ErrorCode::kCannotReplaceOutput);
  }
  return WriteOutputFile(state, output_file_name, [&](Stream& output) { return job.Write(state, style, output); }) *
         job.Count();
}

int MergeAll(FacadeState& state, std::span<const std::u16string> file_names, std::u16string_view output_file_name) {
  MergeJob job;
  for (const std::u16string& name : file_names) {
    const ErrorCode obstacle = job.Add(*Open(name), [&name] { return Open(name); });
    if (obstacle != ErrorCode::kNone) return state.Fail(obstacle);
  }
  return WriteMerge(state, job, MergeStyle::kWithOutlines, file_names, output_file_name);
}

int CopyOnlyFile(FacadeState& state, std::u16string_view file_name, std::u16string_view output_file_name) {
  const std::unique_ptr<FileStream> input = FileStream::OpenForReading(WideToPath(file_name));
  if (!input) return 0;
  const int copied = WriteOutputFile(state, output_file_name,
                                     [&](Stream& output) { return output.CopyFrom(*input, 0, input->Size()); });
  if (copied) state.Progress().DoProgressDone();
  return copied;
}

std::u16string SuccessMessage(TSmartPDFLink& file) {
  const int pages = file.Okay() ? PageTree(file.Document()).PageCount() : 0;
  return Latin1ToWide("File merged successfully, " + std::to_string(pages) + (pages == 1 ? " page" : " pages"));
}

std::u16string MergeMessage(TSmartPDFLink& file) {
  if (file.Problem() == OpenProblem::kFileNotFound) return u"File does not exist";
  if (file.Problem() == OpenProblem::kCouldNotOpen) return u"File could not be opened";
  return MergeObstacle(file) == ErrorCode::kNone ? SuccessMessage(file) : u"File is encrypted or may be corrupt";
}

}  // namespace

int TZaltoPDF::MergeFiles(std::u16string_view first_file_name, std::u16string_view second_file_name,
                          std::u16string_view output_file_name) {
  state_->ClearError();
  const std::u16string names[] = {std::u16string(first_file_name), std::u16string(second_file_name)};
  return MergeAll(*state_, names, output_file_name) > 0;
}

int TZaltoPDF::MergeStreams(Stream& first_stream, Stream& second_stream, Stream& output_stream) {
  state_->ClearError();
  MergeJob job;
  for (Stream* input : {&first_stream, &second_stream}) {
    const auto open = [input] { return std::make_unique<TSmartPDFLink>(*input, u""); };
    const ErrorCode obstacle = input == &output_stream ? ErrorCode::kCannotReplaceOutput : job.Add(*open(), open);
    if (obstacle != ErrorCode::kNone) return state_->Fail(obstacle);
  }
  const bool written = Guarded([&] { return job.Write(*state_, MergeStyle::kWithOutlines, output_stream); });
  return written ? 1 : state_->Fail(ErrorCode::kCannotWriteOutput);
}

int TZaltoPDF::AddToFileList(std::u16string_view list_name, std::u16string_view file_name) {
  state_->Family<FileLists>()[list_name].emplace_back(file_name);
  return 1;
}

int TZaltoPDF::ClearFileList(std::u16string_view list_name) { return state_->Family<FileLists>().Remove(list_name); }

int TZaltoPDF::FileListCount(std::u16string_view list_name) {
  const StringList* list = state_->Family<FileLists>().Find(list_name);
  return list ? static_cast<int>(list->size()) : 0;
}

std::u16string TZaltoPDF::FileListItem(std::u16string_view list_name, int index) {
  return ItemAt(state_->Family<FileLists>().Find(list_name), index);
}

int TZaltoPDF::MergeFileList(std::u16string_view list_name, std::u16string_view output_file_name) {
  state_->ClearError();
  const std::vector<std::u16string> names = state_->Family<FileLists>().Get(list_name);
  if (names.empty()) return 0;
  return names.size() == 1 ? CopyOnlyFile(*state_, names.front(), output_file_name)
                           : MergeAll(*state_, names, output_file_name);
}

int TZaltoPDF::MergeFileListFast(std::u16string_view list_name, std::u16string_view output_file_name) {
  state_->ClearError();
  FileLists& lists = state_->Family<FileLists>();
  const std::u16string report = std::u16string(list_name) + u"Result";
  lists.Remove(report);
  const std::vector<std::u16string> names = lists.Get(list_name);
  if (names.size() == 1) {
    if (!FileExists(WideToPath(names.front()))) return 0;
    const int copied = CopyOnlyFile(*state_, names.front(), output_file_name);
    lists[report].push_back(copied ? SuccessMessage(*Open(names.front())) : u"File does not exist");
    return copied;
  }

  MergeJob job;
  for (const std::u16string& name : names) {
    const Link file = Open(name);
    job.Add(*file, [&name] { return Open(name); });
    lists[report].push_back(MergeMessage(*file));
  }
  return job.Count() < 2 ? 0 : WriteMerge(*state_, job, MergeStyle::kFast, names, output_file_name);
}

}  // namespace veldomark
