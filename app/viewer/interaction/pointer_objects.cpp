/*
 * Reads the objects and text of pages for the viewer's pointer and keeps them in kept_, the least
 * recently used first. With a snapshot of the document, a request submits a job, and ObjectsRead
 * or TextRead stores the result if its ticket still matches; without one, the page is read on the
 * spot. Listed and TextListed answer at once, while On and TextOn wait for the job. At notes a
 * waiting pointer in hover_, whose move ObjectsRead replays. Changes to documents reach Forget,
 * which drops the entries and their tickets, so that late results find no place.
 */
#include "app/viewer/interaction/pointer_objects.h"

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QToolTip>

#include "app/editing/content/engine_objects.h"
#include "app/editing/content/page_listing.h"
#include "app/editing/pointer_actions.h"
#include "app/model/commands/object_values.h"
#include "app/model/commands/open_address.h"
#include "app/model/summaries/destination.h"
#include "app/model/translation.h"
#include "app/model/workspace.h"
#include "app/viewer/object_popup.h"
#include "app/viewer/page_view.h"
#include "app/viewer/render_workers.h"
#include "engine/api/zalto_pdf.h"

namespace veldomark::app {
namespace {

/// Pages whose objects are kept: a few around the pointer.
constexpr std::size_t kKeptPages = 8;
constexpr QPoint kHintOffset{10, 10};

// Takes all it needs as arguments and touches no member of PointerObjects, because it also runs
// inside a page job, away from the window's thread.
PageObjectList ReadObjects(TZaltoPDF& engine, int page, PageBox shown_box, const ExtractionSettings& extraction) {
  PageObjectList objects;
  const PageFrame frame = PageFrame::Read(engine, page, shown_box);
  GetObjectsList(objects, engine, frame, extraction, true);
  return objects;
}

/// Reads the page with the window's engine, for a state of the document that no snapshot holds. Gives whether there
/// was memory enough.
template <typename Read>
bool ReadInWindow(const TDocItem& document, int page, Read read) {
  // False means only that memory ran out. When there is no engine, or the page can't be selected,
  // `read` is not run and the answer is still true, so the caller's result stays as empty as it
  // was made.
  try {
    const EngineScope engine(document);
    if (engine && engine->SelectPage(page) == 1) read(*engine);
    return true;
  } catch (const std::bad_alloc&) {
    return false;
  }
}

}  // namespace

// For a "GoTo" the link text is a page number counted from 1. Text that is no number converts to 0
// and fails the range check: with 10 pages, "1" and "10" pass, while "0", "11" and "abc" do not.
bool LeadsSomewhere(const PageObject& object, int page_count) {
  if (object.Target().action_type == "URI") return !object.Target().link.isEmpty();
  if (object.Target().action_type != "GoTo") return false;
  const int page = object.Target().link.toInt();
  return page >= 1 && page <= page_count;
}

// Expects a link that LeadsSomewhere has accepted: whatever is not a "URI" is worded as a page
// number without another check.
QString LinkTargetText(const PageObject& link) {
  return link.Target().action_type == "URI" ? Tr("Lien vers l'adresse %s", link.Target().link)
                                            : Tr("Lien vers la page %d", qint64{link.Target().link.toInt()});
}

PointerObjects::PointerObjects(Workspace& workspace, RenderWorkers& sources, PageJobs& jobs)
    : workspace_(workspace), sources_(sources), jobs_(jobs) {
  // Forget takes an empty list to mean all pages, so both a change of everything and a removal
  // pass one.
  TDocsList& documents = workspace_.documents;
  connect(&documents, &TDocsList::ContentChanged, this, [this](TDocItem& document, const DocumentChange& change) {
    Forget(document.Id(), change.everything ? TIntegerList{} : change.pages);
  });
  connect(&documents, &TDocsList::Removed, this, [this](TDocItem& document) { Forget(document.Id(), {}); });
}

// Defined here, where ObjectPopup is a complete type, as the unique_ptr needs to delete it; the
// header only declares the class.
PointerObjects::~PointerObjects() = default;

void PointerObjects::ShowObjectForm(const PageView& view, const PageObject& object) {
  static const QStringList kCommentsWithForms = {"Text",      "Link",      "FreeText", "Line",      "Square", "Circle",
                                                 "Highlight", "Underline", "Squiggly", "StrikeOut", "Stamp",  "Ink"};
  using enum ObjectSubType;
  // Check boxes, radio buttons, push buttons and signatures are fields without a form, and a
  // comment has one only if its subtype is listed above.
  const bool form =
      object.kind == ObjectKind::kField
          ? object.sub_type != kCheckBox && object.sub_type != kRadioButton && object.sub_type != kPushButton &&
                object.sub_type != kSignature
          : object.kind == ObjectKind::kAnnotation &&
                kCommentsWithForms.contains(QString::fromStdString(object.annotation_subtype), Qt::CaseInsensitive);
  // The view gives the document as const, so the one that can be changed is looked up by its id;
  // it may be absent from the list.
  TDocItem* document = workspace_.documents.Find(view.Document().Id());
  if (!form || !document) return CloseObjectForm();
  // The pop-up is made on first use and then reused, which is why CloseObjectForm must check for
  // it.
  if (!popup_) popup_ = std::make_unique<ObjectPopup>(workspace_, nullptr);
  CloseObjectHint();
  const auto kind = object.kind == ObjectKind::kField ? ObjectRef::Kind::kField : ObjectRef::Kind::kComment;
  popup_->ShowObject(*document, {kind, object.index, object.page, SubTypeText(object)}, QCursor::pos());
}

bool PointerObjects::OperateField(const PageView& view, const PageObject& object) {
  if (object.kind != ObjectKind::kField ||
      (object.sub_type != ObjectSubType::kCheckBox && object.sub_type != ObjectSubType::kRadioButton)) {
    return false;
  }
  TDocItem* document = workspace_.documents.Find(view.Document().Id());
  if (document && CanApplyObjectEdit(*document, ObjectRef::Kind::kField)) {
    EditObjectUnderPointer(workspace_, *document, object.page, object, {});
  }
  // True even when the document refuses the edit: the click was meant for the box or button, and
  // callers would otherwise go on to open a form for it.
  return true;
}

void PointerObjects::CloseObjectForm() {
  if (popup_) popup_->CloseObjectForm();
}

void PointerObjects::Drop(const Kept& kept) {
  jobs_.Withdraw(kept.objects_ticket);
  jobs_.Withdraw(kept.text_ticket);
}

// Withdraws the jobs of each entry before erasing it. The waiting pointer is forgotten as well, so
// that no move is replayed for a page whose state has changed.
void PointerObjects::Forget(DocumentId document, const TIntegerList& pages) {
  const auto among = [&](int page) { return pages.empty() || std::ranges::find(pages, page) != pages.end(); };
  std::erase_if(kept_, [&](const Kept& kept) {
    if (kept.document != document || !among(kept.page)) return false;
    Drop(kept);
    return true;
  });
  if (hover_.document == document && among(hover_.page)) hover_ = {};
}

// The returned reference holds only until kept_ changes again, since another call may rotate,
// erase or reallocate the entries.
PointerObjects::Kept& PointerObjects::KeptOf(const TDocItem& document, int page) {
  const auto found = std::ranges::find_if(
      kept_, [&](const Kept& kept) { return kept.document == document.Id() && kept.page == page; });
  if (found != kept_.end()) {
    // Moves the entry to the end and keeps the order of the others: with pages 3, 7, 9 kept,
    // asking for 3 gives 7, 9, 3.
    std::rotate(found, found + 1, kept_.end());
    return kept_.back();
  }
  // The front entry is the one unused for longest; its jobs are withdrawn, as nothing would be
  // left to receive their results.
  if (kept_.size() >= kKeptPages) {
    Drop(kept_.front());
    kept_.erase(kept_.begin());
  }
  return kept_.emplace_back(Kept{document.Id(), page});
}

// A ticket of 0 accepts any entry of the page, and `which` is then not looked at, so it may be
// null. With another ticket, the entry must still be waiting for that very job.
PointerObjects::Kept* PointerObjects::Find(DocumentId document, int page, quint64 ticket, quint64 Kept::*which) {
  const auto found = std::ranges::find_if(kept_, [&](const Kept& kept) {
    return kept.document == document && kept.page == page && (ticket == 0 || kept.*which == ticket);
  });
  return found == kept_.end() ? nullptr : &*found;
}

void PointerObjects::RequestObjects(const TDocItem& document, Kept& kept) {
  // A page already read or being read is not asked for again. An empty list counts as read, so a
  // failed page is not retried on every move of the pointer, but only once Forget or the limit on
  // kept pages has removed its entry.
  if (kept.objects || kept.objects_ticket != 0) return;
  const ExtractionSettings extraction = workspace_.settings->extraction;
  const int page = kept.page;
  const PageBox box = document.Rendering().box;
  std::shared_ptr<const RenderSource> source = sources_.SourceOf(document);
  if (!source) {
    // The empty list is put in place before reading, so the page counts as read even if the engine
    // fails or memory runs out.
    kept.objects.emplace();
    Kept* entry = &kept;
    if (!ReadInWindow(document, page,
                      [&](TZaltoPDF& engine) { *entry->objects = ReadObjects(engine, page, box, extraction); })) {
      TellOutOfMemory(document.Id(), page);
    }
    return;
  }
  // The job's two functions share this list: `work` fills it and `done` moves it into the entry.
  // Neither refers to `kept`, which may have moved or gone by the time the job ends.
  auto read = std::make_shared<PageObjectList>();
  kept.objects_ticket = jobs_.Submit(
      {.source = std::move(source),
       .page = page,
       .work = [read, page, box, extraction](TZaltoPDF& engine) { *read = ReadObjects(engine, page, box, extraction); },
       .done = [this, id = document.Id(), page, read](
                   quint64 ticket, PageJobEnd end) { ObjectsRead(id, page, ticket, end, std::move(*read)); }});
}

// Follows the same steps as RequestObjects under its own ticket, so a page's text and objects can
// be read, awaited and dropped independently.
void PointerObjects::RequestText(const TDocItem& document, Kept& kept) {
  if (kept.text || kept.text_ticket != 0) return;
  const ExtractionSettings extraction = workspace_.settings->extraction;
  const int page = kept.page;
  std::shared_ptr<const RenderSource> source = sources_.SourceOf(document);
  if (!source) {
    kept.text.emplace();
    Kept* entry = &kept;
    if (!ReadInWindow(document, page, [&](TZaltoPDF& engine) { entry->text = PageText::Read(engine, extraction); })) {
      TellOutOfMemory(document.Id(), page);
    }
    return;
  }
  auto read = std::make_shared<PageText>();
  kept.text_ticket = jobs_.Submit(
      {.source = std::move(source),
       .page = page,
       .work = [read, extraction](TZaltoPDF& engine) { *read = PageText::Read(engine, extraction); },
       .done = [this, id = document.Id(), page, read](
                   quint64 ticket, PageJobEnd end) { TextRead(id, page, ticket, end, std::move(*read)); }});
}

void PointerObjects::ObjectsRead(DocumentId document, int page, quint64 ticket, PageJobEnd end,
                                 PageObjectList&& objects) {
  Kept* kept = Find(document, page, ticket, &Kept::objects_ticket);
  // No entry with this ticket means that the page was forgotten or pushed out, and perhaps asked
  // for again under a new ticket; the old result must not replace the newer one.
  if (!kept) return;
  kept->objects_ticket = 0;
  // A job that ended in any other way than done leaves an empty list, which lets those waiting go
  // on and stops further requests.
  kept->objects = end == PageJobEnd::kDone ? std::move(objects) : PageObjectList();
  if (end == PageJobEnd::kOutOfMemory) TellOutOfMemory(document, page);
  // The move is replayed only with no mouse button down, since the event below says that none is;
  // during a drag, the interaction would take it for a lost release.
  if (hover_.view && hover_.document == document && hover_.page == page &&
      QGuiApplication::mouseButtons() == Qt::NoButton) {
    // The pointer still waits where it was: the interaction shows what is under it now.
    const Hover hover = std::exchange(hover_, {});
    QWidget* viewport = hover.view->viewport();
    QMouseEvent move(QEvent::MouseMove, hover.pixel, viewport->mapToGlobal(hover.pixel), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(viewport, &move);
  }
}

void PointerObjects::TextRead(DocumentId document, int page, quint64 ticket, PageJobEnd end, PageText&& text) {
  Kept* kept = Find(document, page, ticket, &Kept::text_ticket);
  // As for the objects, a result whose ticket no longer matches is dropped. No move is replayed
  // here, because hover_ waits for objects alone.
  if (!kept) return;
  kept->text_ticket = 0;
  kept->text = end == PageJobEnd::kDone ? std::move(text) : PageText();
  if (end == PageJobEnd::kOutOfMemory) TellOutOfMemory(document, page);
}

void PointerObjects::TellOutOfMemory(DocumentId document, int page) {
  // Later, from the event loop: the message's own loop must not run under a caller that holds an entry.
  QMetaObject::invokeMethod(
      this,
      [this, document, page] {
        // Looked up by id when the message is due, since the document may have been closed in the
        // meantime.
        const TDocItem* item = workspace_.documents.Find(document);
        if (!item) return;
        workspace_.prompts.Tell(Severity::kError,
                                Tr("La mémoire manque pour lire les objets de la page %d du document \"%s\".",
                                   qint64{page}, item->Title()));
      },
      Qt::QueuedConnection);
}

void PointerObjects::WaitFor(quint64 ticket) {
  if (ticket == 0) return;
  hover_ = {};  // What the wait lets happen must not replay a move under a click.
  const ProgressScope progress(workspace_.progress,
                               {Icon("objects"), Tr("Objets de la page"), Tr("Lecture des objets de la page"), true});
  jobs_.Wait(ticket, [&progress] { return const_cast<ProgressScope&>(progress).Advance(0, 1); });
}

// The pointer leads into kept_, so it must be used before anything that may drop or move entries.
const PageObjectList* PointerObjects::Listed(const TDocItem& document, int page) {
  Kept& kept = KeptOf(document, page);
  RequestObjects(document, kept);
  return kept.objects ? &*kept.objects : nullptr;
}

const PageObjectList& PointerObjects::On(const TDocItem& document, int page) {
  // Shared by all calls that end without objects, so that the reference given back stays valid.
  static const PageObjectList kNone;
  if (const PageObjectList* listed = Listed(document, page)) return *listed;
  // Copied before the wait, during which entries may be moved or dropped and the document itself
  // may go. Afterwards, the entry is found again by id and page, and neither `document` nor an
  // earlier reference is used.
  const DocumentId id = document.Id();
  WaitFor(KeptOf(document, page).objects_ticket);
  const Kept* kept = Find(id, page, 0, nullptr);
  return kept && kept->objects ? *kept->objects : kNone;
}

const PageText* PointerObjects::TextListed(const TDocItem& document, int page) {
  Kept& kept = KeptOf(document, page);
  RequestText(document, kept);
  return kept.text ? &*kept.text : nullptr;
}

// Waits and looks the entry up again as On does, and gives the shared empty text when nothing was
// read.
const PageText& PointerObjects::TextOn(const TDocItem& document, int page) {
  static const PageText kNone;
  if (const PageText* listed = TextListed(document, page)) return *listed;
  const DocumentId id = document.Id();
  WaitFor(KeptOf(document, page).text_ticket);
  const Kept* found = Find(id, page, 0, nullptr);
  return found && found->text ? *found->text : kNone;
}

ObjectsUnder PointerObjects::At(const PageView& view, const PagePointer& pointer) {
  if (pointer.index < 0) {
    hover_ = {};
    return {};
  }
  // The view counts pages from 0, the engine and kept_ from 1.
  const int page = pointer.index + 1;
  const PageObjectList* listed = Listed(view.Document(), page);
  if (!listed) {
    // Remembers the view, pixel and page, so that ObjectsRead can send this move again once the
    // objects are there.
    hover_ = {const_cast<PageView*>(&view), pointer.pixel, view.Document().Id(), page};
    return {};
  }
  hover_ = {};
  const PageObjectList& objects = *listed;
  const Point point{pointer.point.x(), pointer.point.y()};
  ObjectsUnder under;
  if (const std::optional<int> at = objects.At(point)) under.object = objects.Objects()[*at];
  // The point is passed as a rectangle without size. All the objects it touches are searched,
  // because a link may lie under the object designated above, and the first one that leads
  // somewhere is taken.
  for (const int at : objects.Hit({point.x, point.y, point.x, point.y}, HitMode::kTouching)) {
    if (LeadsSomewhere(objects.Objects()[at], view.PageCount())) {
      under.link = objects.Objects()[at];
      break;
    }
  }
  return under;
}

void PointerObjects::SetHintsShown(bool shown) {
  hints_shown_ = shown;
  if (!shown) CloseObjectHint();
}

void PointerObjects::ShowObjectHint(const PageView& view, const std::optional<PageObject>& object,
                                    const std::optional<PageObject>& link) {
  QStringList lines;
  if (hints_shown_ && object) lines += ObjectHintText(*object);
  if (link) lines += LinkTargetText(*link);
  if (lines.isEmpty()) return QToolTip::hideText();
  QToolTip::showText(QCursor::pos() + kHintOffset, lines.join('\n'), const_cast<PageView*>(&view));
}

void PointerObjects::CloseObjectHint() {
  // Without this, objects arriving later would replay the move and open the hint again.
  hover_ = {};
  QToolTip::hideText();
}

void PointerObjects::FollowLink(PageView& view, const PageObject& link) {
  if (!LeadsSomewhere(link, view.PageCount())) return;
  // The kind is tested first, because the same link text is an address for a "URI" and a page
  // number otherwise.
  if (link.Target().action_type == "URI") {
    const QString& address = link.Target().link;
    AskAndOpenAddress(workspace_, address, Tr("Désirez-vous ouvrir l'url \"%s\" ?", address));
    return;
  }
  const Corners& to = link.Target().destination;
  view.RecordView();  // So that the previous view comes back.
  view.GoToDestination({.page = link.Target().link.toInt(),
                        .left = to.top_left.x,
                        .top = to.top_left.y,
                        .right = to.bottom_right.x,
                        .bottom = to.bottom_right.y,
                        .zoom = link.Target().destination_zoom});
  view.RecordView();
}

}  // namespace veldomark::app
