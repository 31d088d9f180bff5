// The summary of a file's protection, as numbered questions and answers.
#pragma once

namespace veldomark {

class TSmartPDFCrypt;

enum class SecurityItem {
  kEncrypted,
  kHasUserPassword,
  kHasOwnerPassword,
  kPrinting,
  kChanging,
  kCopying,
  kAnnotating,
  kFillingFields,
  kAccessibility,
  kAssembling,
  kMethod,
  kOpenedAsUser,
  kOpenedAsOwner,
  kOddKeyLength,  ///< Answered with the number of bits when that lies between 40 and 128, else with 0.
};

enum class SecurityAnswer {
  kNone,
  kEncrypted,
  kNo,
  kYes,
  kFullQuality,
  kNotAllowed,
  kAllowed,
  kRC4With40Bits,
  kRC4With128Bits,
  kUnknownEncryption,
  kLowQuality,
  kUnknownItem,
  kAES128,
  kAES256,
  kRC4WithOddKey,
  kAES256Revision6,
};

/// The SecurityAnswer to a SecurityItem, both as numbers. `crypt` is null for a file that is not encrypted.
int SecurityInfo(const TSmartPDFCrypt* crypt, int item);

}  // namespace veldomark
