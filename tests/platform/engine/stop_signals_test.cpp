#include "platform/engine/stop_signals.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>

namespace tavro {
namespace {

/// Run in a process of its own, since what is caught and noted is the program's: the signal is noted, and acted on only
/// when asked. It says on stderr what it noted.
void Stop(int signal, bool isIgnoredAtStart) {
    if (isIgnoredAtStart) std::signal(signal, SIG_IGN);
    StopSignals::Catch();
    std::raise(signal);
    std::fprintf(stderr, "noted %d\n", StopSignals::Received());
    StopSignals::EndAsReceived();
    std::exit(0);
}

TEST(StopSignalsDeathTest, EachIsNotedAndThenEndsTheProgramAsItWouldHave) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        EXPECT_EXIT(Stop(signal, false), testing::KilledBySignal(signal), "noted " + std::to_string(signal));
    }
}

TEST(StopSignalsDeathTest, OnlyAHangUpThatWasIgnoredStaysIgnored) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // As a script starts its background jobs: a Ctrl-C at its terminal is meant for them too.
    EXPECT_EXIT(Stop(SIGINT, true), testing::KilledBySignal(SIGINT), "noted 2");
    // As a program started to outlive its terminal.
    EXPECT_EXIT(Stop(SIGHUP, true), testing::ExitedWithCode(0), "noted 0");
}

}  // namespace
}  // namespace tavro
