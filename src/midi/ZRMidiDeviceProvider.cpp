/*
 * Chooses the device source: an override wins while set, and each one restores the provider it
 * replaced, so nested overrides must end in reverse order.
 */
#include "ZRMidiDeviceProvider.h"

#include "ZRSystemMidiDevices.h"

namespace
{
ZRMidiDeviceProvider* overridingProvider = nullptr;
} // namespace

ZRMidiDeviceProvider& ZRMidiDeviceProvider::getCurrent()
{
    if (overridingProvider != nullptr)
        return *overridingProvider;

    // Built at the first call made without an override.
    static ZRSystemMidiDevices system;
    return system;
}

ZRMidiDeviceProvider::ScopedOverride::ScopedOverride (ZRMidiDeviceProvider& provider)
    : previous (overridingProvider)
{
    overridingProvider = &provider;
}

ZRMidiDeviceProvider::ScopedOverride::~ScopedOverride()
{
    overridingProvider = previous;
}
