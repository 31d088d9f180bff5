/*
 * Decides which form XObjects may be edited through the page, and loads their content and fonts.
 * KeepPrivateForms unbinds the objects whose form is drawn more than once or is not the page's
 * own, and LoadFormContent reads a form that the listing went through once into a tree in page
 * space. Both rely on SoleDrawings, which leads from a stream's object number to an index into the
 * listing's forms. ResourceKey brings names to the one spelling by which the font map is searched.
 */
#include "app/editing/content/form_content.h"

#include <QTransform>
#include <algorithm>
#include <optional>
#include <string_view>
#include <utility>

#include "app/editing/content/content_tree.h"
#include "app/editing/content/page_object.h"
#include "app/model/translation.h"
#include "engine/api/content_operators.h"
#include "engine/api/page_object_listing.h"
#include "engine/api/zalto_pdf.h"

namespace veldomark::app {
namespace {

/// Undoes the binding of an object to a form that is not the page's to edit; a text says why.
void LeaveUnbound(PageObject& object, const QString& reason) {
  object.content_node = kNoNode;
  object.content_bytes = {};
  object.stream_object = 0;
  object.editable = false;
  object.copies.clear();
  if (object.kind == ObjectKind::kText) object.refusal = reason;
}

// Stream object 0 stands for the page's own content, which these checks leave alone.
bool InForm(const PageObject& object) { return object.Bound() && object.stream_object != 0; }

}  // namespace

std::unordered_map<int, int> SoleDrawings(const PageObjectListing& listing) { return listing.SoleDrawings(); }

void KeepPrivateForms(TZaltoPDF& engine, int page_number, const PageObjectListing& listing,
                      std::vector<PageObject>& objects) {
  if (std::ranges::none_of(objects, InForm)) return;
  const std::unordered_map<int, int> sole = SoleDrawings(listing);
  // A form that the map lacks is treated like one without a sole drawing, so it is unbound as
  // well.
  const auto drawing_of = [&](int stream_object) {
    const auto it = sole.find(stream_object);
    return it == sole.end() ? kNoDrawing : it->second;
  };
  for (PageObject& object : objects) {
    if (InForm(object) && drawing_of(object.stream_object) == kNoDrawing) {
      LeaveUnbound(object, Tr("Ce texte fait partie d'un dessin que la page répète : le modifier changerait chacune "
                              "de ses copies."));
    }
  }
  // The first pass changed the objects in place, so this sees only the forms it spared, and may
  // save the costly check below.
  if (std::ranges::none_of(objects, InForm)) return;
  // Whether a form is shared takes reading the whole document: it is asked only now that some object binds.
  const std::vector<bool> owned = engine.GetPageOwnedFormDrawings(page_number, listing);
  for (PageObject& object : objects) {
    const int drawing = InForm(object) ? drawing_of(object.stream_object) : kNoDrawing;
    // The drawing is an index into `owned`; one outside it counts as not owned, so doubt ends in
    // unbinding.
    if (InForm(object) && (drawing < 0 || static_cast<std::size_t>(drawing) >= owned.size() ||
                           !owned[static_cast<std::size_t>(drawing)])) {
      LeaveUnbound(object,
                   Tr("Ce texte fait partie d'un dessin montré aussi ailleurs : le modifier le changerait partout."));
    }
  }
}

std::optional<ContentTree> LoadFormContent(TZaltoPDF& engine, const PageObjectListing& listing, int stream_object) {
  const std::unordered_map<int, int> drawings = SoleDrawings(listing);
  const auto sole = drawings.find(stream_object);
  // A negative drawing is refused before it serves as an index.
  if (sole == drawings.end() || sole->second < 0) return std::nullopt;
  const int drawing = sole->second;
  const ListedForm& form = listing.forms[static_cast<std::size_t>(drawing)];
  std::string content = engine.GetObjectAsStreamToString(stream_object);
  // A listing made from a stream of another length no longer describes these bytes.
  if (content.size() != listing.streams[static_cast<std::size_t>(form.stream)].size) return std::nullopt;
  // The form's matrix applies first. If it doubles and the page then shifts by 100, x = 10 lands
  // at 120; the other order would give 220.
  const Matrix base = form.matrix * listing.states[static_cast<std::size_t>(form.state)].ctm;
  return ContentTree::Load(std::move(content), QTransform(base.a, base.b, base.c, base.d, base.e, base.f),
                           stream_object);
}

std::unordered_map<std::string, int> FormFontObjects(TZaltoPDF& engine, int stream_object) {
  std::unordered_map<std::string, int> fonts;
  // If a name came twice, `emplace` would keep the first font.
  for (auto& [name, font_object] : engine.GetResourceFontObjects(stream_object))
    fonts.emplace(std::move(name), font_object);
  return fonts;
}

// "F1", "/F1" and "/F#31" all give "F1". Text that reads as more than one value, such as "F 1",
// gives an empty key.
std::string ResourceKey(std::string_view written) {
  std::vector<ContentValue> name =
      ReadContentValues(written.starts_with('/') ? std::string(written) : "/" + std::string(written));
  return name.size() == 1 && name.front().IsName() ? std::move(name.front().bytes) : std::string();
}

}  // namespace veldomark::app
