#include "ZRNotificationDeferral.h"

#include <utility>
#include <vector>

namespace
{
/** The open scopes of this thread; a plain counter, so nothing is built when
    the audio thread first opens one. */
thread_local int openScopes = 0;

/** The pass-through scopes open on this thread. */
thread_local int passThroughScopes = 0;

/** The calls held back; only the message thread ever touches it. */
std::vector<std::function<void()>>& heldCalls()
{
    static std::vector<std::function<void()>> calls;
    return calls;
}
} // namespace

ZRNotificationDeferral::ZRNotificationDeferral() noexcept
{
    ++openScopes;
}

ZRNotificationDeferral::~ZRNotificationDeferral()
{
    if (--openScopes > 0 || ! juce::MessageManager::existsAndIsCurrentThread())
        return;

    // A held call may change something again: with no scope open it runs at
    // once, or, should it open a scope of its own, that one delivers its calls.
    auto& held = heldCalls();

    while (! held.empty())
    {
        auto calls = std::move (held);
        held.clear();

        for (auto& call : calls)
            call();
    }
}

bool ZRNotificationDeferral::isHoldingCalls() noexcept
{
    return openScopes > 0 && passThroughScopes == 0 && juce::MessageManager::existsAndIsCurrentThread();
}

void ZRNotificationDeferral::hold (std::function<void()> call)
{
    jassert (isHoldingCalls());
    heldCalls().push_back (std::move (call));
}

ZRNotificationDeferral::ScopedPassThrough::ScopedPassThrough() noexcept
{
    ++passThroughScopes;
}

ZRNotificationDeferral::ScopedPassThrough::~ScopedPassThrough()
{
    --passThroughScopes;
}
