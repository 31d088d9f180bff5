#include "app/viewer/interaction/pointer_objects.h"

#include <QCursor>
#include <QToolTip>

#include "app/editing/engine_objects.h"
#include "app/editing/page_listing.h"
#include "app/editing/pointer_actions.h"
#include "app/model/commands/object_values.h"
#include "app/model/commands/open_address.h"
#include "app/model/summaries/destination.h"
#include "app/model/translation.h"
#include "app/model/workspace.h"
#include "app/viewer/object_popup.h"
#include "app/viewer/page_view.h"
#include "engine/api/zalto_pdf.h"

namespace veldomark::app {
namespace {

/// Pages whose objects are kept: a few around the pointer.
constexpr std::size_t kKeptPages = 8;
constexpr QPoint kHintOffset{10, 10};

}  // namespace

bool LeadsSomewhere(const PageObject& object, int page_count) {
  if (object.action_type == "URI") return !object.link.isEmpty();
  if (object.action_type != "GoTo") return false;
  const int page = object.link.toInt();
  return page >= 1 && page <= page_count;
}

QString LinkTargetText(const PageObject& link) {
  return link.action_type == "URI" ? Tr("Lien vers l'adresse %s", link.link)
                                   : Tr("Lien vers la page %d", qint64{link.link.toInt()});
}

PointerObjects::PointerObjects(Workspace& workspace) : workspace_(workspace) {
  TDocsList& documents = workspace_.documents;
  connect(&documents, &TDocsList::ContentChanged, this, [this](TDocItem& document, const DocumentChange& change) {
    Forget(document.Id(), change.everything ? TIntegerList{} : change.pages);
  });
  connect(&documents, &TDocsList::Removed, this, [this](TDocItem& document) { Forget(document.Id(), {}); });
}

PointerObjects::~PointerObjects() = default;

void PointerObjects::ShowObjectForm(const PageView& view, const PageObject& object) {
  static const QStringList kCommentsWithForms = {"Text",      "Link",      "FreeText", "Line",      "Square", "Circle",
                                                 "Highlight", "Underline", "Squiggly", "StrikeOut", "Stamp",  "Ink"};
  using enum ObjectSubType;
  const bool form =
      object.kind == ObjectKind::kField
          ? object.sub_type != kCheckBox && object.sub_type != kRadioButton && object.sub_type != kPushButton &&
                object.sub_type != kSignature
          : object.kind == ObjectKind::kAnnotation &&
                kCommentsWithForms.contains(QString::fromStdString(object.annotation_subtype), Qt::CaseInsensitive);
  TDocItem* document = workspace_.documents.Find(view.Document().Id());
  if (!form || !document) return CloseObjectForm();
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
  return true;
}

void PointerObjects::CloseObjectForm() {
  if (popup_) popup_->CloseObjectForm();
}

void PointerObjects::Forget(DocumentId document, const TIntegerList& pages) {
  std::erase_if(kept_, [&](const Kept& kept) {
    return kept.document == document && (pages.empty() || std::ranges::find(pages, kept.page) != pages.end());
  });
}

PointerObjects::Kept& PointerObjects::KeptOf(const TDocItem& document, int page) {
  const auto found = std::ranges::find_if(
      kept_, [&](const Kept& kept) { return kept.document == document.Id() && kept.page == page; });
  if (found != kept_.end()) {
    std::rotate(found, found + 1, kept_.end());
    return kept_.back();
  }
  if (kept_.size() >= kKeptPages) kept_.erase(kept_.begin());
  return kept_.emplace_back(Kept{document.Id(), page, std::nullopt, std::nullopt});
}

const PageObjectList& PointerObjects::On(const TDocItem& document, int page) {
  Kept& kept = KeptOf(document, page);
  if (kept.objects) return *kept.objects;
  kept.objects.emplace();
  const EngineScope engine(document);
  if (engine && engine->SelectPage(page) == 1) {
    const PageFrame frame = PageFrame::Read(*engine, page);
    GetObjectsList(*kept.objects, *engine, frame, workspace_.settings->extraction, true);
  }
  return *kept.objects;
}

const PageText& PointerObjects::TextOn(const TDocItem& document, int page) {
  Kept& kept = KeptOf(document, page);
  if (kept.text) return *kept.text;
  kept.text.emplace();
  const EngineScope engine(document);
  if (engine && engine->SelectPage(page) == 1) kept.text = PageText::Read(*engine, workspace_.settings->extraction);
  return *kept.text;
}

ObjectsUnder PointerObjects::At(const PageView& view, const PagePointer& pointer) {
  if (pointer.index < 0) return {};
  const PageObjectList& objects = On(view.Document(), pointer.index + 1);
  const Point point{pointer.point.x(), pointer.point.y()};
  ObjectsUnder under;
  if (const std::optional<int> at = objects.At(point)) under.object = objects.Objects()[*at];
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
  if (lines.isEmpty()) return CloseObjectHint();
  QToolTip::showText(QCursor::pos() + kHintOffset, lines.join('\n'), const_cast<PageView*>(&view));
}

void PointerObjects::CloseObjectHint() { QToolTip::hideText(); }

void PointerObjects::FollowLink(PageView& view, const PageObject& link) {
  if (!LeadsSomewhere(link, view.PageCount())) return;
  if (link.action_type == "URI") {
    if (workspace_.prompts.Confirm(Tr("Désirez-vous ouvrir l'url \"%s\" ?", link.link))) {
      OpenAddress(workspace_, link.link);
    }
    return;
  }
  const Corners& to = link.destination;
  view.RecordView();  // So that the previous view comes back.
  view.GoToDestination({.page = link.link.toInt(),
                        .left = to.top_left.x,
                        .top = to.top_left.y,
                        .right = to.bottom_right.x,
                        .bottom = to.bottom_right.y,
                        .zoom = link.destination_zoom});
  view.RecordView();
}

}  // namespace veldomark::app
