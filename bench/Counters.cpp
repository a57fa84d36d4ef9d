// The interposed calls behind Counters.h. Each forwards to the real one;
// counting costs one relaxed atomic add while it is on.
#include "bench/Counters.h"

#include <SDL.h>
#include <dirent.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <new>

extern "C" {
// These are glibc's own entry points to the heap. The replacements below call them directly,
// because calling malloc by name would land in the malloc defined here and recurse.
void* __libc_malloc(size_t);
void* __libc_calloc(size_t, size_t);
void* __libc_realloc(void*, size_t);
void __libc_free(void*);
}

namespace bench {
namespace {
// Set up at compile time, so allocations made before main() already see a valid false and go
// uncounted.
std::atomic<bool> gOn{false};
std::atomic<uint64_t> gNews{0}, gMallocs{0}, gFs{0}, gPresents{0}, gWaits{0}, gMostPresents{0};
uint64_t gPresentsThisTurn = 0;  // the loop's thread only

// Relaxed order is enough because each counter stands alone and no other data is published through
// it.
inline void bump(std::atomic<uint64_t>& c) {
    if (gOn.load(std::memory_order_relaxed)) c.fetch_add(1, std::memory_order_relaxed);
}

// RTLD_NEXT searches the libraries after this binary, so the result is the real function and not
// the wrapper that asks for it. F is taken on trust: it must match the real signature exactly.
template <class F>
F next(const char* name) {
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}
}  // namespace

void start() {
    // The counters are cleared while counting is still off on a first start, and gOn is set last
    // so that the new stretch begins from zero.
    for (auto* c : {&gNews, &gMallocs, &gFs, &gPresents, &gWaits, &gMostPresents}) c->store(0);
    gPresentsThisTurn = 0;
    gOn = true;
}

Counts read() {
    return Counts{gNews.load(), gMallocs.load(), gFs.load(), gPresents.load(), gWaits.load(), gMostPresents.load()};
}

// Keeps the total and the highest count within one turn. For present, present, wait, present the
// total is 3 and the highest is 2. The compare and the store are separate steps, so this relies on
// a single thread presenting.
void presented() {
    if (!gOn.load(std::memory_order_relaxed)) return;
    gPresents.fetch_add(1, std::memory_order_relaxed);
    if (++gPresentsThisTurn > gMostPresents.load()) gMostPresents = gPresentsThisTurn;
}

// A wait closes the loop's turn, so the per-turn count restarts here even while counting is off.
void waited() {
    bump(gWaits);
    gPresentsThisTurn = 0;
}

Counts stop() {
    // Turned off before reading, so that later calls leave the returned figures alone.
    gOn = false;
    return read();
}

}  // namespace bench

using bench::bump;

// Goes straight to __libc_malloc, so a C++ allocation counts under news and not under mallocs as
// well. A request for 0 bytes becomes 1, since operator new must return a non-null pointer.
void* operator new(size_t n) {
    bump(bench::gNews);
    if (void* p = __libc_malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
// Forwards without a bump of its own, so an array allocation counts once.
void* operator new[](size_t n) { return operator new(n); }
void* operator new(size_t n, const std::nothrow_t&) noexcept {
    bump(bench::gNews);
    return __libc_malloc(n ? n : 1);
}
void* operator new[](size_t n, const std::nothrow_t& t) noexcept { return operator new(n, t); }
// Every form of delete must end in __libc_free, to match the __libc_malloc that the forms of new
// use. Frees are not counted.
void operator delete(void* p) noexcept { __libc_free(p); }
void operator delete[](void* p) noexcept { __libc_free(p); }
void operator delete(void* p, size_t) noexcept { __libc_free(p); }
void operator delete[](void* p, size_t) noexcept { __libc_free(p); }

extern "C" {

void* malloc(size_t n) {
    bump(bench::gMallocs);
    return __libc_malloc(n);
}
void* calloc(size_t n, size_t s) {
    bump(bench::gMallocs);
    return __libc_calloc(n, s);
}
// Counts one per call, whether the block grows in place or moves.
void* realloc(void* p, size_t n) {
    bump(bench::gMallocs);
    return __libc_realloc(p, n);
}
void free(void* p) { __libc_free(p); }

// Defines a wrapper with the real function's name and signature. The real address is looked up on
// the first call and kept in a static; params and args come in their own parentheses so that their
// commas survive the macro.
#define MV_FS_CALL(ret, name, params, args)                   \
    ret name params {                                         \
        static auto real = bench::next<ret(*) params>(#name); \
        bump(bench::gFs);                                     \
        return real args;                                     \
    }
// The plain and the 64 names are separate symbols, and which one a caller uses depends on how it
// was built, so both are wrapped. Failed calls count too.
MV_FS_CALL(int, stat, (const char* p, struct stat* s), (p, s))
MV_FS_CALL(int, lstat, (const char* p, struct stat* s), (p, s))
MV_FS_CALL(int, stat64, (const char* p, struct stat64* s), (p, s))
MV_FS_CALL(int, lstat64, (const char* p, struct stat64* s), (p, s))
MV_FS_CALL(int, fstatat, (int d, const char* p, struct stat* s, int f), (d, p, s, f))
MV_FS_CALL(int, fstatat64, (int d, const char* p, struct stat64* s, int f), (d, p, s, f))
MV_FS_CALL(int, access, (const char* p, int m), (p, m))
MV_FS_CALL(FILE*, fopen, (const char* p, const char* m), (p, m))
MV_FS_CALL(FILE*, fopen64, (const char* p, const char* m), (p, m))
MV_FS_CALL(DIR*, opendir, (const char* p), (p))
#undef MV_FS_CALL

#define MV_OPEN_CALL(name)                                                     \
    int name(const char* p, int flags, ...) {                                  \
        static auto real = bench::next<int (*)(const char*, int, ...)>(#name); \
        bump(bench::gFs);                                                      \
        mode_t mode = 0;                                                       \
        if (flags & (O_CREAT | O_TMPFILE)) {                                   \
            va_list ap;                                                        \
            va_start(ap, flags);                                               \
            mode = va_arg(ap, mode_t);                                         \
            va_end(ap);                                                        \
        }                                                                      \
        return real(p, flags, mode);                                           \
    }
MV_OPEN_CALL(open)
MV_OPEN_CALL(open64)
#undef MV_OPEN_CALL

int openat(int d, const char* p, int flags, ...) {
    static auto real = bench::next<int (*)(int, const char*, int, ...)>("openat");
    bump(bench::gFs);
    mode_t mode = 0;
    if (flags & (O_CREAT | O_TMPFILE)) {
        va_list ap;
        va_start(ap, flags);
        mode = va_arg(ap, mode_t);
        va_end(ap);
    }
    // The mode is handed on in every case; the real call ignores it unless a file is created.
    return real(d, p, flags, mode);
}

// The engine is linked into this binary, so its SDL calls land here first.
void SDL_RenderPresent(SDL_Renderer* r) {
    static auto real = bench::next<void (*)(SDL_Renderer*)>("SDL_RenderPresent");
    bench::presented();
    real(r);
}
int SDL_WaitEventTimeout(SDL_Event* e, int ms) {
    static auto real = bench::next<int (*)(SDL_Event*, int)>("SDL_WaitEventTimeout");
    // Counted before the sleep, whatever the timeout and whether or not an event arrives.
    bench::waited();
    return real(e, ms);
}
void SDL_Delay(Uint32 ms) {
    static auto real = bench::next<void (*)(Uint32)>("SDL_Delay");
    bench::waited();
    real(ms);
}

}  // extern "C"
