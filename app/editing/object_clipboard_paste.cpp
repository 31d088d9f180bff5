/*
 * Pastes the entries of the workspace's object clipboard onto a page as text, form fields,
 * annotations, images and shapes. PasteClipObjects turns the whole paste down when rights are
 * lacking or an entry has a fault; otherwise it opens one edit, puts the engine's origin at the
 * top left and hands each entry to the function for its main type. The set of field names and the
 * user's answers about name clashes live for the whole loop, so one answer can serve later fields
 * and a cancel ends the loop. Objects pasted before a cancel are kept, and the edit is still
 * finished.
 */
#include "app/editing/clip_text.h"
#include "app/editing/editor_context.h"
#include "app/editing/object_clipboard_ops.h"
#include "app/editing/object_creator.h"
#include "app/model/commands/document_edit.h"
#include "app/model/documents/doc_item.h"
#include "app/model/formats/text_codecs.h"
#include "app/model/summaries/fonts.h"
#include "app/model/translation.h"
#include "app/model/util/text.h"
#include "engine/api/zalto_pdf.h"
#include "platform/system/scope_guards.h"

namespace veldomark::app {
namespace {

constexpr int kHelvetica = 4;
constexpr int kTopLeft = 1;
constexpr int kKeepPngTransparency = 6;
// The first stamp number that PasteAnnotation turns down; 0 to 13 are the standard stamps it can
// make.
constexpr int kImageStamp = 14;
constexpr int kTitleTag = 103;
constexpr int kSubjectTag = 127;

// Reads its values without a fallback, so the entry must have been through ClipEntryFault first.
// Colours, width, caps and joins are engine state and have to be set before the shape is drawn.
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
  // Fill and stroke swap numbers between the entry and the engine: 0 becomes 1 and 1 becomes 0.
  // Both stays 2, and any other value becomes 3, which draws neither.
  const int mode = render == 0 ? 1 : render == 1 ? 0 : render == 2 ? 2 : 3;
  if (*e.Int("SubType") == 0) {
    engine.DrawBox(*e.Real("PositionX1"), *e.Real("PositionY1"), *e.Real("Width"), *e.Real("Height"), mode);
  } else if (*e.Int("SubType") == 1 && mode != 3) {
    // DrawLine has no draw option of its own, so mode 3 is handled by not calling it.
    engine.DrawLine(*e.Real("PositionX1"), *e.Real("PositionY1"), *e.Real("PositionX2"), *e.Real("PositionY2"));
  }
}

/// The names that the fields of the document hold, kept up to date while the paste adds fields.
QSet<QString> FieldNames(TZaltoPDF& engine) {
  QSet<QString> names;
  // The engine numbers fields from 1 up to and including the count.
  for (int i = 1; i <= engine.FormFieldCount(); ++i)
    names.insert(QString::fromStdU16String(engine.GetFormFieldTitle(i)));
  return names;
}

/// What the user said to a name that a field already has, for this paste.
struct NameAnswers {
  // Empty until the user picks an answer for all; from then on PastedFieldName asks no more during
  // this paste.
  std::optional<Answer> to_all;
  // Tells the loop in PasteClipObjects to stop before the next entry.
  bool cancelled = false;
};

/// The name of the pasted field: its own, or, when the user would rather not link it to the field of that name, one
/// generated for its kind that no field has.
std::optional<QString> PastedFieldName(Prompts& prompts, const QString& title, int type, int choice_type,
                                       const QSet<QString>& names, NameAnswers& answers) {
  // A name that is still free is used without a question.
  if (!names.contains(title)) return title;
  // The cancel is only a starting value: with no standing answer, the question below replaces it.
  Answer answer = answers.to_all.value_or(Answer::kCancel);
  if (!answers.to_all) {
    answer = prompts.Ask(Severity::kConfirmation,
                         Tr("Le champ de formulaire \"%s\" existe déjà dans la destination.", title) + '\r' +
                             Tr("En conservant le nom d'origine, vous liez les champs partageant le même nom.") + '\r' +
                             Tr("Ainsi, lorsque vous modifierez la valeur d'un de ces champs,") + '\r' +
                             Tr("les valeurs des champs liés seront également modifiées !") + "\r\r" +
                             Tr("Désirez-vous conserver le nom d'origine ?"),
                         Answers::kYesNoAllCancel);
    // A plain yes or no holds for this field alone, so the next clash asks again.
    if (answer == Answer::kYesToAll || answer == Answer::kNoToAll) answers.to_all = answer;
  }
  if (answer == Answer::kCancel) {
    answers.cancelled = true;
    return std::nullopt;
  }
  if (answer == Answer::kYes || answer == Answer::kYesToAll) return title;
  // Types 1 and 3 are settled first, so the choice type is looked at only for lists: 1 and 3 are
  // list boxes, 2 and 4 drop-down lists.
  const char* pattern = type == 1                              ? "Zone de texte %s"
                        : type == 3                            ? "Case à cocher %s"
                        : choice_type == 1 || choice_type == 3 ? "Liste défilante %s"
                                                               : "Liste déroulante %s";
  // Two fields pasted in quick succession can get the same time stamp; the set of names, which
  // includes those just pasted, is what keeps the results apart.
  return UniqueFieldName(Tr(pattern, GetTimeStampText()), names);
}

void PasteField(TZaltoPDF& engine, Prompts& prompts, int page, const ClipEntry& e, QSet<QString>& names,
                NameAnswers& answers) {
  const int type = *e.Int("SubType");
  const int choice_type = e.Int("ChoiceType").value_or(0);
  // Kinds that cannot be made here are dropped before the name is looked at, so the user is not
  // asked about a field that will not be pasted.
  if (type != 1 && type != 3 && !(type == 5 && choice_type >= 1 && choice_type <= 4)) return;
  const std::optional<QString> name = PastedFieldName(prompts, e.Text("Title"), type, choice_type, names, answers);
  if (!name) return;
  const int field = engine.NewFormField(name->toStdU16String(), type);
  // On failure the name stays out of the set, so it still counts as free for later entries.
  if (field <= 0) return;
  // A later entry with the same title now meets this field and leads to the question, even if the
  // document had no such name before.
  names.insert(*name);
  const bool multiple = type == 5 && choice_type == 3;
  if (type == 5) {
    engine.SetFormFieldChoiceType(field, choice_type);
    for (const QString& choice : DecodeClipChoices(e.Text("Choices"))) {
      // Each choice serves both as the stored value and as the shown text. The choices go in
      // before the field's value, which picks among them.
      engine.AddFormFieldChoiceSub(field, choice.toStdU16String(), choice.toStdU16String());
    }
  }
  if (type == 1) engine.SetFormFieldTextSize(field, *e.Real("TextSize"));
  // Only choice type 3 can hold several selected values, so only there do the value and the
  // default need converting.
  const QString value = multiple ? MultiSelectValue(e.Text("Value")) : e.Text("Value");
  const QString default_value = multiple ? MultiSelectValue(e.Text("DefaultValue")) : e.Text("DefaultValue");
  engine.SetFormFieldValue(field, value.toStdU16String());
  engine.SetFormFieldDefaultValue(field, default_value.toStdU16String());
  const auto text = SplitColorRGB(*e.Int("TextColor"));
  engine.SetFormFieldColor(field, text[0], text[1], text[2]);
  // No colour takes the colour away rather than painting white.
  if (const int border = *e.Int("BorderColor"); border == kClipNoColor) {
    engine.RemoveFormFieldBorderColor(field);
  } else {
    const auto c = SplitColorRGB(border);
    engine.SetFormFieldBorderColor(field, c[0], c[1], c[2]);
  }
  if (const int back = *e.Int("BackColor"); back == kClipNoColor) {
    engine.RemoveFormFieldBackgroundColor(field);
  } else {
    const auto c = SplitColorRGB(back);
    engine.SetFormFieldBackgroundColor(field, c[0], c[1], c[2]);
  }
  engine.SetFormFieldPage(field, page);
  // The position is counted from the top left, which holds only while PasteClipObjects keeps the
  // origin there.
  engine.SetFormFieldBounds(field, *e.Real("PositionX"), *e.Real("PositionY"), *e.Real("Width"), *e.Real("Height"));
  engine.SetFormFieldStandardFont(field, kHelvetica);
  engine.SetFormFieldDescription(field, e.Text("Description").toStdU16String());
}

/// The annotation just added: a note's own rather than its pop-up, which comes after it.
int NewestAnnotation(TZaltoPDF& engine) {
  const int count = engine.AnnotationCount();
  // If the document has 6 annotations and the pop-up of number 5 is number 6, the answer is 5;
  // without such a link it is 6. The test on the count keeps index 0 from being asked for.
  return count > 1 && engine.GetAnnotPopup(count - 1) == count ? count - 1 : count;
}

void PasteAnnotation(TZaltoPDF& engine, const ClipEntry& e) {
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
      // Leaving on failure matters, because the title and subject below would otherwise go to an
      // annotation that was there before.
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
    // The free text call takes no colour, line width or text size, so these have to be set on the
    // engine beforehand.
    const auto line = SplitColorRGB(*e.Int("BorderColor"));
    engine.SetLineColor(line[0], line[1], line[2]);
    engine.SetLineWidth(*e.Real("PenWidth"));
    engine.SetLineDashEx(u"");
    engine.SetTextSize(12);
    engine.SetTransparency(0);
    if (engine.AddFreeTextAnnotationEx(x, y, width, height, content, 0, 2, 0) <= 0) return;
  } else {
    return;
  }
  // Annotations are reached by number, so this has to be read before anything else is added.
  const int added = NewestAnnotation(engine);
  engine.SetAnnotStrProperty(added, kTitleTag, e.Text("Title").toStdU16String());
  engine.SetAnnotStrProperty(added, kSubjectTag, e.Text("Subject").toStdU16String());
}

/// The image is always added from the entry's own bytes: the image it was copied from may since have been cut,
/// which blanks it wherever it is used.
void PasteImage(TZaltoPDF& engine, const ClipEntry& e) {
  const std::optional<std::string> bytes = DecompressAnsiString(e.Text("ImageStr").toLatin1().toStdString());
  // Bytes that cannot be unpacked, or an entry that holds none, leave the page as it was.
  if (!bytes || bytes->empty()) return;
  const int id = engine.AddImageFromString(*bytes, *e.Int("ImageType") == 4 ? kKeepPngTransparency : 0);
  // DrawRotatedImage works on the selected image, so nothing is drawn unless the new one was added
  // and selected.
  if (id <= 0 || engine.SelectImage(id) != 1) return;
  engine.DrawRotatedImage(*e.Real("PositionX"), *e.Real("PositionY"), *e.Real("Width"), *e.Real("Height"),
                          *e.Real("Angle"));
}

/// Grey is written in three equal channels, so that it is set as grey rather than left black.
void SetColor(const ClipEntry& entry, const char* space_key, const char* color_key,
              const std::function<void(double, double, double)>& set) {
  const int space = entry.Int(space_key).value_or(0);
  // Spaces 0, 3 and 4 share the RGB split below, 1 is grey, and any other leaves the engine's
  // colour alone.
  if (space != 0 && space != 1 && space != 3 && space != 4) return;
  const int color = entry.Int(color_key).value_or(0);
  if (space == 1) {
    // A grey level of 0.5 is set as (0.5, 0.5, 0.5).
    const double grey = SplitColorGray(color);
    set(grey, grey, grey);
    return;
  }
  const auto rgb = SplitColorRGB(color);
  set(rgb[0], rgb[1], rgb[2]);
}

void PasteText(TZaltoPDF& engine, const FontsSummary& fonts, const ClipEntry& e) {
  // Text settings stay in the engine between entries. After this reset, the tests below may skip
  // default values without taking over those of the previous text.
  engine.ClearTextFormatting();
  engine.SetTransparency(0);
  int font = FindFontIdByName(engine, fonts, e.Text("FontName"));
  // Falls back step by step while the id is 0: the named font, a Helvetica already in the
  // document, then a newly added standard font.
  if (font == 0) font = FindFontIdByName(engine, fonts, QStringLiteral("Helvetica"));
  if (font == 0) font = engine.AddStandardFont(kHelvetica);
  engine.SelectFont(font);
  engine.SetTextSize(*e.Real("FontSize"));
  SetColor(e, "ColorSpace", "TextColor", [&](double r, double g, double b) { engine.SetTextColor(r, g, b); });
  engine.SetTextAlign(0);
  if (const int mode = *e.Int("RenderStyle"); mode > 0) engine.SetTextMode(mode);
  if (const double v = *e.Real("CharSpace"); v != 0) engine.SetTextCharSpacing(v);
  if (const double v = *e.Real("WordSpace"); v != 0) engine.SetTextWordSpacing(v);
  if (const double v = *e.Real("HorScale"); v != 100) engine.SetTextScaling(v);
  if (const double v = *e.Real("Rise"); v != 0) engine.SetTextRise(v);
  // The border colour of a text is the engine's line colour, which a shape pasted earlier may have
  // changed.
  SetColor(e, "BorderColorSpace", "BorderColor", [&](double r, double g, double b) { engine.SetLineColor(r, g, b); });
  engine.SetLineWidth(*e.Real("BorderWidth"));
  engine.SetLineCap(*e.Int("LineCap"));
  engine.SetLineJoin(*e.Int("LineJoin"));
  // The position is the start of the baseline that the copy worked out, not a corner of the text's
  // box.
  engine.DrawRotatedText(*e.Real("PositionX"), *e.Real("PositionY"), *e.Real("Angle"),
                         e.Text("Content").toStdU16String());
}

}  // namespace

bool PasteClipObjects(Workspace& workspace, TDocItem& document, int page) {
  if (!document.Allows(Right::kChange)) {
    workspace.prompts.Tell(Severity::kWarning, Tr("Les droits de ce document ne permettent pas de le modifier."));
    return false;
  }
  const TClipList& clip = workspace.object_clipboard;
  for (int i = 0; i < clip.Count(); ++i) {
    // Every entry is checked before the edit opens, so a fault stops the paste while the document
    // is still unchanged.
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
    // Gives the origin back before the context goes, since locals are destroyed in reverse order.
    const ScopeExit origin([&] { engine.SetOrigin(0); });
    const FontsSummary fonts = FontsSummary::Read(engine);
    // Read once for the whole paste; PasteField adds each new name to it, so the fields need not
    // be read again for each entry.
    QSet<QString> names = FieldNames(engine);
    NameAnswers answers;
    // The flag is tested before each entry, so after a cancel the remaining texts, images and
    // shapes are left out as well as the fields.
    for (int i = 0; i < clip.Count() && !answers.cancelled; ++i) {
      const ClipEntry entry(clip.At(i));
      if (entry.Int("MainType") == 0) PasteText(engine, fonts, entry);
      if (entry.Int("MainType") == 2) PasteField(engine, workspace.prompts, page, entry, names, answers);
      if (entry.Int("MainType") == 3) PasteAnnotation(engine, entry);
      if (entry.Int("MainType") == 4) PasteImage(engine, entry);
      if (entry.Int("MainType") == 5) PasteShape(engine, entry);
    }
  }
  // Reached after the block above has closed the context and restored the origin.
  frame.MarkPageChanged(page);
  frame.Finish(Tr("Copie d'objets"));
  return true;
}

}  // namespace veldomark::app
