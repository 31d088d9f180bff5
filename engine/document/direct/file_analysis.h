// The properties of a file, as a numbered list of texts.
#pragma once

#include <string>
#include <vector>

namespace veldomark {

class TSmartPDFLink;

///  0       the path                      13        "None", "User" or "Owner": the password that opened it
///  1       the size in bytes             14, 15    "Yes" or "No" for usage rights, and their name
///  2 - 7   Author, Title, Subject,       20 - 30   security items 0 to 10 (security_info.h)
///          Keywords, Creator, Producer   31        the number of top-level form fields
///  8, 9    the version, the page count   41 - 43   security items 11 to 13
///  10, 11  CreationDate, ModDate         others    empty
///  12      the identifier in hexadecimal
std::vector<std::u16string> AnalyseFile(TSmartPDFLink& file, std::u16string path);

}  // namespace veldomark
