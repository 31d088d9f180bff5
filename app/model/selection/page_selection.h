// A choice of pages of one document, kept as a value of the model.
#pragma once

#include <QString>

#include "app/model/selection/page_order.h"

namespace veldomark::app {

/// Every page, or a list of pages by their present numbers. A document's selection follows the changes of its pages
/// (`TDocItem::NotifyChanged`), so that it keeps naming the same pages after a move, an insertion or a deletion.
class PageSelection {
 public:
  /// None.
  PageSelection() = default;
  /// Every page, however many there come to be.
  static PageSelection All();
  /// Numbers below 1 are dropped; the rest ascending, each once.
  static PageSelection Of(TIntegerList pages);
  /// From the text form; entries that are no page number are dropped, so that a text from a drag or a project can do
  /// no harm.
  static PageSelection FromText(const QString& text);

  bool operator==(const PageSelection&) const = default;

  bool IsAll() const { return all_; }
  bool IsEmpty() const { return !all_ && pages_.empty(); }
  /// The pages that it names among the first `page_count`, ascending.
  TIntegerList Pages(int page_count) const;
  /// The same pages after a change that moved them as `order` says.
  PageSelection Followed(const PageOrder& order) const;
  /// "-" for every page, "1,3,4", or empty for none: what drags and projects carry.
  QString Text() const;

 private:
  bool all_ = false;
  TIntegerList pages_;
};

}  // namespace veldomark::app
