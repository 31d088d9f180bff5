/*
 * Turns error numbers into sentences for the user. EngineErrorText looks up the engine's own
 * codes, and WriteFailureText the system errors met while writing a file. Each searches a constant
 * table from the top and takes the first match. They differ when nothing matches: the engine
 * lookup gives an empty string, the write lookup falls back on the system's message.
 */
#include "app/model/commands/engine_error.h"

#include <algorithm>
#include <cerrno>
#include <iterator>
#include <utility>

#include "app/model/translation.h"
#include "engine/api/error_code.h"

namespace veldomark::app {
namespace {

// These three texts are named because two codes each use them, one for a document and one for a
// file.
constexpr Msg kBadStrength("La force de cryptage demandée n'existe pas.");
constexpr Msg kBadPermissions("Les autorisations demandées ne sont pas valides.");
constexpr Msg kAlreadyEncrypted("Le document est déjà crypté.");

constexpr std::pair<ErrorCode, Msg> kTexts[] = {
    {ErrorCode::kBadStrength, kBadStrength},
    {ErrorCode::kBadPermissions, kBadPermissions},
    {ErrorCode::kAlreadyEncrypted, kAlreadyEncrypted},
    {ErrorCode::kEncryptionFailed, Msg("Le document n'a pas pu être crypté.")},
    {ErrorCode::kUnknownInformationKey, Msg("Cette propriété du document n'existe pas.")},
    {ErrorCode::kBadBarcodeOptions, Msg("Les options ne conviennent pas à ce type de code-barres.")},
    {ErrorCode::kBadBarcodeCharacter, Msg("Ce code-barres n'accepte que des chiffres.")},
    {ErrorCode::kBadCheckDigit, Msg("Le chiffre de contrôle du code-barres est faux.")},
    {ErrorCode::kCannotReadInput, Msg("Le fichier n'a pas pu être lu comme un document PDF.")},
    {ErrorCode::kCannotReplaceOutput, Msg("Le fichier de destination existe et ne peut pas être supprimé.")},
    {ErrorCode::kCannotWriteOutput, Msg("L'écriture du fichier de destination a échoué.")},
    {ErrorCode::kWrongPassword, Msg("Le mot de passe n'ouvre pas le document.")},
    {ErrorCode::kFileNotEncrypted, Msg("Le document n'est pas crypté.")},
    {ErrorCode::kFileAlreadyEncrypted, kAlreadyEncrypted},
    {ErrorCode::kBadFileStrength, kBadStrength},
    {ErrorCode::kBadFilePermissions, kBadPermissions},
    {ErrorCode::kBadStructure, Msg("La structure du fichier est trop endommagée pour être lue.")},
    {ErrorCode::kMergeInputEncrypted, Msg("Un des documents à assembler est crypté.")},
    {ErrorCode::kFileNotFound, Msg("Le fichier n'existe pas.")},
    {ErrorCode::kBadPageRange, Msg("Les pages demandées n'existent pas ou ne peuvent pas être copiées.")},
    {ErrorCode::kBadFileHandle, Msg("Le fichier n'est pas ouvert.")},
    {ErrorCode::kNotAllowedInPDFA, Msg("Cette fonction n'est pas permise dans un document PDF/A.")},
    {ErrorCode::kRendererUnavailable, Msg("Le moteur de rendu n'a pas pu être chargé.")},
    {ErrorCode::kNoData, Msg("Les données n'ont pas pu être produites.")},
};

// One `errno` value and its sentence. Several values may share a sentence, such as EACCES and
// EPERM, but each value needs a row of its own.
struct WriteFailure {
  int error;
  Msg text;
};
constexpr WriteFailure kWriteFailures[] = {
    {EROFS, Msg("Le disque ou le dossier n'est accessible qu'en lecture.")},
    {EACCES, Msg("Vous n'avez pas le droit d'écrire ce fichier ou dans son dossier.")},
    {EPERM, Msg("Vous n'avez pas le droit d'écrire ce fichier ou dans son dossier.")},
    {ENOSPC, Msg("Il ne reste pas assez de place sur le disque.")},
    {EDQUOT, Msg("Il ne reste pas assez de place sur le disque.")},
    {EFBIG, Msg("Le fichier est plus grand que le système ne l'admet.")},
    {ETXTBSY, Msg("Le fichier est en cours d'utilisation et ne peut pas être remplacé.")},
    {ENOENT, Msg("Le dossier du fichier n'existe plus.")},
    {ENOTDIR, Msg("Le dossier du fichier n'existe plus.")},
    {EISDIR, Msg("Ce nom est celui d'un dossier.")},
    {ENAMETOOLONG, Msg("Le nom du fichier est trop long.")},
};

}  // namespace

QString WriteFailureText(std::error_code error) {
  // No error gives an empty string, so an empty result here means success and not an unknown
  // failure.
  if (!error) return {};
  const auto* found = std::ranges::find(kWriteFailures, error.value(), &WriteFailure::error);
  // The table holds `errno` values, which have this meaning only in the generic category. ENOSPC
  // in that category gives the sentence about disk space; the same number from another category
  // goes on to the system's message below. The test against the end comes first, although `found`
  // is read only in the return.
  if (found != std::end(kWriteFailures) && error.category() == std::generic_category()) return found->text.Text();
  return Tr("Le système a refusé l'écriture : %s", QString::fromStdString(error.message()));
}

QString EngineErrorText(int error_code) {
  const auto* found = std::ranges::find(kTexts, static_cast<ErrorCode>(error_code), &std::pair<ErrorCode, Msg>::first);
  // An unknown code gives an empty string, so a caller has to be ready to show something without
  // this text.
  return found == std::end(kTexts) ? QString() : found->second.Text();
}

}  // namespace veldomark::app
