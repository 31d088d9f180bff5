// One object of a page as the editor lists it: a text line, an image, a form field's widget, an annotation or one
// segment of a vector path.
#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/editing/content/boxed_optional.h"
#include "app/editing/content/content_tree.h"
#include "app/editing/content/corners.h"
#include "app/model/object_kind.h"

namespace veldomark::app {

/// What a kind holds within itself. Data, never a translated text: `SubTypeText` gives the words shown.
enum class ObjectSubType : std::uint8_t {
  kNone,
  // Images, by the engine's image type.
  kJpeg,
  kBmp,
  kTiff,
  kPng,
  // Form fields, by field type and, for choices, by the widget's choice type.
  kUnknownField,
  kTextField,
  kPushButton,
  kCheckBox,
  kRadioButton,
  kSingleSelectionList,
  kDropDownList,
  kMultipleSelectionList,
  kEditableDropDownList,
  kOtherChoice,
  kSignature,
  kParentField,
  // Vector segments, by their operator.
  kLine,
  kRectangle,
  kCurve,
};

/// The operators of a text's line after the one that places it, as the engine's listing gives them: the shows that
/// draw its runs (the placing operator's own, a quote's, among them) and the positioning operators that only go on
/// along the line, each in the order drawn.
struct LineOperators {
  std::vector<ByteRange> shows;
  std::vector<ByteRange> placers;
};

/// Another show of a text at its place, bound to an operator of the same content.
struct TextCopy {
  std::string id;
  int content_node = -1;
  Corners corners;
  /// The bytes of its positioning operator, as the engine's listing gives them.
  ByteRange bytes;
  LineOperators line;
};

/// Where the engine's listing of the page has an object: the run that places a text line (its first), the image, or
/// the path and its segment.
struct ListedPlace {
  enum class Kind : std::uint8_t { kNone, kText, kImage, kPath };
  Kind kind = Kind::kNone;
  /// Into the listing's texts, images or paths, by kind.
  int index = -1;
  /// Into the path's segments.
  int segment = -1;

  bool Empty() const { return kind == Kind::kNone; }
};

/// What a text drawn by a field's or an annotation's appearance shows of its owner.
enum class ShownValue : std::uint8_t { kFieldValue, kCaption, kContents };

/// The field or annotation whose appearance draws a text: editing the text edits what it shows, from which the
/// appearance is made again, so that the file never says one thing and shows another.
struct ShownText {
  ObjectKind owner_kind = ObjectKind::kField;
  /// The field, or the annotation, from 1.
  int owner = 0;
  /// The field's widget that draws it.
  int widget = 0;
  /// The annotation that moves: the owner itself, or the field's widget as the page's annotations list it; 0 when
  /// none is listed.
  int annotation = 0;
  ShownValue value = ShownValue::kFieldValue;
  /// A free text's contents before and after the line, which a new text goes between: empty when the line is all of
  /// them.
  QString before;
  QString after;
  /// Why the text cannot be edited through its owner; empty when it can.
  QString refusal;
};

/// What the page's text extraction reads of a text with it, as the inspector shows it: read with the text, so that
/// showing it does not extract the page's text again (on a page of millions of operators, a tenth of a second).
struct ExtractedLook {
  /// The text as the extraction reads it, before runs that it splits off are joined to it.
  QString text;
  QString font_name;
  double size = 0;
  /// RGB or CMYK, from the first.
  std::array<double, 4> color{};
  /// Where each character of `text` starts along the text's baseline, from its bottom-left corner, in page points,
  /// and then where the last one ends: the places of the glyphs as the engine draws them, which the caret, a
  /// selection and a click on the text go by. Empty when the extraction gave none.
  std::vector<float> edges;
};

/// What a field or an annotation leads to, or an annotation's text.
struct ObjectLink {
  /// "GoTo", "URI" or another action's type; empty when none.
  std::string action_type;
  /// The target page (as decimal text), the address, or an annotation's text.
  QString link;
  double destination_zoom = 0;
  Corners destination;
};

/// Its members are ordered to pack: a page may list millions.
struct PageObject {
  /// The editor's identifier once it has made a block for the object; empty otherwise.
  std::string id;
  ObjectKind kind = ObjectKind::kText;
  ObjectSubType sub_type = ObjectSubType::kNone;
  ColorKind color_kind = ColorKind::kNone;
  ColorKind fill_color_kind = ColorKind::kNone;
  ColorKind stroke_color_kind = ColorKind::kNone;
  /// Whether the editor can change the object: fields and annotations always; texts, images and segments when bound
  /// to an operator of a content tree that loaded, or shown by a field or annotation that can take a new text.
  bool editable = false;
  /// Matched during the present refresh.
  bool kept = false;
  /// A text line drawn glyph by glyph from the right: the operator that places its first glyph, at its right end,
  /// places it.
  bool drawn_leftward = false;
  /// Within its kind, from 1: the text block, image or annotation in the engine's list, the field, or the running
  /// number of a vector segment.
  int index = 0;
  /// The widget of a radio button; otherwise -1.
  int sub_index = -1;
  /// Texts and images: the engine's number of the show that drew the text's first glyph, or of the image's drawing,
  /// by which the listing of the page has them; -1 when the page's content and its forms do not draw it.
  int drawn_by = -1;
  /// Texts: the shows that drew its first glyph and its last, though other texts may hold glyphs of them too; -1
  /// when the page's content and its forms do not draw it.
  int first_glyph_show = -1;
  int last_show = -1;
  int page = 0;
  int page_rotation = 0;
  /// The content operator that places the object (a text's positioning operator, an image's "Do" or inline image, a
  /// segment's path operator); -1 when none matched, or for fields and annotations, which the engine places.
  int content_node = -1;
  /// Which content holds that operator: 0 the page's own, else the form XObject stream of that object number.
  int stream_object = 0;
  /// Where the listing that the object was read with has it; empty for what the listing does not draw (fields,
  /// annotations, the texts that their appearances show) and for an object that no listed operator places.
  ListedPlace listed;
  double page_width = 0;
  double page_height = 0;
  QString title;
  double angle = 0;
  /// In page points, y up, in the MediaBox's coordinates; the page's own rotation is not applied.
  Corners corners;
  /// Texts: how far their glyphs reach below the baseline, which their bottom corners stand on; in page points.
  double descent = 0;
  /// The bytes of the operator that places it (`content_node`'s) in its content, as the engine's listing gives them
  /// (page content offsets count the page's streams one after the other); empty when none. A content tree loaded for a
  /// write finds its node by them.
  ByteRange content_bytes;
  /// Annotations: the PDF subtype name ("Link", "Text", ...), as the file gives it.
  std::string annotation_subtype;
  /// Fields and annotations: what they lead to; kept apart, as the many other objects have none.
  BoxedOptional<ObjectLink> target;
  /// Texts bound to an operator: the operators of their line, found in the listing by what drew them.
  LineOperators line;
  /// Texts: the other shows of the same text at its place (a stroke pass beside the fill, a shadow), which are
  /// listed as this one and which the writers move, retype and delete with it.
  std::vector<TextCopy> copies;
  /// Texts that a field's or an annotation's appearance draws, rather than any content the editor rewrites.
  BoxedOptional<ShownText> shown;
  /// For a text read from the engine's extraction, what it read of it; none for other objects.
  BoxedOptional<ExtractedLook> look;
  /// Why the editor cannot change the object, where it knows more than that it cannot; empty otherwise.
  QString refusal;

  /// Whether an operator of a content places the object, found by the listing or in a tree.
  bool Bound() const { return content_node != -1 || !content_bytes.Empty(); }

  /// What the object leads to; an empty link when it leads nowhere.
  const ObjectLink& Target() const;
  /// The same, to be filled in.
  ObjectLink& EditTarget();

  /// The widget that geometry and colours are read from: a radio button's own, otherwise the field's.
  int WidgetIndex() const { return sub_type == ObjectSubType::kRadioButton ? sub_index : index; }
};

/// The upright box of what the object covers on the page: its corners', and for a text also its descenders'.
Rect InkBox(const PageObject& object);

/// "text", "image", "path", "field" or "annotation".
std::string_view KindName(ObjectKind kind);
/// The subtype as the user reads it: translated, except an annotation's PDF name.
QString SubTypeText(const PageObject& object);
/// "O<page>_<kind>_<index>_<title>": names the object's block and the content operators that draw or place it.
std::string ObjectIdentifier(const PageObject& object);
/// The same, for an object whose title, made fit for an identifier (`IdentifierTitle`), is `title`: for the many
/// objects that share one title.
std::string ObjectIdentifier(const PageObject& object, std::string_view title);
/// The object's title as its identifier holds it.
std::string IdentifierTitle(const PageObject& object);
/// The hint of the page view and of an object's block.
QString ObjectHintText(const PageObject& object);

}  // namespace veldomark::app
