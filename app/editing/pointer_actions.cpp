#include "app/editing/pointer_actions.h"

#include "app/editing/editor_context.h"
#include "app/editing/page_object.h"
#include "app/model/commands/document_edit.h"
#include "app/model/documents/doc_item.h"
#include "app/model/documents/engine_setup.h"
#include "app/model/translation.h"
#include "engine/api/zalto_pdf.h"
#include "platform/system/scope_guards.h"

namespace veldomark::app {
namespace {

constexpr int kAreaTextOption = 8;
constexpr int kHighlight = 1;
constexpr int kAnnotContents = 102, kAnnotUri = 111;
enum FieldType { kText = 1, kCheckBox = 3, kRadioButton = 4, kChoice = 5 };

/// The state that ticks a check box: its own, as the file names it ("On", "1", "Oui"), or "Yes" when it has none.
std::u16string OnState(TZaltoPDF& engine, int field) {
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
      wanted = current != u"Off" && !current.empty() ? u"Off" : OnState(engine, f);
      break;
    case kRadioButton:
      wanted = value.toStdU16String();
      break;
    case kText:
    case kChoice:
      wanted = value.toStdU16String();
      break;
    default:
      return 0;
  }
  if (wanted == current) return 0;
  return engine.SetFormFieldValue(f, wanted);
}

int SetCommentValue(TZaltoPDF& engine, const PageObject& object, const QString& value) {
  static constexpr std::string_view kWithContents[] = {"Text",      "FreeText",  "Line",      "Square",
                                                       "Circle",    "Highlight", "Underline", "Squiggly",
                                                       "StrikeOut", "Stamp",     "Ink"};
  const std::string& subtype = object.annotation_subtype;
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
  if (index < 1 || index > std::ssize(texts)) return {};
  return texts[static_cast<std::size_t>(index - 1)].title;
}

QString AreaText(const TDocItem& document, int page, const Rect& area, const ExtractionSettings& extraction) {
  const EditorContext context(document, page);
  if (!context) return {};
  TZaltoPDF& engine = context.Engine();
  SetEditorTextExtraction(engine, 0);
  const ScopeExit restore([&] {
    engine.SetTextExtractionArea(0, 0, 0, 0);
    ApplyTextExtractionSettings(engine, extraction);
  });
  engine.SetTextExtractionArea(area.x0, area.y1, area.x1 - area.x0, area.y1 - area.y0);
  return QString::fromStdU16String(engine.GetPageText(kAreaTextOption));
}

QImage ObjectImage(const TDocItem& document, int page, int index) {
  const EditorContext context(document, page);
  if (!context) return {};
  TZaltoPDF& engine = context.Engine();
  const int list = engine.GetPageImageList(0);
  if (list == 0) return {};
  const ScopeExit release([&] { engine.ReleaseImageList(list); });
  if (index < 1 || index > engine.GetImageListCount(list)) return {};
  const std::string data = engine.GetImageListItemDataToString(list, index, 0);
  QImage image;
  image.loadFromData(reinterpret_cast<const uchar*>(data.data()), static_cast<int>(data.size()));
  return image;
}

bool MarkupSelection(Workspace& workspace, TDocItem& document, int page, const Rect& area) {
  if (!document.Allows(Right::kComment)) {
    workspace.prompts.Tell(Severity::kWarning, Tr("Les droits de ce document ne permettent pas de le modifier."));
    return false;
  }
  if (area.x1 <= area.x0 || area.y1 <= area.y0) return false;
  DocumentEdit frame(workspace, document);
  if (!frame) return false;
  bool added = false;
  {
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
  if (!document.Allows(field ? Right::kFillIn : Right::kComment)) {
    workspace.prompts.Tell(Severity::kWarning, Tr("Les droits de ce document ne permettent pas de le modifier."));
    return false;
  }
  DocumentEdit frame(workspace, document);
  if (!frame) return false;
  int result = 0;
  {
    const EditorContext context(document, page);
    if (!context) return false;
    result = field ? SetFieldValue(context.Engine(), object, value) : SetCommentValue(context.Engine(), object, value);
  }
  if (result != 1) return false;
  frame.MarkPageChanged(page);
  return frame.Finish(field ? Tr("Edition de formulaire") : Tr("Edition de commentaire"));
}

std::optional<DestinationView> GetDestinationView(TZaltoPDF& engine, int destination, double page_width,
                                                  double page_height) {
  auto value = [&](int key) { return engine.GetDestValue(destination, key); };
  switch (engine.GetDestType(destination)) {
    case 1: {
      const double zoom = value(5);
      return DestinationView{value(1), value(2), page_width, 0, zoom == 0 ? 100 : zoom};
    }
    case 2:
    case 6:
      return DestinationView{0, page_height, page_width, 0, 0};
    case 3:
    case 7:
      return DestinationView{0, value(2), page_width, 0, 0};
    case 4:
    case 8:
      return DestinationView{value(1), page_height, page_width, 0, 0};
    case 5:
      return DestinationView{value(1), value(2), value(3), value(4), 0};
    default:
      return std::nullopt;
  }
}

}  // namespace veldomark::app
