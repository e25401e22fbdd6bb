// Removing a timer, beside a few others and beside a crowd of them: the two should cost about the same.

#include <benchmark/benchmark.h>

#include "platform/engine/scheduler.h"

namespace tavro {
namespace {

void CancelATask(benchmark::State& state) {
    FrameTime time;
    Scheduler scheduler(time);
    const int64_t others = state.range(0);
    for (int64_t task = 0; task < others; ++task) scheduler.StartRoutine([] { return true; });
    // Each is one of the crowd, from its oldest on: once it has ended, it is still looked for.
    Scheduler::TaskId id = 0;
    for (auto _ : state) scheduler.Cancel(id++ % others + 1);
}
BENCHMARK(CancelATask)->Arg(100)->Arg(100'000)->Iterations(20'000);

}  // namespace
}  // namespace tavro
