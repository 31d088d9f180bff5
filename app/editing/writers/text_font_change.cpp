#include "app/editing/writers/text_font_change.h"

#include <algorithm>

#include "app/editing/content/bound_contents.h"
#include "app/editing/content/content_tree.h"
#include "app/editing/content/content_write.h"
#include "app/editing/content/engine_objects.h"
#include "app/editing/content/form_content.h"
#include "app/editing/content/page_listing.h"
#include "app/editing/editor_context.h"
#include "app/editing/writers/character_restyle.h"
#include "app/editing/writers/line_followers.h"
#include "app/editing/writers/preview_font.h"
#include "app/editing/writers/state_writer.h"
#include "app/editing/writers/text_retype.h"
#include "app/model/summaries/fonts.h"
#include "app/model/translation.h"
#include "engine/api/page_object_listing.h"
#include "engine/api/zalto_pdf.h"
#include "platform/system/unicode.h"

namespace veldomark::app {
namespace {

/// The name under which the own resources of the form XObject `stream_object` hold a font of the document named
/// `name`; empty when they hold none.
std::string FormFontResource(TZaltoPDF& engine, const FontsSummary& fonts, int stream_object, const QString& name) {
  const std::unordered_map<std::string, int> form_fonts = FormFontObjects(engine, stream_object);
  for (const TFontNodeData& font : fonts.fonts) {
    if (font.name != name || font.object_number <= 0) continue;
    for (const auto& [resource, object] : form_fonts) {
      if (object == font.object_number) return resource;
    }
  }
  return {};
}

/// The page's content as it is now, or that of the form XObject `stream_object`.
std::string ContentNow(TZaltoPDF& engine, int stream_object) {
  return stream_object == 0 ? engine.GetPageContentToString() : engine.GetObjectAsStreamToString(stream_object);
}

void Restore(TZaltoPDF& engine, int stream_object, const std::string& content) {
  if (stream_object == 0) {
    engine.ReplacePageContent(content);
  } else {
    engine.ReplaceFormContent(stream_object, content);
  }
}

/// The text line as its operators stand once `edits` are applied; none when they rewrote one of them.
std::optional<PageObject> Renamed(const PageObject& object, const ContentEdits& edits) {
  PageObject line = object;
  line.content_node = kNoNode;
  const auto place = [&](ByteRange& bytes) {
    const auto mapped = edits.Mapped(bytes.start, bytes.end);
    if (mapped) bytes = {mapped->first, mapped->second};
    return mapped.has_value();
  };
  if (!place(line.content_bytes)) return std::nullopt;
  // An operator of the line that the edits rewrote is no longer the line's.
  const auto place_all = [&](LineOperators& operators) {
    std::erase_if(operators.shows, [&](ByteRange& bytes) { return !place(bytes); });
    std::erase_if(operators.placers, [&](ByteRange& bytes) { return !place(bytes); });
  };
  place_all(line.line);
  for (TextCopy& copy : line.copies) {
    copy.content_node = kNoNode;
    if (!place(copy.bytes)) return std::nullopt;
    place_all(copy.line);
  }
  return line;
}

/// No resource, and why.
std::string Refused(QString& refusal, QString why) {
  refusal = std::move(why);
  return {};
}

}  // namespace

std::string EnterTextFont(TZaltoPDF& engine, const PageObject& object, const QString& name, QString& refusal,
                          bool* added) {
  if (added) *added = false;
  FontsSummary fonts = FontsSummary::Read(engine);
  int font = FindFontIdByName(engine, fonts, name);
  if (font <= 0) {
    // The lists of fonts offer Helvetica, which new texts take, in every document; it goes into the resources that
    // the text's content reads, below.
    engine.SetUpdateMode(1);
    font = AddStandardFontNamed(engine, name);
    engine.SetUpdateMode(0);
    if (font > 0) fonts = FontsSummary::Read(engine);
  }
  if (font <= 0) return Refused(refusal, Tr("La police %s n'est pas une police du document.", name));
  const std::vector<std::string> entered_before = engine.GetContentFontNames(object.stream_object);
  std::string resource;
  if (object.stream_object != 0) {
    // A form's content reads its own resources alone: the font is entered there, where it is not already.
    resource = FormFontResource(engine, fonts, object.stream_object, name);
    if (resource.empty()) {
      engine.SetUpdateMode(1);  // Else selecting it would enter it in the page's resources too.
      if (engine.SelectFont(font) == 1) resource = WideToAnsi(engine.UseSelectedFontInForm(object.stream_object));
      engine.SetUpdateMode(0);
    }
    if (resource.empty()) return Refused(refusal, Tr("La police %s ne peut pas être ajoutée à la page.", name));
  } else {
    // Selected outside update mode, the font is entered in the page's resources.
    engine.SetUpdateMode(0);
    const bool selected = engine.SelectFont(font) == 1;
    resource = WideToAnsi(engine.FontReference());
    if (!selected || resource.empty())
      return Refused(refusal, Tr("La police %s ne peut pas être ajoutée à la page.", name));
  }
  if (added) *added = std::ranges::find(entered_before, ResourceKey(resource)) == entered_before.end();
  return resource;
}

void TakeBackTextFont(TZaltoPDF& engine, const PageObject& object, const std::string& resource) {
  engine.RemoveContentFontName(object.stream_object, ResourceKey(resource));
}

ContentEditOutcome ChangeTextFont(TZaltoPDF& engine, const PageFrame& frame, const ContentTree& tree,
                                  const PageObject& object, const QString& name, const ExtractionSettings& extraction,
                                  PageObjectList& list, bool follow_line) {
  const auto refused = [](QString why) { return ContentEditOutcome{false, std::move(why)}; };
  if (!object.editable) {
    return refused(object.refusal.isEmpty() ? Tr("Ce texte ne peut pas être modifié.") : object.refusal);
  }
  if (object.shown) {
    return refused(OwnedTextStyleRefusal());
  }
  QString refusal;
  bool added = false;
  const std::string resource = EnterTextFont(engine, object, name, refusal, &added);
  if (resource.empty()) return refused(refusal);
  // A refused change leaves the resources as they were.
  const auto taking_back = [&](ContentEditOutcome outcome) {
    if (!outcome.stored && added) TakeBackTextFont(engine, object, resource);
    return outcome;
  };

  const std::string id = object.id;
  const QString text = object.title;
  const int stream_object = object.stream_object;
  const std::string original = ContentNow(engine, stream_object);
  const ContentWrite write =
      StateWriter(tree).ApplyTextState(id, StateKey::kFontName, StateValue{.text = resource}, &object.line);
  if (!write.Ok()) return taking_back({false, RefusalText(write.refusal)});
  // The rest of the line keeps its distance from the line's new end.
  const LineFollowers followers =
      follow_line ? LineFollowers(*PageListingNow(engine, list), object, write.edits) : LineFollowers();
  const ContentEditOutcome renamed = StoreContentEdits(engine, frame, tree, write.edits);
  if (!renamed.stored) return taking_back(renamed);
  // The old codes mean other characters in the new font: the same line is written again in it, found by the bytes
  // of its operators, which the renaming only moved, so that a run that the new font now sets apart stays the line's.
  ContentEditOutcome retyped = refused(Tr("Ce texte n'a pas été retrouvé dans la police %s.", name));
  if (std::optional<PageObject> line = Renamed(object, write.edits)) {
    std::vector<PageObject> lines{std::move(*line)};
    if (const std::optional<ContentTree> renamed_tree = LoadContentFor(engine, lines, lines.front()))
      retyped = RetypeText(engine, frame, *renamed_tree, lines.front(), text, false);
  }
  ReadBoundContents(engine, frame, extraction, list);
  if (retyped.stored) {
    if (const ContentEditOutcome followed = followers.Follow(engine, frame); !followed.stored) retyped = followed;
  }
  if (!retyped.stored) {
    Restore(engine, stream_object, original);
    taking_back(retyped);
    ReadBoundContents(engine, frame, extraction, list);
  }
  return retyped;
}

std::vector<ContentEditOutcome> ChangeTextFonts(TZaltoPDF& engine, const PageFrame& frame,
                                                std::span<const PageObject> objects, const QString& name,
                                                const ExtractionSettings& extraction, PageObjectList& list) {
  std::vector<PageObject> pending(objects.begin(), objects.end());
  std::vector<std::size_t> order(pending.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::ranges::sort(order, std::ranges::greater{},
                    [&](std::size_t i) { return std::pair(pending[i].stream_object, pending[i].content_bytes.start); });
  std::vector<ContentEditOutcome> outcomes(pending.size());
  for (const std::size_t k : order) {
    for (PageObject& object : pending) {
      object.content_node = kNoNode;
      for (TextCopy& copy : object.copies) copy.content_node = kNoNode;
    }
    const std::optional<ContentTree> tree = LoadContentFor(engine, pending, pending[k]);
    if (!tree || pending[k].content_node == kNoNode) {
      const QString& why = pending[k].refusal;
      outcomes[k] = {false, why.isEmpty() ? RefusalText(WriteRefusal::kObjectNotFound) : why};
      continue;
    }
    outcomes[k] = ChangeTextFont(engine, frame, *tree, pending[k], name, extraction, list);
  }
  return outcomes;
}

}  // namespace veldomark::app
