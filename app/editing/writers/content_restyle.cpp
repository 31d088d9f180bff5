/*
 * Turns one inspector row into a change of graphics or text state and writes it into the content
 * of the selected texts and paths. `StateChangeOf` picks the state and its value; `RestyleContent`
 * asks it for each text or path, gathers the writer's edits against one unchanged tree and stores
 * them together. Only then does the rest of a line follow a text whose width changed, and the
 * shared colour spaces are entered last. If a step after the store fails, the tree's content is
 * stored again without edits and no position is given back.
 */
#include "app/editing/writers/content_restyle.h"

#include <algorithm>
#include <memory>

#include "app/editing/content/content_store.h"
#include "app/editing/content/page_listing.h"
#include "app/editing/properties/dash_text.h"
#include "app/editing/writers/line_followers.h"
#include "app/editing/writers/state_writer.h"
#include "app/editing/writers/text_retype.h"
#include "app/model/translation.h"
#include "engine/api/page_object_listing.h"
#include "engine/api/zalto_pdf.h"

namespace veldomark::app {
namespace {

// No colour stays empty instead of turning into black, so the row then writes nothing.
std::optional<StateValue> Color(std::optional<EditorColor> color) {
  if (!color) return std::nullopt;
  return StateValue{.color = color->value};
}

// Gives an optional that is always filled, so that numbers and colours go through the same
// `change` helper below.
std::optional<StateValue> Number(double number) { return StateValue{.number = number}; }

/// Whether the state makes a text's glyphs take more or less room along its line.
bool ChangesWidth(StateKey key) {
  // The rise and the render mode are left out: they move or paint the glyphs without changing how
  // far the pen advances.
  return key == StateKey::kFontSize || key == StateKey::kCharSpacing || key == StateKey::kWordSpacing ||
         key == StateKey::kHorzScaling || key == StateKey::kFontName;
}

}  // namespace

// The first switch takes the rows that a path can have, some with another answer for a text. A row
// it does not know falls out of it, and only a text goes on to the second switch.
std::optional<StateChange> StateChangeOf(const PropertyEdit& edit, ObjectKind kind) {
  const ObjectProperties& v = edit.value;
  const bool text = kind == ObjectKind::kText;
  // Lengths are typed in the user's unit while the content counts in points. The text size and the
  // horizontal scale below do not pass through here.
  auto length = [&](double value) { return UserUnitToPoints(value, edit.unit); };
  auto change = [](StateKey key, std::optional<StateValue> value) -> std::optional<StateChange> {
    if (!value) return std::nullopt;
    return StateChange{key, *value};
  };
  switch (edit.row) {
    case InspectorRow::kStyle:
      if (!v.paint) return std::nullopt;
      // The same number serves both kinds; only the key differs, as a text is painted by its
      // render mode and a path by its painting operator.
      return change(text ? StateKey::kRenderMode : StateKey::kPaintMode, Number(static_cast<int>(*v.paint)));
    case InspectorRow::kBackColor:
      return text ? std::nullopt : change(StateKey::kFillColor, Color(v.back_color));
    case InspectorRow::kBorderColor:
      return change(StateKey::kStrokeColor, Color(v.border_color));
    case InspectorRow::kBorderWidth:
      // A negative width counts as 0 before it is converted.
      return change(StateKey::kLineWidth, Number(length(std::max(0.0, v.border_width))));
    case InspectorRow::kBorderStyle:
    case InspectorRow::kBorderDash: {
      // Style 0 writes a dash without lengths, which is a solid line, and leaves the dash text
      // unread.
      if (v.border_style == 0) return change(StateKey::kDash, StateValue{});
      // A dash text that cannot be read gives no change, so the object keeps the dash it has.
      const std::optional<DashPattern> dash = DashPatternInPoints(v.dash, edit.unit);
      if (!dash) return std::nullopt;
      return change(StateKey::kDash, StateValue{.number = dash->phase, .dashes = dash->lengths});
    }
    case InspectorRow::kLineCap:
      // PDF knows the caps 0, 1 and 2 and as many joins, so a value of 5 is written as 2.
      return change(StateKey::kLineCap, Number(std::clamp(v.line_cap, 0, 2)));
    case InspectorRow::kLineJoin:
      return change(StateKey::kLineJoin, Number(std::clamp(v.line_join, 0, 2)));
    case InspectorRow::kMiterLimit:
      // A miter limit below 1 has no meaning in PDF: 0.5 is written as 1.
      return change(StateKey::kMiterLimit, Number(std::max(1.0, v.miter_limit)));
    default:
      break;
  }
  if (!text) return std::nullopt;
  switch (edit.row) {
    case InspectorRow::kTextColor:
      return change(StateKey::kFillColor, Color(v.text_color));
    case InspectorRow::kTextSize:
      // A size of 0 or less is dropped, not clamped: the text keeps its size.
      return v.text_size > 0 ? change(StateKey::kFontSize, Number(v.text_size)) : std::nullopt;
    case InspectorRow::kCharSpacing:
      // Negative spacing passes, since it draws the characters closer together.
      return change(StateKey::kCharSpacing, Number(length(v.char_spacing)));
    case InspectorRow::kWordSpacing:
      return change(StateKey::kWordSpacing, Number(length(v.word_spacing)));
    case InspectorRow::kHorizontalScale:
      // The scale is a percentage, 100 being the normal width, so it is not converted as a length;
      // 0 or less is dropped.
      return v.horz_scaling > 0 ? change(StateKey::kHorzScaling, Number(v.horz_scaling)) : std::nullopt;
    case InspectorRow::kRise:
      return change(StateKey::kRise, Number(length(v.rise)));
    default:
      return std::nullopt;
  }
}

std::vector<int> RestyleContent(TZaltoPDF& engine, const PageFrame& frame, const ContentTree& tree,
                                PageObjectList& list, std::span<const int> positions, const PropertyEdit& edit,
                                QString& refusal) {
  // The listing is made on first need and kept for the whole call. A tree with stream object 0
  // whose texts keep their width never asks for it.
  std::shared_ptr<const PageObjectListing> listing;
  const auto page_listing = [&]() -> const PageObjectListing& {
    if (!listing) listing = PageListingNow(engine, list);
    return *listing;
  };
  const InheritedColors inherited =
      tree.StreamObject() != 0 ? InheritedColorsOf(engine, page_listing(), tree.StreamObject()) : InheritedColors();
  // `inherited` goes to the writer here and to `EnterSharedResources` at the end, so it has to
  // last until the content is stored.
  const StateWriter writer(tree, inherited);
  ContentEdits all;
  std::vector<int> restyled;
  // These point into `list.Objects()`, so the list must not change its objects before `OfLines`
  // has read them.
  std::vector<const PageObject*> widened;
  for (const int position : positions) {
    const PageObject& object = list.Objects()[static_cast<std::size_t>(position)];
    if (object.kind != ObjectKind::kText && object.kind != ObjectKind::kVector) continue;
    const std::optional<StateChange> change = StateChangeOf(edit, object.kind);
    if (!change) continue;
    // A text that a field's appearance shows takes its style from the field.
    if (!object.editable || object.shown) {
      refusal = object.refusal.isEmpty() || object.shown ? Tr("Cet objet ne peut pas être modifié.") : object.refusal;
      continue;
    }
    const ContentWrite write = object.kind == ObjectKind::kText
                                   ? writer.ApplyTextState(object.id, change->key, change->value, &object.line)
                                   : writer.ApplyPathState(object.id, change->key, change->value);
    // One refusal does not stop the others: the loop goes on, and a later refusal overwrites this
    // one.
    if (!write.Ok()) {
      refusal = RefusalText(write.refusal);
      continue;
    }
    // The places in each write count in the tree's content as it was read, which no edit has
    // changed yet, so the edits of several objects can be joined.
    for (const ContentEdit& e : write.edits.Items()) all.Replace(e.start, e.end, e.text);
    restyled.push_back(position);
    if (object.kind == ObjectKind::kText && ChangesWidth(change->key)) widened.push_back(&object);
  }
  // Without any edit nothing is stored and no position is given, while `refusal` keeps what the
  // loop put there.
  if (all.Empty()) return {};
  // The rest of each line that a text of it widens or narrows moves along; a line's first such text leads.
  const std::vector<LineFollowers> lines =
      widened.empty() ? std::vector<LineFollowers>() : LineFollowers::OfLines(page_listing(), widened, all);
  // The followers had to be worked out before this call, from the listing and the edits, as the
  // old places of the line's texts are known only until the new content is stored.
  const ContentEditOutcome outcome = StoreContentEdits(engine, frame, tree, all);
  if (!outcome.stored) {
    refusal = outcome.message;
    return {};
  }
  // Each line is moved by a step of its own. When the second of three fails, the first is undone
  // too, because the tree still holds the whole content from before.
  for (const LineFollowers& line : lines) {
    if (const ContentEditOutcome followed = line.Follow(engine, frame); !followed.stored) {
      StoreContentEdits(engine, frame, tree, ContentEdits());  // As it was.
      refusal = followed.message;
      return {};
    }
  }
  // The colour spaces that what follows a recoloured run names go into a form's resources once it is stored.
  if (!EnterSharedResources(engine, inherited)) {
    StoreContentEdits(engine, frame, tree, ContentEdits());  // As it was.
    refusal = Tr("Cet objet ne peut pas être modifié.");
    return {};
  }
  // `refusal` may be set beside a filled result, when some objects were restyled and another
  // refused.
  return restyled;
}

}  // namespace veldomark::app
