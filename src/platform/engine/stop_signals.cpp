#include "platform/engine/stop_signals.h"

#include <pthread.h>

#include <csignal>
#include <cstdlib>
#include <initializer_list>

namespace tavro::StopSignals {
namespace {

volatile std::sig_atomic_t received = 0;

void SetHandler(int signal, void (*handler)(int)) {
    struct sigaction action{};
    action.sa_handler = handler;
    // Both are held off while one is handled, and the one held off then finds the default in place.
    sigemptyset(&action.sa_mask);
    sigaddset(&action.sa_mask, SIGINT);
    sigaddset(&action.sa_mask, SIGTERM);
    action.sa_flags = SA_RESTART;
    sigaction(signal, &action, nullptr);
}

void Note(int signal) {
    received = signal;
    SetHandler(SIGINT, SIG_DFL);
    SetHandler(SIGTERM, SIG_DFL);
}

}  // namespace

void Catch() {
    for (const int signal : {SIGINT, SIGTERM}) SetHandler(signal, Note);
}

int Received() { return received; }

void EndAsReceived() {
    const int signal = received;
    if (signal == 0) return;
    SetHandler(signal, SIG_DFL);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, signal);
    pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
    std::raise(signal);
    std::_Exit(128 + signal);  // Were the signal somehow survived.
}

}  // namespace tavro::StopSignals
