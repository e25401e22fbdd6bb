#pragma once

// SIGINT, SIGTERM and SIGHUP, as a request to stop that the frame loop, and whatever waits, looks at between its steps.

namespace tavro::StopSignals {

/// Catches them from now on. SIGINT and SIGTERM are caught even when the program was started with them ignored, as a
/// script starts its background jobs: a Ctrl-C at the script's terminal is meant for them too. SIGHUP, which a closed
/// terminal sends, is left ignored when it was, so that a program started to outlive its terminal does. The handler
/// only notes the signal. A second one of any, while the first is handled, ends the program at once.
void Catch();

/// The signal that asked the program to stop, or 0.
int Received();

/// Ends the program as the signal that was received would have, had it not been caught, so that whoever started it
/// sees the status that it expects (129 for SIGHUP, 130 for SIGINT, 143 for SIGTERM). Returns when none was received.
void EndAsReceived();

}  // namespace tavro::StopSignals
