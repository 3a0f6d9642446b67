#include "QDWindowSizeHints.h"

#include <dlfcn.h>

namespace
{
//==============================================================================
// Xlib's size hints as the X protocol lays them out. Xlib's own headers are
// kept out: their macros (None, Bool, Status...) clash with the framework's
// names in the files compiled together with this one.
struct NativeSizeHints
{
    long flags;
    int x, y;
    int width, height;
    int minWidth, minHeight;
    int maxWidth, maxHeight;
    int widthIncrement, heightIncrement;
    struct
    {
        int x, y;
    } minAspect, maxAspect;
    int baseWidth, baseHeight;
    int winGravity;
};

constexpr long hintMinSize = 1L << 4;
constexpr long hintMaxSize = 1L << 5;
constexpr long hintAspect = 1L << 7;
constexpr long hintBaseSize = 1L << 8;

using XDisplay = void;
using XWindow = unsigned long;

//==============================================================================
/** The few Xlib calls needed, from the library the framework loads too, on a
    connection of their own that lasts as long as the process. */
struct XlibCalls
{
    XDisplay* (*openDisplay) (const char*) = nullptr;
    void (*setWMNormalHints) (XDisplay*, XWindow, NativeSizeHints*) = nullptr;
    int (*getWMNormalHints) (XDisplay*, XWindow, NativeSizeHints*, long*) = nullptr;
    int (*flush) (XDisplay*) = nullptr;
    int (*sync) (XDisplay*, int) = nullptr;
    XDisplay* display = nullptr;

    static XlibCalls& get()
    {
        static XlibCalls xlib;
        return xlib;
    }

    bool isAvailable() const noexcept { return display != nullptr; }

private:
    XlibCalls()
    {
        auto* library = ::dlopen ("libX11.so.6", RTLD_NOW | RTLD_LOCAL);

        if (library == nullptr)
            return;

        openDisplay = reinterpret_cast<decltype (openDisplay)> (::dlsym (library, "XOpenDisplay"));
        setWMNormalHints = reinterpret_cast<decltype (setWMNormalHints)> (::dlsym (library, "XSetWMNormalHints"));
        getWMNormalHints = reinterpret_cast<decltype (getWMNormalHints)> (::dlsym (library, "XGetWMNormalHints"));
        flush = reinterpret_cast<decltype (flush)> (::dlsym (library, "XFlush"));
        sync = reinterpret_cast<decltype (sync)> (::dlsym (library, "XSync"));

        if (openDisplay != nullptr && setWMNormalHints != nullptr && getWMNormalHints != nullptr
            && flush != nullptr && sync != nullptr)
            display = openDisplay (nullptr);
    }
};

XWindow nativeWindowOf (juce::ComponentPeer& peer)
{
    return (XWindow) reinterpret_cast<juce::pointer_sized_uint> (peer.getNativeHandle());
}
} // namespace

//==============================================================================
bool QDWindowSizeHints::operator== (const QDWindowSizeHints& other) const noexcept
{
    return minimumWidth == other.minimumWidth && minimumHeight == other.minimumHeight
           && maximumWidth == other.maximumWidth && maximumHeight == other.maximumHeight
           && minimumAspect == other.minimumAspect && maximumAspect == other.maximumAspect;
}

QDWindowSizeHints QDWindowSizeHints::forLimits (const ZREditorLayout::Limits& limits, juce::BorderSize<int> border) noexcept
{
    QDWindowSizeHints hints;
    hints.minimumWidth = juce::jmax (1, limits.minimumWidth) + border.getLeftAndRight();
    hints.minimumHeight = juce::jmax (1, limits.minimumHeight) + border.getTopAndBottom();
    hints.maximumWidth = juce::jmax (limits.minimumWidth, limits.maximumWidth, 1) + border.getLeftAndRight();
    hints.maximumHeight = juce::jmax (limits.minimumHeight, limits.maximumHeight, 1) + border.getTopAndBottom();

    // The editor takes a width less than one pixel from 10/9 of its height:
    // at the smallest height h that is the range (10h - 9) / 9h to (10h + 9) / 9h.
    const auto h = juce::jmax (1, limits.minimumHeight);
    hints.minimumAspect = { 10 * h - 9, 9 * h };
    hints.maximumAspect = { 10 * h + 9, 9 * h };
    return hints;
}

bool QDWindowSizeHints::write (juce::ComponentPeer& peer, const QDWindowSizeHints& hints)
{
    auto& xlib = XlibCalls::get();

    if (! xlib.isAvailable() || peer.getNativeHandle() == nullptr)
        return false;

    const auto scale = peer.getPlatformScaleFactor();
    const auto physical = [scale] (int logical) { return juce::roundToInt (scale * logical); };

    // Added to what the window holds: the position and size the framework
    // gave it stay, so the manager still places the window where it was put.
    NativeSizeHints native{};
    long supplied = 0;

    if (xlib.getWMNormalHints (xlib.display, nativeWindowOf (peer), &native, &supplied) == 0)
        native = NativeSizeHints{};

    native.flags |= hintMinSize | hintMaxSize | hintAspect | hintBaseSize;
    native.minWidth = physical (hints.minimumWidth);
    native.minHeight = physical (hints.minimumHeight);
    native.maxWidth = physical (hints.maximumWidth);
    native.maxHeight = physical (hints.maximumHeight);
    native.minAspect.x = hints.minimumAspect.x;
    native.minAspect.y = hints.minimumAspect.y;
    native.maxAspect.x = hints.maximumAspect.x;
    native.maxAspect.y = hints.maximumAspect.y;
    // A base size of nothing: the ratio holds for the whole content.
    native.baseWidth = 0;
    native.baseHeight = 0;

    xlib.setWMNormalHints (xlib.display, nativeWindowOf (peer), &native);
    xlib.flush (xlib.display);
    return true;
}

std::optional<QDWindowSizeHints> QDWindowSizeHints::read (juce::ComponentPeer& peer)
{
    auto& xlib = XlibCalls::get();

    if (! xlib.isAvailable() || peer.getNativeHandle() == nullptr)
        return std::nullopt;

    // Whatever the framework's connection wrote last has reached the server.
    xlib.sync (xlib.display, 0);

    NativeSizeHints native{};
    long supplied = 0;

    if (xlib.getWMNormalHints (xlib.display, nativeWindowOf (peer), &native, &supplied) == 0)
        return std::nullopt;

    const auto needed = hintMinSize | hintMaxSize | hintAspect;

    if ((native.flags & needed) != needed)
        return std::nullopt;

    const auto scale = peer.getPlatformScaleFactor();
    const auto logical = [scale] (int physical) { return juce::roundToInt (physical / scale); };

    QDWindowSizeHints hints;
    hints.minimumWidth = logical (native.minWidth);
    hints.minimumHeight = logical (native.minHeight);
    hints.maximumWidth = logical (native.maxWidth);
    hints.maximumHeight = logical (native.maxHeight);
    hints.minimumAspect = { native.minAspect.x, native.minAspect.y };
    hints.maximumAspect = { native.maxAspect.x, native.maxAspect.y };
    return hints;
}
