#include "app/editor/tools/type_tool.h"

#include <QKeyEvent>
#include <algorithm>
#include <span>

#include "app/editing/content/line_frame.h"
#include "app/editor/edited_page.h"
#include "app/editor/editor_surface.h"
#include "app/editor/line_places.h"
#include "app/editor/line_writes.h"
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
  // Another text of the line typed into: typing goes on where it is, in the same step.
  if (std::ranges::find(line_ids_, target) != line_ids_.end()) return;
  Stop(true);
  id_ = target;
  snapshot_ = -1;
  ReadLine(*at);
  std::vector<std::string> selected = surface_.Selected().Ids(), line = line_ids_;
  std::ranges::sort(selected);
  std::ranges::sort(line);
  whole_line_ = selected == line;
  ShowText(line_.Text(), line_.Text().size());
  EchoLine();
  input->setFocus();
}

void TypeTool::ReadLine(int position) {
  const std::optional<EditedPage>& edited = surface_.Edited();
  const std::vector<PageObject>& objects = edited->objects.Objects();
  const PageObjectListing* listing = edited->facts.Listing();
  if (listing) {
    line_ = LineText::Of(objects, *listing, position);
  } else {
    const QString& text = objects[static_cast<std::size_t>(position)].title;
    line_ = LineText(std::span(&position, 1), std::span(&text, 1), {});
  }
  line_ids_.clear();
  for (const LineText::Part& part : line_.Parts())
    line_ids_.push_back(objects[static_cast<std::size_t>(part.object)].id);
  const ListedPlace& first = objects[static_cast<std::size_t>(line_.Parts().front().object)].listed;
  line_run_ = first.kind == ListedPlace::Kind::kText ? first.index : -1;
}

void TypeTool::Typed() {
  timer_.start();
  if (!echo_ || !surface_.TypingInput()) return;
  const QString typed = surface_.TypingInput()->text();
  for (const int font : echo_fonts_) LearnGlyphs(font, typed);
  echo_->SetTyped(typed);
}

std::shared_ptr<FontShapes> TypeTool::LearnGlyphs(int font, const QString& text) {
  const std::optional<EditedPage>& edited = surface_.Edited();
  const PageObjectListing* listing = edited ? edited->facts.Listing() : nullptr;
  TDocItem* document = surface_.Document();
  if (!listing || !document || font < 0 || font >= std::ssize(listing->fonts)) return nullptr;
  return font_shapes_.Learn(*document, surface_.Page(), listing->fonts[static_cast<std::size_t>(font)], text);
}

void TypeTool::EchoLine() {
  const std::optional<EditedPage>& edited = surface_.Edited();
  const std::optional<int> at = edited ? edited->objects.FindById(id_) : std::nullopt;
  PageView* view = surface_.View();
  if (!at || !view || line_.Empty()) return EndEcho();
  const std::vector<PageObject>& objects = edited->objects.Objects();
  // The whole line, from the start of its first text to the end of its last, drawn in the run typed into.
  PageObject line = objects[static_cast<std::size_t>(line_.Parts().front().object)];
  line.title = line_.Text();
  line.corners = LineCorners();
  const PageObjectListing* listing = edited->facts.Listing();
  const ListedText* run = edited->facts.TextOf(objects[static_cast<std::size_t>(*at)]);
  std::optional<EchoedLine> echoed = listing && run ? EchoedLine::Of(line, *listing, *run) : std::nullopt;
  if (!echoed) return EndEcho();
  // The glyphs of the line's own characters and of those most often typed are read with the line, not with a key.
  QString likely = line.title;
  for (char16_t character = u' '; character < 0x7F; ++character) likely += QChar(character);
  echo_fonts_.clear();
  for (const LineText::Part& part : line_.Parts()) {
    const ListedText* text = edited->facts.TextOf(objects[static_cast<std::size_t>(part.object)]);
    std::optional<EchoedLine::RunGlyphs> glyphs =
        text ? EchoedLine::RunGlyphs::Of(line.corners, *listing, *text) : std::nullopt;
    if (!glyphs) continue;
    glyphs->from = part.start;
    glyphs->to = part.End();
    echo_fonts_.push_back(text->font);
    glyphs->shapes = LearnGlyphs(text->font, likely);
    echoed->runs.push_back(std::move(*glyphs));
  }
  echoed->places = LinePlaces(line_, objects, line.corners);
  for (const LineText::Part& part : line_.Parts()) {
    if (part.object != *at) continue;
    echoed->run_from = part.start;
    echoed->run_to = part.End();
  }
  if (!echo_) {
    echo_ = std::make_unique<TypingEcho>(*view);
    view->AddOverlay(*echo_);
  }
  echo_->SetLine(surface_.Page(), std::move(*echoed));
  if (QLineEdit* input = surface_.TypingInput()) echo_->SetTyped(input->text());
  ShowCaret();
}

Corners TypeTool::LineCorners() const {
  const std::vector<PageObject>& objects = surface_.Edited()->objects.Objects();
  Corners corners = objects[static_cast<std::size_t>(line_.Parts().front().object)].corners;
  const Corners& last = objects[static_cast<std::size_t>(line_.Parts().back().object)].corners;
  corners.bottom_right = last.bottom_right;
  corners.top_right = last.bottom_right + (corners.top_left - corners.bottom_left);
  return corners;
}

std::optional<qsizetype> TypeTool::PositionAt(QPointF scene) const {
  const std::optional<EditedPage>& edited = surface_.Edited();
  if (id_.empty() || !edited || line_.Empty()) return std::nullopt;
  const Corners corners = LineCorners();
  const std::vector<PageObject>& objects = edited->objects.Objects();
  const std::vector<double> places = LinePlaces(line_, objects, corners);
  const std::optional<LineFrame> frame = LineFrame::Of(corners);
  bool invertible = false;
  const QPointF page = surface_.PageToScene().inverted(&invertible).map(scene);
  if (places.empty() || !frame || !invertible) return std::nullopt;
  // The characters stand on the line's box, its first text's height from its start to its end, and on the box of
  // each text, a raised mark's above it; each reaches down by its descent. The rest of the blocks, the edge that the
  // canvas grows each by, is where the line is taken to be moved.
  const Point at = frame->In({page.x(), page.y()});
  const auto within = [&](double left, double right, double bottom, double top) {
    return at.x >= std::min(left, right) && at.x <= std::max(left, right) && at.y >= bottom && at.y <= top;
  };
  const double descent = objects[static_cast<std::size_t>(line_.Parts().front().object)].descent;
  bool on = within(places.front(), places.back(), -descent, frame->In(corners.top_left).y);
  for (auto part = line_.Parts().begin(); !on && part != line_.Parts().end(); ++part) {
    const PageObject& text = objects[static_cast<std::size_t>(part->object)];
    const std::optional<Rect> box = frame->BoxOf(text.corners);
    on = box && within(box->x0, box->x1, box->y0 - text.descent, box->y1);
  }
  if (!on) return std::nullopt;
  return PlaceAt(places, at.x);
}

void TypeTool::ShowCaret() {
  const QLineEdit* input = surface_.TypingInput();
  if (!echo_ || !input) return;
  if (selected_to_ > selected_from_) {
    echo_->SetCaret(selected_from_, selected_to_);
  } else {
    echo_->SetCaret(input->cursorPosition(), input->cursorPosition());
  }
}

void TypeTool::EndEcho() {
  if (!echo_) return;
  echo_->Clear();
  if (PageView* view = surface_.View()) view->RemoveOverlay(*echo_);
  echo_.reset();
}

void TypeTool::ShowText(const QString& text, qsizetype caret) {
  QLineEdit* input = surface_.TypingInput();
  applied_ = text;
  if (!input) return;
  const QSignalBlocker quiet(input);
  input->setText(text);
  input->setCursorPosition(static_cast<int>(std::clamp<qsizetype>(caret, 0, text.size())));
}

void TypeTool::Stop(bool write) {
  // The input is the new text's while one is inserted, and no line is typed into.
  if (id_.empty()) return;
  if (write) Flush();
  EndSelecting();
  timer_.stop();
  id_.clear();
  line_ = {};
  line_ids_.clear();
  line_run_ = -1;
  whole_line_ = false;
  snapshot_ = -1;
  selected_from_ = selected_to_ = 0;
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
  const std::vector<PageObject>& objects = surface_.Edited()->objects.Objects();
  std::optional<int> at;
  if (line_run_ >= 0) {
    const auto first = std::ranges::find_if(objects, [&](const PageObject& object) {
      return object.kind == ObjectKind::kText && object.listed.kind == ListedPlace::Kind::kText &&
             object.listed.index == line_run_;
    });
    if (first != objects.end()) at = static_cast<int>(first - objects.begin());
  }
  // A line whose first text went: by the identifiers of the texts that were selected, which a retyped text keeps in
  // its place of the list.
  for (auto it = line_ids_.begin(); !at && it != line_ids_.end(); ++it) {
    if (const auto to = followed.find(*it); to != followed.end()) at = surface_.Edited()->objects.FindById(to->second);
  }
  if (!at) {
    Stop(false);
    return;
  }
  ReadLine(*at);
  QLineEdit* input = surface_.TypingInput();
  // Something else changed the line, an undo for one: the input shows what the page now holds, from a new step.
  if (input && !timer_.isActive() && line_.Text() != applied_) {
    ShowText(line_.Text(), input->cursorPosition());
    snapshot_ = -1;
    selected_from_ = selected_to_ = 0;
  }
  // A style given to the selected characters leaves them selected, for the next.
  if (input && selected_to_ > selected_from_ && !input->hasSelectedText() && selected_to_ <= input->text().size()) {
    const QSignalBlocker quiet(input);
    input->setSelection(static_cast<int>(selected_from_), static_cast<int>(selected_to_ - selected_from_));
  }
  // Typing goes on in the text that holds the caret, and a selection of the whole line is the line as the page now
  // has it: the texts that the edit emptied went, and those after them in the list are listed in their places.
  const LineText::Part* typed = line_.PartAt(input ? input->cursorPosition() : 0);
  id_ = objects[static_cast<std::size_t>(typed->object)].id;
  if (whole_line_) {
    std::vector<int> positions{typed->object};
    for (const LineText::Part& part : line_.Parts()) {
      if (&part != typed) positions.push_back(part.object);
    }
    surface_.Selected().FollowLine(positions);
  }
  EchoLine();
}

std::optional<std::vector<LineText::Selected>> TypeTool::SelectedCharacters() const {
  const QLineEdit* input = surface_.TypingInput();
  if (id_.empty() || !input || selected_to_ <= selected_from_ || input->text() != line_.Text()) return std::nullopt;
  return line_.Selection(selected_from_, selected_to_);
}

void TypeTool::CaretMoved() {
  const QLineEdit* input = surface_.TypingInput();
  // Leaving the input takes its selection away: the characters stay selected for the inspector and the palette.
  if (id_.empty() || !input || !input->hasFocus()) return;
  selected_from_ = input->hasSelectedText() ? input->selectionStart() : 0;
  selected_to_ = input->hasSelectedText() ? input->selectionEnd() : 0;
  ShowCaret();
}

bool TypeTool::OfLine(const DiagramItem& item) const {
  return std::ranges::find(line_ids_, item.Name().toStdString()) != line_ids_.end();
}

void TypeTool::Press(const DiagramPress& press) {
  EndSelecting();
  // What the keys typed reaches the page before the pointer acts. The write makes the blocks anew, which drops the
  // press: it goes on, on the line as written.
  Flush();
  const DiagramPress* resumed = surface_.Canvas() ? surface_.Canvas()->ResumePress() : nullptr;
  const DiagramPress& pressed = resumed ? *resumed : press;
  selected_from_ = selected_to_ = 0;
  SelectTool::Press(pressed);
  QLineEdit* input = surface_.TypingInput();
  if (!input || id_.empty()) return ShowCaret();
  // A press on the line's characters puts the caret between those that the engine draws there, and a drag from
  // there selects: the line neither moves nor is chosen again. Ctrl keeps its choosing of texts.
  const bool on_line = pressed.button == Qt::LeftButton && pressed.handle < 0 && pressed.item &&
                       !(pressed.modifiers & Qt::ControlModifier) && OfLine(*pressed.item);
  if (on_line && surface_.Canvas()) {
    if (const std::optional<qsizetype> at = PositionAt(pressed.scene); at && input->text() == line_.Text()) {
      surface_.Canvas()->BeginTextDrag();
      selecting_from_ = *at;
      timer_.setInterval(EditorSurface::kTypingPauseWhileSelectingMs);
      input->setCursorPosition(static_cast<int>(*at));
    }
  }
  input->setFocus();
  ShowCaret();
}

void TypeTool::Release(const DiagramRelease& release) {
  if (EndSelecting()) return;
  SelectTool::Release(release);
}

void TypeTool::TextDragged(QPointF scene) {
  QLineEdit* input = surface_.TypingInput();
  if (!selecting_from_ || !input || input->text() != line_.Text()) return;
  // Off the line's characters the selection keeps what it had.
  if (const std::optional<qsizetype> at = PositionAt(scene))
    input->setSelection(static_cast<int>(*selecting_from_), static_cast<int>(*at - *selecting_from_));
}

bool TypeTool::EndSelecting() {
  if (!selecting_from_) return false;
  selecting_from_.reset();
  timer_.setInterval(EditorSurface::kTypingPauseMs);
  return true;
}

void TypeTool::Abandon() {
  EndSelecting();
  SelectTool::Abandon();
}

bool TypeTool::Key(const QKeyEvent& key, bool in_input) {
  QLineEdit* input = surface_.TypingInput();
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
  const std::optional<int> typed_into = edited->objects.FindById(id_);
  const std::vector<LineText::Retyped> retyped = line_.Edit(text, input->cursorPosition(), typed_into.value_or(-1));
  if (retyped.empty()) return;
  DocumentEdit frame(surface_.Work(), *document);
  if (!frame) return;
  const ContentEditOutcome outcome =
      WriteLineEdit(frame, *document, *edited, surface_.Page(), retyped, surface_.TakeReadContent());
  if (!outcome.stored) {
    surface_.Refused(outcome.message);
    return;
  }
  surface_.Told(outcome.message);
  applied_ = text;
  frame.MergeInto(snapshot_);
  frame.Finish(Tr("Modification du texte"));
  if (!id_.empty()) snapshot_ = document->History().CurrentIndex();
}

Qt::CursorShape TypeTool::CursorAt(DiagramItem* item, QPointF scene, QPoint pixel) const {
  if (item && item->Chosen() && surface_.Canvas() && surface_.Canvas()->HandleAt(*item, pixel) < 0 && OfLine(*item) &&
      PositionAt(scene))
    return Qt::IBeamCursor;
  return SelectTool::CursorAt(item, scene, pixel);
}

}  // namespace veldomark::app
