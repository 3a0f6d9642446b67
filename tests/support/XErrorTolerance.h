#pragma once

#include <JuceHeader.h>

#include <cstdlib>
#include <dlfcn.h>

namespace lumenfold::test
{
/** Hosts and the framework's own applications install an X error handler that
    lets errors pass; a bare test process keeps Xlib's default, which ends the
    process on the first one. An Xvfb without a window manager lacks atoms the
    framework sets on every new window, so give the test process a host's
    tolerance. */
inline void tolerateXErrors()
{
    static const bool installed = []
    {
        using Handler = int (*) (void*, void*);
        using SetHandler = Handler (*) (Handler);

        if (auto* x11 = ::dlopen ("libX11.so.6", RTLD_NOW))
            if (auto setHandler = reinterpret_cast<SetHandler> (::dlsym (x11, "XSetErrorHandler")))
                return (setHandler ([] (void*, void*) { return 0; }), true);

        return false;
    }();

    juce::ignoreUnused (installed);
}

inline bool hasDisplay()
{
    return std::getenv ("DISPLAY") != nullptr;
}
} // namespace lumenfold::test
