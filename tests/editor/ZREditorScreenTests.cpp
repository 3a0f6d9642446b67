#include <gtest/gtest.h>

#include "EditorFrameRig.h"
#include "support/XErrorTolerance.h"
#include "TestHelpers.h"
#include "XvfbDisplay.h"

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
TEST (EditorOnScreen, OpensAtTheStoredSizeFittedDragsWithinTheLimitsAndFitsTheScreen)
{
    if (std::getenv (screenVariable) == nullptr)
        GTEST_SKIP() << "runs inside EditorOnScreen.A1024By768Screen";

    lumenfold::test::tolerateXErrors();
    EditorFrameRig rig (ZRManager::RunMode::standalone);
    auto& editor = rig.openEditor();
    AppWindow window (editor);
    ASSERT_TRUE (runMessageLoopUntil ([&] { return editor.isShowing(); }, 5000));

    // The stored 900 x 810 is more than this screen allows: the editor opens
    // at the largest size the screen allows, which is stored.
    EXPECT_EQ (editor.getWidth(), 767);
    EXPECT_EQ (editor.getHeight(), 691);
    EXPECT_EQ (rig.manager.editorWidth.load(), 767);
    EXPECT_EQ (rig.manager.editorHeight.load(), 691);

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

/** Starts a 1024 × 768 Xvfb and runs the test above and the plug-in hosting
    test inside it, so their windows meet no other test's. */
TEST (EditorOnScreen, A1024By768Screen)
{
    if (std::getenv (screenVariable) != nullptr)
        GTEST_SKIP();

    if (! juce::File ("/usr/bin/Xvfb").existsAsFile())
        GTEST_SKIP() << "needs Xvfb";

    lumenfold::test::XvfbDisplay screen ("1024x768x24");
    ASSERT_TRUE (screen.getName().isNotEmpty()) << "Xvfb did not start";

    juce::StringPairArray environment;
    environment.set ("DISPLAY", screen.getName());
    environment.set (screenVariable, "1");

    EXPECT_EQ (lumenfold::test::runSelf ("EditorOnScreen.OpensAtTheStoredSize*:EditorHosting.*", environment), 0)
        << "the test on the small screen failed";
}
} // namespace
