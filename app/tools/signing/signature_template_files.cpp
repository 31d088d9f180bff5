#include "app/tools/signing/signature_template_files.h"

#include <QFileInfo>

#include "app/model/translation.h"
#include "app/model/util/files.h"

namespace veldomark::app {
namespace {

QString TemplateFilter() { return Tr("[WOXG] Modèles de signatures (*.woxg)|*.woxg"); }

/// Whether the template carries the ID and the picture themselves; nothing when the user cancelled.
std::optional<bool> AskStandalone(Workspace& workspace, const SignatureSettings& settings, TemplateOrigin origin) {
  if (settings.HasEmbeddedKey()) return true;
  const bool file = QFileInfo(settings.key_file).isFile();
  const bool picture = origin == TemplateOrigin::kDocument && settings.HasImage();
  if (!file && !picture) return false;
  const QString what = file && picture
                           ? Tr("(Intégration de l'identité digitale et de l'image de la signature dans le modèle)")
                       : file ? Tr("(Intégration de l'identité digitale dans le modèle)")
                              : Tr("(Intégration de l'image de la signature dans le modèle)");
  switch (workspace.prompts.Ask(Severity::kConfirmation,
                                Tr("Désirez-vous rendre ce modèle de signature autonome ?") + '\n' + what,
                                Answers::kYesNoCancel)) {
    case Answer::kYes:
      return true;
    case Answer::kNo:
      return false;
    default:
      return std::nullopt;
  }
}

}  // namespace

bool AskAndSaveSignatureTemplate(Workspace& workspace, const SignatureSettings& settings, TemplateOrigin origin) {
  const auto standalone = AskStandalone(workspace, settings, origin);
  if (!standalone) return false;
  const auto path = workspace.prompts.AskFileToSave({
      .title = origin == TemplateOrigin::kBatch ? Tr("Enregistrer le modèle de signatures sous")
                                                : Tr("Enregistrer le modèle de signature numérique sous"),
      .filter = TemplateFilter(),
      .folder = workspace.settings.LastFolder(FolderPurpose::kTemplates),
      .file_name = Tr("NouveauModèle") + ".woxg",
  });
  if (!path) return false;
  const QString name = QFileInfo(*path).fileName();
  const auto bytes = SignatureTemplate::Save(settings, *standalone, origin, workspace.settings->password_key);
  if (!bytes || !WriteFileBytes(*path, *bytes)) {
    workspace.prompts.Tell(Severity::kError,
                           Tr("Erreur rencontrée lors de la sauvegarde du modèle de signatures \"%s\" ...", name));
    return false;
  }
  workspace.settings.SetLastFolder(FolderPurpose::kTemplates, QFileInfo(*path).absolutePath());
  workspace.prompts.Tell(Severity::kInformation, Tr("Sauvegarde du modèle de signatures \"%s\" effectuée !", name));
  return true;
}

std::optional<SignatureSettings> AskAndLoadSignatureTemplate(Workspace& workspace) {
  const QStringList chosen = workspace.prompts.AskFilesToOpen({
      .title = Tr("Charger un modèle de signature numérique"),
      .filter = TemplateFilter(),
      .folder = workspace.settings.LastFolder(FolderPurpose::kTemplates),
  });
  if (chosen.isEmpty()) return std::nullopt;
  const QString name = QFileInfo(chosen.first()).fileName();
  const auto bytes = ReadFileBytes(chosen.first());
  auto loaded = bytes ? SignatureTemplate::Load(*bytes, workspace.settings->password_key) : std::nullopt;
  if (!loaded) {
    workspace.prompts.Tell(Severity::kError,
                           Tr("Erreur rencontrée lors de la lecture du modèle de signatures \"%s\" ...", name));
    return std::nullopt;
  }
  workspace.prompts.Tell(Severity::kInformation, Tr("Chargement du modèle de signatures \"%s\" effectué !", name));
  return loaded;
}

}  // namespace veldomark::app
