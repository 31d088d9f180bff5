#include "app/editing/writers/text_font_change.h"

#include "app/editing/content/content_tree.h"
#include "app/editing/content/engine_objects.h"
#include "app/editing/content/page_listing.h"
#include "app/editing/editor_context.h"
#include "app/editing/writers/state_writer.h"
#include "app/editing/writers/text_retype.h"
#include "app/model/summaries/fonts.h"
#include "app/model/translation.h"
#include "engine/api/zalto_pdf.h"
#include "platform/system/unicode.h"

namespace veldomark::app {

ContentEditOutcome ChangeTextFont(TZaltoPDF& engine, const PageFrame& frame, const ContentTree& tree,
                                  const PageObject& object, const QString& name, const ExtractionSettings& extraction,
                                  PageObjectList& list) {
  const auto refused = [](QString why) { return ContentEditOutcome{false, std::move(why)}; };
  if (!object.editable) {
    return refused(object.refusal.isEmpty() ? Tr("Ce texte ne peut pas être modifié.") : object.refusal);
  }
  if (object.shown) {
    return refused(
        Tr("Ce texte est dessiné par un champ ou une annotation : sa police est celle de son propriétaire."));
  }
  // A form's content reads its own resources, where the font is not entered.
  if (object.stream_object != 0) {
    return refused(Tr("Ce texte est dessiné par un formulaire, qui ne lit pas les polices de la page."));
  }
  const int font = FindFontIdByName(engine, FontsSummary::Read(engine), name);
  if (font <= 0) return refused(Tr("La police %s n'est pas une police du document.", name));
  // Selected outside update mode, the font is entered in the page's resources.
  engine.SetUpdateMode(0);
  const bool selected = engine.SelectFont(font) == 1;
  const std::string resource = WideToAnsi(engine.FontReference());
  if (!selected || resource.empty()) return refused(Tr("La police %s ne peut pas être ajoutée à la page.", name));

  const std::string id = object.id;
  const QString text = object.title;
  const std::string original = engine.GetPageContentToString();
  const ContentWrite write =
      StateWriter(tree).ApplyTextState(id, StateKey::kFontName, StateValue{.text = resource}, object.corners.Box());
  if (!write.Ok()) return {false, RefusalText(write.refusal)};
  const ContentEditOutcome renamed = StoreContentEdits(engine, frame, tree, write.edits);
  if (!renamed.stored) return renamed;
  // The old codes mean other characters in the new font: the text is written again in it, once the list knows where
  // the line now reaches.
  if (const std::optional<int> at = list.FindById(id)) {
    PageObject& listed = list.Objects()[static_cast<std::size_t>(*at)];
    const std::vector<PageObject> texts = ReadTextObjects(engine, frame, extraction);
    if (listed.index >= 1 && listed.index <= std::ssize(texts))
      listed.corners = texts[static_cast<std::size_t>(listed.index - 1)].corners;
  }
  ContentTree renamed_tree = ContentTree::Load(engine.GetPageContentToString());
  GetObjectsList(list, engine, frame, extraction, renamed_tree, false);
  const std::optional<int> at = list.FindById(id);
  ContentEditOutcome retyped = refused(Tr("Ce texte n'a pas été retrouvé dans la police %s.", name));
  if (at) retyped = RetypeText(engine, frame, renamed_tree, list.Objects()[static_cast<std::size_t>(*at)], text);
  if (!retyped.stored) {
    engine.SetPageContentFromString(original);
    ContentTree restored = ContentTree::Load(original);
    GetObjectsList(list, engine, frame, extraction, restored, false);
  }
  return retyped;
}

}  // namespace veldomark::app
