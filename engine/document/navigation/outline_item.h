// What one bookmark says and where it leads. For its page, see GetTargetPage in destinations.h.
#pragma once

#include <string>
#include <string_view>

#include "engine/document/navigation/destinations.h"

namespace veldomark {

struct OutlineStyle {
  bool italic = false;
  bool bold = false;
};

/// A view of an item's dictionary.
class OutlineItem {
 public:
  OutlineItem(TPDFDocument& document, TPDFDictionary& item) : document_(document), item_(item) {}

  std::u16string Title() const;
  void SetTitle(std::u16string_view title);
  /// Component 0 is red, 1 green and 2 blue.
  double Color(int component) const;
  void SetColor(double red, double green, double blue);
  OutlineStyle Style() const;
  void SetStyle(OutlineStyle style);

  /// The Dest entry; null without one.
  TPDFObject* Dest() const;
  /// Takes the place of any action. False, changing nothing, when there is no such page.
  bool SetDest(int page_number, const DestView& view);
  /// The same, but a page that is yet to be added is given by its number.
  void SetDestAhead(int page_number, const DestView& view);
  /// Leaves an action in place.
  void SetNamedDest(std::string_view name);

  // The setters of actions remove the destination. All but SetWebLink change an action that the item has already,
  // which other items may share unless it was cloned.

  TPDFDictionary* Action() const;
  /// Gives the item its own copy of its action, and of the dictionaries that the action refers to.
  void CloneAction();
  std::u16string JavaScript() const;
  void SetJavaScript(std::u16string_view script);
  /// From the first URI action in the chain.
  std::u16string WebLink() const;
  void SetWebLink(std::u16string_view url);
  /// From the first Launch or GoToR action in the chain.
  std::u16string OpenFile() const;
  void SetOpenFile(std::u16string_view file_name);
  /// `page_index` counts from 0.
  void SetRemoteDestination(std::u16string_view file_name, int page_index, const DestView& view, bool new_window);

 private:
  TPDFDictionary& RetypeAction(std::string_view type);
  TPDFDictionary& SetFileAction(std::string_view type, std::u16string_view file_name);

  TPDFDocument& document_;
  TPDFDictionary& item_;
};

}  // namespace veldomark
