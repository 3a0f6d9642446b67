#include "AllocationCounter.h"

#include <cstdlib>
#include <new>

namespace lumenfold::test
{
namespace
{
/** The calling thread's innermost counter. Constant-initialised, so reading it
    never allocates, even from inside malloc. */
thread_local ScopedAllocationCounter* currentCounter = nullptr;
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
        counter->count.fetch_add (1, std::memory_order_relaxed);
}
} // namespace lumenfold::test

using lumenfold::test::ScopedAllocationCounter;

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
