// One document in the several forms that a file can take, made by qpdf.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace veldomark::test {

/// The file as qpdf rewrites it with these options.
std::string Rewritten(std::string_view pdf, std::vector<std::string> options);

/// With object streams and a cross-reference stream.
std::string WithObjectStreams(std::string_view pdf);

/// Encrypted at revision 2 to 6, with object streams, under the passwords "user" and "owner".
std::string Encrypted(std::string_view pdf, int revision = 4, std::vector<std::string> restrictions = {});

/// Without its encryption, which the password must open.
std::string Decrypted(std::string_view pdf, const std::string& password = "user");

}  // namespace veldomark::test
