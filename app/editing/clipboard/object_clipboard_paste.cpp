#include <algorithm>
#include <cmath>
#include <string_view>

#include "app/editing/clipboard/clip_field_entries.h"
#include "app/editing/clipboard/clip_path_entries.h"
#include "app/editing/clipboard/clip_text.h"
#include "app/editing/clipboard/object_clipboard_ops.h"
#include "app/editing/content/bound_contents.h"
#include "app/editing/content/engine_objects.h"
#include "app/editing/content/listed_place.h"
#include "app/editing/editor_context.h"
#include "app/editing/writers/object_creator.h"
#include "app/editing/writers/text_retype.h"
#include "app/model/commands/document_edit.h"
#include "app/model/documents/doc_item.h"
#include "app/model/formats/text_codecs.h"
#include "app/model/settings/settings.h"
#include "app/model/summaries/fonts.h"
#include "app/model/translation.h"
#include "app/model/util/text.h"
#include "engine/api/facade_codes.h"
#include "engine/api/zalto_pdf.h"
#include "platform/system/scope_guards.h"

namespace veldomark::app {
namespace {

using origin::kTopLeft;
using standard_font::kHelvetica;
constexpr int kKeepPngTransparency = 6;
constexpr int kImageStamp = 14;
constexpr int kTitleTag = annot_tag::kName;
constexpr int kSubjectTag = annot_tag::kSubject;

/// The annotation just added: a note's own rather than its pop-up, which comes after it.
int NewestAnnotation(TZaltoPDF& engine) {
  const int count = engine.AnnotationCount();
  return count > 1 && engine.GetAnnotPopup(count - 1) == count ? count - 1 : count;
}

/// Grey is written in three equal channels, so that it is set as grey rather than left black.
void SetColor(const ClipEntry& entry, const char* space_key, const char* color_key,
              const std::function<void(double, double, double)>& set,
              const std::function<void(double, double, double, double)>& set_cmyk) {
  const int space = entry.Int(space_key).value_or(0);
  const int color = entry.Int(color_key).value_or(0);
  if (space == 1) {
    const double grey = SplitColorGray(color);
    set(grey, grey, grey);
  } else if (space == 0 || space == 3) {
    const auto [r, g, b] = SplitColorRGB(color);
    set(r, g, b);
  } else if (space == 4) {
    const auto [c, m, y, k] = SplitColorCMYK(color);
    set_cmyk(c, m, y, k);
  }
}

/// The stroke colour of a text or free text, in its own colour space.
void ApplyClipLineColor(TZaltoPDF& engine, const ClipEntry& e) {
  SetColor(
      e, "BorderColorSpace", "BorderColor", [&](double r, double g, double b) { engine.SetLineColor(r, g, b); },
      [&](double c, double m, double y, double k) { engine.SetLineColorCMYK(c, m, y, k); });
}

/// Helvetica from the document's fonts, else added. A pasted free text names no font of its own, and the engine's
/// current font is whatever it last read or wrote: often a subset without the text's glyphs.
void SelectHelvetica(TZaltoPDF& engine, const FontsSummary& fonts) {
  const int font = FindFontIdByName(engine, fonts, QStringLiteral("Helvetica"));
  engine.SelectFont(font != 0 ? font : engine.AddStandardFont(kHelvetica));
}

void PasteAnnotation(TZaltoPDF& engine, const FontsSummary& fonts, const ClipEntry& e) {
  const int type = *e.Int("SubType");
  const double x = *e.Real("PositionX"), y = *e.Real("PositionY"), width = *e.Real("Width"), height = *e.Real("Height");
  const std::u16string author = e.Text("Author").toStdU16String(), content = e.Text("Content").toStdU16String();
  QColor color;
  if (type == 0) {
    // A note whose colour the editor did not give it takes the first icon.
    const int icon = std::clamp(e.Int("AnnotStyle").value_or(0), 0, 6);
    color = NoteColor(icon);
    if (engine.AddNoteAnnotation(x, y, icon, x + 100, y - 100, 100, 150, author, content, color.redF(), color.greenF(),
                                 color.blueF(), 1) <= 0) {
      return;
    }
  } else if (type == 12) {
    // Only the standard stamps can be made again: not one made from an image, nor one of unknown kind.
    const std::optional<int> stamp = e.Int("AnnotStyle");
    if (!stamp || *stamp < 0 || *stamp >= kImageStamp) return;
    color = StampColor(*stamp);
    if (engine.AddStampAnnotation(x, y, width, height, *stamp, author, content, color.redF(), color.greenF(),
                                  color.blueF(), 0) <= 0) {
      return;
    }
  } else if (type == 2) {
    ApplyClipLineColor(engine, e);
    engine.SetLineWidth(*e.Real("PenWidth"));
    engine.SetLineDashEx(u"");
    SelectHelvetica(engine, fonts);
    engine.SetTextSize(12);
    engine.SetTransparency(0);
    if (engine.AddFreeTextAnnotationEx(x, y, width, height, content, 0, 2, 0) <= 0) return;
  } else {
    return;
  }
  const int added = NewestAnnotation(engine);
  engine.SetAnnotStrProperty(added, kTitleTag, e.Text("Title").toStdU16String());
  engine.SetAnnotStrProperty(added, kSubjectTag, e.Text("Subject").toStdU16String());
}

/// The image is always added from the entry's own bytes: the image it was copied from may since have been cut,
/// which blanks it wherever it is used.
void PasteImage(TZaltoPDF& engine, const ClipEntry& e) {
  const std::optional<std::string> bytes = DecompressAnsiString(e.Text("ImageStr").toLatin1().toStdString());
  if (!bytes || bytes->empty()) return;
  const int id = engine.AddImageFromString(*bytes, *e.Int("ImageType") == 4 ? kKeepPngTransparency : 0);
  if (id <= 0 || engine.SelectImage(id) != 1) return;
  engine.DrawRotatedImage(*e.Real("PositionX"), *e.Real("PositionY"), *e.Real("Width"), *e.Real("Height"),
                          *e.Real("Angle"));
}

/// Whether the selected font draws every character of `text` with a glyph of its own.
bool FontShows(TZaltoPDF& engine, const QString& text) {
  const QList<uint> characters = text.toUcs4();
  return std::ranges::all_of(characters, [&](uint c) { return engine.FontHasCharacter(static_cast<int>(c)) == 1; });
}

/// Draws the text entry; gives its text when its font lacks some of its characters, which the engine then writes as
/// codes that draw nothing or a stand-in.
std::optional<QString> PasteText(TZaltoPDF& engine, const FontsSummary& fonts, const ClipEntry& e) {
  engine.ClearTextFormatting();
  engine.SetTransparency(0);
  if (const int font = FindFontIdByName(engine, fonts, e.Text("FontName")); font != 0) {
    engine.SelectFont(font);
  } else {
    SelectHelvetica(engine, fonts);
  }
  engine.SetTextSize(*e.Real("FontSize"));
  SetColor(
      e, "ColorSpace", "TextColor", [&](double r, double g, double b) { engine.SetTextColor(r, g, b); },
      [&](double c, double m, double y, double k) { engine.SetTextColorCMYK(c, m, y, k); });
  engine.SetTextAlign(text_align::kLeft);
  if (const int mode = *e.Int("RenderStyle"); mode > 0) engine.SetTextMode(mode);
  if (const double v = *e.Real("CharSpace"); v != 0) engine.SetTextCharSpacing(v);
  if (const double v = *e.Real("WordSpace"); v != 0) engine.SetTextWordSpacing(v);
  if (const double v = *e.Real("HorScale"); v != 100) engine.SetTextScaling(v);
  if (const double v = *e.Real("Rise"); v != 0) engine.SetTextRise(v);
  ApplyClipLineColor(engine, e);
  ApplyClipDash(engine, e);
  engine.SetLineWidth(*e.Real("BorderWidth"));
  engine.SetLineCap(*e.Int("LineCap"));
  engine.SetLineJoin(*e.Int("LineJoin"));
  const QString content = e.Text("Content");
  engine.DrawRotatedText(*e.Real("PositionX"), *e.Real("PositionY"), *e.Real("Angle"), content.toStdU16String());
  if (FontShows(engine, content)) return std::nullopt;
  return content;
}

/// The pasted text lines, in the order in which the content draws them.
std::vector<const PageObject*> PastedTexts(const PageObjectList& list, std::size_t content_from) {
  const PastedPart part{.content_from = content_from};
  std::vector<const PageObject*> texts;
  for (const PageObject& object : list.Objects()) {
    if (object.kind == ObjectKind::kText && part.Holds(object)) texts.push_back(&object);
  }
  std::ranges::sort(texts, {}, [](const PageObject* object) { return object->content_bytes.start; });
  return texts;
}

/// Writes again, as typing into a line does, each pasted text whose font lacked some of its characters: a character
/// that the font cannot show is drawn in an installed face like it, and a blank that it has no glyph for becomes a
/// gap. `texts` holds, for each pasted text entry in order, its text where it has to be written again. The engine
/// must be in points from the bottom-left corner.
void RetypeUnshownTexts(TZaltoPDF& engine, const PageFrame& frame, const ExtractionSettings& extraction,
                        std::size_t content_from, const std::vector<std::optional<QString>>& texts) {
  for (std::size_t i = 0; i < texts.size(); ++i) {
    if (!texts[i]) continue;
    // Each retype changes the bytes that the next one's positions refer to.
    PageObjectList list;
    BoundContents contents = ReadBoundContents(engine, frame, extraction, list);
    const std::vector<const PageObject*> pasted = PastedTexts(list, content_from);
    // A text that did not become one line of its own is left as it was drawn.
    if (pasted.size() != texts.size()) return;
    if (const ContentTree* tree = contents.Of(*pasted[i])) {
      RetypeText(engine, frame, *tree, *pasted[i], *texts[i], false);
    }
  }
}

/// Where the content that the page had before the paste ends in its content now: the engine may have put a stream of
/// its own before it, to keep what it draws from the state that the old content leaves.
std::size_t EndOfOldContent(const std::string& before, const std::string& now) {
  const std::size_t at = std::string_view(now).find(before);
  return at == std::string_view::npos ? now.size() : at + before.size();
}

}  // namespace

bool PastedPart::Holds(const PageObject& object) const {
  switch (object.kind) {
    case ObjectKind::kField:
      return object.index > fields;
    case ObjectKind::kAnnotation:
      return object.index > annotations;
    case ObjectKind::kText:
    case ObjectKind::kImage:
    case ObjectKind::kVector: {
      const auto pasted = [&](const ByteRange& bytes) { return !bytes.Empty() && bytes.start >= content_from; };
      return object.stream_object == 0 &&
             (pasted(object.content_bytes) || std::ranges::any_of(object.copies, pasted, &TextCopy::bytes));
    }
    default:
      return false;
  }
}

std::vector<int> PastedPart::Made(std::span<const PageObject> objects, const PageObjectListing& listing) const {
  std::vector<int> made;
  for (int i = 0; i < std::ssize(objects); ++i) {
    if (Holds(objects[static_cast<std::size_t>(i)])) made.push_back(i);
  }
  // The runs that the paste drew in the page's own content, by where they start.
  const auto origin = [&](const ListedText& run) {
    return listing.states[static_cast<std::size_t>(run.state)].ctm.Apply(run.text_matrix.Apply({0, 0}));
  };
  std::vector<const ListedText*> drawn;
  for (const ListedText& run : listing.texts) {
    if (run.form < 0 && !run.show.Empty() && run.show.start >= content_from) drawn.push_back(&run);
  }
  const auto laid_over = [&](const PageObject& object) {
    const ListedText* own = object.kind == ObjectKind::kText ? ListedTextOf(listing, object) : nullptr;
    if (!own) return false;
    return std::ranges::any_of(drawn, [&](const ListedText* run) {
      const Point a = origin(*run), b = origin(*own);
      return run != own && std::hypot(a.x - b.x, a.y - b.y) <= kCornerTolerance && run->size == own->size &&
             listing.TextOf(*run) == listing.TextOf(*own);
    });
  };
  const auto seen = [&](const PageObject& object) {
    return std::ranges::any_of(made, [&](int i) {
      return objects[static_cast<std::size_t>(i)].corners.Matches(object.corners, kCornerTolerance);
    });
  };
  for (int i = 0; i < std::ssize(objects); ++i) {
    const PageObject& object = objects[static_cast<std::size_t>(i)];
    if (!Holds(object) && laid_over(object) && !seen(object)) made.push_back(i);
  }
  std::ranges::sort(made);
  return made;
}

bool PasteClipObjects(Workspace& workspace, TDocItem& document, int page, PastedPart* pasted) {
  if (!document.Allows(Right::kChange)) {
    workspace.prompts.Tell(Severity::kWarning, Tr("Les droits de ce document ne permettent pas de le modifier."));
    return false;
  }
  const TClipList& clip = workspace.object_clipboard;
  for (int i = 0; i < clip.Count(); ++i) {
    if (const auto fault = ClipEntryFault(clip.At(i))) {
      workspace.prompts.Tell(Severity::kWarning, *fault);
      return false;
    }
  }
  DocumentEdit frame(workspace, document);
  if (!frame) return false;
  bool cancelled = false;
  {
    const EditorContext context(document, page);
    if (!context) return false;
    TZaltoPDF& engine = context.Engine();
    // Entries count from the top-left corner of the box that their page shows; the engine's top-left origin stands
    // at the left edge of the page's space and its MediaBox's height, which need not be that corner.
    const PageFrame& frame = context.Page();
    const double dx = frame.shown.x0, dy = frame.height - frame.shown.y1;
    const std::string content_before = engine.GetPageContentToString();
    if (pasted) *pasted = {.fields = engine.FormFieldCount(), .annotations = engine.AnnotationCount()};
    std::vector<std::optional<QString>> texts;  // Of each text entry: its text, where its font lacks some of it.
    {
      engine.SetOrigin(kTopLeft);
      const ScopeExit restore_origin([&] { engine.SetOrigin(origin::kBottomLeft); });
      const FontsSummary fonts = FontsSummary::Read(engine);
      FieldPaste fields = StartFieldPaste(engine);
      PathPaste paths(clip);
      for (int i = 0; i < clip.Count() && !fields.cancelled; ++i) {
        ClipEntry entry(clip.At(i));
        entry.Translate(dx, dy);
        if (entry.Int("MainType") != 5) paths.Finish(engine);
        if (entry.Int("MainType") == 0) texts.push_back(PasteText(engine, fonts, entry));
        if (entry.Int("MainType") == 2) PasteClipField(engine, workspace.prompts, page, entry, fields);
        if (entry.Int("MainType") == 3) PasteAnnotation(engine, fonts, entry);
        if (entry.Int("MainType") == 4) PasteImage(engine, entry);
        if (entry.Int("MainType") == 5) paths.Paste(engine, entry);
      }
      paths.Finish(engine);
      cancelled = fields.cancelled;
    }
    const std::size_t content_from = EndOfOldContent(content_before, engine.GetPageContentToString());
    if (!cancelled) RetypeUnshownTexts(engine, frame, workspace.settings->extraction, content_from, texts);
    if (pasted) pasted->content_from = content_from;
  }
  if (cancelled) {
    // A paste that the user cancelled leaves nothing: what came before the question goes as well.
    workspace.engine.LoadSnapshot(document, document.History().CurrentIndex());
    return false;
  }
  frame.MarkPageChanged(page);
  frame.Finish(Tr("Copie d'objets"));
  return true;
}

}  // namespace veldomark::app
