#pragma once

#include <string>

namespace tavro {

/// Hands an http or https address to the desktop's opener as its one argument, with no shell between, and does not
/// wait. False, with a warning in the log, for any other address or when the opener cannot be run.
bool OpenInBrowser(const std::string& url, const std::string& opener = "xdg-open");

}  // namespace tavro
