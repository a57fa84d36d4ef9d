// Counts what a frame costs besides time: heap allocations, filesystem calls,
// presents and loop waits. The benchmark binary interposes the C++ allocator,
// malloc, the file calls and a few SDL calls; the benchmarks read the counts.
#pragma once

#include <cstdint>

namespace bench {

struct Counts {
    uint64_t news = 0;                 // operator new (the engine's and the game's C++ allocations)
    uint64_t mallocs = 0;              // malloc, calloc, realloc (C libraries too: SDL, Mesa, X)
    uint64_t fsCalls = 0;              // stat, open, fopen, access, opendir and their kin
    uint64_t presents = 0;             // SDL_RenderPresent
    uint64_t waits = 0;                // SDL_WaitEventTimeout and SDL_Delay: one per loop turn that sleeps
    uint64_t mostPresentsInATurn = 0;  // presents between two waits, at most
};

// Counting is off until start() and after stop(); read() gives the counts since start().
void start();
Counts stop();
Counts read();

}  // namespace bench
