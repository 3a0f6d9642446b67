#include "ZRTeardownGate.h"

#include <chrono>
#include <thread>

ZRTeardownGate::~ZRTeardownGate()
{
    // An entry still inside would leave through a destroyed gate.
    jassert (getNumInside() == 0);
}

//==============================================================================
ZRTeardownGate::ScopedEntry::ScopedEntry (ZRTeardownGate& gateToEnter) noexcept
    : gate (gateToEnter)
    , admitted (gateToEnter.tryEnter())
{
}

ZRTeardownGate::ScopedEntry::~ScopedEntry()
{
    if (admitted)
        gate.leave();
}

//==============================================================================
bool ZRTeardownGate::tryEnter() noexcept
{
    auto current = state.load();

    while ((current & closedFlag) == 0)
        if (state.compare_exchange_weak (current, current + oneEntry))
            return true;

    return false;
}

void ZRTeardownGate::leave() noexcept
{
    jassert (getNumInside() > 0);
    state.fetch_sub (oneEntry);
}

void ZRTeardownGate::close()
{
    state.fetch_or (closedFlag);

    // Admitted work is short (queuing a job, one undo step), and a waiting
    // teardown is rare, so a polling wait costs less than an event every entry
    // would have to signal.
    while (getNumInside() > 0)
        std::this_thread::sleep_for (std::chrono::milliseconds (1));
}

bool ZRTeardownGate::isClosed() const noexcept
{
    return (state.load() & closedFlag) != 0;
}

int ZRTeardownGate::getNumInside() const noexcept
{
    return (int) (state.load() / oneEntry);
}
