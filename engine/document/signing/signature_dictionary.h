// The signature dictionary, with placeholders for the two entries that can only be known once it is written.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/custom_entries.h"

namespace veldomark {

class TPDFDictionary;
class TPDFStructure;

struct SignatureDetails {
  std::string sub_filter = "adbe.pkcs7.detached";  // An embedded SHA-1 digest no longer protects against forgery.
  std::u16string reason;
  std::u16string location;
  std::u16string contact_info;
  std::vector<TCustomDictItem> custom_entries;
};

/// An indirect dictionary with room for a signature of `signature_size` bytes. It also gets those entries of `earlier`,
/// which may be null, that it has not otherwise.
TPDFDictionary& NewSignatureDictionary(TPDFStructure& structure, const SignatureDetails& details, size_t signature_size,
                                       const TPDFDictionary* earlier);

/// A hexadecimal string in the dictionary's written text, with its angle brackets.
struct Placeholder {
  size_t start = 0;
  size_t size = 0;  ///< 0 when the text lacks it.
};

/// `key` is "Contents" or "ByteRange".
Placeholder FindPlaceholder(std::string_view text, std::string_view key);

}  // namespace veldomark
