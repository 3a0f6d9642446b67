#include <gtest/gtest.h>

#include "TestHelpers.h"
#include "LumenfoldAppProcess.h"
#include "XvfbDisplay.h"
#include "core/ZRManager.h"
#include "standalone/QDStandaloneHolder.h"
#include "standalone/QDStandaloneWindow.h"
#include "standalone/QDWindowPlacement.h"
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
TEST (StandaloneWindowOnScreen, OpensFittedAndWhollyOnScreenAndStoresTheFit)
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

    // A stored size beyond the screen is fitted before the editor takes it,
    // and the fitted size is what is stored.
    EXPECT_EQ (manager.editorWidth.load(), 767);
    EXPECT_EQ (manager.editorHeight.load(), 691);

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
