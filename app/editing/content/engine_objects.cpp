/*
 * Turns what the engine reports of the selected page into one flat list of page objects. The text
 * and image lists are extracted under temporary editor settings, read through their handles and
 * then released, while fields and annotations are read from the engine directly. Each reader
 * stamps a new object with the page's frame before filling it, since following a destination uses
 * the stamped page to get back to the page being read. The show and drawing numbers stored on
 * texts and images are what the binding to content operators looks them up by.
 */
#include "app/editing/content/engine_objects.h"

#include <algorithm>

#include "app/editing/content/line_frame.h"
#include "app/model/documents/engine_setup.h"
#include "app/model/settings/settings.h"
#include "app/model/summaries/destination.h"
#include "app/model/summaries/pages.h"
#include "app/model/translation.h"
#include "app/model/util/geometry.h"
#include "engine/api/facade_codes.h"
#include "engine/api/zalto_pdf.h"
#include "platform/system/scope_guards.h"

namespace veldomark::app {
namespace {

// Lines that start at their baseline origin, one per positioning operator.
constexpr int kTextBlocks = text_blocks::kLines;

// For objects with one colour space: the overall, fill and stroke kinds are kept equal. Fields set
// the three separately.
void SetSingleColorKind(PageObject& object, ColorKind kind) {
  object.color_kind = object.fill_color_kind = object.stroke_color_kind = kind;
}

/// A text block's corners as a box along its baseline. The extraction takes the top of its first and its last
/// character, so a line that ends in a taller or shorter run (another size, a fallback font) has a sloping top edge,
/// which would read as a slight turn. The top edge is put level with the baseline, at the taller of the two.
Corners SquaredTextCorners(const Corners& c) {
  // A level line with upright sides needs no change of frame. The comparisons are exact, so the
  // slightest turn or slant takes the general path below.
  if (c.bottom_left.y == c.bottom_right.y && c.top_left.x == c.bottom_left.x && c.top_right.x == c.bottom_right.x) {
    // The taller top is the larger y when the top lies above the baseline and the smaller y when
    // it lies below, as in upside-down text. With a baseline at 700 and tops at 710 and 712, both
    // top corners go to 712.
    const double top =
        c.bottom_left.y <= c.top_left.y ? std::max(c.top_left.y, c.top_right.y) : std::min(c.top_left.y, c.top_right.y);
    return {{c.top_left.x, top}, {c.top_right.x, top}, c.bottom_right, c.bottom_left};
  }
  // Corners that give no line frame are returned as they came.
  const std::optional<LineFrame> frame = LineFrame::Of(c);
  if (!frame) return c;
  const Point left = frame->In(c.top_left), right = frame->In(c.top_right);
  // In the line's frame the height can have either sign, so the magnitudes are compared and the
  // winner keeps its sign, which leaves the top edge on its side of the baseline.
  const double height = std::abs(left.y) >= std::abs(right.y) ? left.y : right.y;
  return {frame->Out({left.x, height}), frame->Out({right.x, height}), c.bottom_right, c.bottom_left};
}

/// Where each character box starts along the text's baseline, and where the last one ends; empty for no box.
std::vector<float> CharacterEdges(const Corners& corners, const std::vector<PDFTextCharBox>& boxes) {
  // The result has one entry more than there are boxes: three characters give three starts and the
  // end of the third. Gaps between boxes are not recorded, because only the last box contributes
  // its right side.
  const std::optional<LineFrame> frame = LineFrame::Of(corners);
  if (!frame || boxes.empty()) return {};
  const auto along = [&](PDFTextCorner corner) { return static_cast<float>(frame->In({corner.x, corner.y}).x); };
  std::vector<float> edges;
  edges.reserve(boxes.size() + 1);
  for (const PDFTextCharBox& box : boxes) edges.push_back(along(box.bottom_left));
  edges.push_back(along(boxes.back().bottom_right));
  return edges;
}

// A handle of zero or less means there is no list, and nothing is added. Lists, blocks and images
// are counted from 1 by the engine, and that number is kept as the object's index.
void ReadTexts(TZaltoPDF& engine, int list, const PageFrame& frame, std::vector<PageObject>& out) {
  if (list <= 0) return;
  const int count = engine.GetTextBlockCount(list);
  for (int block = 1; block <= count; ++block) {
    auto bound = [&](int i) { return engine.GetTextBlockBound(list, block, i); };
    PageObject& object = out.emplace_back();
    frame.Stamp(object);
    object.kind = ObjectKind::kText;
    object.index = block;
    // The engine numbers the bounds as x, y pairs from the bottom-left corner counterclockwise: 1
    // and 2 bottom left, 3 and 4 bottom right, 5 and 6 top right, 7 and 8 top left. Corners run
    // clockwise from the top left, so the pairs are passed in reverse.
    object.corners =
        SquaredTextCorners({{bound(7), bound(8)}, {bound(5), bound(6)}, {bound(3), bound(4)}, {bound(1), bound(2)}});
    // Taken from the squared corners; the raw ones could show a level line as slightly turned.
    object.angle = UprightAngle(object.corners);
    object.descent = engine.GetTextBlockDescent(list, block);
    object.drawn_leftward = engine.GetTextBlockDrawnLeftward(list, block) == 1;
    // BindTexts looks up the placing run by this show number and skips a text whose number is
    // negative.
    object.drawn_by = engine.GetTextBlockShow(list, block);
    object.first_glyph_show = engine.GetTextBlockFirstGlyphShow(list, block);
    object.last_show = engine.GetTextBlockLastShow(list, block);
    object.title = QString::fromStdU16String(engine.GetTextBlockText(list, block));
    SetSingleColorKind(object, ColorKindOfComponents(engine.GetTextBlockColorType(list, block)));
    ExtractedLook look{object.title, QString::fromStdU16String(engine.GetTextBlockFontName(list, block)),
                       engine.GetTextBlockFontSize(list, block)};
    // The engine counts colour components from 1, the array from 0.
    for (int i = 0; i < 4; ++i) look.color[static_cast<std::size_t>(i)] = engine.GetTextBlockColor(list, block, i + 1);
    look.edges = CharacterEdges(object.corners, engine.GetTextBlockCharBoxes(list, block));
    object.look = std::move(look);
  }
}

// A type outside the four listed formats gives no subtype; the image is still listed.
ObjectSubType ImageSubType(int type) {
  switch (type) {
    case image_type::kJpeg:
      return ObjectSubType::kJpeg;
    case image_type::kBmp:
      return ObjectSubType::kBmp;
    case image_type::kTiff:
      return ObjectSubType::kTiff;
    case image_type::kPng:
      return ObjectSubType::kPng;
    default:
      return ObjectSubType::kNone;
  }
}

void ReadImages(TZaltoPDF& engine, int list, const PageFrame& frame, std::vector<PageObject>& out) {
  if (list <= 0) return;
  const int count = engine.GetImageListCount(list);
  for (int image = 1; image <= count; ++image) {
    // Corner coordinates sit under consecutive property tags, x before y: corner 2 is read from
    // kFirstCorner + 4 and kFirstCorner + 5.
    auto corner = [&](int i) {
      return Point{engine.GetImageListItemDblProperty(list, image, image_tag::kFirstCorner + 2 * i),
                   engine.GetImageListItemDblProperty(list, image, image_tag::kFirstCorner + 2 * i + 1)};
    };
    PageObject& object = out.emplace_back();
    frame.Stamp(object);
    object.kind = ObjectKind::kImage;
    object.index = image;
    object.sub_type = ImageSubType(engine.GetImageListItemIntProperty(list, image, image_tag::kType));
    // BindImages finds the listed image by this number, and leaves the object unbound when it is
    // negative.
    object.drawn_by = engine.GetImageListItemIntProperty(list, image, image_tag::kDrawing);
    object.corners = {corner(0), corner(1), corner(2), corner(3)};
    object.angle = UprightAngle(object.corners);
    QString description = QString::fromStdU16String(engine.GetImageListItemFormatDesc(list, image, 1));
    const QString word = Tr("Image");
    // The title begins with the translated word, so its first occurrence is taken out of the
    // description to avoid showing it twice. A description without the word is used whole.
    if (const qsizetype at = description.indexOf(word); at >= 0) description.remove(at, word.size());
    object.title = word + Format(" %s %s", SubTypeText(object), description);
    switch (engine.GetImageListItemIntProperty(list, image, image_tag::kColorSpaceType)) {
      case image_color_space::kUnknown:
        SetSingleColorKind(object, ColorKind::kNone);
        break;
      case image_color_space::kGray:
        SetSingleColorKind(object, ColorKind::kGray);
        break;
      case image_color_space::kRgb:
        SetSingleColorKind(object, ColorKind::kRgb);
        break;
      case image_color_space::kCmyk:
        SetSingleColorKind(object, ColorKind::kCmyk);
        break;
      // An unlisted colour space leaves the three colour kinds at the values a new object starts
      // with.
      default:
        break;
    }
  }
}

// The type is asked of the field, but the kind of choice of the widget. For fields other than
// radio buttons with kids, ReadFields passes the same number for both.
ObjectSubType FieldSubType(TZaltoPDF& engine, int field, int widget) {
  switch (engine.GetFormFieldType(field)) {
    case field_type::kText:
      return ObjectSubType::kTextField;
    case field_type::kPushButton:
      return ObjectSubType::kPushButton;
    case field_type::kCheckBox:
      return ObjectSubType::kCheckBox;
    case field_type::kRadioButton:
      return ObjectSubType::kRadioButton;
    case field_type::kChoice:
      switch (engine.GetFormFieldChoiceType(widget)) {
        case choice_type::kNone:
          return ObjectSubType::kNone;
        case choice_type::kListBox:
          return ObjectSubType::kSingleSelectionList;
        case choice_type::kComboBox:
          return ObjectSubType::kDropDownList;
        case choice_type::kMultiSelectList:
          return ObjectSubType::kMultipleSelectionList;
        case choice_type::kEditableComboBox:
          return ObjectSubType::kEditableDropDownList;
        default:
          return ObjectSubType::kOtherChoice;
      }
    case field_type::kSignature:
      return ObjectSubType::kSignature;
    case field_type::kParent:
      return ObjectSubType::kParentField;
    default:
      return ObjectSubType::kUnknownField;
  }
}

/// Reading a destination selects its page, so the object's own is selected again.
void ReadDestination(TZaltoPDF& engine, int destination_id, PageObject& object) {
  const Destination destination = Destination::Read(engine, destination_id);
  engine.SelectPage(object.page);
  ObjectLink& target = object.EditTarget();
  target.destination_zoom = destination.zoom;
  // For a jump inside the document the link text is the target page's number, whereas for a URI
  // action it is the address.
  target.link = QString::number(engine.GetDestPage(destination_id));
  target.destination = {{destination.left, destination.top},
                        {destination.right, destination.top},
                        {destination.right, destination.bottom},
                        {destination.left, destination.bottom}};
}

// The action's type is recorded whatever it is. A URI action takes its address as the link;
// another action is followed only if it has a destination, and otherwise leaves the link
// untouched.
void ReadAction(TZaltoPDF& engine, int action_id, PageObject& object) {
  object.EditTarget().action_type = QString::fromStdU16String(engine.GetActionType(action_id)).toStdString();
  if (object.Target().action_type == "URI") {
    object.EditTarget().link = QString::fromStdU16String(engine.GetActionURL(action_id));
  } else if (const int destination = engine.GetActionDest(action_id); destination > 0) {
    ReadDestination(engine, destination, object);
  }
}

// A field that reports page 0 but has kids is placed by its first kid. With no kids either, 0 is
// returned.
int FieldPage(TZaltoPDF& engine, int field) {
  const int page = engine.GetFormFieldPage(field);
  if (page != 0 || engine.GetFormFieldKidCount(field) == 0) return page;
  return engine.GetFormFieldPage(engine.GetFormFieldKidTempIndex(field, 1));
}

void ReadFields(TZaltoPDF& engine, const PageFrame& frame, std::vector<PageObject>& out) {
  const int count = engine.FormFieldCount();
  for (int field = 1; field <= count; ++field) {
    // The engine's field count is not limited to the selected page, so fields placed elsewhere are
    // skipped here.
    if (FieldPage(engine, field) != frame.page) continue;
    // Normally the field is its own single widget. A radio button field with kids is replaced by
    // them, so a group of three buttons gives three objects that share an index and differ in
    // sub_index; one without kids stays as itself.
    std::vector<int> widgets{field};
    if (engine.GetFormFieldType(field) == field_type::kRadioButton) {
      if (const int kids = engine.GetFormFieldKidCount(field); kids > 0) {
        widgets.clear();
        for (int kid = 1; kid <= kids; ++kid) widgets.push_back(engine.GetFormFieldKidTempIndex(field, kid));
      }
    }
    for (const int widget : widgets) {
      PageObject& object = out.emplace_back();
      // Must come before ReadAction, which may select another page and then returns to the one
      // stamped here.
      frame.Stamp(object);
      object.kind = ObjectKind::kField;
      object.index = field;
      object.sub_index = widget;
      object.sub_type = FieldSubType(engine, field, widget);
      object.angle = engine.GetFormFieldRotation(widget);
      object.corners = Corners::OfBounds(
          engine.GetFormFieldBound(widget, dimension::kLeft), engine.GetFormFieldBound(widget, dimension::kTop),
          engine.GetFormFieldBound(widget, dimension::kWidth), engine.GetFormFieldBound(widget, dimension::kHeight));
      object.color_kind = ColorKind::kRgb;
      object.fill_color_kind = ColorKindOfComponents(engine.GetFormFieldBackgroundColorType(widget));
      object.stroke_color_kind = ColorKindOfComponents(engine.GetFormFieldBorderColorType(widget));
      if (const int action = engine.GetFormFieldActionID(widget, u""); action > 0) ReadAction(engine, action, object);
      object.title = QString::fromStdU16String(engine.GetFormFieldTitle(widget));
      // Fields and annotations become editable at once, whereas texts and images get this mark
      // from Bind when an operator is found for them.
      object.editable = true;
    }
  }
}

// The name is compared without regard to case; an empty or unlisted name gives no colour kind.
ColorKind AnnotationColorKind(const QString& space) {
  const QString upper = space.toUpper();
  if (upper == "GRAY") return ColorKind::kGray;
  if (upper == "RGB") return ColorKind::kRgb;
  if (upper == "CMYK") return ColorKind::kCmyk;
  return ColorKind::kNone;
}

void ReadAnnotations(TZaltoPDF& engine, const PageFrame& frame, std::vector<PageObject>& out) {
  const int count = engine.AnnotationCount();
  for (int annotation = 1; annotation <= count; ++annotation) {
    auto text = [&](int tag) { return QString::fromStdU16String(engine.GetAnnotStrProperty(annotation, tag)); };
    auto number = [&](int tag) { return engine.GetAnnotDblProperty(annotation, tag); };
    PageObject& object = out.emplace_back();
    // Stamped before any destination is read, because ReadDestination selects object.page again
    // and the next annotations are read from the selected page.
    frame.Stamp(object);
    object.kind = ObjectKind::kAnnotation;
    object.index = annotation;
    object.annotation_subtype = text(annot_tag::kSubtype).toStdString();
    object.corners = Corners::OfBounds(number(annot_tag::kLeft), number(annot_tag::kTop), number(annot_tag::kWidth),
                                       number(annot_tag::kHeight));
    SetSingleColorKind(object, AnnotationColorKind(text(annot_tag::kColorSpace)));
    // The sources of the link are tried in order: a direct destination, then an action, then the
    // annotation's contents. The first one present excludes the later ones, even if it yields no
    // link.
    if (const int destination = engine.GetAnnotDest(annotation); destination != 0) {
      // A direct destination has no action to take a type from, so it is given the type of a jump
      // within the document.
      object.EditTarget().action_type = "GoTo";
      ReadDestination(engine, destination, object);
    } else if (const int action = engine.GetAnnotActionID(annotation); action != 0) {
      ReadAction(engine, action, object);
      // When a URI action gives no address, the annotation's own URL property stands in for it.
      if (object.Target().action_type == "URI" && object.Target().link.isEmpty()) {
        object.EditTarget().link = text(annot_tag::kUrl);
      }
    } else {
      if (QString contents = text(annot_tag::kContents); !contents.isEmpty()) object.EditTarget().link = contents;
    }
    // Runs after all link sources, since the title is the link itself or a placeholder when none
    // was found.
    object.title = object.Target().link.isEmpty() ? Tr("(Vide)") : object.Target().link;
    object.editable = true;
  }
}

}  // namespace

PageFrame PageFrame::Read(TZaltoPDF& engine, int page, PageBox shown_box) {
  // The engine gives the size in its present unit, which the editor's reads keep at points. The box is the views'
  // own, so that what the editor measures from it is what the rulers and the pointer's place show.
  const QRectF box = ReadPageShape(engine, shown_box).box;
  // Normalizing orders the edges, so that y0 is the smaller y and y1 the larger whichever way the
  // view's rectangle runs.
  const Rect shown = Rect{box.left(), box.top(), box.right(), box.bottom()}.Normalized();
  return {page, NormalizeAngle(engine.PageRotation()), engine.PageWidth(), engine.PageHeight(), shown};
}

// Copies the page number, rotation and size, but not the shown box, which stays with the frame.
void PageFrame::Stamp(PageObject& object) const {
  object.page = page;
  object.page_rotation = rotation;
  object.page_width = width;
  object.page_height = height;
}

// Works on the page selected in the engine; frame must describe that same page, as it is not
// selected here.
std::vector<PageObject> ReadEngineObjects(TZaltoPDF& engine, const PageFrame& frame,
                                          const ExtractionSettings& extraction, PageObjectListing* listing,
                                          const PageObjectListing* before) {
  PageTextAndImageLists lists;
  {
    SetEditorTextExtraction(engine, 0);
    // Restores the caller's settings as soon as the extraction ends, also if it throws. The lists
    // are read after that, outside this block.
    const ScopeExit restore([&] { ApplyTextExtractionSettings(engine, extraction); });
    // Without a listing, before is ignored and the plain extraction runs.
    lists = listing ? engine.ExtractPageTextAndImageLists(kTextBlocks, *listing, before)
                    : engine.ExtractPageTextAndImageLists(kTextBlocks);
  }
  // Declared before the reading so that both lists are released on every way out, once the objects
  // have been filled. Handles that are not positive are skipped, as the readers do.
  const ScopeExit release([&] {
    if (lists.text_blocks > 0) engine.ReleaseTextBlocks(lists.text_blocks);
    if (lists.images > 0) engine.ReleaseImageList(lists.images);
  });
  std::vector<PageObject> objects;
  ReadTexts(engine, lists.text_blocks, frame, objects);
  ReadImages(engine, lists.images, frame, objects);
  ReadFields(engine, frame, objects);
  ReadAnnotations(engine, frame, objects);
  return objects;
}

// Follows the same order as ReadEngineObjects: extract under editor settings, restore them, read,
// then release the list. It makes no listing and leaves images, fields and annotations out.
std::vector<PageObject> ReadTextObjects(TZaltoPDF& engine, const PageFrame& frame,
                                        const ExtractionSettings& extraction) {
  int list = 0;
  {
    SetEditorTextExtraction(engine, 0);
    const ScopeExit restore([&] { ApplyTextExtractionSettings(engine, extraction); });
    list = engine.ExtractPageTextBlocks(kTextBlocks);
  }
  const ScopeExit release([&] {
    if (list > 0) engine.ReleaseTextBlocks(list);
  });
  std::vector<PageObject> objects;
  ReadTexts(engine, list, frame, objects);
  return objects;
}

// Goes by the count alone, so 0 components, as well as 2, gives no colour kind.
ColorKind ColorKindOfComponents(int components) {
  switch (components) {
    case 1:
      return ColorKind::kGray;
    case 3:
      return ColorKind::kRgb;
    case 4:
      return ColorKind::kCmyk;
    default:
      return ColorKind::kNone;
  }
}

}  // namespace veldomark::app
