// The objects of the pages under the pointer: what the page view's hints name, its links lead to and its clicks pick.
#pragma once

#include <QObject>
#include <memory>
#include <optional>
#include <vector>

#include "app/editing/content/page_object_list.h"
#include "app/model/documents/document_id.h"
#include "app/model/search/page_text.h"
#include "app/model/util/integer_list.h"
#include "app/viewer/interaction/page_interaction.h"

namespace veldomark::app {

class ObjectPopup;
class TDocItem;
struct Workspace;

/// What lies under the pointer on a page.
struct ObjectsUnder {
  /// The one that the pointer designates: the smallest, annotations and fields before content.
  std::optional<PageObject> object;
  /// A link among all those under the pointer that leads somewhere.
  std::optional<PageObject> link;
};

class PointerObjects : public QObject {
 public:
  explicit PointerObjects(Workspace& workspace);
  ~PointerObjects() override;

  /// Read when first asked for, and kept until the page changes.
  const PageObjectList& On(const TDocItem& document, int page);
  /// The page's text with the places of its characters, read and kept likewise.
  const PageText& TextOn(const TDocItem& document, int page);
  ObjectsUnder At(const PageView& view, const PagePointer& pointer);

  /// The hints that name the object under the pointer, which the user switches on and off.
  bool HintsShown() const { return hints_shown_; }
  void SetHintsShown(bool shown);
  /// Shows `object`'s hint beside the pointer when hints are shown, and where a link is to be followed, where it
  /// leads whether or not they are; closes the hint without either.
  void ShowObjectHint(const PageView& view, const std::optional<PageObject>& object,
                      const std::optional<PageObject>& link = std::nullopt);
  void CloseObjectHint();

  /// The pop-up for a form field's value or a comment's contents, for the objects that have one.
  void ShowObjectForm(const PageView& view, const PageObject& object);
  void CloseObjectForm();
  /// A click ticks or unticks a check box and chooses a radio button, as one change, where the document lets its
  /// fields be filled in and the field is not read-only. False for other objects, which the click only marks.
  bool OperateField(const PageView& view, const PageObject& object);
  Workspace& Owner() const { return workspace_; }
  ObjectPopup* Popup() const { return popup_.get(); }

  /// Shows the page that a link leads to, which the view's history can go back from; an address is opened only once
  /// the user has agreed. Does nothing for a link to no page of the document.
  void FollowLink(PageView& view, const PageObject& link);

 private:
  struct Kept {
    DocumentId document;
    int page;
    std::optional<PageObjectList> objects;
    std::optional<PageText> text;
  };

  /// The page's entry, made empty when there is none.
  Kept& KeptOf(const TDocItem& document, int page);
  void Forget(DocumentId document, const TIntegerList& pages);

  Workspace& workspace_;
  std::vector<Kept> kept_;  ///< The most recent last.
  bool hints_shown_ = false;
  std::unique_ptr<ObjectPopup> popup_;
};

/// A link leads somewhere: to a page from 1 of the document, or to an address.
bool LeadsSomewhere(const PageObject& object, int page_count);
/// Where a link that leads somewhere leads, as its hint says.
QString LinkTargetText(const PageObject& link);

}  // namespace veldomark::app
