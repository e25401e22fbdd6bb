#pragma once

#include <exception>

namespace tavro {

void LogUncaught(const std::exception& error);

/// Runs a callback of the application and logs an error that it raises, so that one fault does not end the frame.
template <class Call>
void RunGuarded(Call&& call) {
    try {
        call();
    } catch (const std::exception& error) {
        LogUncaught(error);
    }
}

}  // namespace tavro
