/*
 * Copies selected page objects to the workspace's object clipboard as entries of named values, and
 * draws such entries onto a page again. CopySelectedObjects loads the content tree once, reads the
 * properties of each object it accepts and lets the writer for its kind fill an entry.
 * PasteClipObjects checks all entries before it opens an edit, then hands each to the paste
 * function for its main type. Writers and paste functions meet only through the key names and
 * number codes, so both sides must change together. Positions are stored with y growing downwards,
 * while the content tree's y grows upwards.
 */
#include "app/editing/object_clipboard_ops.h"

#include <cmath>

#include "app/editing/clip_text.h"
#include "app/editing/content_tree.h"
#include "app/editing/editor_context.h"
#include "app/editing/object_properties.h"
#include "app/model/commands/document_edit.h"
#include "app/model/documents/doc_item.h"
#include "app/model/formats/text_codecs.h"
#include "app/model/summaries/fonts.h"
#include "app/model/translation.h"
#include "engine/api/zalto_pdf.h"
#include "platform/system/scope_guards.h"

namespace veldomark::app {
namespace {

constexpr int kHelvetica = 4;
constexpr int kTopLeft = 1;
constexpr int kImageIdOnce = 406;
constexpr int kKeepPngTransparency = 6;

/// The image's file bytes, compressed, each byte one character.
void WriteImage(TZaltoPDF& engine, int image_list, ClipEntryWriter& w, const PageObject& object,
                const ObjectProperties& p) {
  // The entry's position is the bottom-left corner, from which PasteImage draws. With the top-left
  // corner at (100, 700), the bottom-left at (100, 650) and p.y at 92, PositionY is 92 + 50 = 142.
  const Point top_left = object.corners.top_left, bottom_left = object.corners.bottom_left;
  w.SetReal("PositionX", p.x + (bottom_left.x - top_left.x));
  w.SetReal("PositionY", p.y - (bottom_left.y - top_left.y));
  // Sides are measured between corners, so a turned image keeps its own size and not that of the
  // box around it.
  w.SetReal("Width", std::hypot(object.corners.top_right.x - top_left.x, object.corners.top_right.y - top_left.y));
  w.SetReal("Height", std::hypot(bottom_left.x - top_left.x, bottom_left.y - top_left.y));
  w.SetReal("Angle", p.angle);
  const int id = engine.GetImageListItemIntProperty(image_list, object.index, kImageIdOnce);
  w.Set("ImageID", id);
  w.Set("ImageType", object.sub_type == ObjectSubType::kPng ? 4 : 0);
  // An image that has no id or cannot be selected gets no bytes, and PasteImage draws nothing when
  // the bytes come out empty.
  const std::string bytes = id > 0 && engine.SelectImage(id) == 1 ? engine.SaveImageToString() : std::string();
  // Latin-1 maps each byte to one character and back, so the compressed bytes survive as text;
  // PasteImage must undo it with toLatin1.
  w.Set("ImageStr", QString::fromLatin1(CompressAnsiString(bytes)));
}

/// A rectangle or straight segment of a path, with its paint: drawn again as a shape of its own.
void WriteShape(const ContentTree& tree, ClipEntryWriter& w, const PageObject& object, const ObjectProperties& p) {
  // The node index must already be in range: CopySelectedObjects accepts a shape only after
  // checking it against the tree.
  const ContentNode& node = tree.Node(object.content_node);
  const Point corner = object.corners.top_left;
  // Moves a point of the content into the entry's frame by its distance from the top-left corner,
  // with y turned over. With p at (50, 92) and the corner at (50, 700), the point (80, 690)
  // becomes (80, 102).
  auto put = [&](int n, QPointF at) {
    w.SetReal(QStringLiteral("PositionX%1").arg(n), p.x + (at.x() - corner.x));
    w.SetReal(QStringLiteral("PositionY%1").arg(n), p.y - (at.y() - corner.y));
  };
  const bool rectangle = object.sub_type == ObjectSubType::kRectangle;
  w.Set("SubType", rectangle ? 0 : 1);
  w.Set("PathIdx", node.path_index);
  // A path without paint is stored as -1, which PasteShape turns into the draw option for neither
  // stroke nor fill.
  w.Set("RenderStyle", p.paint ? static_cast<int>(*p.paint) : -1);
  w.Set("BackColor", p.back_color.value_or(EditorColor{}).value);
  w.Set("BorderColor", p.border_color.value_or(EditorColor{}).value);
  if (rectangle) {
    // The box's top-left corner, as the engine draws boxes from the top.
    const QRectF box = node.matrix.mapRect(QRectF(0, 0, 1, 1));
    // QRectF's bottom() is the larger y, which is the upper edge where y grows upwards.
    put(1, QPointF(box.left(), box.bottom()));
    w.SetReal("Width", box.width());
    w.SetReal("Height", box.height());
  } else {
    // A segment runs from the current point to the point where the node's matrix puts (0, 0).
    put(1, node.current_point);
    put(2, node.matrix.map(QPointF(0, 0)));
    w.SetReal("Width", p.width);
    w.SetReal("Height", p.height);
  }
  // The stored points and sizes already include the matrix, so an angle here would turn the shape
  // twice.
  w.SetReal("Angle", 0);
  w.SetReal("BorderWidth", p.border_width);
  w.Set("BorderStyle", 0);
  w.Set("LineCap", p.line_cap);
  w.Set("LineJoin", p.line_join);
}

// The values are read without a fallback, so they must be present; PasteClipObjects runs
// ClipEntryFault over all entries before the first is drawn.
void PasteShape(TZaltoPDF& engine, const ClipEntry& e) {
  const auto fill = SplitColorRGB(*e.Int("BackColor"));
  const auto line = SplitColorRGB(*e.Int("BorderColor"));
  engine.SetFillColor(fill[0], fill[1], fill[2]);
  engine.SetLineColor(line[0], line[1], line[2]);
  engine.SetTransparency(0);
  engine.SetLineDashEx(u"");
  engine.SetLineWidth(*e.Real("BorderWidth"));
  engine.SetLineCap(*e.Int("LineCap"));
  engine.SetLineJoin(*e.Int("LineJoin"));
  // The engine's draw options: 0 stroke, 1 fill, 2 both, 3 neither.
  const int render = *e.Int("RenderStyle");
  // The entry numbers fill 0 and stroke 1, the reverse of the engine, so these two swap: 0 gives
  // 1, 1 gives 0, 2 stays 2 and anything else, such as -1, gives 3.
  const int mode = render == 0 ? 1 : render == 1 ? 0 : render == 2 ? 2 : 3;
  if (*e.Int("SubType") == 0) {
    engine.DrawBox(*e.Real("PositionX1"), *e.Real("PositionY1"), *e.Real("Width"), *e.Real("Height"), mode);
  } else if (*e.Int("SubType") == 1 && mode != 3) {
    // DrawLine takes no draw option, so a line with no paint has to be left out by the test above.
    engine.DrawLine(*e.Real("PositionX1"), *e.Real("PositionY1"), *e.Real("PositionX2"), *e.Real("PositionY2"));
  }
}

/// The image is always added from the entry's own bytes: the image it was copied from may since have been cut,
/// which blanks it wherever it is used.
void PasteImage(TZaltoPDF& engine, const ClipEntry& e) {
  const std::optional<std::string> bytes = DecompressAnsiString(e.Text("ImageStr").toLatin1().toStdString());
  if (!bytes || bytes->empty()) return;
  const int id = engine.AddImageFromString(*bytes, *e.Int("ImageType") == 4 ? kKeepPngTransparency : 0);
  // The draw call below names no image and works on the selected one, so the selection has to
  // succeed first.
  if (id <= 0 || engine.SelectImage(id) != 1) return;
  engine.DrawRotatedImage(*e.Real("PositionX"), *e.Real("PositionY"), *e.Real("Width"), *e.Real("Height"),
                          *e.Real("Angle"));
}

/// Where the text's baseline starts, in the frame of the properties' position: the engine draws a text from there.
QPointF BaselineStart(const ContentTree& tree, const PageObject& object, const ObjectProperties& p) {
  // Without a usable content node, the position from the properties has to serve as the start.
  if (object.content_node < 0 || object.content_node >= tree.NodeCount()) return {p.x, p.y};
  // The node's matrix sends the text's own origin to the page; the offset from the corner is then
  // applied with y turned over.
  const QPointF origin = tree.Node(object.content_node).matrix.map(QPointF(0, 0));
  const Point corner = object.corners.top_left;
  return {p.x + (origin.x() - corner.x), p.y - (origin.y() - corner.y)};
}

void WriteText(ClipEntryWriter& w, const ContentTree& tree, const PageObject& object, const ObjectProperties& p) {
  // The colour space travels with the colour, because SetColor needs it to choose between the grey
  // and the RGB split.
  w.Set("ColorSpace", static_cast<int>(object.fill_color_kind));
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
  w.Set("BorderStyle", 0);
  w.SetReal("FontSize", p.text_size);
  w.SetReal("CharSpace", p.char_spacing);
  w.SetReal("WordSpace", p.word_spacing);
  w.SetReal("Rise", p.rise);
  w.SetReal("HorScale", p.horz_scaling);
  w.Set("FontName", p.font_name);
  w.Set("LineCap", p.line_cap);
  w.Set("LineJoin", p.line_join);
}

/// Grey is written in three equal channels, so that it is set as grey rather than left black.
void SetColor(const ClipEntry& entry, const char* space_key, const char* color_key,
              const std::function<void(double, double, double)>& set) {
  const int space = entry.Int(space_key).value_or(0);
  // Other colour spaces leave the engine's current colour as it is; a missing space reads as 0 and
  // goes on to the RGB split.
  if (space != 0 && space != 1 && space != 3 && space != 4) return;
  const int color = entry.Int(color_key).value_or(0);
  if (space == 1) {
    const double grey = SplitColorGray(color);
    set(grey, grey, grey);
    return;
  }
  const auto rgb = SplitColorRGB(color);
  set(rgb[0], rgb[1], rgb[2]);
}

void PasteText(TZaltoPDF& engine, const FontsSummary& fonts, const ClipEntry& e) {
  // The engine keeps its text state from one entry to the next. Clearing it first lets the code
  // below set only the values that differ from the defaults, without a spacing left over from the
  // entry before.
  engine.ClearTextFormatting();
  engine.SetTransparency(0);
  int font = FindFontIdByName(engine, fonts, e.Text("FontName"));
  // A result of 0 means that no font was found: the entry's font is tried first, then a Helvetica
  // of the document, and only then is a standard font added.
  if (font == 0) font = FindFontIdByName(engine, fonts, QStringLiteral("Helvetica"));
  if (font == 0) font = engine.AddStandardFont(kHelvetica);
  engine.SelectFont(font);
  engine.SetTextSize(*e.Real("FontSize"));
  SetColor(e, "ColorSpace", "TextColor", [&](double r, double g, double b) { engine.SetTextColor(r, g, b); });
  engine.SetTextAlign(0);
  if (const int mode = *e.Int("RenderStyle"); mode > 0) engine.SetTextMode(mode);
  if (const double v = *e.Real("CharSpace"); v != 0) engine.SetTextCharSpacing(v);
  if (const double v = *e.Real("WordSpace"); v != 0) engine.SetTextWordSpacing(v);
  // The scale is a percentage, so its neutral value is 100 and not 0 as for the spacings.
  if (const double v = *e.Real("HorScale"); v != 100) engine.SetTextScaling(v);
  if (const double v = *e.Real("Rise"); v != 0) engine.SetTextRise(v);
  SetColor(e, "BorderColorSpace", "BorderColor", [&](double r, double g, double b) { engine.SetLineColor(r, g, b); });
  engine.SetLineWidth(*e.Real("BorderWidth"));
  engine.SetLineCap(*e.Int("LineCap"));
  engine.SetLineJoin(*e.Int("LineJoin"));
  engine.DrawRotatedText(*e.Real("PositionX"), *e.Real("PositionY"), *e.Real("Angle"),
                         e.Text("Content").toStdU16String());
}

}  // namespace

// Returns the number of entries now on the clipboard. The old content goes first, so the clipboard
// is left empty when the page cannot be opened.
int CopySelectedObjects(Workspace& workspace, TDocItem& document, int page, const PageObjectList& list,
                        std::span<const int> positions) {
  workspace.object_clipboard.Clear();
  const EditorContext context(document, page);
  if (!context) return 0;
  const ContentTree tree = ContentTree::Load(context.Engine().GetPageContentToString());
  // The image list renders the page: it is read once, and only when an image is copied.
  int image_list = 0;
  // Declared after the context, so it runs while the engine is still held, also when the loop is
  // left early.
  const ScopeExit release([&] {
    if (image_list > 0) context.Engine().ReleaseImageList(image_list);
  });
  for (const int position : positions) {
    if (position < 0 || position >= std::ssize(list.Objects())) continue;
    const PageObject& object = list.Objects()[static_cast<std::size_t>(position)];
    // A vector object counts only as a rectangle or a line whose node lies in the tree, since
    // WriteShape reads that node.
    const bool shape = object.kind == ObjectKind::kVector && object.content_node >= 0 &&
                       object.content_node < tree.NodeCount() &&
                       (object.sub_type == ObjectSubType::kRectangle || object.sub_type == ObjectSubType::kLine);
    if (object.kind != ObjectKind::kText && object.kind != ObjectKind::kImage && !shape) continue;
    const ObjectProperties p = GetSelectedObjectProperties(context.Engine(), context.Page(), tree, object,
                                                           Unit::kPoints, '.', workspace.settings->extraction);
    ClipEntryWriter w(workspace.object_clipboard.Add());
    w.Set("MainType", static_cast<int>(object.kind));
    w.Set("SubType", 0);
    w.Set("DocumentID", static_cast<int>(document.Id()));
    w.Set("Page", page);
    if (object.kind == ObjectKind::kText) {
      WriteText(w, tree, object, p);
    } else if (shape) {
      WriteShape(tree, w, object, p);
    } else {
      if (image_list == 0) image_list = context.Engine().GetPageImageList(0);
      WriteImage(context.Engine(), image_list, w, object, p);
    }
  }
  return workspace.object_clipboard.Count();
}

bool PasteClipObjects(Workspace& workspace, TDocItem& document, int page) {
  if (!document.Allows(Right::kChange)) {
    workspace.prompts.Tell(Severity::kWarning, Tr("Les droits de ce document ne permettent pas de le modifier."));
    return false;
  }
  const TClipList& clip = workspace.object_clipboard;
  for (int i = 0; i < clip.Count(); ++i) {
    // The whole clipboard is checked before the edit opens, so a fault in the last entry stops the
    // paste before the first is drawn.
    if (const auto fault = ClipEntryFault(clip.At(i))) {
      workspace.prompts.Tell(Severity::kWarning, *fault);
      return false;
    }
  }
  DocumentEdit frame(workspace, document);
  if (!frame) return false;
  {
    const EditorContext context(document, page);
    if (!context) return false;
    TZaltoPDF& engine = context.Engine();
    engine.SetOrigin(kTopLeft);
    // Destroyed before the context, so the origin goes back to 0 while the engine is still held.
    const ScopeExit origin([&] { engine.SetOrigin(0); });
    const FontsSummary fonts = FontsSummary::Read(engine);
    for (int i = 0; i < clip.Count(); ++i) {
      const ClipEntry entry(clip.At(i));
      // A missing MainType equals none of these numbers, so such an entry draws nothing.
      if (entry.Int("MainType") == 0) PasteText(engine, fonts, entry);
      if (entry.Int("MainType") == 4) PasteImage(engine, entry);
      if (entry.Int("MainType") == 5) PasteShape(engine, entry);
    }
  }
  frame.MarkPageChanged(page);
  frame.Finish(Tr("Copie d'objets"));
  return true;
}

}  // namespace veldomark::app
