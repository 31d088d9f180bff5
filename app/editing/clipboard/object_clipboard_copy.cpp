/*
 * Turns selected page objects into clipboard entries of named values. CopySelectedObjects empties
 * the clipboard, copies the chosen objects by value, finds their operators in a freshly loaded
 * content tree, then hands each supported one with its properties to the writer for its kind. The
 * entries are read back by PasteClipObjects, so keys and numeric codes have to change on both
 * sides together. Positions are written with y growing downwards, while corners and content
 * matrices have y growing upwards, which is why vertical offsets are subtracted.
 */
#include <array>
#include <cmath>
#include <string_view>

#include "app/editing/clipboard/clip_field_entries.h"
#include "app/editing/clipboard/clip_path_entries.h"
#include "app/editing/clipboard/clip_text.h"
#include "app/editing/clipboard/object_clipboard_ops.h"
#include "app/editing/content/content_tree.h"
#include "app/editing/content/page_listing.h"
#include "app/editing/editor_context.h"
#include "app/editing/properties/object_properties.h"
#include "app/editing/writers/object_creator.h"
#include "app/model/documents/doc_item.h"
#include "app/model/formats/text_codecs.h"
#include "engine/api/facade_codes.h"
#include "engine/api/page_object_listing.h"
#include "engine/api/zalto_pdf.h"
#include "platform/system/scope_guards.h"
#include "platform/system/text.h"

namespace veldomark::app {
namespace {

constexpr int kImageIdOnce = image_tag::kStoredImageId;

int ColorValue(const std::optional<EditorColor>& color) { return color ? color->value : kClipNoColor; }

/// The image's file bytes, compressed, each byte one character.
void WriteImage(TZaltoPDF& engine, int image_list, ClipEntryWriter& w, const PageObject& object,
                const ObjectProperties& p) {
  // The entry places the image by its bottom-left corner, reached from the properties' position
  // with y flipped: with the top left at (100, 700), the bottom left at (100, 650) and p at (100,
  // 92), it is (100, 142). The sizes are side lengths, so they hold for a turned image: a top edge
  // running (30, 40) gives a width of 50.
  const Point top_left = object.corners.top_left, bottom_left = object.corners.bottom_left;
  w.SetReal("PositionX", p.x + (bottom_left.x - top_left.x));
  w.SetReal("PositionY", p.y - (bottom_left.y - top_left.y));
  w.SetReal("Width", std::hypot(object.corners.top_right.x - top_left.x, object.corners.top_right.y - top_left.y));
  w.SetReal("Height", std::hypot(bottom_left.x - top_left.x, bottom_left.y - top_left.y));
  w.SetReal("Angle", p.angle);
  const int id = engine.GetImageListItemIntProperty(image_list, object.index, kImageIdOnce);
  w.Set("ImageID", id);
  w.Set("ImageType", object.sub_type == ObjectSubType::kPng ? 4 : 0);
  // SaveImageToString takes no id and works on the selected image, so the selection has to succeed
  // first. Without a usable id the entry still gets an ImageStr, made from no bytes.
  const std::string bytes = id > 0 && engine.SelectImage(id) == 1 ? engine.SaveImageToString() : std::string();
  w.Set("ImageStr", QString::fromLatin1(CompressAnsiString(bytes)));
}

/// The annotation's subtype by its place among the standard ones; -1 for another. Only notes (0), free texts (2)
/// and stamps (12) can be pasted.
int ClipAnnotationType(const PageObject& object) {
  static constexpr std::array<std::string_view, 25> kSubtypes{
      "Text",        "Link",      "FreeText",       "Line",     "Square",    "Circle", "Polygon",
      "PolyLine",    "Highlight", "Underline",      "Squiggly", "StrikeOut", "Stamp",  "Caret",
      "Ink",         "Popup",     "FileAttachment", "Sound",    "Movie",     "Widget", "Screen",
      "PrinterMark", "TrapNet",   "Watermark",      "3D"};
  // The index itself is written as SubType, so the order of the table is part of the entry format:
  // "FreeText" gives 2 and "Stamp" gives 12.
  for (std::size_t i = 0; i < kSubtypes.size(); ++i) {
    if (EqualsIgnoreCase(object.annotation_subtype, kSubtypes[i])) return static_cast<int>(i);
  }
  return -1;
}

void WriteAnnotation(ClipEntryWriter& w, const PageObject& object, const ObjectProperties& p) {
  const int type = ClipAnnotationType(object);
  w.Set("SubType", type);
  w.Set("BorderColorSpace", p.border_color ? static_cast<int>(object.color_kind) : 0);
  w.Set("BorderColor", ColorValue(p.border_color));
  // The style is worked out from the border colour, so an annotation without one has none. Every
  // type but 0 goes through the stamp lookup, and the test below keeps the result for notes and
  // stamps only.
  const std::optional<int> style = !p.border_color ? std::nullopt
                                   : type == 0     ? NoteIconOfColor(p.border_color->value)
                                                   : StampTypeOfColor(p.border_color->value);
  // When AnnotStyle is left out, PasteAnnotation gives a note icon 0 and makes no stamp.
  if ((type == 0 || type == 12) && style) w.Set("AnnotStyle", *style);
  w.SetReal("PenWidth", p.border_width);
  w.SetReal("PositionX", p.x);
  w.SetReal("PositionY", p.y);
  w.SetReal("Width", p.width);
  w.SetReal("Height", p.height);
  w.Set("Title", p.name);
  w.Set("Author", p.author);
  w.Set("Subject", p.subject);
  w.Set("Content", p.content);
}

/// Where the text's baseline starts, in the frame of the properties' position: the engine draws a text from there.
QPointF BaselineStart(const ContentTree& tree, const PageObject& object, const ObjectProperties& p) {
  if (object.content_node < 0 || object.content_node >= tree.NodeCount()) return {p.x, p.y};
  // The matrix takes (0, 0) to the text's origin, whose offset from the corner is then applied to
  // p with y flipped: an origin at y 690 under a corner at y 700 moves a p.y of 92 to 102.
  const QPointF origin = tree.Matrix(object.content_node).map(QPointF(0, 0));
  const Point corner = object.corners.top_left;
  return {p.x + (origin.x() - corner.x), p.y - (origin.y() - corner.y)};
}

void WriteText(ClipEntryWriter& w, const ContentTree& tree, const PageObject& object, const ObjectProperties& p) {
  w.Set("ColorSpace", static_cast<int>(object.fill_color_kind));
  // An absent colour becomes the default EditorColor's value here, not kClipNoColor as in
  // WriteAnnotation.
  w.Set("TextColor", p.text_color.value_or(EditorColor{}).value);
  w.Set("BorderColorSpace", static_cast<int>(object.stroke_color_kind));
  w.Set("BorderColor", p.border_color.value_or(EditorColor{}).value);
  const QPointF start = BaselineStart(tree, object, p);
  w.SetReal("PositionX", start.x());
  w.SetReal("PositionY", start.y());
  w.SetReal("Width", p.width);
  w.SetReal("Height", p.height);
  w.SetReal("Angle", p.angle);
  w.Set("Content", p.content);
  w.Set("RenderStyle", 0);
  w.SetReal("BorderWidth", p.border_width);
  w.SetReal("FontSize", p.text_size);
  w.SetReal("CharSpace", p.char_spacing);
  w.SetReal("WordSpace", p.word_spacing);
  w.SetReal("Rise", p.rise);
  w.SetReal("HorScale", p.horz_scaling);
  w.Set("FontName", p.font_name);
  // Cap and join from the properties serve only when the text has no node in the tree; otherwise
  // the node's whole line state replaces them.
  LineState line;
  line.line_cap = p.line_cap;
  line.line_join = p.line_join;
  if (object.content_node >= 0 && object.content_node < tree.NodeCount()) line = tree.State(object.content_node).line;
  WriteClipLineStyle(w, line);
}

}  // namespace

int CopySelectedObjects(Workspace& workspace, TDocItem& document, int page, const PageObjectList& list,
                        std::span<const int> positions) {
  // Emptied before the page is opened, so a copy that fails there returns 0 and leaves nothing of
  // the earlier copy.
  workspace.object_clipboard.Clear();
  const EditorContext context(document, page);
  if (!context) return 0;
  ContentTree tree = LoadPageContent(context.Engine(), list.Objects());
  const PageObjectListing listing = context.Engine().GetPageObjectListing();
  // The copied objects, their operators found in the page's content as it is now.
  std::vector<PageObject> copied;
  for (const int position : positions) {
    if (position < 0 || position >= std::ssize(list.Objects())) continue;
    PageObject& object = copied.emplace_back(list.Objects()[static_cast<std::size_t>(position)]);
    // Node numbers held by the list may belong to another reading of the content. They are
    // cleared, for the object and its repeated shows, so that ResolveContentNodes fills them in
    // for this tree.
    object.content_node = kNoNode;
    for (TextCopy& copy : object.copies) copy.content_node = kNoNode;
  }
  ResolveContentNodes(copied, tree);
  // The image list renders the page: it is read once, and only when an image is copied.
  int image_list = 0;
  // Captures image_list by reference, so it sees a list opened later in the loop, and runs while
  // the context still exists because it is declared after it.
  const ScopeExit release([&] {
    if (image_list > 0) context.Engine().ReleaseImageList(image_list);
  });
  for (const PageObject& object : copied) {
    // Needs the node found above, so this test has to follow ResolveContentNodes.
    const bool shape = IsClipPathPart(tree, object);
    const bool field = object.kind == ObjectKind::kField && ClipFieldType(object.sub_type);
    const bool annotation = object.kind == ObjectKind::kAnnotation;
    if (object.kind != ObjectKind::kText && object.kind != ObjectKind::kImage && !shape && !field && !annotation)
      continue;
    // Asked for in points because the paste hands sizes such as FontSize and PenWidth to the
    // engine unscaled.
    const ObjectProperties p = GetSelectedObjectProperties(context.Engine(), context.Page(), &listing, object,
                                                           Unit::kPoints, '.', workspace.settings->extraction);
    ClipEntryWriter w(workspace.object_clipboard.Add());
    // The paste picks its branch by this number, so renumbering ObjectKind would change what an
    // entry is pasted as.
    w.Set("MainType", static_cast<int>(object.kind));
    w.Set("SubType", 0);
    w.Set("DocumentID", static_cast<int>(document.Id()));
    w.Set("Page", page);
    if (object.kind == ObjectKind::kText) {
      WriteText(w, tree, object, p);
    } else if (annotation) {
      WriteAnnotation(w, object, p);
    } else if (field) {
      WriteClipField(context.Engine(), w, object, p);
    } else if (shape) {
      WriteClipPath(tree, w, object, p);
    } else {
      if (image_list == 0) image_list = context.Engine().GetPageImageList(0);
      WriteImage(context.Engine(), image_list, w, object, p);
    }
  }
  return workspace.object_clipboard.Count();
}

}  // namespace veldomark::app
