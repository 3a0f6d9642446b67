#include <gtest/gtest.h>

#include "TestHelpers.h"
#include "XvfbDisplay.h"
#include "core/ZRManager.h"
#include "editor/ZREditorAspectFit.h"
#include "standalone/QDStandaloneHolder.h"
#include "standalone/QDStandaloneWindow.h"
#include "standalone/QDWindowSizeHints.h"
#include "support/XErrorTolerance.h"

#include <dlfcn.h>

namespace
{
using lumenfold::test::runMessageLoopUntil;
} // namespace

//==============================================================================
namespace
{
constexpr const char* forcedSizeScreenVariable = "LUMENFOLD_FORCED_SIZE_SCREEN";

/** Resizes a native window from a connection of its own, as a window
    manager or a tool such as xdotool does. */
bool resizeNatively (juce::ComponentPeer& peer, int width, int height)
{
    using Display = void;
    static auto* x11 = ::dlopen ("libX11.so.6", RTLD_NOW);

    if (x11 == nullptr)
        return false;

    static auto openDisplay = reinterpret_cast<Display* (*) (const char*)> (::dlsym (x11, "XOpenDisplay"));
    static auto resizeWindow = reinterpret_cast<int (*) (Display*, unsigned long, unsigned int, unsigned int)> (::dlsym (x11, "XResizeWindow"));
    static auto sync = reinterpret_cast<int (*) (Display*, int)> (::dlsym (x11, "XSync"));
    static auto* display = openDisplay != nullptr ? openDisplay (nullptr) : nullptr;

    if (display == nullptr || resizeWindow == nullptr || sync == nullptr)
        return false;

    resizeWindow (display, (unsigned long) reinterpret_cast<juce::pointer_sized_uint> (peer.getNativeHandle()),
                  (unsigned int) width, (unsigned int) height);
    sync (display, 0);
    return true;
}

/** The size the display server holds for a native window, which the
    framework's own bounds run ahead of until its requests have gone out. */
juce::Point<int> nativeSize (juce::ComponentPeer& peer)
{
    using Display = void;
    static auto* x11 = ::dlopen ("libX11.so.6", RTLD_NOW);

    if (x11 == nullptr)
        return {};

    static auto openDisplay = reinterpret_cast<Display* (*) (const char*)> (::dlsym (x11, "XOpenDisplay"));
    static auto getGeometry = reinterpret_cast<int (*) (Display*, unsigned long, unsigned long*, int*, int*, unsigned int*, unsigned int*, unsigned int*, unsigned int*)> (::dlsym (x11, "XGetGeometry"));
    static auto* display = openDisplay != nullptr ? openDisplay (nullptr) : nullptr;

    if (display == nullptr || getGeometry == nullptr)
        return {};

    unsigned long root = 0;
    int x = 0, y = 0;
    unsigned int w = 0, h = 0, border = 0, depth = 0;

    if (getGeometry (display, (unsigned long) reinterpret_cast<juce::pointer_sized_uint> (peer.getNativeHandle()), &root, &x, &y, &w, &h, &border, &depth) == 0)
        return {};

    return { (int) w, (int) h };
}

/** Writes a bare position and size as the window's normal hints from a
    connection of its own, as the framework does whenever it sends a window's
    bounds to the server. */
bool writeBareHints (juce::ComponentPeer& peer)
{
    using Display = void;
    static auto* x11 = ::dlopen ("libX11.so.6", RTLD_NOW);

    if (x11 == nullptr)
        return false;

    static auto openDisplay = reinterpret_cast<Display* (*) (const char*)> (::dlsym (x11, "XOpenDisplay"));
    // Xlib's size hints as the protocol lays them out; its headers' macros
    // would clash with the framework's names in this batch of files.
    struct SizeHints
    {
        long flags;
        int x, y, width, height, minWidth, minHeight, maxWidth, maxHeight, widthIncrement, heightIncrement;
        int minAspectX, minAspectY, maxAspectX, maxAspectY, baseWidth, baseHeight, winGravity;
    };

    constexpr long userPosition = 1L << 0;
    constexpr long userSize = 1L << 1;

    static auto setHints = reinterpret_cast<void (*) (Display*, unsigned long, SizeHints*)> (::dlsym (x11, "XSetWMNormalHints"));
    static auto sync = reinterpret_cast<int (*) (Display*, int)> (::dlsym (x11, "XSync"));
    static auto* display = openDisplay != nullptr ? openDisplay (nullptr) : nullptr;

    if (display == nullptr || setHints == nullptr || sync == nullptr)
        return false;

    SizeHints hints {};
    hints.flags = userSize | userPosition;
    hints.x = peer.getBounds().getX();
    hints.y = peer.getBounds().getY();
    hints.width = peer.getBounds().getWidth();
    hints.height = peer.getBounds().getHeight();
    setHints (display, (unsigned long) reinterpret_cast<juce::pointer_sized_uint> (peer.getNativeHandle()), &hints);
    sync (display, 0);
    return true;
}
} // namespace

/** Runs on a 1366 × 768 screen of its own, which the test below starts. */
TEST (StandaloneWindowForcedSize, KeepsTheEditorAtTenToNineWithinItsLimitsAndStoresOnlySuchASize)
{
    if (std::getenv (forcedSizeScreenVariable) == nullptr)
        GTEST_SKIP() << "runs inside StandaloneWindowForcedSize.A1366By768Screen";

    lumenfold::test::tolerateXErrors();
    ZRManager::ScopedRunModeOverride runMode{ZRManager::RunMode::standalone};

    QDStandaloneWindow window ("Lumenfold", juce::Colours::black);
    window.setVisible (true);
    ASSERT_TRUE (runMessageLoopUntil ([&]
                                      { return window.isShowing(); },
                                      10000));

    auto& editor = window.getHolder().getEditor();
    auto& manager = window.getHolder().getManager();
    auto* peer = window.getPeer();
    ASSERT_NE (peer, nullptr);

    // The window manager is told the limits from the 768-pixel screen and the ratio.
    const auto limits = ZREditorLayout::limitsForUserAreaHeight (768);
    const auto expectedHints = QDWindowSizeHints::forLimits (limits, {});
    ASSERT_TRUE (runMessageLoopUntil ([&]
                                      {
                                          const auto hints = QDWindowSizeHints::read (*peer);
                                          return hints.has_value() && *hints == expectedHints; },
                                      10000))
        << "the window never told its limits and ratio";

    const auto editorSize = [&editor]
    { return juce::Point<int> (editor.getWidth(), editor.getHeight()); };

    const struct
    {
        int width, height;
        juce::Point<int> editor;
    } forced[] = {
        { 2000, 400, { 444, 400 } },
        { 300, 200, { 256, 230 } },
        { 700, 700, { 700, 630 } },
        { 1200, 300, { 333, 300 } },
        { 1366, 768, { 767, 691 } },
    };

    auto previous = editorSize();

    for (const auto& f : forced)
    {
        // The framework sends the window's bounds to the server again on its
        // own when it paints after a pause (it makes a new backing image),
        // and that can overwrite a size forced a moment before the window
        // heard of it: the window is then simply back at its last size, as if
        // the manager had never asked, and a manager would ask again.
        auto taken = false;

        for (int attempt = 0; attempt < 5 && ! taken; ++attempt)
        {
            ASSERT_TRUE (resizeNatively (*peer, f.width, f.height));
            auto overwritten = false;

            // The editor takes the largest allowed 10:9 size inside what the
            // window was given, and the window takes the editor's size again.
            ASSERT_TRUE (runMessageLoopUntil ([&]
                                              {
                                                  const auto native = nativeSize (*peer);
                                                  taken = editorSize() == f.editor && native == f.editor;
                                                  overwritten = ! taken && editorSize() == previous && native == previous;
                                                  return taken || overwritten; },
                                              10000))
                << f.width << " x " << f.height << " left the editor at " << editorSize().toString()
                << " in a window of " << peer->getBounds().toString() << ", natively " << nativeSize (*peer).toString();
        }

        ASSERT_TRUE (taken) << f.width << " x " << f.height << " never reached the window";
        previous = editorSize();

        EXPECT_TRUE (ZREditorAspectFit::keepsRatio (editorSize())) << editorSize().toString();
        EXPECT_TRUE (ZREditorAspectFit::isWithin (editorSize(), limits)) << editorSize().toString();
        EXPECT_EQ (manager.editorWidth.load(), f.editor.x) << f.width << " x " << f.height;
        EXPECT_EQ (manager.editorHeight.load(), f.editor.y) << f.width << " x " << f.height;

        // The hints come back after every write of the framework's own.
        EXPECT_TRUE (runMessageLoopUntil ([&]
                                          {
                                              const auto hints = QDWindowSizeHints::read (*peer);
                                              return hints.has_value() && *hints == expectedHints; },
                                          10000))
            << "the window lost its limits and ratio after " << f.width << " x " << f.height;
    }

    // Replaced while nothing moves or resizes, as the framework's first paint
    // after a pause replaces them, the limits and ratio come back.
    ASSERT_TRUE (writeBareHints (*peer));
    EXPECT_TRUE (runMessageLoopUntil ([&]
                                      {
                                          const auto hints = QDWindowSizeHints::read (*peer);
                                          return hints.has_value() && *hints == expectedHints; },
                                      10000))
        << "bare hints stayed";
}

/** Starts a 1366 × 768 Xvfb on a free display and runs the test above in it. */
TEST (StandaloneWindowForcedSize, A1366By768Screen)
{
    if (std::getenv (forcedSizeScreenVariable) != nullptr)
        GTEST_SKIP();

    lumenfold::test::XvfbDisplay server ("1366x768x24");

    if (server.getName().isEmpty())
        GTEST_SKIP() << "needs Xvfb";

    juce::StringPairArray environment;
    environment.set ("DISPLAY", server.getName());
    environment.set (forcedSizeScreenVariable, "1");

    EXPECT_EQ (lumenfold::test::runSelf ("StandaloneWindowForcedSize.KeepsTheEditor*", environment), 0)
        << "the forced sizes on the small screen failed";

    EXPECT_TRUE (server.stop()) << "the server did not end on SIGTERM";
}

