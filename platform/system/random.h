// Random bytes from the kernel, for names and identifiers.
#pragma once

#include <string>

namespace veldomark {

std::string RandomBytes(size_t count);

/// Eight random lower-case hexadecimal digits, to make the name of a resource or a file unique.
std::string NewUniqueName();

}  // namespace veldomark
