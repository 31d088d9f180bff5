// The editor's page objects and edits on the command line, through the same code as the editor, with no window.
// Exits with 0 when done, with 1 and a reason when the edit is refused, and with 2 when misused.
#include <QString>
#include <cstdio>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/editing/content/content_tree.h"
#include "app/editing/content/line_text.h"
#include "app/editing/content/page_listing.h"
#include "app/editing/content/page_object_list.h"
#include "app/editing/content/stretch_write.h"
#include "app/editing/editor_context.h"
#include "app/editing/properties/object_property_edits.h"
#include "app/editing/writers/content_restyle.h"
#include "app/editing/writers/line_retype.h"
#include "app/editing/writers/object_move.h"
#include "app/editing/writers/text_font_change.h"
#include "app/editing/writers/text_retype.h"
#include "app/model/documents/engine_setup.h"
#include "app/model/settings/settings.h"
#include "engine/api/zalto_pdf.h"
#include "platform/system/heap.h"
#include "platform/system/numbers.h"
#include "platform/system/unicode.h"

namespace veldomark::app {
namespace {

enum ExitCode { kDone = 0, kRefused = 1, kMisused = 2 };

/// One page of a loaded document, listed as the editor lists it.
struct EditedPage {
  PageFrame frame;
  std::vector<PageObject> objects;
  std::shared_ptr<const PageObjectListing> listing;
  /// The document's own wish about fields' appearances, which the editor's setup turns off while it edits.
  int need_appearances = 0;
};

struct Job {
  TZaltoPDF& engine;
  std::u16string password;
  std::span<const std::string_view> arguments;
  ExtractionSettings extraction;

  int Number(std::size_t index) const { return ParseInt(arguments[index]).value_or(0); }
  double Decimal(std::size_t index) const { return ParseDecimalNumber(arguments[index]); }
  std::u16string Text(std::size_t index) const { return Utf8ToWide(arguments[index]); }

  /// Loads FILE and lists PAGE, the first two arguments.
  std::optional<EditedPage> Open() const {
    if (!engine.LoadFromFile(Text(0), password)) return std::nullopt;
    const int need_appearances = engine.GetNeedAppearances();
    SetupDocument(engine);
    engine.SetMeasurementUnits(0);
    const std::optional<PageFrame> frame = SelectEditorPage(engine, Number(1));
    if (!frame) return std::nullopt;
    EditedPage page{*frame, {}, {}, need_appearances};
    page.objects = ListPageObjects(engine, page.frame, extraction, &page.listing);
    return page;
  }

  /// Reads for a write the content that holds the object's operators (the page's, or its form's), and finds in it
  /// the listed objects' operators.
  std::optional<ContentTree> ReadContent(EditedPage& page, const PageObject& object) const {
    std::optional<ContentTree> tree = LoadContentFor(engine, page.objects, object);
    if (tree) ReportFailure(*tree);
    return tree;
  }

  /// Writes to the object with the content that holds its operators, read only as far as the write needs where it
  /// can be (`WriteWithStretch`).
  ContentEditOutcome Write(EditedPage& page, const PageObject& object, const ContentWriteFn& write) const {
    return WriteWithStretch(engine, page.objects, std::string(object.id), page.listing.get(),
                            [&](const ContentTree& tree, const PageObject& bound) {
                              ReportFailure(tree);
                              return write(tree, bound);
                            });
  }

  static void ReportFailure(const ContentTree& tree) {
    if (const auto& failure = tree.Failure()) {
      std::fprintf(stderr, "the content cannot be edited: %s at byte %zu\n", failure->reason.c_str(), failure->offset);
    }
  }

  /// The object that INDEX names among the listed ones, counted from 1 as `objects` prints them.
  const PageObject* Object(const EditedPage& page, std::size_t index) const {
    const int wanted = Number(index);
    return wanted >= 1 && wanted <= std::ssize(page.objects) ? &page.objects[wanted - 1] : nullptr;
  }

  /// Saves the edited document with the document's wish about fields' appearances as it came.
  bool Save(const EditedPage& page, std::size_t index) const {
    constexpr int kTrue = 101, kFalse = 102, kAbsent = 103;
    if (page.need_appearances == kTrue || page.need_appearances == kFalse || page.need_appearances == kAbsent) {
      engine.SetNeedAppearances(page.need_appearances == kTrue ? 1 : page.need_appearances == kFalse ? 0 : -1);
    }
    return engine.SaveToFile(Text(index)) == 1;
  }
};

bool Refuse(const QString& reason) {
  std::fprintf(stderr, "%s\n", reason.toUtf8().constData());
  return false;
}

std::string OneLine(QString text) {
  text.replace('\t', ' ').replace('\r', ' ').replace('\n', ' ');
  return text.toStdString();
}

bool Objects(const Job& job) {
  const std::optional<EditedPage> page = job.Open();
  if (!page) return false;
  std::string out;
  for (std::size_t i = 0; i < page->objects.size(); ++i) {
    const PageObject& object = page->objects[i];
    const Rect box = InkBox(object);
    AppendInteger(out, static_cast<int64_t>(i + 1));
    out.append("\t").append(KindName(object.kind)).append(object.editable ? "\t1" : "\t0");
    for (const double v : {box.x0, box.y0, box.x1, box.y1}) AppendDecimal(out += '\t', v, 3);
    if (object.kind == ObjectKind::kText) out.append("\t").append(OneLine(object.title));
    out += '\n';
  }
  return std::fwrite(out.data(), 1, out.size(), stdout) == out.size();
}

bool Retype(const Job& job) {
  std::optional<EditedPage> page = job.Open();
  if (!page) return false;
  const PageObject* object = job.Object(*page, 2);
  if (!object || object->kind != ObjectKind::kText) return Refuse(QStringLiteral("no such text object"));
  const QString text = QString::fromStdU16String(job.Text(3));
  const ContentEditOutcome outcome = job.Write(*page, *object, [&](const ContentTree& tree, const PageObject& bound) {
    return RetypeText(job.engine, page->frame, tree, bound, text, true, page->listing.get());
  });
  if (!outcome.stored) return Refuse(outcome.message.isEmpty() ? QStringLiteral("no such content") : outcome.message);
  if (!outcome.message.isEmpty()) std::fprintf(stderr, "%s\n", outcome.message.toUtf8().constData());
  return job.Save(*page, 4);
}

/// As typing at a caret ends: TEXT goes into the line that text object INDEX stands on, before the character
/// POSITION counted from 0 from the object's first (past its last, into the texts after it on the line).
bool Insert(const Job& job) {
  std::optional<EditedPage> page = job.Open();
  if (!page) return false;
  const PageObject* object = job.Object(*page, 2);
  if (!object || object->kind != ObjectKind::kText) return Refuse(QStringLiteral("no such text object"));
  const LineText line = LineText::Of(page->objects, *page->listing, static_cast<int>(object - page->objects.data()));
  const LineText::Part* own = line.PartOf(static_cast<int>(object - page->objects.data()));
  const std::optional<int64_t> position = ParseInt(job.arguments[3]);
  if (!own || !position || *position < 0) return Refuse(QStringLiteral("no such position"));
  // Characters, not UTF-16 units: a letter beyond the first plane counts once.
  qsizetype at = own->start;
  for (int64_t i = 0; i < *position; ++i) {
    if (at >= line.Text().size()) return Refuse(QStringLiteral("no such position"));
    at += line.Text()[at].isHighSurrogate() && at + 1 < line.Text().size() ? 2 : 1;
  }
  const QString typed = QString::fromStdU16String(job.Text(4));
  const std::vector<LineText::Retyped> retyped =
      line.Edit(QString(line.Text()).insert(at, typed), at + typed.size(), own->object);
  if (retyped.empty()) return Refuse(QStringLiteral("nothing to insert"));
  std::vector<QString> texts;
  for (const LineText::Retyped& part : retyped) texts.push_back(part.text);
  // The parts are written from the last, which the content is read through.
  const PageObject& last = page->objects[static_cast<std::size_t>(retyped.back().object)];
  const ContentEditOutcome outcome = job.Write(*page, last, [&](const ContentTree& tree, const PageObject&) {
    std::vector<PageObject> parts;
    for (const LineText::Retyped& part : retyped) parts.push_back(page->objects[static_cast<std::size_t>(part.object)]);
    return RetypeLineParts(job.engine, page->frame, tree, parts, texts, page->listing.get());
  });
  if (!outcome.stored) return Refuse(outcome.message.isEmpty() ? QStringLiteral("no such content") : outcome.message);
  if (!outcome.message.isEmpty()) std::fprintf(stderr, "%s\n", outcome.message.toUtf8().constData());
  return job.Save(*page, 5);
}

/// As the inspector's font or size row ends, for one text line: "font NAME", a font that the editor offers, or
/// "size PT", in points.
bool Restyle(const Job& job) {
  std::optional<EditedPage> page = job.Open();
  if (!page) return false;
  const PageObject* object = job.Object(*page, 2);
  if (!object || object->kind != ObjectKind::kText) return Refuse(QStringLiteral("no such text object"));
  const std::optional<ContentTree> tree = job.ReadContent(*page, *object);
  if (!tree) return Refuse(QStringLiteral("no such content"));
  PageObjectList list;
  list.Reset(page->objects);
  const int position = static_cast<int>(object - page->objects.data());
  ContentEditOutcome outcome;
  if (job.arguments[3] == "font") {
    outcome = ChangeTextFont(job.engine, page->frame, *tree, *object, QString::fromStdU16String(job.Text(4)),
                             job.extraction, list);
  } else if (job.arguments[3] == "size") {
    PropertyEdit edit{.row = InspectorRow::kTextSize};
    edit.value.text_size = job.Decimal(4);
    const int positions[] = {position};
    outcome.stored = !RestyleContent(job.engine, page->frame, *tree, list, positions, edit, outcome.message).empty();
  } else {
    return Refuse(QStringLiteral("restyle takes font NAME or size PT"));
  }
  if (!outcome.stored) return Refuse(outcome.message.isEmpty() ? QStringLiteral("nothing changed") : outcome.message);
  if (!outcome.message.isEmpty()) std::fprintf(stderr, "%s\n", outcome.message.toUtf8().constData());
  return job.Save(*page, 5);
}

/// As a drag ends: the object's block is moved by the offset on the canvas, and the object placed where it lies.
bool Move(const Job& job) {
  std::optional<EditedPage> page = job.Open();
  if (!page) return false;
  const PageObject* listed = job.Object(*page, 2);
  if (!listed) return Refuse(QStringLiteral("no such object"));
  const CanvasPage canvas = CanvasOf(page->frame);
  const std::optional<Rect> box = BlockBoxOf(canvas, *listed);
  const std::optional<Point> from = canvas.ToCanvas({0, 0});
  const std::optional<Point> to = canvas.ToCanvas({job.Decimal(3), job.Decimal(4)});
  if (!box || !from || !to) return Refuse(QStringLiteral("the page is turned by an odd angle"));
  const Point drag = *to - *from;
  const Rect moved{box->x0 + drag.x, box->y0 + drag.y, box->x1 + drag.x, box->y1 + drag.y};
  const ContentEditOutcome outcome = job.Write(*page, *listed, [&](const ContentTree& tree, const PageObject& bound) {
    PageObject object = bound;
    return ApplyBlockGeometry(job.engine, page->frame, tree, canvas, moved, object);
  });
  if (!outcome.stored) return Refuse(outcome.message.isEmpty() ? QStringLiteral("no such content") : outcome.message);
  return job.Save(*page, 5);
}

struct Verb {
  std::string_view name;
  const char* usage;
  std::size_t least_arguments;
  bool (*run)(const Job&);
};

constexpr Verb kVerbs[] = {
    {"objects", "FILE PAGE", 2, Objects},
    {"retype", "FILE PAGE INDEX TEXT OUT", 5, Retype},
    {"move", "FILE PAGE INDEX DX DY OUT", 6, Move},
    {"restyle", "FILE PAGE INDEX font NAME|size PT OUT", 6, Restyle},
    {"insert", "FILE PAGE INDEX POSITION TEXT OUT", 6, Insert},
};

ExitCode PrintUsage() {
  for (const Verb& verb : kVerbs)
    std::fprintf(stderr, "edit-probe [--password P] %s %s\n", verb.name.data(), verb.usage);
  return kMisused;
}

ExitCode Run(TZaltoPDF& engine, std::span<const std::string_view> words) {
  Job job{engine};
  if (words.size() >= 2 && words[0] == "--password") {
    job.password = Utf8ToWide(words[1]);
    words = words.subspan(2);
  }
  for (const Verb& verb : kVerbs) {
    if (words.size() < verb.least_arguments + 1 || words[0] != verb.name) continue;
    job.arguments = words.subspan(1);
    engine.UseUnsafeContentStreams(1);
    if (verb.run(job)) return kDone;
    if (const int code = engine.LastErrorCode(); code != 0) std::fprintf(stderr, "%d\n", code);
    return kRefused;
  }
  return PrintUsage();
}

}  // namespace
}  // namespace veldomark::app

int main(int argc, char** argv) {
  veldomark::PrepareHeap();
  veldomark::THalvikPDFLibrary1511 engine;
  return veldomark::app::Run(engine, std::vector<std::string_view>(argv + 1, argv + argc));
}
