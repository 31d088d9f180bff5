/*
 * Signs an open document through one sign process of the PDF engine and keeps the signed file as a
 * new snapshot. A drawn field reaches the handler of `RegisterDrawnSignatures`, then
 * `SignDrawnField`, which asks for the settings, then `SignDocument`, which reads the current
 * snapshot, configures and runs the process, appends the result to the history and reloads the
 * document from it. The history is touched after the engine's work is done, so a failed signature
 * adds nothing to it.
 */
#include "app/tools/signing/document_signer.h"

#include "app/editing/fields/drawn_signature.h"
#include "app/model/commands/changes.h"
#include "app/model/formats/stored_password.h"
#include "app/model/translation.h"
#include "app/model/util/text.h"
#include "app/tools/batch/batch_results.h"
#include "app/tools/signing/signed_fields.h"
#include "engine/api/zalto_pdf.h"

namespace veldomark::app {
namespace {

constexpr int kSigned = 1;
constexpr int kPngOptions = 6;
constexpr int kOtherImageOptions = 0;

/// One sign process of the engine, released on every way out.
class SignProcess {
 public:
  // An id of 0 or less means that there is no process: `Configure` then gives false at once and
  // the destructor releases nothing.
  SignProcess(TZaltoPDF& engine, std::string source, const QString& password)
      : engine_(engine), id_(engine.NewSignProcessFromString(std::move(source), ToWide(password))) {}
  ~SignProcess() {
    if (id_ > 0) engine_.ReleaseSignProcess(id_);
  }
  // A copy would release the same engine process a second time.
  SignProcess(const SignProcess&) = delete;
  SignProcess& operator=(const SignProcess&) = delete;

  int Id() const { return id_; }

  /// Each step only while the previous ones succeeded.
  bool Configure(const SignatureSettings& settings, const SignaturePlace& place) {
    const std::u16string layer = ImageLayerNames()[static_cast<int>(settings.layer)].toStdU16String();
    const auto key = [&] {
      return settings.HasEmbeddedKey()
                 ? engine_.SetSignProcessPFXFromString(id_, *settings.embedded_key, ToWide(settings.key_password))
                 : engine_.SetSignProcessPFXFromFile(id_, ToWide(settings.key_file), ToWide(settings.key_password));
    };
    const auto image = [&] {
      if (!settings.HasImage()) return engine_.SetSignProcessFieldImageFromFile(id_, u"", kOtherImageOptions);
      const int options =
          settings.image_type.compare("PNG", Qt::CaseInsensitive) == 0 ? kPngOptions : kOtherImageOptions;
      return engine_.SetSignProcessFieldImageFromString(id_, settings.image, options);
    };
    // The enum counts key sets from 0 and the engine is given one more, so the first goes in as 1.
    // The bounds go in as left, top, width and height, with y growing upwards: left 100, top 700,
    // right 250 and bottom 650 give a width of 150 and a height of 50. A default format and a
    // layer of none make no call and count as success.
    return id_ > 0 && key() == 1 &&
           engine_.SetSignProcessInfo(id_, ToWide(settings.reason), ToWide(settings.location),
                                      ToWide(settings.contact_info)) == 1 &&
           engine_.SetSignProcessField(id_, ToWide(settings.field_name)) == 1 &&
           engine_.SetSignProcessKeyset(id_, static_cast<int>(settings.key_set) + 1) == 1 &&
           (settings.format == SigningFormat::kDefault ||
            engine_.SetSignProcessSubFilter(id_, static_cast<int>(settings.format)) == 1) &&
           engine_.SetSignProcessFieldPage(id_, place.page) == 1 &&
           engine_.SetSignProcessFieldBounds(id_, place.left, place.top, place.right - place.left,
                                             place.top - place.bottom) == 1 &&
           image() == 1 && (settings.layer == ImageLayer::kNone || engine_.SetSignProcessImageLayer(id_, layer) == 1);
  }

  /// The signed file; empty unless the result is 1.
  std::string Run(int& result) {
    // The process has to end before its result is read, and both calls need the id that the
    // destructor releases.
    std::string signed_file = engine_.EndSignProcessToString(id_);
    result = engine_.GetSignProcessResult(id_);
    return signed_file;
  }

 private:
  TZaltoPDF& engine_;
  int id_;
};

}  // namespace

bool CanSignDocument(const TDocItem& document) {
  return document.Allows(Right::kChange) && document.Allows(Right::kComment);
}

int SignDocument(Workspace& workspace, TDocItem& document, const SignatureSettings& settings,
                 const SignaturePlace& place) {
  const ChangeHistory& history = document.History();
  auto current = history.Read(history.CurrentIndex());
  // Stays 0 when the engine or the snapshot is not available, or when a step of `Configure` fails.
  int result = 0;
  std::string signed_file;
  if (const EngineScope engine(document); engine && current) {
    if (FieldHoldsValue(*engine, settings.field_name)) {
      workspace.prompts.Tell(Severity::kError, FieldTakenText());
      return 0;
    }
    SignProcess process(*engine, std::move(*current),
                        DecryptStoredPassword(document.State().access.password, workspace.settings->password_key));
    if (process.Configure(settings, place)) signed_file = process.Run(result);
  }
  // A result of 1 without any bytes is a failure too. It is turned into 0, because callers take 1
  // for success.
  if (result != kSigned || signed_file.empty()) {
    workspace.prompts.Tell(Severity::kError, SignResultText(result == kSigned ? 0 : result, false));
    return result == kSigned ? 0 : result;
  }
  if (!document.History().Append(signed_file, Tr("Ajout d'une signature"), document.State().access, true)) {
    workspace.prompts.Tell(Severity::kError,
                           Tr("Erreur rencontrée lors de la mémorisation du document \"%s\" !", document.Title()) +
                               '\n' + Tr("Impossible de créer un fichier temporaire."));
    return 0;
  }
  // The snapshot appended above is the last entry, so deleting the last one takes exactly that
  // step back.
  if (!LoadFromTempStream(workspace, document, document.History().CurrentIndex())) {
    document.History().DeleteLast();
    return 0;
  }
  return kSigned;
}

bool SignDrawnField(Workspace& workspace, TDocItem& document, const SignaturePlace& place) {
  if (!CanSignDocument(document)) return false;
  SignatureSettings settings;
  // The engine is held just for this search and goes out of scope before the dialog opens. Without
  // an engine the name keeps its default.
  if (const EngineScope engine(document); engine) settings.field_name = FreeSignatureFieldName(*engine);
  if (!workspace.options.Ask(settings)) return false;
  // The result is not passed on: true means that the user confirmed the settings, even when the
  // signing then failed.
  SignDocument(workspace, document, settings, place);
  return true;
}

void RegisterDrawnSignatures(Workspace& workspace) {
  workspace.options.Register<DrawnSignatureField>([&workspace](DrawnSignatureField& field) {
    if (!field.document) return false;
    // The editor offers the field where form fields may be filled in, which is not always enough to sign.
    if (!CanSignDocument(*field.document)) {
      // Told here because the same check inside `SignDrawnField` returns without a message.
      workspace.prompts.Tell(Severity::kError, Tr("Les droits de ce document ne permettent pas de le modifier."));
      return true;
    }
    const PageBounds& box = field.bounds;
    return SignDrawnField(
        workspace, *field.document,
        {.page = field.page, .left = box.left, .top = box.top, .right = box.right, .bottom = box.bottom});
  });
}

}  // namespace veldomark::app
