// The document list, units, the temp folder and progress.
#include <cmath>

#include "engine/api/facade_state.h"
#include "engine/core/structure.h"
#include "engine/core/text_strings.h"
#include "engine/document/metadata/document_metadata.h"
#include "engine/document/metadata/information.h"
#include "platform/system/files.h"
#include "platform/system/random.h"

namespace veldomark {
namespace {

constexpr double kPointsPerInch = 72;
constexpr double kMillimetresPerInch = 25.4;

/// A blank document, but for its metadata packet, which WritePacket adds.
std::unique_ptr<TPDFDocument> NewBlankDocumentWithoutPacket(DecodeMode decode_mode) {
  auto document = std::make_unique<TPDFDocument>(decode_mode);
  document->CreateBlank();
  const std::string banner = EncodePDFTextString(kEngineBanner);
  const std::string now = EncodePDFTextString(NowAsInfoDate());
  SetRawInfo(*document, "Producer", banner);
  SetRawInfo(*document, "Creator", banner);
  SetRawInfo(*document, "CreationDate", now);
  SetRawInfo(*document, "ModDate", now);
  return document;
}

/// Once: a new packet takes the information as it stands.
void WritePacket(TPDFDocument& document) { document.Component<DocumentMetadata>().UpdateXMP(); }

std::unique_ptr<TPDFDocument> NewBlankDocument(DecodeMode decode_mode) {
  auto document = NewBlankDocumentWithoutPacket(decode_mode);
  WritePacket(*document);
  return document;
}

bool TakesFiles(const std::filesystem::path& folder) {
  const std::unique_ptr<TempFile> file = DirectoryExists(folder) ? TempFile::Create(folder, "", ".dat") : nullptr;
  const std::string sample = RandomBytes(2);
  return file && file->Content().Write(sample) && file->Content().Flush() && ReadFile(file->Path()) == sample;
}

int SetUnitsPerPoint(TPDFDocument& document, double scale) {
  if (!std::isnormal(scale)) return 0;
  document.Settings().scale = scale;
  return 1;
}

}  // namespace

TZaltoPDF::TZaltoPDF() : state_(std::make_unique<FacadeState>()) {
  state_->Library().temp_path = TempDirectory();
  // Most programs load a file first: building the packet, and loading the XML library for it, would be a large share
  // of their start.
  state_->AddFirstDocument(NewBlankDocumentWithoutPacket(state_->Library().decode_mode), WritePacket);
}

TZaltoPDF::~TZaltoPDF() = default;

int TZaltoPDF::LastErrorCode() { return static_cast<int>(state_->TakeError()); }

void TZaltoPDF::SetOnProgress(std::function<void(int)> handler) { state_->Progress().SetHandler(std::move(handler)); }

int TZaltoPDF::DocumentCount() { return static_cast<int>(state_->Documents().size()); }

int TZaltoPDF::GetDocumentID(int index) {
  return index >= 1 && index <= DocumentCount() ? state_->DocumentToID(*state_->Documents()[index - 1]) : 0;
}

int TZaltoPDF::SelectedDocument() { return state_->DocumentToID(state_->Document()); }

int TZaltoPDF::SelectDocument(int document_id) {
  TPDFDocument* document = state_->IDToDocument(document_id);
  if (document) state_->SelectDocument(*document);
  return document != nullptr;
}

int TZaltoPDF::NewDocument() {
  state_->ClearError();
  return Guarded([&] { return state_->AddDocument(NewBlankDocument(state_->Library().decode_mode)); });
}

int TZaltoPDF::RemoveDocument(int document_id) {
  state_->ClearError();
  TPDFDocument* document = state_->IDToDocument(document_id);
  if (!document || (DocumentCount() == 1 && !NewDocument())) return 0;
  state_->RemoveDocument(*document);
  return 1;
}

int TZaltoPDF::SetMeasurementUnits(int measurement_units) {
  const double units_per_inch = measurement_units == 1   ? kMillimetresPerInch
                                : measurement_units == 2 ? 1
                                                         : kPointsPerInch;
  return SetUnitsPerPoint(state_->Document(), units_per_inch / kPointsPerInch);
}

int TZaltoPDF::SetScale(double new_scale) { return SetUnitsPerPoint(state_->Document(), 1 / new_scale); }

int TZaltoPDF::MultiplyScale(double mult_scale_by) {
  TPDFDocument& document = state_->ChangeDocument();
  return SetUnitsPerPoint(document, document.Settings().scale / mult_scale_by);
}

int TZaltoPDF::SetOrigin(int origin) {
  state_->Document().Settings().origin = ToEnum(origin, PageOrigin::kBottomRight).value_or(PageOrigin::kBottomLeft);
  return 1;
}

int TZaltoPDF::GetOrigin() { return static_cast<int>(state_->Document().Settings().origin); }

int TZaltoPDF::SetPrecision(int new_precision) {
  if (new_precision < 2 || new_precision > 8) return 0;
  state_->Document().Structure().SetPDFPrecNum(new_precision);
  state_->Painter().SetPDFPrecNum(new_precision);
  return 1;
}

std::u16string TZaltoPDF::GetTempPath() { return PathToWide(state_->Library().temp_path / ""); }

int TZaltoPDF::SetTempPath(std::u16string_view new_path) {
  const std::filesystem::path folder = WideToPath(new_path);
  if (!TakesFiles(folder)) return 0;
  state_->Library().temp_path = folder;
  return 1;
}

int TZaltoPDF::TestTempPath() { return TakesFiles(state_->Library().temp_path); }

}  // namespace veldomark
