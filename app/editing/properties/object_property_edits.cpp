#include "app/editing/properties/object_property_edits.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <map>
#include <numbers>
#include <set>

#include "app/editing/content/bound_contents.h"
#include "app/editing/content/segment_point.h"
#include "app/editing/editor_context.h"
#include "app/editing/writers/content_restyle.h"
#include "app/editing/writers/image_replacement.h"
#include "app/editing/writers/object_move.h"
#include "app/editing/writers/text_font_change.h"
#include "app/editing/writers/text_retype.h"
#include "app/model/commands/document_edit.h"
#include "app/model/documents/doc_item.h"
#include "app/model/translation.h"
#include "engine/api/page_object_listing.h"
#include "engine/api/zalto_pdf.h"

namespace veldomark::app {
namespace {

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

/// The contents as they are now, the page's and its own forms', their operators bound to the list's objects.
BoundContents BoundTree(TZaltoPDF& engine, const PageFrame& frame, const ExtractionSettings& extraction,
                        PageObjectList& list) {
  return ReadBoundContents(engine, frame, extraction, list);
}

/// Why an object whose content was not read again cannot be changed.
QString UnreadRefusal(const PageObject& object) {
  return object.refusal.isEmpty() ? Tr("Cet objet ne peut pas être modifié.") : object.refusal;
}

}  // namespace

Point PositionShift(const PageFrame& frame, const PageObject& object, const PropertyEdit& edit) {
  const ObjectProperties& v = edit.value;
  auto points = [&](double value) { return UserUnitToPoints(value, edit.unit); };
  switch (edit.row) {
    case InspectorRow::kPositionX:
      return {points(v.x) - (object.corners.top_left.x - frame.shown.x0), 0};
    case InspectorRow::kPositionY:
      return {0, (frame.shown.y1 - object.corners.top_left.y) - points(v.y)};
    default:
      return {};
  }
}

namespace {

PageBounds WantedBounds(const PageFrame& frame, const PageObject& object, const PropertyEdit& edit);
double TurnOf(const PageObject& object, const PropertyEdit& edit);

}  // namespace

ShapeChange ShapeChangeOf(const PageFrame& frame, const PageObject& object, const PropertyEdit& edit) {
  if (edit.row == InspectorRow::kAngle) return {.turn = TurnOf(object, edit)};
  if (edit.row != InspectorRow::kWidth && edit.row != InspectorRow::kHeight) return {};
  const Rect box = object.corners.Box();
  const PageBounds wanted = WantedBounds(frame, object, edit);
  return {.width_factor = box.Width() > 0 ? wanted.Width() / box.Width() : 1,
          .height_factor = box.Height() > 0 ? wanted.Height() / box.Height() : 1};
}

namespace {

/// Where the object's upright box goes for a changed position or size; positions count from the shown box's
/// top-left corner, y down, as the inspector shows them.
PageBounds WantedBounds(const PageFrame& frame, const PageObject& object, const PropertyEdit& edit) {
  const Rect box = object.corners.Box();
  PageBounds b{box.x0, box.y0, box.x1, box.y1};
  const ObjectProperties& v = edit.value;
  auto points = [&](double value) { return UserUnitToPoints(value, edit.unit); };
  const CornerGeometry measured = ComputeCornerGeometry(object.corners);
  switch (edit.row) {
    case InspectorRow::kPositionX:
    case InspectorRow::kPositionY: {
      const Point shift = PositionShift(frame, object, edit);
      b = {b.left + shift.x, b.bottom + shift.y, b.right + shift.x, b.top + shift.y};
      break;
    }
    case InspectorRow::kWidth:
    case InspectorRow::kHeight: {
      const bool width = edit.row == InspectorRow::kWidth;
      const double wanted = std::max(0.0, points(width ? v.width : v.height));
      const double old = width ? measured.width : measured.height;
      // A zero size gives no ratio: only the edited dimension changes then.
      const double factor = old > 0 ? wanted / old : 0;
      const bool scale_other = edit.keep_ratio && old > 0;
      double new_width = b.Width(), new_height = b.Height();
      if (width || scale_other) new_width = factor > 0 || !width ? b.Width() * factor : wanted;
      if (!width || scale_other) new_height = factor > 0 || width ? b.Height() * factor : wanted;
      if (old <= 0) (width ? new_width : new_height) = wanted;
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
  return std::atan2(c.top_right.y - c.top_left.y, c.top_right.x - c.top_left.x) * 180 / std::numbers::pi;
}

/// How far a new angle turns the object, anticlockwise in degrees: a path's angle is shown the other way round.
double TurnOf(const PageObject& object, const PropertyEdit& edit) {
  const double wanted = object.kind == ObjectKind::kVector ? 360 - edit.value.angle : edit.value.angle;
  return wanted - EdgeAngle(object.corners);
}

ContentEditOutcome ApplyGeometry(TZaltoPDF& engine, const PageFrame& frame, const ContentTree& tree, PageObject& object,
                                 const PropertyEdit& edit) {
  const bool position = edit.row == InspectorRow::kPositionX || edit.row == InspectorRow::kPositionY;
  // A segment's chosen point goes alone; an object without such a point moves whole.
  if (position && HasSegmentPoint(tree, object, edit.segment_point)) {
    return MoveSegmentPoint(engine, frame, tree, object, edit.segment_point, edit.row,
                            edit.row == InspectorRow::kPositionX ? edit.value.x : edit.value.y, edit.unit);
  }
  if (edit.row != InspectorRow::kAngle) {
    const PageBounds b = WantedBounds(frame, object, edit);
    const CanvasPage canvas = CanvasOf(frame);
    std::optional<Rect> block;
    for (const Point p : {Point{b.left, b.bottom}, Point{b.right, b.top}}) {
      const std::optional<Point> at = canvas.ToCanvas(p);
      if (!at) return {false, Tr("Cet objet ne peut pas être modifié.")};
      block = block ? block->Including(*at) : Rect{at->x, at->y, at->x, at->y};
    }
    return ApplyBlockGeometry(engine, frame, tree, canvas, *block, object);
  }
  if (object.kind == ObjectKind::kField) {
    const int quarter = static_cast<int>(std::lround(edit.value.angle / 90)) * 90;
    const int widget = object.WidgetIndex();
    const int rotation = ((quarter % 360) + 360) % 360;
    const bool turned_across = (rotation - engine.GetFormFieldRotation(widget)) % 180 != 0;
    if (engine.SetFormFieldRotation(widget, rotation) != 1) return {false, Tr("Cet objet ne peut pas être modifié.")};
    if (turned_across) {
      // The widget's box turns with its content, about its centre.
      const Rect box = object.corners.Box();
      const Point c = object.corners.Centre();
      const double width = box.y1 - box.y0, height = box.x1 - box.x0;
      engine.SetFormFieldBounds(widget, c.x - width / 2, c.y + height / 2, width, height);
    }
    engine.UpdateAppearanceStream(widget);
    return {true, {}};
  }
  if (object.kind == ObjectKind::kAnnotation) return {false, {}};
  const double turn = TurnOf(object, edit) * std::numbers::pi / 180;
  const Point c = object.corners.Centre();
  const Matrix shift = Matrix::Translation(-c.x, -c.y) * Matrix::Rotation(turn) * Matrix::Translation(c.x, c.y);
  return TransformContentObject(engine, frame, tree, object, shift);
}

/// Replaces what the page's image at `position` shows by the picture of the edit's file, wherever the document
/// shows it; with the ratio kept, the image first takes the new picture's proportions, its width and first corner
/// staying. 1 when replaced, 0 when refused (why goes to `refusal`), -1 when there was no file to take.
int ReplaceImageFromFile(TZaltoPDF& engine, const PageFrame& frame, const ExtractionSettings& extraction,
                         PageObjectList& list, int position, const PropertyEdit& edit, QString& refusal) {
  const ImageReplacement added =
      AddReplacementImage(engine, list.Objects()[static_cast<std::size_t>(position)].index, edit.value.image_file);
  if (added.new_id <= 0) {
    if (!added.failure.isEmpty()) refusal = added.failure;
    return added.failure.isEmpty() ? -1 : 0;
  }
  if (edit.keep_ratio && added.aspect > 0) {
    BoundContents contents = BoundTree(engine, frame, extraction, list);
    PageObject& object = list.Objects()[static_cast<std::size_t>(position)];
    PropertyEdit height{.row = InspectorRow::kHeight, .unit = Unit::kPoints};
    height.value.height = ComputeCornerGeometry(object.corners).width / added.aspect;
    const ContentTree* tree = contents.Of(object);
    const ContentEditOutcome outcome =
        tree ? ApplyGeometry(engine, frame, *tree, object, height) : ContentEditOutcome{false, UnreadRefusal(object)};
    if (!outcome.stored && !outcome.message.isEmpty()) refusal = outcome.message;
  }
  if (engine.ReplaceImage(added.old_id, added.new_id) == 1) return 1;
  refusal = Tr("Cet objet ne peut pas être modifié.");
  return 0;
}

/// A text's extent changed: its corners are read again, by its number in the engine's list, so that the list keeps
/// it in its place.
void RereadTextCorners(TZaltoPDF& engine, const PageFrame& frame, const ExtractionSettings& extraction,
                       PageObjectList& list, std::span<const int> positions) {
  const std::vector<PageObject> texts = ReadTextObjects(engine, frame, extraction);
  for (const int position : positions) {
    PageObject& object = list.Objects()[static_cast<std::size_t>(position)];
    if (object.kind != ObjectKind::kText || object.index < 1 || object.index > std::ssize(texts)) continue;
    object.corners = texts[static_cast<std::size_t>(object.index - 1)].corners;
    object.title = texts[static_cast<std::size_t>(object.index - 1)].title;
  }
}

/// Rows whose change a field shows on every widget it has, on whichever page.
bool ShownByEveryWidget(InspectorRow row) {
  return row == InspectorRow::kChoice || row == InspectorRow::kContent || row == InspectorRow::kStyle ||
         row == InspectorRow::kTextOptions;
}

/// The pages that show a widget of a field named in `titles`, in one pass over the form.
std::set<int> PagesOfFields(TZaltoPDF& engine, const std::set<std::u16string>& titles) {
  std::set<int> pages;
  for (int field = 1, n = engine.FormFieldCount(); field <= n; ++field) {
    if (!titles.contains(engine.GetFormFieldTitle(field))) continue;
    if (const int page = engine.GetFormFieldPage(field); page > 0) pages.insert(page);
    for (int kid = 1, kids = engine.GetFormFieldKidCount(field); kid <= kids; ++kid) {
      if (const int page = engine.GetFormFieldPage(engine.GetFormFieldKidTempIndex(field, kid)); page > 0)
        pages.insert(page);
    }
  }
  return pages;
}

}  // namespace

bool ApplyObjectProperty(Workspace& workspace, TDocItem& document, int page, PageObjectList& list,
                         std::span<const int> positions, const PropertyEdit& edit, QStringList* notices) {
  std::vector<int> targets;
  for (const int position : positions) {
    if (position >= 0 && position < std::ssize(list.Objects())) targets.push_back(position);
  }
  if (targets.empty()) return false;
  if (!document.Allows(Right::kChange)) {
    workspace.prompts.Tell(Severity::kWarning, Tr("Les droits de ce document ne permettent pas de le modifier."));
    return false;
  }
  DocumentEdit frame(workspace, document);
  if (!frame) return false;
  const ExtractionSettings& extraction = workspace.settings->extraction;
  bool changed = false;
  QString refusal;
  const auto notice = [notices](const QString& text) {
    if (notices && !text.isEmpty() && !notices->contains(text)) notices->append(text);
  };
  QString reason = PropertyReason(edit.row);
  std::set<int> other_pages;  // Where else the change shows.
  {
    const EditorContext context(document, page);
    if (!context) return false;
    TZaltoPDF& engine = context.Engine();
    BoundContents contents = BoundTree(engine, context.Page(), extraction, list);
    // The content that holds the object's operators, or why there is none to write.
    const auto content_of = [&](const PageObject& object, QString& why) {
      const ContentTree* tree = contents.Of(object);
      if (!tree) why = UnreadRefusal(object);
      return tree;
    };
    std::vector<int> reread;
    if (IsGeometryRow(edit.row)) {
      for (const int position : targets) {
        // Each placement changes the bytes that the next one's positions refer to.
        if (changed) contents = BoundTree(engine, context.Page(), extraction, list);
        PageObject& object = list.Objects()[static_cast<std::size_t>(position)];
        const ContentTree* tree = content_of(object, refusal);
        if (!tree) continue;
        const ContentEditOutcome outcome = ApplyGeometry(engine, context.Page(), *tree, object, edit);
        changed |= outcome.stored;
        if (!outcome.stored && !outcome.message.isEmpty()) refusal = outcome.message;
      }
    } else if (edit.row == InspectorRow::kContent) {
      for (const int position : targets) {
        if (list.Objects()[static_cast<std::size_t>(position)].kind != ObjectKind::kText) continue;
        if (changed) contents = BoundTree(engine, context.Page(), extraction, list);
        PageObject& object = list.Objects()[static_cast<std::size_t>(position)];
        const ContentTree* tree = content_of(object, refusal);
        if (!tree) continue;
        const ContentEditOutcome outcome = RetypeText(engine, context.Page(), *tree, object, edit.value.content);
        changed |= outcome.stored;
        if (outcome.stored) {
          notice(outcome.message);
          reread.push_back(position);
          RereadTextCorners(engine, context.Page(), extraction, list, reread);
        } else {
          refusal = outcome.message;
        }
      }
    } else if (edit.row == InspectorRow::kFont) {
      std::vector<PageObject> texts;
      std::vector<int> positions;
      for (const int position : targets) {
        const PageObject& object = list.Objects()[static_cast<std::size_t>(position)];
        if (object.kind != ObjectKind::kText) continue;
        if (!contents.Of(object)) {
          refusal = UnreadRefusal(object);
          continue;
        }
        texts.push_back(object);
        positions.push_back(position);
      }
      const std::vector<ContentEditOutcome> outcomes =
          ChangeTextFonts(engine, context.Page(), texts, edit.value.font_name, extraction, list);
      for (std::size_t i = 0; i < outcomes.size(); ++i) {
        changed |= outcomes[i].stored;
        if (outcomes[i].stored) {
          notice(outcomes[i].message);
          reread.push_back(positions[i]);
        } else if (!outcomes[i].message.isEmpty()) {
          refusal = outcomes[i].message;
        }
      }
    } else {
      // One rewrite for each content that holds a target: they are stored apart, so none moves another's bytes.
      std::map<const ContentTree*, std::vector<int>> by_content;
      for (const int position : targets) {
        const PageObject& object = list.Objects()[static_cast<std::size_t>(position)];
        if (object.kind != ObjectKind::kText && object.kind != ObjectKind::kVector) continue;
        if (const ContentTree* tree = content_of(object, refusal)) by_content[tree].push_back(position);
      }
      for (const auto& [tree, positions] : by_content) {
        std::ranges::copy(RestyleContent(engine, context.Page(), *tree, list, positions, edit, refusal),
                          std::back_inserter(reread));
      }
      changed = !reread.empty();
      if (!ChangesExtent(edit.row)) reread.clear();
    }
    if (!IsGeometryRow(edit.row)) {
      // Annotations made again come last: from the highest index down, none shifts another still to come.
      std::ranges::stable_sort(targets, std::ranges::greater{}, [&](int position) {
        const PageObject& object = list.Objects()[static_cast<std::size_t>(position)];
        return object.kind == ObjectKind::kAnnotation ? object.index : 0;
      });
      std::set<std::u16string> fields_shown_elsewhere;
      for (const int position : targets) {
        const PageObject& object = list.Objects()[static_cast<std::size_t>(position)];
        int result = -1;
        if (object.kind == ObjectKind::kField) result = ApplyFieldProperty(engine, object, edit, workspace.prompts);
        if (object.kind == ObjectKind::kAnnotation) result = ApplyAnnotationProperty(engine, object, edit);
        if (object.kind == ObjectKind::kImage && edit.row == InspectorRow::kImage) {
          // Tells its own refusal.
          if (ReplaceImageFromFile(engine, context.Page(), extraction, list, position, edit, refusal) == 1) {
            changed = true;
            reason = PropertyReason(edit.row);
          }
          continue;
        }
        if (result == 1 && object.kind == ObjectKind::kField && ShownByEveryWidget(edit.row))
          fields_shown_elsewhere.insert(engine.GetFormFieldTitle(object.index));
        // The history names what the last object changed became: a stamp made from the picture.
        if (result == 1 && edit.row == InspectorRow::kImage) reason = Tr("Image de tampon");
        changed |= result == 1;
        if (result == 0) refusal = Tr("Cet objet ne peut pas être modifié.");
      }
      if (!fields_shown_elsewhere.empty()) other_pages.merge(PagesOfFields(engine, fields_shown_elsewhere));
    }
    if (changed) {
      RereadTextCorners(engine, context.Page(), extraction, list, reread);
      BoundTree(engine, context.Page(), extraction, list);
    }
  }
  if (changed && !edit.insert_mode) {
    frame.MarkPageChanged(page);
    // Objects sent to another page change what that one shows too.
    if (edit.row == InspectorRow::kPage) frame.MarkPageChanged(edit.value.page);
    for (const int other : other_pages) frame.MarkPageChanged(other);
    frame.Finish(reason);
  }
  if (!refusal.isEmpty()) workspace.prompts.Tell(Severity::kWarning, refusal);
  return changed;
}

}  // namespace veldomark::app
