// What the engine's error codes mean to the user.
#pragma once

#include <QString>
#include <system_error>

namespace veldomark::app {

/// The reason that an error code of the engine stands for, in the user's language; empty for 0 and for a code that
/// has no text of its own.
QString EngineErrorText(int error_code);

/// Why the system did not let a file be written, in the user's language; empty for no error.
QString WriteFailureText(std::error_code error);

}  // namespace veldomark::app
