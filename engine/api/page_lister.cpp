#include "engine/api/page_lister.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <utility>

#include "engine/core/content_lexer.h"
#include "engine/core/objects.h"
#include "engine/core/syntax.h"
#include "engine/fonts/font_collection_data.h"
#include "engine/fonts/type3_rasterizer.h"
#include "engine/render/interpreter/content_run.h"
#include "platform/system/numbers.h"
#include "platform/system/text.h"

namespace veldomark {
namespace {

/// The operators that move the pen between two runs of one text object that are kept for the second.
constexpr size_t kMostPlacing = 64;
/// The segments kept of one path: more than any map has, and little memory.
constexpr size_t kMostSegments = size_t{1} << 20;
constexpr double kGlyphUnit = 1000;
constexpr TColor kRgbBits = 0xFFFFFF;

/// An operator's bytes as one number, to switch on.
constexpr uint32_t Op(std::string_view name) {
  uint32_t code = 0;
  for (const char c : name) code = code << 8 | static_cast<uint8_t>(c);
  return code;
}
constexpr size_t kLongestOperator = 3;

std::string NameOperand(std::string_view token) {
  return token.starts_with('/') ? DecodeName(token.substr(1)) : std::string();
}

/// The operands of an operator as the lexer reads its bytes: numbers, and the first name.
struct ReadOperands {
  std::vector<double> numbers;
  std::string name;
  std::string_view op;
  bool after_malformed_number = false;
};

ReadOperands Read(std::string_view bytes) {
  ReadOperands read;
  ContentLexer lexer(bytes);
  for (ContentToken token = lexer.Next(); token.kind != ContentTokenKind::kEnd; token = lexer.Next()) {
    // A number with letters in it ("1e2") is none: the interpreter drops the operands before it, and so does this.
    if (std::string_view("+-.0123456789").find(token.text.front()) != std::string_view::npos &&
        std::ranges::any_of(token.text, [](char c) { return IsAsciiLetter(static_cast<unsigned char>(c)); })) {
      read.numbers.clear();
      read.after_malformed_number = true;
      continue;
    }
    if (token.kind == ContentTokenKind::kNumber) read.numbers.push_back(ParseDecimalNumber(token.text));
    if (token.kind == ContentTokenKind::kName && read.name.empty()) read.name = NameOperand(token.text);
    if (token.kind == ContentTokenKind::kKeyword) read.op = token.text;
  }
  return read;
}

size_t DeviceComponentsOf(std::string_view op) {
  if (op == "g" || op == "G") return 1;
  if (op == "rg" || op == "RG") return 3;
  if (op == "k" || op == "K") return 4;
  return 0;
}

std::string_view DeviceSpaceOf(std::string_view op) {
  if (op == "g" || op == "G") return "DeviceGray";
  if (op == "rg" || op == "RG") return "DeviceRGB";
  if (op == "k" || op == "K") return "DeviceCMYK";
  return {};
}

/// The Encoding entry as ListedFont describes it.
void DescribeEncoding(const TPDFDictionary& font, ListedFont& listed) {
  if (const auto* dictionary = font.Find<TPDFDictionary>("Encoding")) {
    listed.encoding = dictionary->NameValue("BaseEncoding");
    listed.has_differences = dictionary->Find("Differences") != nullptr;
  } else if (const auto* cmap = font.Find<TPDFStream>("Encoding")) {
    listed.encoding = cmap->Dictionary()->NameValue("CMapName");
  } else {
    listed.encoding = font.NameValue("Encoding");
  }
}

ListedSegmentKind SegmentKindOf(uint32_t op) {
  switch (op) {
    case Op("m"):
      return ListedSegmentKind::kMoveTo;
    case Op("l"):
      return ListedSegmentKind::kLineTo;
    case Op("c"):
      return ListedSegmentKind::kCurveTo;
    case Op("v"):
      return ListedSegmentKind::kCurveFromCurrent;
    case Op("y"):
      return ListedSegmentKind::kCurveToEnd;
    case Op("re"):
      return ListedSegmentKind::kRectangle;
    default:
      return ListedSegmentKind::kClose;
  }
}

size_t PointCount(ListedSegmentKind kind) {
  switch (kind) {
    case ListedSegmentKind::kMoveTo:
    case ListedSegmentKind::kLineTo:
      return 1;
    case ListedSegmentKind::kCurveTo:
      return 3;
    case ListedSegmentKind::kClose:
      return 0;
    default:
      return 2;
  }
}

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

void PageLister::ShowText(const ContentRun& run, std::span<const TextElement> elements, Point advance) {
  if (levels_.empty()) return;
  const TextState& text = run.state.text;
  ListedText shown{.font = FontOf(*text.font, run.state.marks.font),
                   .size = text.size,
                   .text_matrix = text.matrix,
                   .char_spacing = text.char_spacing,
                   .word_spacing = text.word_spacing,
                   .horizontal_scaling = text.scaling,
                   .leading = text.leading,
                   .rise = text.rise,
                   .render_mode = text.rendering_mode,
                   .advance = advance,
                   .state = StateOf(run.state),
                   .form = levels_.back().form,
                   .visible = run.visible,
                   .show_number = run.show};
  Level& level = levels_.back();
  level.shown_codes.clear();
  level.shown_text.clear();
  for (const TextElement& element : elements) {
    level.shown_codes += element.bytes;
    for (std::string_view rest = element.bytes; !rest.empty();) {
      const CharCode code = text.font->ReadCode(rest);
      rest.remove_prefix(std::clamp<size_t>(code.length, 1, rest.size()));
      level.shown_text += text.font->GetWideMap(code);
    }
  }
  level.shown = std::move(shown);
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

namespace {

/// Appends `items` to `pool`, and says where they went.
template <typename Pool, typename Items>
ListedSlice AppendToPool(Pool& pool, const Items& items) {
  constexpr size_t kMostPooled = std::numeric_limits<uint32_t>::max();
  if (items.size() > kMostPooled - pool.size()) throw std::length_error("Too much text on the page to list");
  const ListedSlice slice{static_cast<uint32_t>(pool.size()), static_cast<uint32_t>(items.size())};
  pool.insert(pool.end(), items.begin(), items.end());
  return slice;
}

}  // namespace

void PageLister::ListText(Level& level, const ListedRange& bytes) {
  ListedText& text = *level.shown;
  text.show = bytes;
  text.codes = AppendToPool(listing_.code_pool, level.shown_codes);
  text.text = AppendToPool(listing_.text_pool, level.shown_text);
  text.placing = AppendToPool(listing_.placing_pool, level.placing);
  text.placing_complete = std::exchange(level.placing_complete, true);
  text.continues = level.shown_in_text_object && level.placing.empty();
  level.placing.clear();
  text.text_block = text_block_;
  text.order = order_++;
  listing_.texts.push_back(std::move(text));
  level.shown.reset();
  level.shown_in_text_object = true;
}

void PageLister::PlaceText(Level& level, std::string_view op, const ListedRange& bytes) {
  if (op == "Tm") {
    ++text_block_;
    level.placing.clear();
    level.placing_complete = true;
    level.shown_in_text_object = false;  // The pen no longer goes on from the previous run.
  }
  if (level.placing.size() < kMostPlacing) {
    level.placing.push_back(bytes);
  } else {
    level.placing.back() = bytes;  // The last stays the one that placed the run.
    level.placing_complete = false;
  }
}

void PageLister::EndText(Level& level, const ListedRange& /*bytes*/) {
  ++text_block_;
  level.placing.clear();
  level.placing_complete = true;
  level.shown_in_text_object = false;
}

void PageLister::AddSegment(Level& level, const ListenedOperator& op) {
  ListedSegment segment{.kind = SegmentKindOf(Op(op.name)), .bytes = RangeOf(op.bytes)};
  const size_t count = PointCount(segment.kind);
  // The operands are the last ones; missing ones read as 0, as the interpreter reads them.
  const size_t numbers = 2 * count;
  const size_t given = std::min(numbers, op.operands.size());
  const std::span<const std::string_view> operands = op.operands.last(given);
  for (size_t i = 0; i < given; ++i) {
    const size_t slot = numbers - given + i;
    double& coordinate = slot % 2 == 0 ? segment.points[slot / 2].x : segment.points[slot / 2].y;
    coordinate = ParseDecimalNumber(operands[i]);
  }
  if (segment.kind == ListedSegmentKind::kClose) {
    if (level.segments.empty()) return;  // There is nothing to close.
    // Closing what was just closed changes nothing: the operators are one segment, and their bytes one range.
    const bool just_closed = level.segments.back().kind == segment.kind && level.last_segment == operators_ - 1;
    level.last_segment = operators_;
    if (just_closed) {
      level.segments.back().bytes.end = segment.bytes.end;
      return;
    }
  }
  level.last_segment = operators_;
  if (level.segments.size() == kMostSegments) {
    level.segments_complete = false;
    return;
  }
  level.segments.push_back(segment);
}

void PageLister::EndPath(const ContentRun& run, Level& level, std::string_view op, const ListedRange& bytes) {
  const bool clips = std::exchange(level.clips, false);
  const bool complete = std::exchange(level.segments_complete, true);
  const bool paints = op != "n";
  if (level.segments.empty() || (!paints && !clips)) {
    level.segments.clear();
    return;
  }
  const ListedSlice segments = AppendToPool(listing_.segment_pool, level.segments);
  level.segments.clear();
  if (const int clip = ClipOf(run.state.marks.clip); clips && clip >= 0 && listing_.clips[clip].path < 0) {
    listing_.clips[clip].path = static_cast<int>(listing_.paths.size());
  }
  listing_.paths.push_back(
      {.segments = segments,
       .segments_complete = complete,
       .painting = bytes,
       .fills = op.starts_with('f') || op.starts_with('F') || op.starts_with('b') || op.starts_with('B'),
       .strokes = op == "S" || op == "s" || op.starts_with('b') || op.starts_with('B'),
       .even_odd = op.ends_with('*'),
       .closes = op == "s" || op.starts_with('b'),
       .clips = clips,
       .state = StateOf(run.state),
       .form = level.form,
       .order = order_++,
       .visible = run.visible});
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

ListedColor PageLister::ColorOf(const PaintState& side, const OperatorBytes& color, const OperatorBytes& space) const {
  ListedColor listed{.color = side.color & kRgbBits,
                     .alpha = side.alpha,
                     .color_operator = RangeOf(color),
                     .space_operator = RangeOf(space)};
  ReadOperands set = Read(BytesOf(color));
  if (const std::string_view device = DeviceSpaceOf(set.op); !device.empty()) {
    listed.space = device;
  } else if (!space.Empty()) {
    listed.space = Read(BytesOf(space)).name;
  } else {
    listed.space = "DeviceGray";
  }
  listed.components = std::move(set.numbers);
  // After a malformed number the interpreter takes the missing last operands of a device colour as zeros.
  if (const size_t needed = DeviceComponentsOf(set.op);
      set.after_malformed_number && listed.components.size() < needed) {
    listed.components.resize(needed);
  }
  listed.pattern = std::move(set.name);
  return listed;
}

int PageLister::StateOf(const TPDFGraphicsState& state) {
  ListedStateKey key{.ctm = state.ctm,
                     .marks = state.marks,
                     .fill = state.fill.color,
                     .stroke = state.stroke.color,
                     .fill_alpha = state.fill.alpha,
                     .stroke_alpha = state.stroke.alpha,
                     .line_width = state.line.width,
                     .line_cap = state.line.cap,
                     .line_join = state.line.join,
                     .miter_limit = state.line.miter_limit,
                     .dashes = state.line.dashes,
                     .dash_phase = state.line.dash_phase,
                     .blend_mode = state.blend_mode,
                     .soft_mask = state.soft_mask};
  if (last_state_ == key) return static_cast<int>(listing_.states.size()) - 1;
  listing_.states.push_back({.ctm = state.ctm,
                             .ctm_operator = RangeOf(state.marks.ctm),
                             .fill = ColorOf(state.fill, state.marks.fill_color, state.marks.fill_space),
                             .stroke = ColorOf(state.stroke, state.marks.stroke_color, state.marks.stroke_space),
                             .line_width = state.line.width,
                             .line_cap = state.line.cap,
                             .line_join = state.line.join,
                             .miter_limit = state.line.miter_limit,
                             .dashes = state.line.dashes,
                             .dash_phase = state.line.dash_phase,
                             .blend_mode = state.blend_mode,
                             .soft_mask = state.soft_mask,
                             .clip = ClipOf(state.marks.clip)});
  last_state_ = std::move(key);
  return static_cast<int>(listing_.states.size()) - 1;
}

int PageLister::ClipOf(const OperatorBytes& mark) const {
  if (mark.Empty()) return -1;
  const auto found = clips_.find({mark.content, mark.start});
  return found == clips_.end() ? -1 : found->second;
}

int PageLister::FontOf(TPDFFontCollectionData& font, const OperatorBytes& selected) {
  std::string resource_name = Read(BytesOf(selected)).name;
  // The dictionary lives as long as the document; the analysed font may be freed and its memory taken by another.
  const FontDescription& description = font.Description();
  std::vector<int>& known = fonts_[description.font ? static_cast<const void*>(description.font) : &font];
  for (const int index : known) {
    if (listing_.fonts[index].resource_name == resource_name) return index;
  }
  const TPDFType3Rasterizer* type3 = font.Type3();
  ListedFont listed{.resource_name = std::move(resource_name),
                    .object_number = description.object_number,
                    .base_font = description.base_font,
                    .subtype = description.subtype,
                    .composite = font.IsComposite(),
                    .vertical = font.IsVertical(),
                    .type3 = type3 != nullptr,
                    .font_matrix = type3 ? type3->FontMatrix() : Matrix::Scaling(1 / kGlyphUnit, 1 / kGlyphUnit),
                    .ascent = description.ascent,
                    .descent = description.descent};
  if (description.font) DescribeEncoding(*description.font, listed);
  known.push_back(static_cast<int>(listing_.fonts.size()));
  listing_.fonts.push_back(std::move(listed));
  return known.back();
}

}  // namespace veldomark
