// The codes that TZaltoPDF::LastErrorCode reports.
#pragma once

namespace veldomark {

enum class ErrorCode {
  kNone = 0,
  kBadStrength = 101,
  kBadPermissions = 102,
  kAlreadyEncrypted = 103,
  kEncryptionFailed = 104,
  kUnknownInformationKey = 202,
  kBadBarcodeOptions = 301,
  kBadBarcodeCharacter = 302,
  kBadCheckDigit = 303,
  kCannotReadInput = 401,
  kCannotReplaceOutput = 402,
  kCannotWriteOutput = 403,
  kWrongPassword = 404,
  kFileNotEncrypted = 405,
  kFileAlreadyEncrypted = 406,
  kBadFileStrength = 407,
  kBadFilePermissions = 408,
  kBadStructure = 409,
  kMergeInputEncrypted = 410,
  kFileNotFound = 411,
  kBadPageRange = 412,
  kBadFileHandle = 501,
  kNotAllowedInPDFA = 601,
  kRendererUnavailable = 701,
  kNoData = 999,
};

}  // namespace veldomark
