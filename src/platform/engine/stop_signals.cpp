/*
 * Turns the caught signals into a number that the program can poll, and later ends the process by
 * that same signal. The handler stores the number and restores the default actions, so the next
 * signal acts without it.
 */
#include "platform/engine/stop_signals.h"

#include <pthread.h>

#include <csignal>
#include <cstdlib>

namespace tavro::StopSignals {
namespace {

// The type that a signal handler may portably write while ordinary code reads it.
volatile std::sig_atomic_t received = 0;

constexpr int Caught[] = {SIGINT, SIGTERM, SIGHUP};

void SetHandler(int signal, void (*handler)(int)) {
    struct sigaction action{};
    action.sa_handler = handler;
    // All are held off while one is handled, and one held off then finds the default in place.
    sigemptyset(&action.sa_mask);
    for (const int each : Caught) sigaddset(&action.sa_mask, each);
    action.sa_flags = SA_RESTART;
    sigaction(signal, &action, nullptr);
}

bool IsIgnored(int signal) {
    struct sigaction current{};
    sigaction(signal, nullptr, &current);
    return current.sa_handler == SIG_IGN;
}

void Note(int signal) {
    received = signal;
    // An ignored signal stays ignored instead of becoming deadly after the first one.
    for (const int each : Caught) {
        if (!IsIgnored(each)) SetHandler(each, SIG_DFL);
    }
}

}  // namespace

void Catch() {
    for (const int signal : Caught) {
        if (signal != SIGHUP || !IsIgnored(signal)) SetHandler(signal, Note);
    }
}

int Received() { return received; }

void EndAsReceived() {
    const int signal = received;
    if (signal == 0) return;
    SetHandler(signal, SIG_DFL);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, signal);
    // A blocked signal would only stay pending when raised, and the exit below would be reached
    // instead.
    pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
    std::raise(signal);
    std::_Exit(128 + signal);  // Were the signal somehow survived.
}

}  // namespace tavro::StopSignals
