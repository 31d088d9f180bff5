// Joins files one after the other, without ever holding more than three of them open.
#pragma once

#include <functional>
#include <memory>

#include "engine/document/direct/link.h"
#include "engine/document/file/writer.h"

namespace veldomark {

enum class MergeStyle {
  kWithOutlines,  ///< The bookmarks of each file follow those of the files before it.
  kFast,          ///< Only the first file keeps its bookmarks, and none its logical structure.
};

/// The result has the catalog, information and identifier of the first file, and the pages, fields and layers of all.
/// The objects of each further file have their numbers raised above those before it. No file may be encrypted.
class FileMerger {
 public:
  /// `version` goes into the header; it should be the highest among the files.
  FileMerger(std::unique_ptr<TSmartPDFLink> first, Stream& output, std::string_view version, MergeStyle style);

  /// Hears how far the writing of a file has come; files are counted from 1 in the order in which they are written.
  using FileProgress = std::function<void(int file, int percent)>;
  void SetOnProgress(FileProgress on_progress) { on_progress_ = std::move(on_progress); }

  void Append(std::unique_ptr<TSmartPDFLink> file);
  bool Finish();

 private:
  /// A file with the place of its objects in the result.
  struct Input {
    std::unique_ptr<TSmartPDFLink> file;
    int offset = 0;

    TPDFDocument& Document() const { return file->Document(); }
  };

  static TPDFIndRef* ReferenceAcross(const Input& holder, const Input& owner, const TPDFObject& target);
  TPDFObject* ImportValue(const Input& input, const TPDFObject* value) const;
  void LinkPages(const Input& input);
  void LinkFields(const Input& input);
  void LinkOptionalContent(const Input& input);
  void AppendImported(const Input& input, const TPDFDictionary& source, TPDFDictionary& target,
                      std::string_view key) const;
  bool LinkOutlines(const Input& input);
  void WriteObjects(const Input& input);

  Input base_;
  Input outline_tail_;  // The latest file with bookmarks: its last one is yet to learn of its successor.
  Stream& output_;
  TSmartPDFWriter writer_;
  MergeStyle style_;
  int highest_number_ = 0;
  int files_written_ = 0;
  FileProgress on_progress_;
};

}  // namespace veldomark
