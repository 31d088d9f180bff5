#include "engine/api/facade_state.h"

#include <algorithm>
#include <utility>

#include "engine/document/fonts/document_fonts.h"
#include "engine/document/images/document_images.h"
#include "platform/system/files.h"
namespace veldomark {

TPDFDocument& FacadeState::ChangeDocument() const {
  TPDFDocument& document = Document();
  document.Settings().external_change = true;
  ++document.Settings().change_count;
  return document;
}

int FacadeState::AddDocument(std::unique_ptr<TPDFDocument> document) {
  SelectDocument(*documents_.emplace_back(std::move(document)));
  return DocumentToID(*selected_);
}

void FacadeState::AddFirstDocument(std::unique_ptr<TPDFDocument> document, std::function<void(TPDFDocument&)> finish) {
  unfinished_ = document.get();
  finish_ = std::move(finish);
  AddDocument(std::move(document));
}

void FacadeState::FinishFirstDocument() const {
  if (!unfinished_) return;
  TPDFDocument& document = *std::exchange(unfinished_, nullptr);
  // What is left to do only adds to a document that is complete without it; a failure leaves it out.
  try {
    std::exchange(finish_, {})(document);
  } catch (const std::exception&) {
  }
}

void FacadeState::SelectDocument(TPDFDocument& document) {
  selected_ = &document;
  selection_ = {};
  selection_.font = Fonts(document).GetFont(0);
  if (const auto* images = document.FindComponent<DocumentImages>()) selection_.image = images->Image(0);
}

void FacadeState::RemoveDocument(TPDFDocument& document) {
  const auto place = std::ranges::find(documents_, &document, &std::unique_ptr<TPDFDocument>::get);
  if (&document == unfinished_) unfinished_ = nullptr;
  if (&document == selected_) SelectDocument(place == documents_.begin() ? *place[1] : *place[-1]);
  handles_.Forget(&document);
  documents_.erase(place);
}

void FacadeState::ReselectFont(double size) { Painter().SelectFont(selection_.font, size); }

void FacadeState::UsePainterFont() {
  TPDFFont* font = Painter().SelFont();
  if (!font || library_.update_mode) return;
  const std::string name = font->Name();
  Pages().Resources().UseFont(*font);
  // Renamed where the page gives its name to another font, it is selected again by its new one.
  if (font->Name() != name) Painter().SelectFont(font, Painter().TextSize());
}

void FacadeState::EnsureFont() {
  if (!selection_.font || !Painter().SelFont()) {
    if (!selection_.font) selection_.font = &Fonts(Document()).NewStdFont(TPDFStdFont::kHelvetica);
    ReselectFont();
  }
  UsePainterFont();
}

TPDFPainter& FacadeState::TextPainter() {
  EnsureFont();
  return Painter();
}

double FacadeState::MirrorX(double x) const {
  const PageOrigin origin = selected_->Settings().origin;
  return origin == PageOrigin::kTopRight || origin == PageOrigin::kBottomRight ? Pages().PageWidth() - x : x;
}

double FacadeState::MirrorY(double y) const {
  const PageOrigin origin = selected_->Settings().origin;
  return origin == PageOrigin::kTopLeft || origin == PageOrigin::kTopRight ? Pages().PageHeight() - y : y;
}

int FacadeState::Fail(ErrorCode code) {
  last_error_ = code;
  return 0;
}

ErrorCode FacadeState::TakeError() { return std::exchange(last_error_, ErrorCode::kNone); }

bool ReplaceFileWith(const std::filesystem::path& target, const std::function<bool(Stream&)>& write) {
  const std::unique_ptr<FileReplacement> file = FileReplacement::Begin(target);
  return file && Guarded([&] { return write(file->Output()); }) && file->Commit();
}

}  // namespace veldomark
