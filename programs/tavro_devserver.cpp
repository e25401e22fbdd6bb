#include <csignal>
#include <cstdint>
#include <iostream>
#include <limits>
#include <string_view>

#include "command_line.h"
#include "core/error.h"
#include "devserver/dev_server.h"
#include "devserver/open_files.h"

using namespace tavro;

namespace {

/// The first line of what the client logged, which its own terminal has shown already: the rest, such as the stack that
/// a script's error carries, only when asked for.
void PrintErrorReport(const DevServerOptions::Report& report, bool isVerbose) {
    const auto message = report.find("message");
    if (message == report.end()) return;
    const std::string_view text = message->second;
    std::cerr << "error report: " << (isVerbose ? text : text.substr(0, text.find('\n'))) << '\n';
}

/// Call it before any thread starts, so that these signals go to `sigwait` alone.
sigset_t BlockSignals() {
    sigset_t signals;
    sigemptyset(&signals);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGUSR1}) sigaddset(&signals, signal);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    return signals;
}

void Serve(const DevServerOptions& options) {
    const sigset_t signals = BlockSignals();
    DevServer server(options);
    // Whoever started it reads these lines, so a server that cannot tell them is of no use.
    const auto tell = [](std::string_view lines) {
        if (!(std::cout << lines << std::endl)) throw IoError("cannot write the standard output");
    };
    tell(Format("url {0}\nkey {1}", server.Uri(), server.PublicKey()));
    for (int received = 0; sigwait(&signals, &received) == 0 && received == SIGUSR1;) {
        // A folder that cannot be published as it is now leaves what was published before, and the fights that use it.
        bool isPublished = true;
        try {
            server.Publish();
        } catch (const std::exception& error) {
            std::cerr << "tavro-devserver: cannot publish the content folder: " << error.what() << '\n';
            isPublished = false;
        }
        tell(isPublished ? "published" : "unchanged");
    }
}

}  // namespace

int main(int argc, char** argv) {
    bool isVerbose = false;
    DevServerOptions options{
        .OnErrorReport = [&isVerbose](const DevServerOptions::Report& report) { PrintErrorReport(report, isVerbose); },
    };
    CLI::App app(
        "Stands in for the platform's servers on this machine until it is stopped. Once it listens, it prints its "
        "address and the public key that its resources are signed with. SIGUSR1 makes it publish the folder anew and "
        "print 'published', or print 'unchanged' when it cannot.",
        "tavro-devserver");
    AddVersion(app);
    app.add_flag("--verbose", isVerbose, "Print each error report whole, with the stack that a script's error carries");
    app.add_option("--content", options.ContentFolder, "The folder to serve as resources")
        ->required()
        ->check(IsAName("folder", "to serve as resources, such as sample/content"))
        ->check(CLI::ExistingDirectory);
    app.add_option("--port", options.Port, "The loopback port; by default any that is free")
        ->transform(WholeNumberIn(0, std::numeric_limits<uint16_t>::max()));
    app.add_option("--delay", options.Relay.DelayMs,
                   "Milliseconds that the sync relay adds to every packet: at most as many as a client bears, since it "
                   "takes a relay that has not seated it within 15 s as gone")
        ->transform(WholeNumberIn(0, RelayOptions::MostDelayMs));
    app.add_option("--jitter", options.Relay.JitterMs,
                   "Up to this many milliseconds more, at random, keeping the packets' order: at most as many as a "
                   "client bears, since one held back holds back those behind it, and a client takes a relay that it "
                   "has not heard from for 5 s as lost")
        ->transform(WholeNumberIn(0, RelayOptions::MostJitterMs));
    app.add_option("--cut-off", options.Relay.CutOffTick, "The tick at which the relay drops the second player, once")
        ->transform(WholeNumberIn(0, std::numeric_limits<int32_t>::max()));
    if (const std::optional<int> status = ParseCommandLine(app, argc, argv)) return *status;

    try {
        // The HTTP side's bounds are taken from what is allowed: with the common soft limit of 1,024 they would leave
        // little room beside the relay.
        RaiseOpenFileLimit();
        Serve(options);
        return EXIT_SUCCESS;
    } catch (const std::exception& error) {
        std::cerr << "tavro-devserver: " << error.what() << '\n';
        return EXIT_FAILURE;
    }
}
