#include "engine/api/page_lister.h"

#include <utility>

#include "engine/api/listed_operands.h"
#include "engine/core/objects.h"
#include "engine/render/interpreter/content_run.h"
#include "engine/render/interpreter/operator_code.h"

namespace veldomark {
namespace {

Rect BoxOf(const TPDFDictionary& form) {
  const std::optional<Rect> box = form.RectValue("BBox");
  return box ? box->Normalized() : Rect{};
}

}  // namespace

PageLister::PageLister(PageObjectListing& listing, const PageObjectListing* previous,
                       std::optional<ResourcesDigest> resources)
    : listing_(listing), checkpoints_(std::make_shared<ListingCheckpoints>()) {
  checkpoints_->resources = std::move(resources);
  const ListingCheckpoints* before = previous ? previous->checkpoints.get() : nullptr;
  // A listing that did not go through the whole content, or that met a fault, says nothing of what follows.
  if (before && before->content && before->resources && checkpoints_->resources && previous->complete &&
      !previous->streams.empty() && previous->streams.front().whole) {
    const std::optional<ListingCounts> usable = FirstUsable(*previous, *before->resources, *checkpoints_->resources);
    if (usable) {
      previous_ = previous;
      first_usable_ = *usable;
      first_changed_ = *FirstUsing(*previous, *before->resources, *checkpoints_->resources);
    }
  }
}

void PageLister::PageContent(std::span<const ContentPiece> pieces, bool whole,
                             const std::shared_ptr<const std::string>& content) {
  ListedStream page{.whole = whole};
  for (const ContentPiece& piece : pieces) page.parts.push_back({piece.stream->Id().number, piece.start});
  if (listing_.streams.empty()) listing_.streams.push_back(std::move(page));
  if (!whole || !content) {
    checkpoints_.reset();
    previous_ = nullptr;
  } else if (!checkpoints_->content) {
    checkpoints_->content = content;
    if (previous_) stretch_ = ChangedStretch::Between(*previous_->checkpoints->content, *content);
  }
}

int PageLister::EnterContent(const TPDFStream* form, std::string_view content, const TPDFGraphicsState& state) {
  int stream = 0;
  int drawing = -1;
  if (form) {
    const auto [known, added] = form_streams_.try_emplace(form, static_cast<int>(listing_.streams.size()));
    if (added) listing_.streams.push_back({.object_number = form->Id().number});
    stream = known->second;
    drawing = static_cast<int>(listing_.forms.size());
    listing_.forms.push_back({.object_number = form->Id().number,
                              .stream = stream,
                              .matrix = form->Dictionary()->MatrixValue("Matrix"),
                              .box = BoxOf(*form->Dictionary()),
                              .form = levels_.empty() ? -1 : levels_.back().form,
                              .order = order_++});
  } else if (listing_.streams.empty()) {
    listing_.streams.emplace_back();
  }
  if (contents_.size() <= static_cast<size_t>(stream)) contents_.resize(stream + 1);
  contents_[stream] = content;
  listing_.streams[stream].size = content.size();
  levels_.push_back({.stream = stream, .form = drawing, .clip = ClipOf(state.marks.clip)});
  return stream;
}

void PageLister::LeaveContent() {
  if (levels_.empty()) return;
  if (levels_.size() == 1 && checkpoints_ && session_) checkpoints_->end = CountsAt(*session_);
  left_form_ = levels_.back().form;
  levels_.pop_back();
}

void PageLister::Operator(const ContentRun& run, const ListenedOperator& op) {
  const int claimed = std::exchange(left_form_, -1);
  ++operators_;
  session_ = &run.session;
  if (levels_.empty() || op.name.size() > kLongestOperator) return;
  Level& level = levels_.back();
  const ListedRange bytes = RangeOf(op.bytes);
  const uint32_t code = Op(op.name);
  switch (code) {
    case Op("BT"):
    case Op("ET"):
      EndText(level, bytes);
      level.in_text_object = code == Op("BT");
      break;
    case Op("Tf"):
      font_from_tf_ = run.state.text.font;
      break;
    case Op("gs"):
      if (levels_.size() == 1 && !op.operands.empty()) {
        const auto* parameters = As<TPDFDictionary>(run.FindResource("ExtGState", NameOperand(op.operands.back())));
        font_from_state_ |= parameters && parameters->Find("Font");
      }
      break;
    case Op("Td"):
    case Op("TD"):
    case Op("Tm"):
    case Op("T*"):
      PlaceText(level, op.name, bytes);
      break;
    case Op("Tj"):
    case Op("TJ"):
    case Op("'"):
    case Op("\""):
      if (code == Op("'") || code == Op("\"")) PlaceText(level, op.name, bytes);
      if (level.shown) ListText(level, bytes);
      break;
    case Op("m"):
    case Op("l"):
    case Op("c"):
    case Op("v"):
    case Op("y"):
    case Op("re"):
    case Op("h"):
      AddSegment(level, op);
      break;
    case Op("W"):
    case Op("W*"):
      level.clips = true;
      clips_[{bytes.stream, bytes.start}] = static_cast<int>(listing_.clips.size());
      listing_.clips.push_back({.parent = level.clip, .bytes = bytes});
      break;
    case Op("S"):
    case Op("s"):
    case Op("f"):
    case Op("F"):
    case Op("f*"):
    case Op("B"):
    case Op("B*"):
    case Op("b"):
    case Op("b*"):
    case Op("n"):
      EndPath(run, level, op.name, bytes);
      break;
    case Op("sh"):
      ++unbounded_;  // It paints all that the clip leaves.
      break;
    case Op("cm"):
      // Inside a path it moves the points that come after, which the listing gives under one matrix.
      if (!level.segments.empty()) ++unbounded_;
      break;
    case Op("Do"):
      left_form_ = claimed;
      ListXObject(run, level, op);
      left_form_ = -1;
      break;
    case Op("BI"):
      listing_.images.push_back({.inline_image = true,
                                 .bytes = bytes,
                                 .state = StateOf(run.state),
                                 .form = level.form,
                                 .order = order_++,
                                 .visible = run.visible,
                                 .drawing = run.image});
      break;
    default:
      break;
  }
  level.clip = ClipOf(run.state.marks.clip);
  if (checkpoints_ && levels_.size() == 1) AfterPageOperator(run, level, op);
}

void PageLister::ListXObject(const ContentRun& run, const Level& level, const ListenedOperator& op) {
  if (op.operands.empty()) return;
  std::string name = NameOperand(op.operands.back());
  auto* xobject = As<TPDFStream>(run.FindResource("XObject", name));
  if (!xobject) return;
  const TPDFDictionary& dictionary = *xobject->Dictionary();
  const bool visible = run.visible && run.session.optional_content.IsVisible(dictionary.Find("OC"));
  const std::string_view subtype = dictionary.NameValue("Subtype");
  const ListedRange bytes = RangeOf(op.bytes);
  if (subtype == "Image") {
    listing_.images.push_back({.name = std::move(name),
                               .object_number = xobject->Id().number,
                               .bytes = bytes,
                               .state = StateOf(run.state),
                               .form = level.form,
                               .order = order_++,
                               .visible = visible,
                               .drawing = run.image});
  } else if (subtype == "Form") {
    const bool drawn = left_form_ >= 0 && listing_.forms[left_form_].object_number == xobject->Id().number;
    if (!drawn) {
      listing_.forms.push_back({.object_number = xobject->Id().number,
                                .matrix = dictionary.MatrixValue("Matrix"),
                                .box = BoxOf(dictionary),
                                .form = level.form,
                                .order = order_++});
    }
    ListedForm& form = drawn ? listing_.forms[left_form_] : listing_.forms.back();
    form.name = std::move(name);
    form.bytes = bytes;
    form.state = StateOf(run.state);
    form.visible = visible;
  }
}

ListedRange PageLister::RangeOf(const OperatorBytes& bytes) const {
  return bytes.Empty() ? ListedRange{} : ListedRange{bytes.content, bytes.start, bytes.end};
}

std::string_view PageLister::BytesOf(const OperatorBytes& bytes) const {
  if (bytes.Empty() || static_cast<size_t>(bytes.content) >= contents_.size()) return {};
  const std::string_view content = contents_[bytes.content];
  return bytes.end <= content.size() && bytes.start <= bytes.end ? content.substr(bytes.start, bytes.end - bytes.start)
                                                                 : std::string_view();
}

int PageLister::ClipOf(const OperatorBytes& mark) const {
  if (mark.Empty()) return -1;
  const auto found = clips_.find({mark.content, mark.start});
  return found == clips_.end() ? -1 : found->second;
}

}  // namespace veldomark
