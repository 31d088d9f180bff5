// The objects of the pages under the pointer: what the page view's hints name, its links lead to and its clicks pick.
#pragma once

#include <QObject>
#include <QPointer>
#include <memory>
#include <optional>
#include <vector>

#include "app/editing/content/page_object_list.h"
#include "app/model/documents/document_id.h"
#include "app/model/search/page_text.h"
#include "app/model/util/integer_list.h"
#include "app/viewer/interaction/page_interaction.h"
#include "app/viewer/page_jobs.h"

namespace veldomark::app {

class ObjectPopup;
class PageJobs;
class RenderWorkers;
class TDocItem;
struct Workspace;

/// What lies under the pointer on a page.
struct ObjectsUnder {
  /// The one that the pointer designates: the smallest, annotations and fields before content.
  std::optional<PageObject> object;
  /// A link among all those under the pointer that leads somewhere.
  std::optional<PageObject> link;
};

/// Pages are read by `jobs` from the snapshots that `sources` hands out, off the window's thread, and kept until they
/// change; only a document whose state no snapshot holds is read by the window's engine.
class PointerObjects : public QObject {
 public:
  PointerObjects(Workspace& workspace, RenderWorkers& sources, PageJobs& jobs);
  ~PointerObjects() override;

  /// The page's objects when they have been read; otherwise asks for them and gives null at once.
  const PageObjectList* Listed(const TDocItem& document, int page);
  /// For a click or a command, which need the objects at once: waits for them behind the progress window when they
  /// take long. Empty when the user cancels, or when the page could not be read.
  const PageObjectList& On(const TDocItem& document, int page);
  /// The page's text with the places of its characters, read likewise.
  const PageText* TextListed(const TDocItem& document, int page);
  const PageText& TextOn(const TDocItem& document, int page);
  /// What is under the pointer, from the objects read so far: nothing while the page's have not come. When they come
  /// and the pointer has not moved on, the view is given the pointer's move again, which shows its hint.
  ObjectsUnder At(const PageView& view, const PagePointer& pointer);

  /// The hints that name the object under the pointer, which the user switches on and off.
  bool HintsShown() const { return hints_shown_; }
  void SetHintsShown(bool shown);
  /// Shows `object`'s hint beside the pointer when hints are shown, and where a link is to be followed, where it
  /// leads whether or not they are; closes the hint without either.
  void ShowObjectHint(const PageView& view, const std::optional<PageObject>& object,
                      const std::optional<PageObject>& link = std::nullopt);
  /// Closes the hint, and one that waits for a page's objects does not open.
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
  /// What is kept of a page, and the tickets of what is being read of it (0 for nothing).
  struct Kept {
    DocumentId document;
    int page;
    std::optional<PageObjectList> objects;
    std::optional<PageText> text;
    quint64 objects_ticket = 0;
    quint64 text_ticket = 0;
  };
  /// Where the pointer waits for a page's objects.
  struct Hover {
    QPointer<PageView> view;
    QPointF pixel;
    DocumentId document{};
    int page = 0;
  };

  /// The page's entry, made empty when there is none.
  Kept& KeptOf(const TDocItem& document, int page);
  Kept* Find(DocumentId document, int page, quint64 ticket, quint64 Kept::*which);
  void Forget(DocumentId document, const TIntegerList& pages);
  void Drop(const Kept& kept);
  void RequestObjects(const TDocItem& document, Kept& kept);
  void RequestText(const TDocItem& document, Kept& kept);
  /// On the main thread, when a page's objects have come; a result for an older state of the page is dropped.
  void ObjectsRead(DocumentId document, int page, quint64 ticket, PageJobEnd end, PageObjectList&& objects);
  void TextRead(DocumentId document, int page, quint64 ticket, PageJobEnd end, PageText&& text);
  void TellOutOfMemory(DocumentId document, int page);
  /// Waits for `ticket` behind the progress window, shown once the wait lasts.
  void WaitFor(quint64 ticket);

  Workspace& workspace_;
  RenderWorkers& sources_;
  PageJobs& jobs_;
  std::vector<Kept> kept_;  ///< The most recent last.
  Hover hover_;
  bool hints_shown_ = false;
  std::unique_ptr<ObjectPopup> popup_;
};

/// A link leads somewhere: to a page from 1 of the document, or to an address.
bool LeadsSomewhere(const PageObject& object, int page_count);
/// Where a link that leads somewhere leads, as its hint says.
QString LinkTargetText(const PageObject& link);

}  // namespace veldomark::app
