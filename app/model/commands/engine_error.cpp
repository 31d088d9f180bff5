#include "app/model/commands/engine_error.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "app/model/translation.h"
#include "engine/api/error_code.h"

namespace veldomark::app {
namespace {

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

}  // namespace

QString EngineErrorText(int error_code) {
  const auto* found = std::ranges::find(kTexts, static_cast<ErrorCode>(error_code), &std::pair<ErrorCode, Msg>::first);
  return found == std::end(kTexts) ? QString() : found->second.Text();
}

}  // namespace veldomark::app
