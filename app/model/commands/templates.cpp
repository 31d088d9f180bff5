/*
 * Wraps the user's file prompts around template saving, template loading and the export of a
 * property table. The four template functions only pick a TemplateKind and pass it to SaveTemplate
 * or LoadTemplate, together with the finished bytes or a reader function. Both kinds of template
 * share one remembered folder, while the export remembers its own. A cancelled prompt returns
 * false without a message; a failed read or write returns false after an error message.
 */
#include "app/model/commands/templates.h"

#include <QFileInfo>

#include "app/model/formats/property_template.h"
#include "app/model/formats/view_template.h"
#include "app/model/util/files.h"

namespace veldomark::app {
namespace {

// Holds what differs between the kinds of template, so that SaveTemplate and LoadTemplate need no
// branch for it. The constants below fill it by position, so a new or moved field must be matched
// in both. The last four messages each contain a %s, which takes the file name without its folder.
struct TemplateKind {
  Msg save_title;
  Msg load_title;
  Msg filter;
  Msg file_name;
  const char* extension;
  Msg saved;
  Msg save_failed;
  Msg loaded;
  Msg load_failed;
};

const TemplateKind kProperties{
    Msg("Enregistrer les propriétés sous"),
    Msg("Charger un modèle de propriétés"),
    Msg("[WOXP] Modèles de propriétés (*.woxp)|*.woxp"),
    Msg("NewProperties"),
    ".woxp",
    Msg("Sauvegarde du modèle de propriétés \"%s\" effectuée !"),
    Msg("Erreur rencontrée lors de la sauvegarde du modèle de propriétés \"%s\" ..."),
    Msg("Chargement du modèle de propriétés \"%s\" effectué !"),
    Msg("Erreur rencontrée lors de la lecture du modèle de propriétés \"%s\" ..."),
};

const TemplateKind kViews{
    Msg("Enregistrer la vue initiale sous"),
    Msg("Charger un modèle de vue initiale"),
    Msg("[WOXV] Modèles de vues (*.woxv)|*.woxv"),
    Msg("NewInitialView"),
    ".woxv",
    Msg("Sauvegarde du modèle de vue initiale \"%s\" effectuée !"),
    Msg("Erreur rencontrée lors de la sauvegarde du modèle de vue initiale \"%s\" ..."),
    Msg("Chargement de la vue initiale \"%s\" effectué !"),
    Msg("Erreur rencontrée lors de la lecture du modèle de vue initiale \"%s\" ..."),
};

// The bytes are complete before the prompt opens, so cancelling merely discards them. The
// suggested name is file_name followed by extension: NewProperties and .woxp give
// NewProperties.woxp.
bool SaveTemplate(Workspace& workspace, const TemplateKind& kind, const std::string& bytes) {
  const std::optional<QString> path =
      workspace.prompts.AskFileToSave({.title = kind.save_title.Text(),
                                       .filter = kind.filter.Text(),
                                       .folder = workspace.settings.LastFolder(FolderPurpose::kTemplates),
                                       .file_name = kind.file_name.Text() + kind.extension});
  if (!path) return false;
  const QString name = QFileInfo(*path).fileName();
  // Remembered before the write, so the next prompt starts in the chosen folder even when this
  // write fails.
  workspace.settings.SetLastFolder(FolderPurpose::kTemplates, QFileInfo(*path).path());
  if (!WriteFileBytes(*path, bytes)) {
    workspace.prompts.Tell(Severity::kError, Format(kind.save_failed.Text(), name));
    return false;
  }
  workspace.prompts.Tell(Severity::kInformation, Format(kind.saved.Text(), name));
  return true;
}

// Value is deduced from the target and from the reader alike, so pairing a sheet with the reader
// of another type does not compile. Only the first path is used if the prompt returns several.
template <typename Value>
bool LoadTemplate(Workspace& workspace, const TemplateKind& kind, Value& value,
                  bool (*read)(std::string_view, Value&)) {
  const QStringList paths =
      workspace.prompts.AskFilesToOpen({.title = kind.load_title.Text(),
                                        .filter = kind.filter.Text(),
                                        .folder = workspace.settings.LastFolder(FolderPurpose::kTemplates)});
  if (paths.isEmpty()) return false;
  const QString name = QFileInfo(paths.first()).fileName();
  const std::optional<std::string> bytes = ReadFileBytes(paths.first());
  // When the file cannot be read, the reader is not called and value stays untouched. Both
  // failures end in the same message.
  if (!bytes || !read(*bytes, value)) {
    workspace.prompts.Tell(Severity::kError, Format(kind.load_failed.Text(), name));
    return false;
  }
  workspace.prompts.Tell(Severity::kInformation, Format(kind.loaded.Text(), name));
  return true;
}

}  // namespace

bool SavePropertyTemplate(Workspace& workspace, const TPropertySheet& sheet) {
  return SaveTemplate(workspace, kProperties, WritePropertyTemplate(sheet));
}

bool LoadPropertyTemplate(Workspace& workspace, TPropertySheet& sheet) {
  return LoadTemplate(workspace, kProperties, sheet, &ReadPropertyTemplate);
}

bool ExportPropertyTable(Workspace& workspace, const TableRows& rows) {
  const std::optional<QString> path = workspace.prompts.AskFileToSave(
      {.title = Tr("Exporter les propriétés sous"),
       .filter = Tr("[CSV] Comma Separated File|*.csv|[DOC] Microsoft Word|*.doc|[HTML] HyperText Markup "
                    "Language|*.html|[RTF] Rich Text Format|*.rtf|[TXT] Ascii|*.txt|[XLS] Microsoft Excel|*.xls|[XML] "
                    "eXtensible Markup Language|*.xml"),
       .folder = workspace.settings.LastFolder(FolderPurpose::kExports),
       .file_name = Tr("Propriétés") + ".csv"});
  if (!path) return false;
  const QString folder = QFileInfo(*path).path();
  workspace.settings.SetLastFolder(FolderPurpose::kExports, folder);
  // The prompt hands back only a path, so the format is worked out from that path and not from the
  // filter the user picked.
  if (!WriteFileBytes(*path, WriteTable(rows, TableFormatOf(*path)))) {
    workspace.prompts.Tell(Severity::kError,
                           Tr("Erreur rencontrée lors de l'exportation des propriétés dans le fichier \"%s\" ...",
                              QFileInfo(*path).fileName()));
    return false;
  }
  // The answer decides only whether the folder opens. The file is already written, so the result
  // is true either way.
  if (workspace.prompts.Confirm(
          Tr("L'exportation des propriétés est effectuée dans le fichier \"%s\" !", QFileInfo(*path).fileName()) +
              '\n' + Tr("Désirez-vous ouvrir l'emplacement de l'exportation ?"),
          Severity::kInformation))
    workspace.desktop.OpenPath(folder);
  return true;
}

bool SaveViewTemplate(Workspace& workspace, const TInitialView& view) {
  return SaveTemplate(workspace, kViews, WriteViewTemplate(view));
}

bool LoadViewTemplate(Workspace& workspace, TInitialView& view) {
  return LoadTemplate(workspace, kViews, view, &ReadViewTemplate);
}

}  // namespace veldomark::app
