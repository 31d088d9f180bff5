/*
 * Hooks protection, signing and web optimisation into the main window. Dialogs are registered
 * under the type of settings they edit, so that ProtectDocument can ask for SecuritySettings
 * without knowing TEncryptForm. The ribbon, the side panel and the file menu all reach encryption
 * through ProtectDocument, which tests the owner's rights itself. The callbacks hold references to
 * the workspace and the window, so both must outlive what is registered here.
 */
#include "app/tools/protect/protect_feature.h"

#include <QPointer>

#include "app/model/workspace.h"
#include "app/tools/batch/linearize_form.h"
#include "app/tools/protect/encrypt_form.h"
#include "app/tools/protect/protect_document.h"
#include "app/tools/signing/document_signer.h"
#include "app/tools/signing/sign_add_form.h"
#include "app/tools/signing/sign_form.h"
#include "app/ui/action_table.h"
#include "app/ui/backstage/menu_file_form.h"
#include "app/ui/icon_table.h"
#include "app/viewer/backstage/document_list_page.h"

namespace veldomark::app {
namespace {

// The group that the owner's access already stands in.
constexpr RibbonGroupId kSecurityGroup{RibbonTab::kProtect, 20, Msg("Sécurités")};
constexpr RibbonGroupId kBatchGroup{RibbonTab::kProtect, 30, Msg("Traitements par lots")};
// The first name of a row is the one given to Icon(), as in Icon("encrypt"). A row without a tint
// leaves that member at its default.
constexpr IconRow kIcons[] = {
    {"encrypt", "document-encrypt", IconTint::kAmber},
    {"sign", "document-sign", IconTint::kBlue},
    {"linearize", "globe", IconTint::kBlue},
    {"batch-pending", "clock"},
    {"batch-done", "dialog-ok-apply", IconTint::kGreen},
    {"batch-failed", "dialog-error", IconTint::kRed},
    {"close-all", "document-close"},
    {"open-folder", "document-open-folder"},
};

/// The file menu's protect page: the chosen document's own level decides, whichever document is active.
void AddProtectPage(const WindowParts& parts) {
  // Bound on its own, so that the button's callback refers to the workspace itself and not to
  // `parts`, which need not live as long.
  Workspace& workspace = parts.workspace;
  AddDocumentListPage(parts, FileMenuSection::kProtect, 10, Msg("Documents PDF"),
                      {.list = DocumentList::kEncrypt,
                       .title = Msg("Protéger un PDF"),
                       .description = Msg("Double-cliquez un document ou sélectionnez un document avant de cliquer "
                                          "sur le bouton \"Protéger\""),
                       .buttons = {{Msg("&Protéger"),
                                    [&workspace](const DocumentIds& ids) {
                                      // The list must hold at least one id, since front() of an
                                      // empty one is undefined. The document is looked up at the
                                      // click, and an id that is no longer found does nothing.
                                      if (TDocItem* document = workspace.documents.Find(ids.front()))
                                        ProtectDocument(workspace, *document);
                                    }}},
                       .single_choice = true});
}

/// Web optimisation has no page of its own: its item opens the dialog.
void AddLinearizeItem(const WindowParts& parts) {
  parts.file_menu.Add({.section = FileMenuSection::kExport,
                       .order = 10,
                       .caption = Msg("Optimiser affichage Web"),
                       .run = [&workspace = parts.workspace, &window = parts.window] {
                         // Each click builds a new form on the stack: exec() returns when it is
                         // closed, and the form ends with the callback.
                         TLinearizeForm form(workspace, &window);
                         form.exec();
                       }});
}

}  // namespace

void RegisterProtection(const WindowParts& parts) {
  AddIcons(kIcons);
  Workspace& workspace = parts.workspace;
  QWidget& window = parts.window;
  // Answers the workspace.options.Ask(settings) of ProtectDocument. Edit works on the caller's own
  // settings, and its result tells an Apply from a dialog that was given up.
  workspace.options.Register<SecuritySettings>([&workspace, &window](SecuritySettings& settings) {
    TEncryptForm form(workspace, &window);
    return form.Edit(settings);
  });
  // One dialog for every drawn signature, so that what was signed on its pad stays there.
  workspace.options.Register<SignatureSettings>(
      [&workspace, &window, form = std::make_shared<QPointer<TSignAddForm>>()](SignatureSettings& settings) {
        // The form is built at the first request and reused afterwards. The shared_ptr lets copies
        // of this callback share one QPointer, and the QPointer turns null if Qt deletes the form,
        // so that a dead pointer is never taken for a living form.
        if (!*form) *form = new TSignAddForm(workspace, &window);
        return (*form)->Edit(settings);
      });
  RegisterDrawnSignatures(workspace);
  parts.actions.Add({.id = "DocEncrypt",
                     .caption = Msg("Protéger"),
                     .hint = Msg("Chiffrement et autorisations du document"),
                     .icon = Icon("encrypt"),
                     .places = {{kSecurityGroup}},
                     .enabled =
                         [&workspace] {
                           // The same test that ProtectDocument makes before it acts, used here to
                           // grey the button out beforehand.
                           const TDocItem* document = workspace.documents.Active();
                           return document && CanProtectDocument(*document);
                         },
                     .run =
                         [&workspace] {
                           if (TDocItem* document = workspace.documents.Active()) ProtectDocument(workspace, *document);
                         }});
  // The side panel's security list asks for the protection of the active document even where it may not be changed,
  // and is then told why it cannot.
  parts.actions.Add({.id = "DashboardSecurityEdit",
                     .caption = Msg("Protéger"),
                     .icon = Icon("encrypt"),
                     .enabled = [&workspace] { return workspace.documents.Active() != nullptr; },
                     .run =
                         [&workspace] {
                           if (TDocItem* document = workspace.documents.Active()) ProtectDocument(workspace, *document);
                         }});
  // No `enabled` test is given, unlike for DocEncrypt: nothing here ties the command to an active
  // document.
  parts.actions.Add({.id = "DocSign",
                     .caption = Msg("Signer \"Document\""),
                     .hint = Msg("Signer des documents"),
                     .icon = Icon("sign"),
                     .places = {{kBatchGroup}},
                     .run = [&workspace, &window] {
                       TSignForm form(workspace, &window);
                       form.exec();
                     }});
  // Opens the same form as the file menu's item in AddLinearizeItem, so a change to how the form
  // is made belongs in both places.
  parts.actions.Add({.id = "DocLinearize",
                     .caption = Msg("Optimiser des documents pour le Web"),
                     .icon = Icon("linearize"),
                     .places = {{kBatchGroup}},
                     .run = [&workspace, &window] {
                       TLinearizeForm form(workspace, &window);
                       form.exec();
                     }});
  AddProtectPage(parts);
  AddLinearizeItem(parts);
}

}  // namespace veldomark::app
