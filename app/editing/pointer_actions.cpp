/*
 * Carries out what the page view asks of a page outside the editor: reading a block's text, an
 * area's text or an image, and writing a highlight, a field's value or a comment's. The readers
 * open an EditorContext on the page, give an empty result when that fails, and undo engine
 * settings or lists through scope guards. The two writers check the document's rights, open a
 * DocumentEdit, work on the page in an inner EditorContext, and reach Finish once the engine has
 * returned 1. GetDestinationView works on an engine that its caller has set up.
 */
#include "app/editing/pointer_actions.h"

#include "app/editing/content/page_object.h"
#include "app/editing/editor_context.h"
#include "app/model/commands/document_edit.h"
#include "app/model/commands/object_values.h"
#include "app/model/documents/doc_item.h"
#include "app/model/documents/engine_setup.h"
#include "app/model/translation.h"
#include "engine/api/facade_codes.h"
#include "engine/api/zalto_pdf.h"
#include "platform/system/scope_guards.h"

namespace veldomark::app {
namespace {

constexpr int kAreaTextOption = text_layout::kRawBlocks;
constexpr int kHighlight = markup_type::kHighlight;
constexpr int kAnnotContents = annot_tag::kContents, kAnnotUri = annot_tag::kUrl;
using field_type::kCheckBox, field_type::kChoice, field_type::kRadioButton, field_type::kText;

/// The state that ticks a check box: its own, as the file names it ("On", "1", "Oui"), or "Yes" when it has none.
std::u16string OnState(TZaltoPDF& engine, int field) {
  // Sub-names count from 1. "Off" is passed over because it names the unticked state: a field with
  // "Off" and "Oui" gives "Oui".
  for (int i = 1, n = engine.GetFormFieldSubCount(field); i <= n; ++i) {
    std::u16string name = engine.GetFormFieldSubName(field, i);
    if (!name.empty() && name != u"Off") return name;
  }
  return u"Yes";
}

int SetFieldValue(TZaltoPDF& engine, const PageObject& object, const QString& value) {
  const int f = object.index;
  const std::u16string current = engine.GetFormFieldValue(f);
  std::u16string wanted;
  switch (engine.GetFormFieldType(f)) {
    case kCheckBox:
      // An empty value counts as unticked, as "Off" does, and moves to the on-state; other values
      // move to "Off". The box is toggled, so `value` plays no part here.
      wanted = current != u"Off" && !current.empty() ? u"Off" : OnState(engine, f);
      break;
    // A given `value` wins over the button's own state. Without a button of its own (sub_index
    // below 0), the state is looked up on the field itself.
    case kRadioButton:
      // A click chooses the button under the pointer: its own state names it.
      wanted = value.isEmpty() ? OnState(engine, object.sub_index >= 0 ? object.sub_index : f) : value.toStdU16String();
      break;
    case kText:
    case kChoice:
      wanted = value.toStdU16String();
      break;
    default:
      return 0;
  }
  // The 0 stops the caller before Finish, so choosing a radio button that is already on records no
  // edit.
  if (wanted == current) return 0;
  return engine.SetFormFieldValue(f, wanted);
}

int SetCommentValue(TZaltoPDF& engine, const PageObject& object, const QString& value) {
  static constexpr std::string_view kWithContents[] = {"Text",      "FreeText",  "Line",      "Square",
                                                       "Circle",    "Highlight", "Underline", "Squiggly",
                                                       "StrikeOut", "Stamp",     "Ink"};
  const std::string& subtype = object.annotation_subtype;
  // Tag 0 stands for a subtype that has no text to set here, and leads to a result of 0, which the
  // caller takes as no change. A link keeps its text under another tag than the listed subtypes.
  int tag = 0;
  if (subtype == "Link") tag = kAnnotUri;
  if (std::ranges::find(kWithContents, subtype) != std::end(kWithContents)) tag = kAnnotContents;
  if (tag == 0) return 0;
  return engine.SetAnnotStrProperty(object.index, tag, value.toStdU16String());
}

}  // namespace

QString ObjectText(const TDocItem& document, int page, int index, const ExtractionSettings& extraction) {
  const EditorContext context(document, page);
  if (!context) return {};
  const std::vector<PageObject> texts = ReadTextObjects(context.Engine(), context.Page(), extraction);
  // Blocks count from 1: with three texts, 1 to 3 pass and 3 reads element 2. The check has to
  // precede the cast, where an index of 0 would wrap to a huge position.
  if (index < 1 || index > std::ssize(texts)) return {};
  return texts[static_cast<std::size_t>(index - 1)].title;
}

QString AreaText(const TDocItem& document, int page, const Rect& area, const ExtractionSettings& extraction) {
  const EditorContext context(document, page);
  if (!context) return {};
  TZaltoPDF& engine = context.Engine();
  SetEditorTextExtraction(engine, 0);
  // Declared after the context, so it runs while the context still exists, and after the returned
  // text has been built. Without it the area and the editor's settings would stay on the engine
  // for later extractions.
  const ScopeExit restore([&] {
    engine.SetTextExtractionArea(0, 0, 0, 0);
    ApplyTextExtractionSettings(engine, extraction);
  });
  // The area goes over as left, top, width and height, with y1 as the top because y points up:
  // (100, 200) to (300, 250) becomes 100, 250, 200, 50.
  engine.SetTextExtractionArea(area.x0, area.y1, area.x1 - area.x0, area.y1 - area.y0);
  return QString::fromStdU16String(engine.GetPageText(kAreaTextOption));
}

std::string ObjectImageData(const TDocItem& document, int page, int index) {
  const EditorContext context(document, page);
  if (!context) return {};
  TZaltoPDF& engine = context.Engine();
  const int list = engine.GetPageImageList(0);
  if (list == 0) return {};
  // The list must last through the count and the data read below; the returned string is built
  // before this guard releases it.
  const ScopeExit release([&] { engine.ReleaseImageList(list); });
  if (index < 1 || index > engine.GetImageListCount(list)) return {};
  return engine.GetImageListItemDataToString(list, index, 0);
}

QImage ObjectImage(const TDocItem& document, int page, int index) {
  const std::string data = ObjectImageData(document, page, index);
  QImage image;
  // Empty data, from a failed context, an empty list or an index out of range, does not load
  // either, so the image stays null and the caller has one case to test.
  image.loadFromData(reinterpret_cast<const uchar*>(data.data()), static_cast<int>(data.size()));
  return image;
}

bool MarkupSelection(Workspace& workspace, TDocItem& document, int page, const Rect& area) {
  if (!document.Allows(Right::kComment)) {
    workspace.prompts.Tell(Severity::kWarning, Tr("Les droits de ce document ne permettent pas de le modifier."));
    return false;
  }
  // A click without a drag has no width or height and is turned away before an edit is opened. The
  // corners must come ordered, x0 below x1 and y0 below y1.
  if (area.x1 <= area.x0 || area.y1 <= area.y0) return false;
  DocumentEdit frame(workspace, document);
  if (!frame) return false;
  bool added = false;
  {
    // The inner block ends this context before the page is marked as changed and the edit is
    // finished; `added` carries the outcome out.
    const EditorContext context(document, page);
    if (!context) return false;
    added = context.Engine().AddTextMarkupAnnotation(kHighlight, area.x0, area.y1, area.x1 - area.x0,
                                                     area.y1 - area.y0) == 1;
  }
  if (!added) return false;
  frame.MarkPageChanged(page);
  return frame.Finish(Tr("Marquage de sélection"));
}

bool EditObjectUnderPointer(Workspace& workspace, TDocItem& document, int page, const PageObject& object,
                            const QString& value) {
  const bool field = object.kind == ObjectKind::kField;
  if (!field && object.kind != ObjectKind::kAnnotation) return false;
  if (!CanApplyObjectEdit(document, field ? ObjectRef::Kind::kField : ObjectRef::Kind::kComment)) {
    workspace.prompts.Tell(Severity::kWarning, Tr("Les droits de ce document ne permettent pas de le modifier."));
    return false;
  }
  DocumentEdit frame(workspace, document);
  if (!frame) return false;
  int result = 0;
  {
    const EditorContext context(document, page);
    if (!context) return false;
    // Tested before a new value is worked out. Comments skip it, since their index counts
    // annotations and would name an unrelated field.
    if (field && context.Engine().GetFormFieldReadOnly(object.index) == 1) {
      workspace.prompts.Tell(Severity::kError, Tr("Ce champ est en lecture seule !"));
      return false;
    }
    result = field ? SetFieldValue(context.Engine(), object, value) : SetCommentValue(context.Engine(), object, value);
  }
  // Unchanged values and unsupported kinds arrive here as 0 and leave without a page marked or an
  // edit named.
  if (result != 1) return false;
  frame.MarkPageChanged(page);
  return frame.Finish(field ? Tr("Edition de formulaire") : Tr("Edition de commentaire"));
}

std::optional<DestinationView> GetDestinationView(TZaltoPDF& engine, int destination, double page_width,
                                                  double page_height) {
  auto value = [&](int key) { return engine.GetDestValue(destination, key); };
  using namespace dest_value;
  switch (engine.GetDestType(destination)) {
    case dest_type::kXyz: {
      // A zoom of 0 marks the fitting kinds in the result, so a destination of this type that
      // gives 0 is reported as 100 percent.
      const double zoom = value(kZoom);
      return DestinationView{value(kLeft), value(kTop), page_width, 0, zoom == 0 ? 100 : zoom};
    }
    // The bounding-box kinds are treated like their page kinds: the view runs from (0,
    // page_height) to the page's right edge and bottom 0, not around the contents.
    case dest_type::kFit:
    case dest_type::kFitB:
      return DestinationView{0, page_height, page_width, 0, 0};
    case dest_type::kFitH:
    case dest_type::kFitBH:
      return DestinationView{0, value(kTop), page_width, 0, 0};
    case dest_type::kFitV:
    case dest_type::kFitBV:
      return DestinationView{value(kLeft), page_height, page_width, 0, 0};
    case dest_type::kFitR:
      return DestinationView{value(kLeft), value(kTop), value(kBottom), value(kRight), 0};
    default:
      return std::nullopt;
  }
}

}  // namespace veldomark::app
