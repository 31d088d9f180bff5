// Text as PDF files hold it, to and from wide text. Unlike the plain conversions of platform/system/unicode.h, these
// drop a leading byte-order mark and treat Unicode's noncharacters as ill-formed.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace veldomark {

/// PDFDocEncoding when every character has a code, else UTF-16BE with its byte-order mark.
std::string EncodePDFTextString(std::u16string_view text, bool force_unicode = false);
/// UTF-16 after a byte-order mark, else PDFDocEncoding.
std::u16string DecodePDFTextString(std::string_view bytes);
std::string PDFTextStringToUTF8(std::string_view bytes);

/// "?" for a character without a code.
std::string WideToPDFDocEncoding(std::u16string_view text);
char16_t PDFDocEncodingToWide(unsigned char code);

/// What is ill-formed becomes U+FFFD.
std::u16string UTF8ToWide(std::string_view bytes);
std::string WideToUTF8(std::u16string_view text);
/// Drops what is ill-formed, except that a lone byte from E0 to EF is taken as its Latin-1 letter.
std::u16string UTF8ToWideSkipInvalid(std::string_view bytes);
bool IsValidUTF8(std::string_view bytes);
/// UTF-16BE after its byte-order mark, else UTF-8.
std::u16string DecodeUTF16BEOrUTF8(std::string_view bytes);

/// Bytes from 127 up become U+FFFD.
std::u16string AsciiToWide(std::string_view bytes);
/// Characters above U+00FF are dropped.
std::string WideToLatin1(std::u16string_view text);

std::vector<char32_t> UTF16ToCodePoints(std::u16string_view text);
std::u16string CodePointToUTF16(char32_t code_point);

/// An XMP packet in UTF-8 or UTF-16 of either order; empty when it has no "<?xpacket" header.
std::u16string DecodeXMPPacket(std::string_view bytes);

/// A caller that cannot pass U+0000 may put U+E7xx U+F8yy before its text to give the length yyxx; this cuts the text
/// to that length. Other texts come back as they are.
std::u16string_view StripLengthPrefix(std::u16string_view text);

}  // namespace veldomark
