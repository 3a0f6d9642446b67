#include <gtest/gtest.h>

#include "EditorFrameRig.h"
#include "TestHelpers.h"
#include "XErrorTolerance.h"

#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
using lumenfold::test::EditorFrameRig;
using lumenfold::test::runMessageLoopUntil;

constexpr const char* screenVariable = "LUMENFOLD_SCREEN_1024";

/** The editor as the standalone application shows it: the content of a
    document window that follows the editor's size. */
struct AppWindow : public juce::DocumentWindow
{
    explicit AppWindow (juce::Component& editor)
        : DocumentWindow ("Lumenfold", juce::Colours::black, DocumentWindow::allButtons, true)
    {
        setUsingNativeTitleBar (true);
        setContentNonOwned (&editor, true);
        setTopLeftPosition (0, 0);
        setVisible (true);
    }

    ~AppWindow() override { clearContentComponent(); }

    void closeButtonPressed() override {}
};

/** Runs on a 1024 × 768 screen of its own, which the outer test starts. */
TEST (EditorOnScreen, OpensAtTheStoredSizeDragsWithinTheLimitsAndFitsTheScreen)
{
    if (std::getenv (screenVariable) == nullptr)
        GTEST_SKIP() << "runs inside EditorOnScreen.A1024By768Screen";

    lumenfold::test::tolerateXErrors();
    EditorFrameRig rig (ZRManager::RunMode::standalone);
    auto& editor = rig.openEditor();
    AppWindow window (editor);
    ASSERT_TRUE (runMessageLoopUntil ([&] { return editor.isShowing(); }, 5000));

    // Opened at the stored size, larger than this screen allows.
    EXPECT_EQ (editor.getWidth(), 900);
    EXPECT_EQ (editor.getHeight(), 810);

    // The display check sees the real screen within a second.
    ASSERT_TRUE (runMessageLoopUntil ([&] { return editor.getLastDisplayArea().getHeight() > 0
                                                   && editor.getConstrainer()->getMaximumHeight() == 691; },
                                      3000));
    EXPECT_EQ (editor.getConstrainer()->getMaximumWidth(), 767);

    // The corner resizer's drag, as the framework's resizer does it.
    editor.getConstrainer()->setBoundsForComponent (&editor, { 0, 0, 1000, 1000 }, false, false, true, true);
    EXPECT_LE (editor.getWidth(), 767);
    EXPECT_LE (editor.getHeight(), 691);
    EXPECT_NEAR ((double) editor.getWidth() / editor.getHeight(), 10.0 / 9.0, 0.01);
    EXPECT_EQ (window.getContentComponent()->getBounds().getWidth(), editor.getWidth());

    // The fit stores what it makes.
    rig.manager.editorWidth = 900;
    rig.manager.editorHeight = 810;
    rig.manager.autoFitWindow();
    EXPECT_EQ (editor.getWidth(), 767);
    EXPECT_EQ (editor.getHeight(), 691);
    EXPECT_EQ (rig.manager.editorWidth.load(), 767);
    EXPECT_EQ (rig.manager.editorHeight.load(), 691);
}

/** An Xvfb of its own on a display number the server itself finds free,
    stopped as a user stops it, so it takes its socket and lock with it. */
class PrivateScreen
{
public:
    explicit PrivateScreen (const char* geometry)
    {
        int numberPipe[2];

        if (::pipe (numberPipe) != 0)
            return;

        // Only async-signal-safe calls between fork and exec: the child of a
        // threaded process may not allocate.
        const auto writeEnd = std::to_string (numberPipe[1]);
        pid = ::fork();

        if (pid == 0)
        {
            ::close (numberPipe[0]);

            if (const auto devNull = ::open ("/dev/null", O_WRONLY); devNull >= 0)
            {
                ::dup2 (devNull, STDOUT_FILENO);
                ::dup2 (devNull, STDERR_FILENO);
            }

            ::execl (xvfbPath, xvfbPath, "-displayfd", writeEnd.c_str(), "-screen", "0", geometry, "-nolisten", "tcp", (char*) nullptr);
            ::_exit (127);
        }

        ::close (numberPipe[1]);

        // The server writes its display number, then a newline, once it listens.
        std::string number;
        pollfd readable { numberPipe[0], POLLIN, 0 };
        char c = 0;

        while (pid > 0 && ::poll (&readable, 1, 20000) > 0 && ::read (numberPipe[0], &c, 1) == 1 && c != '\n')
            number += c;

        ::close (numberPipe[0]);

        if (c == '\n' && ! number.empty())
            display = ":" + number;
    }

    ~PrivateScreen()
    {
        if (pid <= 0)
            return;

        ::kill (pid, SIGTERM);
        int status = 0;
        ::waitpid (pid, &status, 0);
    }

    static constexpr const char* xvfbPath = "/usr/bin/Xvfb";

    /** Empty when the server did not start. */
    std::string display;

private:
    pid_t pid = -1;

    JUCE_DECLARE_NON_COPYABLE (PrivateScreen)
};

/** Starts a 1024 × 768 Xvfb and runs the test above and the plug-in hosting
    test inside it, so their windows meet no other test's. */
TEST (EditorOnScreen, A1024By768Screen)
{
    if (std::getenv (screenVariable) != nullptr)
        GTEST_SKIP();

    if (! juce::File (PrivateScreen::xvfbPath).existsAsFile())
        GTEST_SKIP() << "needs Xvfb";

    PrivateScreen screen ("1024x768x24");
    ASSERT_FALSE (screen.display.empty()) << "Xvfb did not start";

    const auto self = juce::File::getSpecialLocation (juce::File::currentExecutableFile).getFullPathName().toStdString();
    const auto pid = ::fork();

    if (pid == 0)
    {
        ::setenv ("DISPLAY", screen.display.c_str(), 1);
        ::setenv (screenVariable, "1", 1);
        ::execl (self.c_str(), self.c_str(), "--gtest_filter=EditorOnScreen.OpensAtTheStoredSize*:EditorHosting.*", (char*) nullptr);
        ::_exit (127);
    }

    int status = 0;
    ::waitpid (pid, &status, 0);

    EXPECT_TRUE (WIFEXITED (status) && WEXITSTATUS (status) == 0) << "the test on the small screen failed";
}
} // namespace
