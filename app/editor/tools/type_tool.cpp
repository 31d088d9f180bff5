#include "app/editor/tools/type_tool.h"

#include <QKeyEvent>

#include "app/editing/editor_context.h"
#include "app/editing/writers/text_retype.h"
#include "app/editor/edited_page.h"
#include "app/editor/editor_surface.h"
#include "app/editor/written_content.h"
#include "app/model/commands/document_edit.h"
#include "app/model/documents/doc_item.h"
#include "app/model/translation.h"
#include "app/model/workspace.h"
#include "app/viewer/page_view.h"

namespace veldomark::app {

TypeTool::TypeTool(EditorSurface& surface) : SelectTool(surface) {
  timer_.setSingleShot(true);
  timer_.setInterval(EditorSurface::kTypingPauseMs);
  QObject::connect(&timer_, &QTimer::timeout, [this] { Write(); });
}

void TypeTool::Activate() {
  const std::string target = surface_.Selected().TypingTarget();
  QLineEdit* input = surface_.TypingInput();
  if (!input || target.empty() || target == id_) return;
  const std::optional<int> at = surface_.Edited()->objects.FindById(target);
  if (!at) return;
  Stop(true);
  id_ = target;
  snapshot_ = -1;
  ShowText(surface_.Edited()->objects.Objects()[static_cast<std::size_t>(*at)].title);
  EchoLine();
  input->setFocus();
}

void TypeTool::Typed() {
  timer_.start();
  if (echo_ && surface_.TypingInput()) echo_->SetTyped(surface_.TypingInput()->text());
}

void TypeTool::EchoLine() {
  const std::optional<EditedPage>& edited = surface_.Edited();
  const std::optional<int> at = edited ? edited->objects.FindById(id_) : std::nullopt;
  PageView* view = surface_.View();
  if (!at || !view) return EndEcho();
  const PageObject& line = edited->objects.Objects()[static_cast<std::size_t>(*at)];
  const PageObjectListing* listing = edited->facts.Listing();
  const ListedText* run = edited->facts.TextOf(line);
  std::optional<EchoedLine> echoed = listing && run ? EchoedLine::Of(line, *listing, *run) : std::nullopt;
  if (!echoed) return EndEcho();
  if (!echo_) {
    echo_ = std::make_unique<TypingEcho>(*view);
    view->AddOverlay(*echo_);
  }
  echo_->SetLine(surface_.Page(), std::move(*echoed));
  if (QLineEdit* input = surface_.TypingInput()) echo_->SetTyped(input->text());
}

void TypeTool::EndEcho() {
  if (!echo_) return;
  echo_->Clear();
  if (PageView* view = surface_.View()) view->RemoveOverlay(*echo_);
  echo_.reset();
}

void TypeTool::ShowText(const QString& text) {
  QLineEdit* input = surface_.TypingInput();
  applied_ = text;
  if (!input) return;
  const QSignalBlocker quiet(input);
  input->setText(text);
  input->setCursorPosition(static_cast<int>(text.size()));
}

void TypeTool::Stop(bool write) {
  // The input is the new text's while one is inserted, and no line is typed into.
  if (id_.empty()) return;
  if (write) Flush();
  timer_.stop();
  id_.clear();
  snapshot_ = -1;
  EndEcho();
  QLineEdit* input = surface_.TypingInput();
  if (!input) return;
  const bool focused = input->hasFocus();
  {
    const QSignalBlocker quiet(input);
    input->clear();
  }
  if (focused && surface_.Canvas()) surface_.Canvas()->setFocus();
}

void TypeTool::Flush() {
  if (!timer_.isActive()) return;
  timer_.stop();
  Write();
}

void TypeTool::Follow(const std::map<std::string, std::string>& followed) {
  if (id_.empty()) return;
  const auto it = followed.find(id_);
  if (it == followed.end()) {
    Stop(false);
    return;
  }
  // A retyped line has a new title, and so a new identifier: typing goes on into it.
  id_ = it->second;
  const std::optional<int> at = surface_.Edited()->objects.FindById(id_);
  if (at && !timer_.isActive()) {
    const QString& shown = surface_.Edited()->objects.Objects()[static_cast<std::size_t>(*at)].title;
    // Something else changed the line, an undo for one: the input shows what the page now holds, from a new step.
    if (shown != applied_) {
      ShowText(shown);
      snapshot_ = -1;
    }
  }
  EchoLine();
}

void TypeTool::Press(const DiagramPress& press) {
  // What the keys typed reaches the page before the pointer changes the selection.
  Flush();
  SelectTool::Press(press);
  if (QLineEdit* input = surface_.TypingInput(); input && !id_.empty()) input->setFocus();
}

bool TypeTool::GoToLineEnd(bool end) {
  const std::optional<EditedPage>& edited = surface_.Edited();
  const std::optional<int> at = edited ? edited->objects.FindById(id_) : std::nullopt;
  if (!at) return false;
  const std::vector<PageObject>& objects = edited->objects.Objects();
  const auto place = edited->facts.LinePlaceOf(objects[static_cast<std::size_t>(*at)]);
  if (!place) return false;
  int chosen = *at;
  double reach = place->along;
  for (int i = 0; i < std::ssize(objects); ++i) {
    const PageObject& object = objects[static_cast<std::size_t>(i)];
    if (!object.editable || object.shown || surface_.Selected().Excluded(object)) continue;
    const auto other = edited->facts.LinePlaceOf(object);
    if (!other || other->line != place->line || (end ? other->along <= reach : other->along >= reach)) continue;
    chosen = i;
    reach = other->along;
  }
  if (chosen == *at) return false;
  Flush();
  surface_.Selected().SelectObjects(std::span(&chosen, 1));
  if (QLineEdit* input = surface_.TypingInput(); input && !end) input->setCursorPosition(0);
  return true;
}

bool TypeTool::Key(const QKeyEvent& key, bool in_input) {
  QLineEdit* input = surface_.TypingInput();
  if (in_input && input && key.modifiers() == Qt::NoModifier &&
      (key.key() == Qt::Key_End || key.key() == Qt::Key_Home) && GoToLineEnd(key.key() == Qt::Key_End)) {
    return true;
  }
  if (in_input && input && key.key() == Qt::Key_Delete && key.modifiers() == Qt::NoModifier &&
      !input->hasSelectedText() && input->cursorPosition() == input->text().size()) {
    Delete();
    return true;
  }
  return SelectTool::Key(key, in_input);
}

void TypeTool::Write() {
  TDocItem* document = surface_.Document();
  QLineEdit* input = surface_.TypingInput();
  const std::optional<EditedPage>& edited = surface_.Edited();
  if (!document || !edited || !input || id_.empty() || !surface_.Rules().flags.can_edit_text) return;
  const QString text = input->text();
  // Keys that change nothing (Shift, Ctrl, the arrows) rewrite nothing, so the line keeps its kerning.
  if (text == applied_) return;
  const std::optional<int> at = edited->objects.FindById(id_);
  if (!at) return;
  DocumentEdit frame(surface_.Work(), *document);
  if (!frame) return;
  ContentEditOutcome outcome;
  {
    EditorContext context(*document, surface_.Page());
    if (!context) return;
    // The content that holds the line, read now that it is written.
    const WrittenContent read(context.Engine(), *edited, std::span(&id_, 1), surface_.TakeReadContent());
    const PageObject* object = read.Object(id_);
    const ContentTree* tree = object ? read.TreeOf(*object) : nullptr;
    outcome = tree ? RetypeText(context.Engine(), edited->frame, *tree, *object, text, true, edited->facts.Listing())
                   : ContentEditOutcome{false, Tr("Ce texte ne peut pas être modifié.")};
  }
  if (!outcome.stored) {
    surface_.Refused(outcome.message);
    return;
  }
  applied_ = text;
  // A text that a field's or an annotation's appearance shows is its value, which is more than the page's content.
  if (edited->objects.Objects()[static_cast<std::size_t>(*at)].shown) {
    frame.MarkPageChanged(surface_.Page());
  } else {
    frame.MarkContentChanged(surface_.Page());
  }
  frame.MergeInto(snapshot_);
  frame.Finish(Tr("Modification du texte"));
  if (!id_.empty()) snapshot_ = document->History().CurrentIndex();
}

Qt::CursorShape TypeTool::CursorAt(DiagramItem* item, QPointF scene, QPoint pixel) const {
  if (item && item->Chosen() && surface_.Canvas() && surface_.Canvas()->HandleAt(*item, pixel) < 0 &&
      item->Name() == QString::fromStdString(id_))
    return Qt::IBeamCursor;
  return SelectTool::CursorAt(item, scene, pixel);
}

}  // namespace veldomark::app
