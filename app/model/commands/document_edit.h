// The frame that every edit of a document runs in: page commands, the editor's edits and the tools.
#pragma once

#include <optional>

#include "app/model/workspace.h"

namespace veldomark::app {

/// The document in the engine, the fate of its pages, and the one record at the end. What names pages by number (the
/// selection, the current page, the page clipboard) follows the change from the order that the record carries.
class DocumentEdit {
 public:
  /// Reports when the document cannot be made current; the edit is then false.
  DocumentEdit(Workspace& workspace, TDocItem& document);

  explicit operator bool() const { return static_cast<bool>(engine_); }
  TZaltoPDF& Engine() const { return *engine_; }
  /// The unit of the engine's lengths until the edit ends.
  void SetUnit(Unit unit) { engine_.SetUnit(unit); }
  TDocItem& Document() const { return document_; }
  PageOrder& Order() { return order_; }
  int PageCount() const;

  /// The pages among `pages` that the document has, ascending, each once.
  TIntegerList Valid(const TIntegerList& pages) const;

  /// Pages may have come, gone or changed their size: the views redo everything.
  void MarkChanged() { changed_ = everything_ = true; }
  /// Only what this page shows has changed, its annotations and fields among it.
  void MarkPageChanged(int page);
  /// Only what the page's content draws has changed, as with a move or a retype of its objects.
  void MarkContentChanged(int page);
  bool Changed() const { return changed_; }

  /// Shows the engine's refusal; the loop that called it ends.
  void Fail(const QString& text);
  bool Failed() const { return failed_; }

  /// Moves the page that is at `from` to `to` in the engine and in the order.
  bool MovePage(int from, int to);
  /// Moves the pages appended since the page count was `count` to stand from position `destination` + 1 on.
  void PlaceAppended(int count, int destination);

  /// The record joins snapshot `snapshot` into one step when that is still the current and newest one; -1 records a
  /// step of its own.
  void MergeInto(int snapshot) { merge_into_ = snapshot; }

  /// Records the change if there was one. The page selection follows its pages, or becomes `selected` (by the new
  /// numbers) when given.
  bool Finish(const QString& reason, std::optional<TIntegerList> selected = std::nullopt);

 private:
  Workspace& workspace_;
  TDocItem& document_;
  EngineScope engine_;
  PageOrder order_;
  TIntegerList changed_pages_;
  bool changed_ = false;
  bool everything_ = false;
  bool content_only_ = true;
  bool failed_ = false;
  int merge_into_ = -1;
};

}  // namespace veldomark::app
