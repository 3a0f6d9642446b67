#include "AllocationCounter.h"

#include <cstdlib>
#include <new>

// Under AddressSanitizer or ThreadSanitizer the sanitizer owns the heap: a
// replaced malloc or operator new would hide every allocation from it. Then
// the count comes from the sanitizer's own allocation hook instead.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define LUMENFOLD_COUNT_THROUGH_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define LUMENFOLD_COUNT_THROUGH_SANITIZER 1
#endif
#endif

#if LUMENFOLD_COUNT_THROUGH_SANITIZER
// Declared here: GCC's copy of the sanitizer headers leaves out the one that
// declares it, though both runtimes provide it.
extern "C" int __sanitizer_install_malloc_and_free_hooks (void (*mallocHook) (const volatile void*, std::size_t),
                                                          void (*freeHook) (const volatile void*));
#endif

#if defined(__GLIBC__)
#include <execinfo.h>
#include <unistd.h>
#endif

namespace lumenfold::test
{
namespace
{
/** The calling thread's innermost counter. Constant-initialised, so reading it
    never allocates, even from inside malloc. */
thread_local ScopedAllocationCounter* currentCounter = nullptr;

/** Set while a backtrace is written, which may itself allocate. */
thread_local bool writingBacktrace = false;

/** With LUMENFOLD_ALLOCATION_BACKTRACES set in the environment, every counted
    allocation writes the stack that made it to standard error ("addr2line -f -C
    -e LumenfoldTests" turns the addresses into names), to find what allocates. */
void writeBacktraceIfAsked() noexcept
{
#if defined(__GLIBC__)
    static const bool asked = std::getenv ("LUMENFOLD_ALLOCATION_BACKTRACES") != nullptr;

    if (!asked || writingBacktrace)
        return;

    writingBacktrace = true;
    void* frames[48];
    const auto numFrames = backtrace (frames, 48);
    static constexpr char header[] = "=== counted allocation\n";
    [[maybe_unused]] const auto written = write (2, header, sizeof (header) - 1);
    backtrace_symbols_fd (frames, numFrames, 2);
    writingBacktrace = false;
#endif
}
} // namespace

ScopedAllocationCounter::ScopedAllocationCounter() noexcept
    : previous (currentCounter)
{
    currentCounter = this;
}

ScopedAllocationCounter::~ScopedAllocationCounter() noexcept
{
    currentCounter = previous;
}

void ScopedAllocationCounter::countAllocationOnThisThread() noexcept
{
    if (auto* counter = currentCounter)
    {
        counter->count.fetch_add (1, std::memory_order_relaxed);
        writeBacktraceIfAsked();
    }
}
} // namespace lumenfold::test

using lumenfold::test::ScopedAllocationCounter;

#if LUMENFOLD_COUNT_THROUGH_SANITIZER
//==============================================================================
// The sanitizer calls the hook for every block its heap hands out: malloc,
// calloc, a growing realloc and every form of operator new alike.
namespace
{
void countSanitizerAllocation (const volatile void*, std::size_t) { ScopedAllocationCounter::countAllocationOnThisThread(); }
void ignoreSanitizerRelease (const volatile void*) {}

[[maybe_unused]] const int sanitizerHooksInstalled = __sanitizer_install_malloc_and_free_hooks (countSanitizerAllocation, ignoreSanitizerRelease);
} // namespace
#else
//==============================================================================
// With glibc the C allocation functions are replaced as well: JUCE's arrays and
// MIDI buffers grow through malloc and realloc, not operator new. The real work
// is done by glibc's own entry points, so every pointer still belongs to one heap
// and any free() can release any of them.
#if defined(__GLIBC__)
extern "C"
{
    void* __libc_malloc (std::size_t);
    void* __libc_calloc (std::size_t, std::size_t);
    void* __libc_realloc (void*, std::size_t);
    void __libc_free (void*);

    void* malloc (std::size_t size)
    {
        ScopedAllocationCounter::countAllocationOnThisThread();
        return __libc_malloc (size);
    }

    void* calloc (std::size_t count, std::size_t size)
    {
        ScopedAllocationCounter::countAllocationOnThisThread();
        return __libc_calloc (count, size);
    }

    void* realloc (void* pointer, std::size_t size)
    {
        if (size > 0)
            ScopedAllocationCounter::countAllocationOnThisThread();

        return __libc_realloc (pointer, size);
    }

    void free (void* pointer)
    {
        __libc_free (pointer);
    }
}

namespace
{
/** Allocates without counting: operator new counts once for itself. */
void* allocateUncounted (std::size_t size) noexcept { return __libc_malloc (size == 0 ? 1 : size); }
} // namespace
#else
namespace
{
void* allocateUncounted (std::size_t size) noexcept { return std::malloc (size == 0 ? 1 : size); }
} // namespace
#endif

namespace
{
void* allocateCounted (std::size_t size) noexcept
{
    ScopedAllocationCounter::countAllocationOnThisThread();
    return allocateUncounted (size);
}

void* allocateOrThrow (std::size_t size)
{
    if (auto* pointer = allocateCounted (size))
        return pointer;

    throw std::bad_alloc();
}

void* allocateAlignedCounted (std::size_t size, std::align_val_t alignment) noexcept
{
    ScopedAllocationCounter::countAllocationOnThisThread();

    auto align = static_cast<std::size_t> (alignment);

    if (align < sizeof (void*))
        align = sizeof (void*);

    void* pointer = nullptr;

    if (::posix_memalign (&pointer, align, size == 0 ? 1 : size) != 0)
        return nullptr;

    return pointer;
}

void* allocateAlignedOrThrow (std::size_t size, std::align_val_t alignment)
{
    if (auto* pointer = allocateAlignedCounted (size, alignment))
        return pointer;

    throw std::bad_alloc();
}
} // namespace

//==============================================================================
void* operator new (std::size_t size) { return allocateOrThrow (size); }
void* operator new[] (std::size_t size) { return allocateOrThrow (size); }
void* operator new (std::size_t size, const std::nothrow_t&) noexcept { return allocateCounted (size); }
void* operator new[] (std::size_t size, const std::nothrow_t&) noexcept { return allocateCounted (size); }
void* operator new (std::size_t size, std::align_val_t alignment) { return allocateAlignedOrThrow (size, alignment); }
void* operator new[] (std::size_t size, std::align_val_t alignment) { return allocateAlignedOrThrow (size, alignment); }

void* operator new (std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept
{
    return allocateAlignedCounted (size, alignment);
}

void* operator new[] (std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept
{
    return allocateAlignedCounted (size, alignment);
}

void operator delete (void* pointer) noexcept { std::free (pointer); }
void operator delete[] (void* pointer) noexcept { std::free (pointer); }
void operator delete (void* pointer, std::size_t) noexcept { std::free (pointer); }
void operator delete[] (void* pointer, std::size_t) noexcept { std::free (pointer); }
void operator delete (void* pointer, const std::nothrow_t&) noexcept { std::free (pointer); }
void operator delete[] (void* pointer, const std::nothrow_t&) noexcept { std::free (pointer); }
void operator delete (void* pointer, std::align_val_t) noexcept { std::free (pointer); }
void operator delete[] (void* pointer, std::align_val_t) noexcept { std::free (pointer); }
void operator delete (void* pointer, std::size_t, std::align_val_t) noexcept { std::free (pointer); }
void operator delete[] (void* pointer, std::size_t, std::align_val_t) noexcept { std::free (pointer); }
void operator delete (void* pointer, std::align_val_t, const std::nothrow_t&) noexcept { std::free (pointer); }
void operator delete[] (void* pointer, std::align_val_t, const std::nothrow_t&) noexcept { std::free (pointer); }
#endif
