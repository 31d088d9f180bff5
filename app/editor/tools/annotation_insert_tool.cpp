/*
 * Supplies the annotation-specific parts of inserting: the table of kinds, the limits on the drawn
 * block, the writing through `CreateAnnotation`, and a follow-up for notes. `Create` passes the
 * request on and returns its outcome unchanged. `WrittenAt` then works on the annotation already
 * in the document, so a note exists before its text is asked for.
 */
#include "app/editor/tools/annotation_insert_tool.h"

#include "app/editing/editor_context.h"
#include "app/editor/editor_surface.h"
#include "app/model/documents/doc_item.h"
#include "app/model/translation.h"
#include "app/model/workspace.h"
#include "engine/api/facade_codes.h"
#include "engine/api/zalto_pdf.h"

namespace veldomark::app {
namespace {

using namespace insert_code;

constexpr InsertCode kCodes[] = {
    {kFreeText, "AnnotCreateFreeText", Msg("Texte libre"), Icon("annot-free-text"), 108, 120, 40},
    {kNote, "AnnotCreateNote", Msg("Note"), Icon("annot-note"), 109, 20, 24},
    {kNoteComment, "AnnotCreateComment", Msg("Commentaire"), Icon("annot-note"), 110, 22, 24},
    {kNoteHelp, "AnnotCreateHelp", Msg("Aide"), Icon("annot-note"), 111, 22, 24},
    {kNoteInsert, "AnnotCreateInsert", Msg("Insertion"), Icon("annot-note"), 112, 14, 14},
    {kNoteKey, "AnnotCreateKey", Msg("Clé"), Icon("annot-note"), 113, 26, 16},
    {kNoteNewParagraph, "AnnotCreateNewParagraph", Msg("Nouveau paragraphe"), Icon("annot-note"), 114, 22, 24},
    {kNoteParagraph, "AnnotCreateParagraph", Msg("Paragraphe"), Icon("annot-note"), 115, 22, 24},
    {kStamp, "AnnotCreateStamp", Msg("Tampon"), Icon("annot-stamp"), 116, 120, 30},
};

}  // namespace

const InsertToolDescription& AnnotationInsertTool::Description() {
  static const InsertToolDescription kTool{.codes = kCodes,
                                           .kind = InsertKind::kAnnotation,
                                           .right = InsertRight::kComment,
                                           .reason = Msg("Ajout de commentaire")};
  return kTool;
}

// Starts from the base look but replaces its restrictions as a whole, so a restriction set by
// `InsertTool::LookOf` does not carry over. For `kStamp` the comparison below gives `no_resize`
// false, for `kNoteKey` true.
InsertLook AnnotationInsertTool::LookOf(const InsertCode& code) const {
  InsertLook look = InsertTool::LookOf(code);
  look.restrictions = {.no_rotation = true, .no_rotation_centre_move = true};
  // Only free texts and stamps take a size of their own.
  look.restrictions.no_resize = code.code != kFreeText && code.code != kStamp;
  return look;
}

InsertOutcome AnnotationInsertTool::Create(TZaltoPDF& engine, const InsertRequest& request,
                                           const AppearanceSettings& appearance) const {
  return CreateAnnotation(engine, request, appearance);
}

void AnnotationInsertTool::WrittenAt(TDocItem& document, int index) {
  if (!NoteIconOf(Code())) return;
  // The note is written empty; what it says is asked for at once. The index is its pop-up's, the note's is before.
  const std::optional<QString> text = surface_.Work().prompts.AskText(
      {.icon = Icon("annot-note"), .caption = Tr("Note"), .label = Tr("Contenu de la note :")}, QString());
  // Cancelling or leaving the prompt empty keeps the note just written, without contents and
  // without a further change notice.
  if (!text || text->isEmpty()) return;
  {
    // The context is opened only after the prompt has returned, and the braces end it before
    // `NotifyChanged`, so whatever reacts to the change runs without this context still open.
    EditorContext context(document, surface_.Page());
    // Any result other than 1 counts as failure and skips the notice.
    if (!context || context.Engine().SetAnnotStrProperty(index - 1, annot_tag::kContents, text->toStdU16String()) != 1)
      return;
  }
  document.NotifyChanged(DocumentChange::OfPages({surface_.Page()}));
}

}  // namespace veldomark::app
