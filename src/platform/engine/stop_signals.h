#pragma once

// SIGINT and SIGTERM, as a request to stop that the frame loop, and whatever waits, looks at between its steps.

namespace tavro::StopSignals {

/// Catches both from now on, even when the program was started with SIGINT ignored, as a script starts its
/// background jobs: a Ctrl-C at the script's terminal is meant for them too. The handler only notes the signal. A
/// second one of either, while the first is handled, ends the program at once.
void Catch();

/// The signal that asked the program to stop, or 0.
int Received();

/// Ends the program as the signal that was received would have, had it not been caught, so that whoever started it
/// sees the status that it expects (130 for SIGINT, 143 for SIGTERM). Returns when none was received.
void EndAsReceived();

}  // namespace tavro::StopSignals
