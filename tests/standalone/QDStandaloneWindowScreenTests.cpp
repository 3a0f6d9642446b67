#include <gtest/gtest.h>

#include "TestHelpers.h"
#include "LumenfoldAppProcess.h"
#include "XvfbDisplay.h"
#include "core/ZRManager.h"
#include "standalone/QDStandaloneHolder.h"
#include "standalone/QDStandaloneWindow.h"
#include "editor/ZREditorAspectFit.h"
#include "standalone/QDWindowPlacement.h"
#include "standalone/QDWindowSizeHints.h"
#include "support/XErrorTolerance.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace
{
using lumenfold::test::runMessageLoopUntil;

constexpr const char* screenVariable = "LUMENFOLD_SCREEN_1366";
} // namespace

//==============================================================================
/** Runs on a 1366 × 768 screen of its own, which the test below starts, with
    the fresh home every test process has. */
TEST (StandaloneWindowOnScreen, OpensFittedAndWhollyOnScreenWithoutStoringTheFit)
{
    if (std::getenv (screenVariable) == nullptr)
        GTEST_SKIP() << "runs inside StandaloneWindowOnScreen.A1366By768Screen";

    lumenfold::test::tolerateXErrors();
    ZRManager::ScopedRunModeOverride runMode{ZRManager::RunMode::standalone};

    const auto* display = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay();
    ASSERT_NE (display, nullptr);
    const auto area = display->userArea;
    ASSERT_EQ (area.getHeight(), 768);

    QDStandaloneWindow window ("Lumenfold", juce::Colours::black);
    window.setVisible (true);
    ASSERT_TRUE (runMessageLoopUntil ([&]
                                      { return window.isShowing(); },
                                      5000));
    lumenfold::test::drainMessageQueue (300);

    auto& editor = window.getHolder().getEditor();
    auto& manager = window.getHolder().getManager();

    // The default 900 × 810 does not fit: the editor takes the auto-fit's size.
    EXPECT_EQ (editor.getWidth(), 767);
    EXPECT_EQ (editor.getHeight(), 691);
    EXPECT_EQ (window.getWidth(), editor.getWidth());
    EXPECT_EQ (window.getHeight(), editor.getHeight());

    // The window and its frame, title bar included, lie on the screen, as
    // the system places the window too.
    const auto frame = window.getFrame();
    EXPECT_TRUE (QDWindowPlacement::isWhollyInside (window.getScreenBounds(), frame, area))
        << window.getScreenBounds().toString() << " with a frame of " << frame.getTop() << " on " << area.toString();
    EXPECT_GE (window.getScreenY() - frame.getTop(), area.getY());
    ASSERT_NE (window.getPeer(), nullptr);
    EXPECT_TRUE (area.contains (window.getPeer()->getBounds())) << window.getPeer()->getBounds().toString();

    // The fit is not the user's choice: the stored size stays until a resize.
    EXPECT_EQ (manager.editorWidth.load(), 900);
    EXPECT_EQ (manager.editorHeight.load(), 810);

    editor.setSize (700, 630);
    EXPECT_EQ (manager.editorWidth.load(), 700);
    EXPECT_EQ (manager.editorHeight.load(), 630);
}

/** Starts a 1366 × 768 Xvfb on a free display and runs the test above in it. */
TEST (StandaloneWindowOnScreen, A1366By768Screen)
{
    if (std::getenv (screenVariable) != nullptr)
        GTEST_SKIP();

    const auto locksBefore = lumenfold::test::XvfbDisplay::lockFiles();
    lumenfold::test::XvfbDisplay server ("1366x768x24");

    if (server.getName().isEmpty())
        GTEST_SKIP() << "needs Xvfb";

    const auto socket = server.getSocket();
    EXPECT_TRUE (socket.exists()) << socket.getFullPathName();

    juce::StringPairArray environment;
    environment.set ("DISPLAY", server.getName());
    environment.set (screenVariable, "1");

    EXPECT_EQ (lumenfold::test::runSelf ("StandaloneWindowOnScreen.OpensFitted*", environment), 0)
        << "the window on the small screen failed";

    EXPECT_TRUE (server.stop()) << "the server did not end on SIGTERM";
    EXPECT_FALSE (socket.exists()) << "the server left its socket";

    // Other servers' locks may come and go meanwhile; this one's never stays.
    const auto ownLock = ".X" + server.getName().substring (1) + "-lock";
    EXPECT_TRUE (locksBefore.contains (ownLock) || !lumenfold::test::XvfbDisplay::lockFiles().contains (ownLock));
}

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

    for (const auto& f : forced)
    {
        ASSERT_TRUE (resizeNatively (*peer, f.width, f.height));

        // The editor takes the largest allowed 10:9 size inside what the
        // window was given, and the window takes the editor's size again.
        EXPECT_TRUE (runMessageLoopUntil ([&]
                                          { return editorSize() == f.editor && nativeSize (*peer) == f.editor; },
                                          10000))
            << f.width << " x " << f.height << " left the editor at " << editorSize().toString()
            << " in a window of " << peer->getBounds().toString();

        EXPECT_TRUE (ZREditorAspectFit::keepsRatio (editorSize())) << editorSize().toString();
        EXPECT_TRUE (ZREditorAspectFit::isWithin (editorSize(), limits)) << editorSize().toString();
        EXPECT_EQ (manager.editorWidth.load(), f.editor.x) << f.width << " x " << f.height;
        EXPECT_EQ (manager.editorHeight.load(), f.editor.y) << f.width << " x " << f.height;

        // The hints outlive the framework's own writes on every resize.
        const auto hints = QDWindowSizeHints::read (*peer);
        ASSERT_TRUE (hints.has_value());
        EXPECT_TRUE (*hints == expectedHints);
    }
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

//==============================================================================
TEST (StandaloneApp, WithoutADisplaySaysSoInOneLineAndExitsWithAnError)
{
    const auto home = juce::File::createTempFile ("nodisplay");
    ASSERT_TRUE (home.createDirectory().wasOk());

    lumenfold::test::AppRunOptions options;
    options.withoutDisplay = true;
    lumenfold::test::LumenfoldAppProcess app (home, options);
    ASSERT_TRUE (app.started());

    app.waitForCleanExit (30000);
    const auto ended = !app.isRunning();
    const auto status = app.getExitStatus();
    const auto output = app.getLog();
    home.deleteRecursively();

    ASSERT_TRUE (ended) << "the application kept running without a display";
    ASSERT_TRUE (WIFEXITED (status)) << "ended by signal " << (WIFSIGNALED (status) ? WTERMSIG (status) : 0) << ": " << output;
    EXPECT_NE (WEXITSTATUS (status), 0);

    auto lines = juce::StringArray::fromLines (output.trim());
    lines.removeEmptyStrings();
    ASSERT_EQ (lines.size(), 1) << output;
    EXPECT_TRUE (lines[0].contains ("needs a graphical display")) << lines[0];
}
