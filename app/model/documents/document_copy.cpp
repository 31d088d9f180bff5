/*
 * Turns an open document into bytes with their password, and those bytes into the document of a
 * new engine. The copy comes from the current snapshot in the history, unless the session reports
 * that only the engine holds the latest state.
 */
#include "app/model/documents/document_copy.h"

#include "app/model/documents/doc_item.h"
#include "app/model/documents/engine_setup.h"
#include "app/model/formats/stored_password.h"
#include "app/model/settings/settings.h"
#include "app/model/util/text.h"
#include "app/model/util/units.h"
#include "engine/api/facade_codes.h"
#include "engine/api/zalto_pdf.h"

namespace veldomark::app {

std::optional<DocumentCopy> CopyOfDocument(const TDocItem& document, TZaltoPDF& engine, const QString& password_key) {
  if (!document.Session().Recoverable(document.Id())) {
    std::string bytes = engine.SaveToString();
    if (bytes.empty()) return std::nullopt;
    return DocumentCopy{std::move(bytes),
                        ToWide(DecryptStoredPassword(document.State().access.password, password_key))};
  }
  const ChangeHistory& history = document.History();
  std::optional<std::string> bytes = history.Read(history.CurrentIndex());
  if (!bytes) return std::nullopt;
  // Each snapshot keeps its own password, so it is taken at the index whose bytes were read.
  const QString password =
      DecryptStoredPassword(history.Snapshots()[history.CurrentIndex()].access.password, password_key);
  return DocumentCopy{std::move(*bytes), ToWide(password)};
}

std::unique_ptr<TZaltoPDF> LoadCopy(const DocumentCopy& copy, const Settings& settings, const AppPaths& paths) {
  auto engine = std::make_unique<TZaltoPDF>();
  SetupPDFLibrary(*engine, settings, paths);
  if (engine->LoadFromString(copy.bytes, copy.password) != 1) return nullptr;
  SetupDocument(*engine);
  // SetupPDFLibrary leaves the unit of the settings in force, so points must be set after it.
  engine->SetMeasurementUnits(static_cast<int>(Unit::kPoints));
  engine->SetOrigin(origin::kBottomLeft);
  return engine;
}

}  // namespace veldomark::app
