// The options that the application gives to an engine and to its documents.
#pragma once

#include <QString>

namespace veldomark {
class TZaltoPDF;
}

namespace veldomark::app {

struct AppPaths;
struct ExtractionSettings;
struct Settings;

/// For every engine that the application creates, and again when the settings change.
void SetupPDFLibrary(TZaltoPDF& engine, const Settings& settings, const AppPaths& paths);

// These apply to the selected document.

/// Whether a signature field holds a value.
bool HoldsSignature(TZaltoPDF& engine);
/// For a document that has just been loaded or made. It changes no object of a file that needs no change to be edited.
void SetupDocument(TZaltoPDF& engine);
/// Names this program as the Creator and the engine as the Producer.
void SetCreator(TZaltoPDF& engine, const QString& maker_address);
void IncludeStandardFonts(TZaltoPDF& engine);

void ResetTextExtraction(TZaltoPDF& engine);
void ApplyTextExtractionSettings(TZaltoPDF& engine, const ExtractionSettings& settings);
/// `character_spacing` is in points; 0 takes the usual word gap.
void SetEditorTextExtraction(TZaltoPDF& engine, double character_spacing);

}  // namespace veldomark::app
