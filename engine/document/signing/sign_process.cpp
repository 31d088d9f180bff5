/*
 * Carries out a signing job from the opened source to the written result. SignSource checks the
 * source, imports the ID, finds or makes the field, gives it a signature dictionary and an
 * appearance, and lets the signer turn these edits into a signed revision. The edits are made to a
 * document that lives only as long as the link opened by Sign. WriteSignedFile comes last, and the
 * target receives nothing before it, so each earlier refusal can simply return its reason.
 */
#include "engine/document/signing/sign_process.h"

#include "engine/document/direct/field_lookup.h"
#include "engine/document/direct/link.h"
#include "engine/document/metadata/catalog.h"
#include "engine/document/metadata/document_metadata.h"
#include "engine/document/pages/page_tree.h"
#include "engine/document/save.h"
#include "engine/document/signing/signature_field.h"
#include "engine/document/signing/signer.h"
#include "platform/system/files.h"
#include "platform/system/unicode.h"

namespace veldomark {
namespace {

using enum SignResult;
using std::filesystem::path;

/// Why a step cannot be done; nothing when it can.
using Refusal = std::optional<SignResult>;

constexpr int kLargestPassthrough = 16 << 20;

// Null means that a file or stream could not be read; bytes given directly cannot fail.
std::optional<std::string> ReadData(const DataSource& source) {
  if (const auto* file = std::get_if<path>(&source)) return ReadFile(*file);
  if (const auto* stream = std::get_if<Stream*>(&source)) return (*stream)->ReadAll();
  return std::get<std::string>(source);
}

// The particular problems are told apart before the general Okay test, and the document is looked
// at only once that has passed.
Refusal CheckSource(TSmartPDFLink& source, const TZaltoPDFSignProcess& process, bool in_place) {
  if (source.Problem() == OpenProblem::kFileNotFound) return kSourceNotFound;
  // Signing in place opens the file for writing only if that is allowed, so access that turned out
  // read-only has to be refused here.
  if (source.Problem() == OpenProblem::kCouldNotOpen || (in_place && source.ReadOnlyAccess())) return kCannotReadSource;
  if (!source.Okay()) return kCannotOpenSource;
  const TPDFDictionary* form = FindAcroForm(source.Document());
  if (process.refuses_need_appearances && form && form->BoolValue("NeedAppearances")) return kNeedAppearances;
  return std::nullopt;
}

Refusal ImportID(const TZaltoPDFSignProcess& process, DigitalID& id) {
  // Only a path can be missing; a stream or given bytes go straight to reading.
  if (const auto* file = std::get_if<path>(&process.pfx); file && !FileExists(*file)) return kIDNotFound;
  const std::optional<std::string> data = ReadData(process.pfx);
  if (!data) return kCannotReadID;
  switch (id.Import(*data, WideToUtf8(process.pfx_password))) {
    case DigitalID::ImportResult::kBadFormat:
      return kBadIDFormat;
    case DigitalID::ImportResult::kWrongPassword:
      return kWrongIDPassword;
    case DigitalID::ImportResult::kNoPrivateKey:
      return kNoPrivateKey;
    case DigitalID::ImportResult::kOkay:
      break;
  }
  return std::nullopt;
}

// Both checks come before the first change to the document. `field_page` matters only when no
// field has the name, and null means that the page is absent or the field is of another kind.
TPDFDictionary* SelectField(TPDFDocument& document, const TZaltoPDFSignProcess& process) {
  TPDFDictionary* field = FindField(document, process.field_name);
  TPDFDictionary* page = field ? nullptr : PageTree(document).GetPage(process.field_page);
  if (field ? !IsSignatureField(*field) : !page) return nullptr;

  if (field) {
    UpdateLocks(document, *field, process.field_locked);
  } else {
    field = &AddSignatureField(document, process.field_name, *page, process.field_locked);
  }
  if (!process.field_xmp.empty()) WriteMetadataStream(*field, WideToUtf8(process.field_xmp));
  SetSignatureFlags(document);
  return field;
}

void SetAppearance(TPDFDictionary& widget, const TZaltoPDFSignProcess& process) {
  // The bounds go in first, because the appearance forms take their size from the widget's Rect.
  if (process.field_bounds) widget.AddRect("Rect", *process.field_bounds);
  const std::string file = ReadData(process.field_image).value_or("");
  const SignatureImage image{file, process.field_image_options};
  const TPDFLayeredSignature& layers = process.field_layers;
  // Layers are used when there is text, or when an image comes with a named layer. An image
  // without a layer name and without text is drawn directly.
  if (!layers.text_items.empty() || (!file.empty() && !layers.image_layer.empty())) {
    SetSignatureLayers(widget, layers, image);
  } else {
    SetSignatureImage(widget, image);
  }
}

bool WriteCopy(Stream& source, std::string_view revision, Stream& output) {
  return output.CopyFrom(source, 0, source.Size()) && output.Write(revision) && output.Flush();
}

bool WriteSignedFile(Stream& source, std::string_view revision, const SignTarget& target) {
  if (std::holds_alternative<InPlace>(target)) return AppendBytes(source, revision);
  // A stream cannot be copied onto itself, so the source's own stream is refused as a target;
  // InPlace is the way to ask for that.
  if (const auto* stream = std::get_if<Stream*>(&target))
    return *stream != &source && WriteCopy(source, revision, **stream);
  // The replacement is committed only after the source's bytes and the revision have both been
  // written and flushed.
  const std::unique_ptr<FileReplacement> file = FileReplacement::Begin(std::get<path>(target));
  return file && WriteCopy(source, revision, file->Output()) && file->Commit();
}

SignResult SignSource(TSmartPDFLink& source, TZaltoPDFSignProcess& process, const SignTarget& target) {
  if (const Refusal refusal = CheckSource(source, process, std::holds_alternative<InPlace>(target))) return *refusal;
  const std::optional<int> passthrough = process.passthrough_length;
  DigitalID id;
  if (const Refusal refusal = passthrough ? std::nullopt : ImportID(process, id)) return *refusal;
  // An unset optional compares as less than any number, so only a pass-through length above
  // 16,777,216 is refused. A negative one passes and becomes 0 in the next statement.
  if (passthrough > kLargestPassthrough) return kCannotSign;
  const TZaltoPDFSigner signer = passthrough ? TZaltoPDFSigner(std::max(*passthrough, 0))
                                             : TZaltoPDFSigner(id, process.details.sub_filter, process.detached_hash);

  TPDFDocument& document = source.Document();
  TPDFDictionary* field = SelectField(document, process);
  if (!field) return kCannotWrite;
  // Must be fetched before the new dictionary takes the field's V entry.
  const auto* earlier = process.preserves_signature_value ? field->Find<TPDFDictionary>("V") : nullptr;
  TPDFDictionary& signature =
      NewSignatureDictionary(document.Structure(), process.details, signer.SignatureSize(), earlier);
  field->Add("V", &signature);
  SetAppearance(WidgetOf(*field), process);
  if (process.certifies) SetDocMDP(document, signature);
  // The new ID is set before signing, as is every other edit: ApplySignature works on the document
  // as it stands, and a later change would be missing from the revision.
  document.RenewDocID();

  const std::optional<SignedRevision> revision = signer.ApplySignature(document, signature, source.Input());
  if (!revision) return kCannotSign;
  if (!WriteSignedFile(source.Input(), revision->bytes, target)) return kCannotWrite;
  // Stored only after the output has been written, for the caller who makes the signature
  // elsewhere.
  if (passthrough) process.byte_range = revision->byte_range;
  return kSigned;
}

}  // namespace

SignResult TZaltoPDFSignProcess::Sign(const SignTarget& target) {
  // A result left by an earlier run of the same job is cleared first.
  result = kNotRun;
  if (field_name.empty()) return result = kNoFieldName;
  if (const auto* file = std::get_if<path>(&source)) {
    using enum TSmartPDFLink::Access;
    TSmartPDFLink link(*file, source_password,
                       std::holds_alternative<InPlace>(target) ? kReadWriteIfAllowed : kReadOnly);
    return result = SignSource(link, *this, target);
  }
  const auto* bytes = std::get_if<std::string>(&source);
  // Declared before the link, so that it outlives it: the source is still read while signing and
  // writing. For a stream source it stays empty.
  MemoryStream copy(bytes ? *bytes : "");
  TSmartPDFLink link(bytes ? copy : *std::get<Stream*>(source), source_password);
  return result = SignSource(link, *this, target);
}

}  // namespace veldomark
