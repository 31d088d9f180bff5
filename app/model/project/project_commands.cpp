#include "app/model/project/project_commands.h"

#include <QDir>
#include <QFileInfo>

#include "app/model/commands/changes.h"
#include "app/model/commands/close.h"
#include "app/model/commands/open.h"
#include "app/model/formats/stored_password.h"
#include "app/model/util/files.h"
#include "app/model/util/text.h"
#include "engine/api/zalto_pdf.h"

namespace veldomark::app {
namespace {

constexpr double kMillisecondsPerDay = 86'400'000;
const QDate kDayZero(1899, 12, 30);

double DaysSinceDayZero(const QDateTime& date) {
  return kDayZero.daysTo(date.date()) + date.time().msecsSinceStartOfDay() / kMillisecondsPerDay;
}

QDateTime DateFromDays(double days) {
  if (!std::isfinite(days) || std::abs(days) > 3'000'000) return QDateTime::currentDateTime();
  const double whole = std::floor(days);
  return QDateTime(kDayZero.addDays(static_cast<qint64>(whole)),
                   QTime::fromMSecsSinceStartOfDay(static_cast<int>((days - whole) * kMillisecondsPerDay)));
}

/// The box that the document's views show, and the view as it was last shown, if it was.
ProjectView ViewOf(const TDocItem& document) {
  if (!document.View()) return {.render_box = static_cast<int>(document.Rendering().box)};
  const TViewItem& view = *document.View();
  return {static_cast<int>(document.Rendering().box),
          static_cast<int>(view.layout.zoom_mode),
          view.layout.zoom_value,
          view.layout.columns,
          view.layout.rows,
          static_cast<int>(view.layout.align),
          static_cast<int>(view.layout.orientation),
          view.scroll_range_h,
          view.scroll_pos_h,
          view.scroll_range_v,
          view.scroll_pos_v};
}

TViewItem ViewItemOf(const ProjectView& view) {
  return {{view.columns, view.rows, static_cast<TZoomMode>(view.zoom_mode), view.zoom_value,
           static_cast<TPagesAlign>(view.align), static_cast<TPagesOrientation>(view.orientation)},
          view.position_h,
          view.position_v,
          view.range_h,
          view.range_v};
}

QString Reenciphered(const QString& stored, const QString& key) {
  const QString clear = DecryptStoredPassword(stored, key);
  return clear.isEmpty() ? QString() : EncryptStoredPassword(clear, key);
}

}  // namespace

QString TProjectCommands::AskProjectToOpen(const QString& folder) const {
  const QStringList chosen = workspace_.prompts.AskFilesToOpen(
      {.title = Tr("Ouvrir un projet"),
       .filter = Tr("[WOX] Projets (*.wox)|*.wox"),
       .folder = folder.isEmpty() ? workspace_.settings.LastFolder(FolderPurpose::kProjects) : folder});
  return chosen.value(0);
}

void TProjectCommands::OpenProject(QString path) {
  if (path.isEmpty()) path = AskProjectToOpen({});
  if (path.isEmpty()) return;
  path = QFileInfo(path).absoluteFilePath();
  const QString name = FileTitle(path);
  const auto report = [&] {
    workspace_.prompts.Tell(Severity::kError, Tr("Erreur rencontrée lors de l'ouverture du projet \"%s\" ...", name));
  };
  // Everything is read and checked before the open documents make way for those of the project.
  const auto bytes = ReadFileBytes(path);
  const auto header = bytes ? ReadProjectHeader(*bytes) : std::nullopt;
  if (!header) return report();
  const QString& key = workspace_.settings->password_key;
  if (const QString password = DecryptStoredPassword(header->password, key); !password.isEmpty()) {
    const auto typed =
        workspace_.prompts.AskPassword({Icon("password"), Tr("Projet \"%s\"", name), {}, Tr("&Mot de passe :")});
    if (!typed) return workspace_.prompts.Tell(Severity::kInformation, Tr("L'ouverture du projet est annulée !"));
    if (*typed != password) return workspace_.prompts.Tell(Severity::kError, Tr("Le mot de passe saisi est erroné !"));
  }
  const auto contents = ReadProject(*bytes);
  if (!contents) return report();

  TDocsList& documents = workspace_.documents;
  if (documents.Count() > 0 &&
      !workspace_.prompts.Confirm(Tr("L'ouverture d'un projet remplace les documents ouverts avec, si nécessaire,") +
                                      '\n' + Tr("une notification de sauvegarde. Désirez-vous continuer ?"),
                                  Severity::kWarning)) {
    return;
  }
  documents.SetActive({});
  DocumentIds open = documents.Ids();
  std::ranges::reverse(open);
  if (!CloseDocuments(workspace_, open)) return;

  workspace_.project = {.password = Reenciphered(header->password, key),
                        .second_password = Reenciphered(header->second_password, key)};
  ProgressScope progress(workspace_.progress, {Icon("open"), Tr("Projet"), Tr("Ouverture d'un projet"), false});
  const qint64 count = std::ssize(contents->entries);
  for (qint64 done = 0; const ProjectEntry& entry : contents->entries) {
    progress.Say(Tr("Extraction du document \"%s\" en cours (%d/%d) ...", entry.title, done + 1, count));
    if (!ReadProjectDocument(entry, DecryptStoredPassword(entry.password, key))) return report();
    progress.Advance(++done, count);
  }
  workspace_.project.name = path;
  workspace_.project.modified = false;
  workspace_.recent_projects.Add(path);
  if (documents.Count() > 0) documents.SetActive(documents.At(documents.Count() - 1).Id());
}

bool TProjectCommands::ReadProjectDocument(const ProjectEntry& entry, const QString& password) {
  const EngineScope engine(workspace_.engine);
  if (!engine || engine->LoadFromString(entry.document, ToWide(password)) != 1) return false;
  DocumentState state = DescribeDocument(workspace_, *engine, password);
  state.title = entry.title;
  state.file_name = entry.file_name;
  state.file_format = entry.file_format;
  state.todo = entry.todo;
  state.selected_pages = PageSelection::FromText(entry.selected_pages);
  state.open_date = DateFromDays(entry.open_date);
  state.access.encrypted = entry.encrypted;
  TDocItem& document = RegisterDocument(workspace_, engine, std::move(state), entry.document);
  if (entry.view) {
    const ProjectView view = entry.view->Checked();
    document.SetRendering({.box = static_cast<PageBox>(view.render_box)});
    document.SetView(ViewItemOf(view));
  }
  return true;
}

std::optional<ProjectEntry> TProjectCommands::WriteProjectDocument(TDocItem& document) {
  const EngineScope engine(document);
  if (!engine) return std::nullopt;
  std::string bytes = SerializeDocument(*engine, document);
  if (bytes.empty()) return std::nullopt;
  const DocumentState& state = document.State();
  return ProjectEntry{.open_date = DaysSinceDayZero(state.open_date),
                      .file_format = state.file_format,
                      .file_name = state.file_name,
                      .title = state.title,
                      .document = std::move(bytes),
                      .todo = state.todo,
                      .encrypted = state.access.encrypted,
                      .password = state.access.password,
                      .view = ViewOf(document)};
}

bool TProjectCommands::SaveProject() {
  ProjectState& project = workspace_.project;
  project.saved = false;
  std::optional<QString> path = workspace_.prompts.AskFileToSave({
      .title = Tr("Enregistrer le projet"),
      .filter = Tr("[WOX] Projets (*.wox)|*.wox"),
      .folder =
          project.IsOpen() ? QFileInfo(project.name).path() : workspace_.settings.LastFolder(FolderPurpose::kProjects),
      .file_name = project.IsOpen() ? FileTitle(project.name) : Tr("NouveauProjet"),
  });
  if (!path) return false;
  if (!path->endsWith(".wox", Qt::CaseInsensitive)) {
    path->append(".wox");
    if (QFileInfo::exists(*path) &&
        !workspace_.prompts.Confirm(Tr("\"%s\" existe déjà. Voulez-vous le remplacer ?", *path))) {
      return false;
    }
  }
  workspace_.settings.SetLastFolder(FolderPurpose::kProjects, QFileInfo(*path).path());
  const QString name = FileTitle(*path);
  const auto report = [&] {
    workspace_.prompts.Tell(Severity::kError, Tr("Erreur rencontrée lors de la sauvegarde du projet \"%s\" ...", name));
    return false;
  };

  ProjectWriter writer;
  {
    ProgressScope progress(workspace_.progress, {Icon("save"), Tr("Projet"), Tr("Sauvegarde du projet courant"), true});
    const DocumentIds ids = workspace_.documents.Ids();
    for (qint64 done = 0; const DocumentId id : ids) {
      TDocItem& document = *workspace_.documents.Find(id);
      progress.Say(Tr("Sauvegarde du document \"%s\" dans le projet \"%s\" en cours (%d/%d) ...", document.Title(),
                      name, done + 1, std::ssize(ids)));
      auto entry = WriteProjectDocument(document);
      if (!entry) return report();
      writer.Add(std::move(*entry));
      if (!progress.Advance(++done, std::ssize(ids))) return false;
    }
    if (!WriteFileBytes(*path, writer.Finish({project.password, project.second_password}))) return report();
  }

  // Saving a project counts as saving its documents, once the whole file is on the disk.
  for (const DocumentId id : workspace_.documents.Ids()) {
    workspace_.documents.Find(id)->ChangeState([](DocumentState& state) { state.modified = false; });
  }
  project.name = *path;
  project.modified = false;
  project.saved = true;
  workspace_.recent_projects.Add(*path);
  workspace_.prompts.Tell(Severity::kInformation, Tr("Sauvegarde du projet \"%s\" effectuée !", name));
  return true;
}

bool TProjectCommands::OfferToSave(const QString& named_question, const QString& unnamed_question) {
  const ProjectState& project = workspace_.project;
  if (!project.modified) return true;
  const QString question = project.IsOpen() ? Format(named_question, FileTitle(project.name)) : unnamed_question;
  const Answer answer = workspace_.prompts.Ask(Severity::kConfirmation, question, Answers::kYesNoCancel);
  return answer == Answer::kNo || (answer == Answer::kYes && SaveProject());
}

void TProjectCommands::AskAndOpenProject(const QString& path) {
  if (!path.isEmpty() && !QFileInfo::exists(path)) {
    const QFileInfo file(path);
    if (workspace_.prompts.Confirm(Tr("Le projet \"%s\" n'existe plus à l'emplacement \"%s\".", file.completeBaseName(),
                                      QDir::toNativeSeparators(file.path())) +
                                       "\n" + Tr("Désirez-vous le retirer de la liste des projets récemment ouverts ?"),
                                   Severity::kError)) {
      workspace_.recent_projects.Remove(path);
    }
    return;
  }
  if (OfferToSave(Tr("Désirez-vous sauvegarder les modifications apportées au projet \"%s\" ?"),
                  Tr("Désirez-vous sauvegarder les modifications apportées au projet courant ?"))) {
    OpenProject(path);
  }
}

void TProjectCommands::CloseProject() {
  if (OfferToSave(Tr("Désirez-vous sauvegarder le projet \"%s\" avant de le fermer ?"),
                  Tr("Désirez-vous sauvegarder le projet courant avant de le fermer ?"))) {
    ResetProject();
  }
}

void TProjectCommands::ResetProject() {
  workspace_.project = {};
  workspace_.documents.SetActive({});
  DocumentIds open = workspace_.documents.Ids();
  std::ranges::reverse(open);
  for (const DocumentId id : open) DiscardDocument(workspace_, id);
}

void TProjectCommands::LockProject() {
  ProjectState& project = workspace_.project;
  const auto change = workspace_.prompts.AskPasswordChange(
      {Icon("password"), Tr("Projet \"%s\"", FileTitle(project.name)), {}, Tr("&Mot de passe :")});
  if (!change) return;
  const QString& key = workspace_.settings->password_key;
  if (change->old_password != DecryptStoredPassword(project.password, key)) {
    return workspace_.prompts.Tell(Severity::kError, Tr("L'ancien mot de passe d'ouverture du projet est erroné !"));
  }
  project.UpdateProModified();
  if (change->new_password.isEmpty()) {
    project.password.clear();
    workspace_.prompts.Tell(Severity::kInformation,
                            Tr("Le mot de passe d'ouverture du projet a été retiré avec succès !"));
  } else {
    project.password = EncryptStoredPassword(change->new_password, key);
    workspace_.prompts.Tell(Severity::kInformation,
                            Tr("Le mot de passe d'ouverture du projet a été redéfini avec succès !"));
  }
}

}  // namespace veldomark::app
