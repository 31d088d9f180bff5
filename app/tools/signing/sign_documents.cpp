#include "app/tools/signing/sign_documents.h"

#include "app/model/translation.h"
#include "app/model/util/files.h"
#include "app/model/util/text.h"
#include "app/tools/batch/batch_results.h"
#include "app/tools/batch/run_rows.h"
#include "app/tools/signing/signed_fields.h"
#include "engine/api/zalto_pdf.h"
#include "platform/system/files.h"

namespace veldomark::app {
namespace {

constexpr int kSigned = 1;
/// Not a result of the engine's: the field holds a signature already.
constexpr int kFieldTaken = -1;

/// A digital ID that came inside a template exists as a file only for the run: under a name of its own, readable by
/// its owner alone, and deleted with this object on every way out.
std::unique_ptr<TempFile> WriteKeyFile(const QString& folder, const std::string& bytes) {
  if (folder.isEmpty()) return nullptr;
  auto file = TempFile::Create(folder.toStdU16String(), "key", ".pfx");
  if (!file || !file->Content().Write(bytes) || !file->Content().Flush()) return nullptr;
  return file;
}

}  // namespace

bool SignDocuments(Workspace& workspace, BatchDocumentList& list, const SignatureSettings& settings) {
  if (list.Empty() || !settings.CanSign() ||
      !workspace.prompts.Confirm(Tr("Désirez-vous appliquer la signature ?") + "\n\n" +
                                 Tr("- Les documents sources ne sont pas modifiés") + '\n' +
                                 Tr("- Les documents signés sont nommés \"xxxxx_Signed.pdf\""))) {
    return false;
  }
  std::unique_ptr<TempFile> key_file;
  QString key_path = settings.key_file;
  if (settings.HasEmbeddedKey()) {
    key_file = WriteKeyFile(PrivateFolder(), *settings.embedded_key);
    if (!key_file) {
      workspace.prompts.Tell(Severity::kError, Tr("Impossible de créer un fichier temporaire."));
      return false;
    }
    key_path = QString::fromStdU16String(key_file->Path().u16string());
  }
  const BatchOperation sign = [&](TZaltoPDF& engine, const BatchJob& job) {
    // A document that cannot be opened here is left to the signing, which tells why.
    if (engine.LoadFromFile(ToWide(job.path), ToWide(job.password)) > 0) {
      const bool taken = FieldHoldsValue(engine, settings.field_name);
      engine.RemoveDocument(engine.SelectedDocument());
      if (taken) return kFieldTaken;
    }
    return engine.SignFile(ToWide(job.path), ToWide(job.password), ToWide(settings.field_name),
                           ToWide(OutputPathOf(job.path, "_Signed.pdf")), ToWide(key_path),
                           ToWide(settings.key_password), ToWide(settings.reason), ToWide(settings.location),
                           ToWide(settings.contact_info));
  };
  const BatchRunSetup setup{
      .progress = {Icon("sign"), Tr("Documents"), Tr("Signature des documents"), true},
      .describe =
          [](const QString& path, int number, int count) {
            return Tr("Signature du document \"%s\" en cours (%d/%d) ...", path, number, count);
          },
  };
  RunRows(workspace, list, sign, setup, [](int result) {
    return RowOutcome{result == kSigned, result == kFieldTaken ? FieldTakenText() : SignResultText(result, true)};
  });
  return true;
}

}  // namespace veldomark::app
