#include "engine/core/security/encrypt_dictionary.h"

#include "engine/core/structure.h"

namespace veldomark {
namespace {

using enum TPDFEncryptionAlgorithm;

constexpr int kShortKeyBits = 40;
constexpr int kLongKeyBits = 128;
constexpr int kAES256KeyBits = 256;
constexpr int kFirstVersionWithCryptFilters = 4;

/// The one crypt filter that both strings and streams use; null when they differ.
const TPDFDictionary* FindCryptFilter(const TPDFDictionary& dictionary) {
  const std::string_view name = dictionary.NameValue("StmF");
  return name == dictionary.NameValue("StrF") ? dictionary.FindPath<TPDFDictionary>({"CF", name}) : nullptr;
}

/// Lengths are given in bits or in bytes, depending on the writer.
int KeyBits(int length) { return length < kShortKeyBits ? std::max(length, 0) * 8 : length; }

bool ReadMethod(const TPDFDictionary& dictionary, TPDFEncryption& encryption) {
  const int v = encryption.v;
  const int r = encryption.r;
  const int stated_bits = KeyBits(dictionary.IntValue("Length", kShortKeyBits));
  if ((v == 1 || v == 2) && (r == 2 || r == 3)) {
    encryption.key_bits = v == 1 && r == 2 ? kShortKeyBits : stated_bits;
    return true;
  }

  const TPDFDictionary* filter = FindCryptFilter(dictionary);
  const std::string_view method = filter ? filter->NameValue("CFM") : "";
  encryption.encrypt_metadata = dictionary.BoolValue("EncryptMetadata", true);
  if (v == 4 && r == 4 && method == "V2") {
    encryption.key_bits = KeyBits(filter->IntValue("Length", stated_bits));
  } else if (v == 4 && r == 4 && method == "AESV2") {
    encryption.algorithm = kAES128;
    encryption.key_bits = kLongKeyBits;
  } else if (v == 5 && (r == 5 || r == 6) && method == "AESV3") {
    encryption.algorithm = kAES256;
    encryption.key_bits = kAES256KeyBits;
  } else {
    return false;
  }
  return true;
}

void AddCryptFilters(TPDFDictionary& dictionary, const TPDFEncryption& encryption) {
  dictionary.AddName("StrF", "StdCF");
  dictionary.AddName("StmF", "StdCF");
  TPDFDictionary* filter = dictionary.AddDictionary("CF")->AddDictionary("StdCF");
  filter->AddName("AuthEvent", "DocOpen");
  filter->AddNumber("Length", encryption.key_bits / 8);
  filter->AddName("CFM", encryption.algorithm == kAES256 ? "AESV3" : encryption.algorithm == kAES128 ? "AESV2" : "V2");
  if (!encryption.encrypt_metadata) dictionary.AddBool("EncryptMetadata", false);
}

}  // namespace

std::optional<TPDFEncryption> ReadEncryptDictionary(const TPDFDictionary& dictionary) {
  TPDFEncryption encryption{
      .v = dictionary.IntValue("V"),
      .r = dictionary.IntValue("R"),
      .p = static_cast<int32_t>(RoundNearest<int64_t>(dictionary.NumberValue("P"))),  // Often written unsigned.
      .o = dictionary.StringValue("O"),
      .u = dictionary.StringValue("U"),
      .oe = dictionary.StringValue("OE"),
      .ue = dictionary.StringValue("UE"),
      .perms = dictionary.StringValue("Perms"),
  };
  if (dictionary.NameValue("Filter") != "Standard" || !ReadMethod(dictionary, encryption)) return std::nullopt;
  return encryption;
}

TPDFDictionary* NewEncryptDictionary(TPDFStructure& structure, const TPDFEncryption& encryption) {
  TPDFDictionary* dictionary = structure.NewDictionary();
  dictionary->AddName("Filter", "Standard");
  dictionary->AddNumber("V", encryption.v);
  dictionary->AddNumber("R", encryption.r);
  if (encryption.v > 1 || encryption.r > 2) dictionary->AddNumber("Length", encryption.key_bits);
  if (encryption.v >= kFirstVersionWithCryptFilters) AddCryptFilters(*dictionary, encryption);
  dictionary->AddString("O", encryption.o, TPDFStringMode::kHex);
  dictionary->AddString("U", encryption.u, TPDFStringMode::kHex);
  if (encryption.algorithm == kAES256) {
    dictionary->AddString("OE", encryption.oe, TPDFStringMode::kHex);
    dictionary->AddString("UE", encryption.ue, TPDFStringMode::kHex);
    dictionary->AddString("Perms", encryption.perms, TPDFStringMode::kHex);
  }
  dictionary->AddNumber("P", encryption.p);
  return dictionary;
}

}  // namespace veldomark
