// The frame that every page command runs in.
#pragma once

#include <optional>

#include "app/model/workspace.h"
#include "app/tools/pages/page_selection.h"

namespace veldomark::app {

/// The document in the engine, the fate of its pages, and the one record at the end.
class PageEdit {
 public:
  /// Reports when the document cannot be made current; the edit is then false.
  PageEdit(Workspace& workspace, PageClipboard& clipboard, TDocItem& document);

  explicit operator bool() const { return static_cast<bool>(engine_); }
  TZaltoPDF& Engine() const { return *engine_; }
  TDocItem& Document() const { return document_; }
  PageOrder& Order() { return order_; }
  int PageCount() const;

  /// The targets that name pages of the document, ascending.
  TIntegerList Valid(const TIntegerList& pages) const;

  void MarkChanged() { changed_ = true; }
  bool Changed() const { return changed_; }

  /// Shows the engine's refusal; the loop that called it ends.
  void Fail(const QString& text);
  bool Failed() const { return failed_; }

  /// Moves the page that is at `from` to `to` in the engine and in the order.
  bool MovePage(int from, int to);
  /// Moves the pages appended since the page count was `count` to stand from position `destination` + 1 on.
  void PlaceAppended(int count, int destination);

  /// Records the change if there was one; `selected` are the pages selected afterwards, by their new numbers.
  bool Finish(const QString& reason, const TIntegerList& selected);

 private:
  Workspace& workspace_;
  PageClipboard& clipboard_;
  TDocItem& document_;
  EngineScope engine_;
  PageOrder order_;
  int current_;
  bool changed_ = false;
  bool failed_ = false;
};

/// A progress window for long runs; its cancel button ends the run and keeps what was done.
class LongRun {
 public:
  LongRun(Workspace& workspace, qint64 total, const QString& text);
  /// False once the user has cancelled.
  bool Advance() { return !scope_ || scope_->Advance(++done_, total_); }
  ProgressScope* Scope() { return scope_ ? &*scope_ : nullptr; }

 private:
  std::optional<ProgressScope> scope_;
  qint64 total_;
  qint64 done_ = 0;
};

}  // namespace veldomark::app
