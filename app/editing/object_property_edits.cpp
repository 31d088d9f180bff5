/*
 * Turns one edited inspector row into changes on the selected objects of a page.
 * ApplyObjectProperty is the entry point: it binds the object list to the page's current content,
 * then sends geometry rows, retyped text and state changes of texts and paths down separate
 * routes. Outside the geometry rows, a second pass hands form fields, annotations and images to
 * their own handlers. The routes share the object list and a content tree whose positions hold
 * just until content is stored, so the tree is read again between successive stores. Outcomes are
 * merged into one changed flag and one refusal message, reported at the end.
 */
#include "app/editing/object_property_edits.h"

#include <cmath>
#include <numbers>

#include "app/editing/content_store.h"
#include "app/editing/dash_text.h"
#include "app/editing/editor_context.h"
#include "app/editing/object_move.h"
#include "app/editing/page_listing.h"
#include "app/editing/state_writer.h"
#include "app/editing/text_retype.h"
#include "app/model/commands/document_edit.h"
#include "app/model/documents/doc_item.h"
#include "app/model/translation.h"
#include "engine/api/zalto_pdf.h"
#include "platform/system/scope_guards.h"

namespace veldomark::app {
namespace {

// Carries a single state from StateOf to the StateWriter in RestyleContent. The key decides which
// member of the value is filled: number, text or color.
struct StateChange {
  StateKey key;
  StateValue value;
};

// A range test on the enumerator order: a row inserted between kPositionX and kAngle becomes a
// geometry row, and ApplyObjectProperty then skips both the restyling and the field, annotation
// and image pass for it.
bool IsGeometryRow(InspectorRow row) { return row >= InspectorRow::kPositionX && row <= InspectorRow::kAngle; }

/// Rows whose value changes how far a text reaches, so that its corners are read again.
bool ChangesExtent(InspectorRow row) {
  switch (row) {
    case InspectorRow::kTextSize:
    case InspectorRow::kCharSpacing:
    case InspectorRow::kWordSpacing:
    case InspectorRow::kHorizontalScale:
    case InspectorRow::kRise:
    case InspectorRow::kFont:
    case InspectorRow::kContent:
      return true;
    default:
      return false;
  }
}

std::optional<StateValue> Color(std::optional<EditorColor> color) {
  // An unset colour stays empty, so the object keeps its present colour instead of getting a
  // default one.
  if (!color) return std::nullopt;
  return StateValue{.color = color->value};
}

std::optional<StateValue> Number(double number) { return StateValue{.number = number}; }

/// What the row writes into the content of a text or a path; empty when the kind has no such state.
std::optional<StateChange> StateOf(const PropertyEdit& edit, ObjectKind kind) {
  // An empty result means "leave this object alone", not an error: RestyleContent passes over it
  // without a refusal.
  const ObjectProperties& v = edit.value;
  const bool text = kind == ObjectKind::kText;
  auto length = [&](double value) { return UserUnitToPoints(value, edit.unit); };
  // Lets an empty value from Color pass through as "no change", so that the cases below need no
  // test of their own.
  auto change = [](StateKey key, std::optional<StateValue> value) -> std::optional<StateChange> {
    if (!value) return std::nullopt;
    return StateChange{key, *value};
  };
  // Rows that a path also has come first; rows that exist just for text follow after the kind test
  // below.
  switch (edit.row) {
    case InspectorRow::kStyle:
      if (!v.paint) return std::nullopt;
      return change(text ? StateKey::kRenderMode : StateKey::kPaintMode, Number(static_cast<int>(*v.paint)));
    case InspectorRow::kBackColor:
      // The fill colour of a text is its text colour, set by kTextColor further down, so a back
      // colour has nothing to write for a text.
      return text ? std::nullopt : change(StateKey::kFillColor, Color(v.back_color));
    case InspectorRow::kBorderColor:
      return change(StateKey::kStrokeColor, Color(v.border_color));
    case InspectorRow::kBorderWidth:
      // The width is raised to zero before the unit conversion: an entry of -2 writes 0.
      return change(StateKey::kLineWidth, Number(length(std::max(0.0, v.border_width))));
    case InspectorRow::kBorderStyle:
    case InspectorRow::kBorderDash: {
      // An empty dash array is PDF's solid line, so style 0 wins over whatever dash text is still
      // in the edit. Both rows write the same state and read both values.
      if (v.border_style == 0) return change(StateKey::kDash, StateValue{.text = "[] 0"});
      const std::optional<QString> dash =
          ConvertDashText(v.dash, true, DashDirection::kToPoints, edit.unit, edit.separator);
      // Dash text that cannot be converted changes nothing and raises no message here.
      if (!dash) return std::nullopt;
      return change(StateKey::kDash, StateValue{.text = dash->toStdString()});
    }
    case InspectorRow::kLineCap:
      // PDF knows three cap styles, 0 to 2, and likewise three joins; a value outside is pulled to
      // the nearest end, so 5 becomes 2.
      return change(StateKey::kLineCap, Number(std::clamp(v.line_cap, 0, 2)));
    case InspectorRow::kLineJoin:
      return change(StateKey::kLineJoin, Number(std::clamp(v.line_join, 0, 2)));
    case InspectorRow::kMiterLimit:
      // The miter limit is a ratio of miter length to line width, which cannot fall below 1.
      return change(StateKey::kMiterLimit, Number(std::max(1.0, v.miter_limit)));
    default:
      break;
  }
  if (!text) return std::nullopt;
  switch (edit.row) {
    case InspectorRow::kTextColor:
      return change(StateKey::kFillColor, Color(v.text_color));
    case InspectorRow::kTextSize:
      // A size of zero or less is dropped rather than clamped. The size is written as given, while
      // spacings and rise go through the unit conversion.
      return v.text_size > 0 ? change(StateKey::kFontSize, Number(v.text_size)) : std::nullopt;
    case InspectorRow::kCharSpacing:
      return change(StateKey::kCharSpacing, Number(length(v.char_spacing)));
    case InspectorRow::kWordSpacing:
      return change(StateKey::kWordSpacing, Number(length(v.word_spacing)));
    case InspectorRow::kHorizontalScale:
      return v.horz_scaling > 0 ? change(StateKey::kHorzScaling, Number(v.horz_scaling)) : std::nullopt;
    case InspectorRow::kRise:
      // Unlike the size, a rise may be negative, which puts the text below the baseline.
      return change(StateKey::kRise, Number(length(v.rise)));
    default:
      return std::nullopt;
  }
}

/// The page's content as it is now, its operators bound to the list's objects.
ContentTree BoundTree(TZaltoPDF& engine, const PageFrame& frame, const ExtractionSettings& extraction,
                      PageObjectList& list) {
  // The tree describes the content as read at this moment. After any store its positions are
  // stale, and this must be called again before the next edit is computed.
  ContentTree tree = ContentTree::Load(engine.GetPageContentToString());
  GetObjectsList(list, engine, frame, extraction, tree, false);
  return tree;
}

/// Where the object's upright box goes for a changed position or size; positions count from the shown box's
/// top-left corner, y down, as the inspector shows them.
PageBounds WantedBounds(const PageFrame& frame, const PageObject& object, const PropertyEdit& edit) {
  // Page coordinates grow upward, so y1 is the top edge and y0 the bottom one.
  const Rect box = object.corners.Box();
  PageBounds b{box.x0, box.y0, box.x1, box.y1};
  const ObjectProperties& v = edit.value;
  auto points = [&](double value) { return UserUnitToPoints(value, edit.unit); };
  const CornerGeometry measured = ComputeCornerGeometry(object.corners);
  switch (edit.row) {
    case InspectorRow::kPositionX: {
      // The shift is the wanted position less the present one. With the shown box starting at 10
      // and the corner at 60, the present x is 50; a wanted 80 points gives 30, added to both
      // sides so that the width stays.
      const double dx = points(v.x) - (object.corners.top_left.x - frame.shown.x0);
      b.left += dx;
      b.right += dx;
      break;
    }
    case InspectorRow::kPositionY: {
      // The inspector counts downward, hence the subtraction from the shown top. With that top at
      // 800 and the corner at 700, the present y is 100; a wanted 120 gives 20, and both edges
      // drop by 20.
      const double dy = points(v.y) - (frame.shown.y1 - object.corners.top_left.y);
      b.top -= dy;
      b.bottom -= dy;
      break;
    }
    case InspectorRow::kWidth:
    case InspectorRow::kHeight: {
      const bool width = edit.row == InspectorRow::kWidth;
      const double wanted = std::max(0.0, points(width ? v.width : v.height));
      const double old = width ? measured.width : measured.height;
      // A zero size gives no ratio: only the edited dimension changes then.
      const double factor = old > 0 ? wanted / old : 0;
      // For a box of 100 by 50 with equal measured size, a wanted width of 150 gives a factor of
      // 1.5: the height becomes 75 with the ratio kept and stays 50 without it. A wanted width of
      // 0 gives a factor of 0, which also takes the height to 0 when the ratio is kept.
      const bool scale_other = edit.keep_ratio && old > 0;
      double new_width = b.Width(), new_height = b.Height();
      if (width || scale_other) new_width = factor > 0 || !width ? b.Width() * factor : wanted;
      if (!width || scale_other) new_height = factor > 0 || width ? b.Height() * factor : wanted;
      if (old <= 0) (width ? new_width : new_height) = wanted;
      // The left and top edges are the anchor: a resized object grows to the right and downward.
      b.right = b.left + new_width;
      b.bottom = b.top - new_height;
      break;
    }
    default:
      break;
  }
  return b;
}

/// The object's top edge against the page's x axis, anticlockwise, in degrees.
double EdgeAngle(const Corners& c) {
  // The result lies between -180 and 180; an edge rising from (0, 0) to (10, 10) gives 45.
  return std::atan2(c.top_right.y - c.top_left.y, c.top_right.x - c.top_left.x) * 180 / std::numbers::pi;
}

ContentEditOutcome ApplyGeometry(TZaltoPDF& engine, const PageFrame& frame, const ContentTree& tree, PageObject& object,
                                 const PropertyEdit& edit) {
  // Position and size share one path: the wanted box is worked out on the page, mapped to the
  // canvas and applied there as a block.
  if (edit.row != InspectorRow::kAngle) {
    const PageBounds b = WantedBounds(frame, object, edit);
    const CanvasPage canvas = CanvasOf(frame);
    std::optional<Rect> block;
    // Two opposite corners are enough to fix the box. The first starts an empty rectangle and the
    // second widens it, so the result is well ordered even if the mapping swaps the sides.
    for (const Point p : {Point{b.left, b.bottom}, Point{b.right, b.top}}) {
      const std::optional<Point> at = canvas.ToCanvas(p);
      if (!at) return {false, Tr("Cet objet ne peut pas être modifié.")};
      block = block ? block->Including(*at) : Rect{at->x, at->y, at->x, at->y};
    }
    return ApplyBlockGeometry(engine, frame, tree, canvas, *block, object);
  }
  if (object.kind == ObjectKind::kField) {
    // Fields turn in quarter steps, so the angle goes to the nearest one: 100 becomes 90, and 45
    // rounds up to 90.
    const int quarter = static_cast<int>(std::lround(edit.value.angle / 90)) * 90;
    const int widget = object.WidgetIndex();
    // The remainder of a negative number is negative in C++, so a full turn is added and reduced
    // again: -90 becomes 270, and 450 becomes 90.
    if (engine.SetFormFieldRotation(widget, ((quarter % 360) + 360) % 360) != 1)
      return {false, Tr("Cet objet ne peut pas être modifié.")};
    engine.UpdateAppearanceStream(widget);
    return {true, {}};
  }
  // The empty message makes the caller pass over annotations in a mixed selection without a
  // warning.
  if (object.kind == ObjectKind::kAnnotation) return {false, {}};
  // A path's angle is shown the other way round.
  const double wanted = object.kind == ObjectKind::kVector ? 360 - edit.value.angle : edit.value.angle;
  // The angle is absolute, so just the difference from the present edge is turned: an edge at 30
  // degrees with 90 wanted turns by 60. Applying the same value again leaves the object as it is.
  const double turn = (wanted - EdgeAngle(object.corners)) * std::numbers::pi / 180;
  const Point c = object.corners.Centre();
  // Read from left to right: the centre moves to the origin, the turn is made there, and the
  // centre moves back. In another order the object would swing away from its place.
  const Matrix shift = Matrix::Translation(-c.x, -c.y) * Matrix::Rotation(turn) * Matrix::Translation(c.x, c.y);
  return TransformContentObject(engine, frame, tree, object, shift);
}

/// Restyles every selected text and path with one rewrite of the content. Gives the positions restyled.
std::vector<int> RestyleContent(TZaltoPDF& engine, const PageFrame& frame, const ContentTree& tree,
                                PageObjectList& list, std::span<const int> positions, const PropertyEdit& edit,
                                QString& refusal) {
  const StateWriter writer(tree);
  // Edits are gathered here and stored once after the loop, because their positions all refer to
  // the same unchanged tree; storing inside the loop would shift the bytes under the later ones.
  ContentEdits all;
  std::vector<int> restyled;
  for (const int position : positions) {
    const PageObject& object = list.Objects()[static_cast<std::size_t>(position)];
    // Fields, annotations and images are left for the second pass of ApplyObjectProperty.
    if (object.kind != ObjectKind::kText && object.kind != ObjectKind::kVector) continue;
    const std::optional<StateChange> change = StateOf(edit, object.kind);
    if (!change) continue;
    // One locked object does not stop the others; a later refusal replaces an earlier one, so a
    // single message remains.
    if (!object.editable) {
      refusal = Tr("Cet objet ne peut pas être modifié.");
      continue;
    }
    const ContentWrite write = object.kind == ObjectKind::kText
                                   ? writer.ApplyTextState(object.id, change->key, change->value)
                                   : writer.ApplyPathState(object.id, change->key, change->value);
    if (!write.Ok()) {
      refusal = RefusalText(write.refusal);
      continue;
    }
    for (const ContentEdit& e : write.edits.Items()) all.Replace(e.start, e.end, e.text);
    restyled.push_back(position);
  }
  // Also covers writes that succeeded without producing an edit: nothing is stored, and no
  // position counts as restyled.
  if (all.Empty()) return {};
  const ContentEditOutcome outcome = StoreContentEdits(engine, frame, tree, all);
  // The store covers the whole batch, so when it fails none of the gathered positions is reported
  // as restyled.
  if (!outcome.stored) {
    refusal = outcome.message;
    return {};
  }
  return restyled;
}

/// Replaces what the page's image `index` shows by the picture of `file`, wherever the document shows it.
int ReplaceImageFromFile(TZaltoPDF& engine, int index, const QString& file) {
  constexpr int kNewImageId = 405, kImageIdOnce = 406;
  constexpr int kReencode = 0, kKeepTransparency = 6;
  if (file.isEmpty()) return 0;
  const int list = engine.GetPageImageList(0);
  if (list == 0) return 0;
  // Releases the list on each of the returns below, the early ones included.
  const ScopeExit release([&] { engine.ReleaseImageList(list); });
  // The second property is asked just when the first gives 0. A negative answer is not retried and
  // ends at the test below.
  int old_id = engine.GetImageListItemIntProperty(list, index, kNewImageId);
  if (old_id == 0) old_id = engine.GetImageListItemIntProperty(list, index, kImageIdOnce);
  if (old_id <= 0) return 0;
  engine.CompressImages(1);
  // A PNG keeps its transparency.
  const bool png = file.endsWith(".png", Qt::CaseInsensitive);
  // The choice rests on the file name's ending, in upper or lower case, not on the file's content.
  const int new_id = engine.AddImageFromFile(file.toStdU16String(), png ? kKeepTransparency : kReencode);
  if (new_id <= 0) return 0;
  // The caller takes 1 as changed and 0 as refused, which is why the early exits above return 0.
  return engine.ReplaceImage(old_id, new_id);
}

/// A text's extent changed: its corners are read again, by its number in the engine's list, so that the list keeps
/// it in its place.
void RereadTextCorners(TZaltoPDF& engine, const PageFrame& frame, const ExtractionSettings& extraction,
                       PageObjectList& list, std::span<const int> positions) {
  const std::vector<PageObject> texts = ReadTextObjects(engine, frame, extraction);
  for (const int position : positions) {
    PageObject& object = list.Objects()[static_cast<std::size_t>(position)];
    // The number counts from 1, so text 3 takes entry 2 of the fresh list. A number outside that
    // list leaves the old corners and title in place.
    if (object.kind != ObjectKind::kText || object.index < 1 || object.index > std::ssize(texts)) continue;
    object.corners = texts[static_cast<std::size_t>(object.index - 1)].corners;
    object.title = texts[static_cast<std::size_t>(object.index - 1)].title;
  }
}

}  // namespace

// Gives the wording passed to DocumentEdit::Finish. The switch has no default label, so a compiler
// with that warning enabled can point out a new row without a text; such a row would get an empty
// string.
QString PropertyReason(InspectorRow row) {
  switch (row) {
    case InspectorRow::kPage:
      return Tr("Déplacement d'objets sur une autre page");
    case InspectorRow::kPositionX:
    case InspectorRow::kPositionY:
      return Tr("Déplacement d'objets");
    case InspectorRow::kWidth:
    case InspectorRow::kHeight:
      return Tr("Taille d'objets");
    case InspectorRow::kAngle:
      return Tr("Rotation d'objets");
    case InspectorRow::kName:
      return Tr("Nom d'objets");
    case InspectorRow::kAuthor:
      return Tr("Auteur d'objets");
    case InspectorRow::kSubject:
      return Tr("Sujet d'objets");
    case InspectorRow::kChoice:
      return Tr("Edition des choix d'objets");
    case InspectorRow::kContent:
      return Tr("Contenu d'objets");
    case InspectorRow::kDefaultContent:
      return Tr("Contenu par défaut d'objets");
    case InspectorRow::kDescription:
      return Tr("Paramétrage étendu d'objets");
    case InspectorRow::kStyle:
      return Tr("Style d'objets");
    case InspectorRow::kBackColor:
      return Tr("Couleur de fond d'objets");
    case InspectorRow::kBorderColor:
      return Tr("Couleur de bordure d'objets");
    case InspectorRow::kBorderWidth:
      return Tr("Largeur des traits d'objets");
    case InspectorRow::kBorderStyle:
    case InspectorRow::kBorderDash:
      return Tr("Style des traits d'objets");
    case InspectorRow::kTabOrder:
      return Tr("Ordre de tabulation d'objets");
    case InspectorRow::kTextColor:
      return Tr("Couleur de texte d'objets");
    case InspectorRow::kTextSize:
      return Tr("Taille de texte d'objets");
    case InspectorRow::kMaxLength:
      return Tr("Longueur du texte d'objets");
    case InspectorRow::kTextAlignment:
      return Tr("Justification du texte d'objets");
    case InspectorRow::kTextOptions:
      return Tr("Options de texte d'objets");
    case InspectorRow::kCharSpacing:
      return Tr("Espacement de caractères d'objets");
    case InspectorRow::kWordSpacing:
      return Tr("Espacement de mots d'objets");
    case InspectorRow::kHorizontalScale:
      return Tr("Echelle horizontale d'objets");
    case InspectorRow::kRise:
      return Tr("Exposant ou indice d'objets");
    case InspectorRow::kFont:
      return Tr("Police de texte d'objets");
    case InspectorRow::kBehaviour:
      return Tr("Comportement d'objets");
    case InspectorRow::kImage:
      return Tr("Remplacement d'image");
    case InspectorRow::kLineCap:
      return Tr("Extrémité des traits d'objets");
    case InspectorRow::kLineJoin:
      return Tr("Jointure des traits d'objets");
    case InspectorRow::kMiterLimit:
      return Tr("Limite jointure des traits d'objets");
  }
  return {};
}

// Returns true as soon as one object changed, even if others were refused. The list is updated in
// place, so positions are checked against it before anything else.
bool ApplyObjectProperty(Workspace& workspace, TDocItem& document, int page, PageObjectList& list,
                         std::span<const int> positions, const PropertyEdit& edit) {
  std::vector<int> targets;
  for (const int position : positions) {
    if (position >= 0 && position < std::ssize(list.Objects())) targets.push_back(position);
  }
  if (targets.empty()) return false;
  // Checked before the edit is opened, so a refusal here leaves nothing to close.
  if (!document.Allows(Right::kChange)) {
    workspace.prompts.Tell(Severity::kWarning, Tr("Les droits de ce document ne permettent pas de le modifier."));
    return false;
  }
  // Declared outside the block below, so the edit outlives the editor context, which is closed
  // before the page is marked and the edit finished.
  DocumentEdit frame(workspace, document);
  if (!frame) return false;
  const ExtractionSettings& extraction = workspace.settings->extraction;
  bool changed = false;
  QString refusal;
  {
    const EditorContext context(document, page);
    if (!context) return false;
    TZaltoPDF& engine = context.Engine();
    ContentTree tree = BoundTree(engine, context.Page(), extraction, list);
    std::vector<int> reread;
    if (IsGeometryRow(edit.row)) {
      for (const int position : targets) {
        // Each placement changes the bytes that the next one's positions refer to.
        if (changed) tree = BoundTree(engine, context.Page(), extraction, list);
        // The edit holds an absolute value, so several objects given x = 50 all end with their
        // corner at 50 rather than moving by a common distance.
        const ContentEditOutcome outcome =
            ApplyGeometry(engine, context.Page(), tree, list.Objects()[static_cast<std::size_t>(position)], edit);
        changed |= outcome.stored;
        if (!outcome.stored && !outcome.message.isEmpty()) refusal = outcome.message;
      }
    } else if (edit.row == InspectorRow::kContent) {
      for (const int position : targets) {
        PageObject& object = list.Objects()[static_cast<std::size_t>(position)];
        // Fields and annotations receive the same row in the second pass further down.
        if (object.kind != ObjectKind::kText) continue;
        if (changed) tree = BoundTree(engine, context.Page(), extraction, list);
        const ContentEditOutcome outcome = RetypeText(engine, context.Page(), tree, object, edit.value.content);
        changed |= outcome.stored;
        if (outcome.stored) {
          reread.push_back(position);
          // Covers the texts retyped so far and runs before the next turn binds the list again, so
          // that they keep their place in it.
          RereadTextCorners(engine, context.Page(), extraction, list, reread);
        } else {
          refusal = outcome.message;
        }
      }
    } else {
      // Reached for the remaining rows too, such as a name or tab order; StateOf then yields
      // nothing, and the objects are dealt with in the pass below.
      reread = RestyleContent(engine, context.Page(), tree, list, targets, edit, refusal);
      changed = !reread.empty();
      // From here on the positions serve just for reading corners again, which a colour or line
      // style does not need.
      if (!ChangesExtent(edit.row)) reread.clear();
    }
    // Geometry rows are complete by now, as ApplyGeometry deals with the other kinds itself.
    if (!IsGeometryRow(edit.row)) {
      for (const int position : targets) {
        const PageObject& object = list.Objects()[static_cast<std::size_t>(position)];
        // Three outcomes: -1 means the row does not concern this object, 1 means changed, 0 means
        // refused. Starting at -1 keeps texts and paths from raising a warning here.
        int result = -1;
        if (object.kind == ObjectKind::kField) result = ApplyFieldProperty(engine, object, edit, workspace.prompts);
        if (object.kind == ObjectKind::kAnnotation) result = ApplyAnnotationProperty(engine, object, edit);
        if (object.kind == ObjectKind::kImage && edit.row == InspectorRow::kImage)
          result = ReplaceImageFromFile(engine, object.index, edit.value.image_file);
        changed |= result == 1;
        if (result == 0) refusal = Tr("Cet objet ne peut pas être modifié.");
      }
    }
    if (changed) {
      // Corners are refreshed first, so that the list is bound with the texts' new extent.
      RereadTextCorners(engine, context.Page(), extraction, list, reread);
      // The returned tree is dropped; the call serves to bring the list in line with the stored
      // content.
      BoundTree(engine, context.Page(), extraction, list);
    }
  }
  // In insert mode the page is not marked and the edit is not finished here, yet the result is
  // still true.
  if (changed && !edit.insert_mode) {
    frame.MarkPageChanged(page);
    frame.Finish(PropertyReason(edit.row));
  }
  // Told after the edit is finished, and also on partial success: with one locked text among
  // three, two are restyled and a single warning appears.
  if (!refusal.isEmpty()) workspace.prompts.Tell(Severity::kWarning, refusal);
  return changed;
}

}  // namespace veldomark::app
