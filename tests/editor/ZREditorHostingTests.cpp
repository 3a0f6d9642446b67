#include <gtest/gtest.h>

#include "TestHelpers.h"
#include "core/ZRStorage.h"
#include "support/XErrorTolerance.h"

#include <cstdlib>
#include <memory>

namespace
{
using lumenfold::test::runMessageLoopUntil;

/** The plug-in's editor as a host shows it: the built VST3 module loaded through
    the framework's hosting, its editor in a window of the host's. */
TEST (EditorHosting, ThePluginEditorShowsResizesAndClosesInAHost)
{
    // A host window on the display that other tests share would take the
    // focus their windows need.
    if (std::getenv ("LUMENFOLD_SCREEN_1024") == nullptr)
        GTEST_SKIP() << "runs on a screen of its own, inside EditorOnScreen.A1024By768Screen";

    lumenfold::test::tolerateXErrors();

    // The module reads the same per-user folder: no update check from there.
    const auto defaults = ZRStorage::getInstance().dataFolder.getChildFile ("pluginDefault.zrx");
    ASSERT_TRUE (defaults.create());
    ASSERT_TRUE (defaults.replaceWithText ("<quorvale.lumenfold_State pv=\"1.3.1\">"
                                           "<pluginDefaultStateXML updateAlertActive=\"0\"/>"
                                           "</quorvale.lumenfold_State>"));

    juce::VST3PluginFormat format;
    juce::OwnedArray<juce::PluginDescription> descriptions;
    format.findAllTypesForFile (descriptions, juce::File (LUMENFOLD_VST3_PATH).getFullPathName());
    ASSERT_FALSE (descriptions.isEmpty());

    juce::String error;
    auto instance = format.createInstanceFromDescription (*descriptions[0], 48000.0, 512, error);
    ASSERT_NE (instance, nullptr) << error;
    ASSERT_TRUE (instance->hasEditor());

    std::unique_ptr<juce::AudioProcessorEditor> editor (instance->createEditorIfNeeded());
    ASSERT_NE (editor, nullptr);
    // The default 900 x 810 is more than a 768 pixel high screen allows.
    EXPECT_EQ (editor->getWidth(), 767);
    EXPECT_EQ (editor->getHeight(), 691);

    juce::Component window;
    window.setOpaque (true);
    window.addAndMakeVisible (*editor);
    window.setSize (editor->getWidth(), editor->getHeight());
    window.setVisible (true);
    window.addToDesktop (juce::ComponentPeer::windowHasTitleBar);
    ASSERT_TRUE (runMessageLoopUntil ([&window] { return window.isShowing(); }, 5000));
    lumenfold::test::drainMessageQueue (300);

    // A host resize reaches the plug-in's editor; one beyond what a 768 pixel
    // high screen allows ends at the editor's limits.
    const auto waitForSize = [&editor] (int w, int h)
    {
        runMessageLoopUntil ([&editor, w, h] { return editor->getWidth() == w && editor->getHeight() == h; });
        lumenfold::test::drainMessageQueue (20);
    };

    editor->setSize (700, 630);
    waitForSize (700, 630);
    EXPECT_EQ (editor->getWidth(), 700);
    EXPECT_EQ (editor->getHeight(), 630);

    editor->setSize (800, 720);
    waitForSize (767, 691);
    EXPECT_EQ (editor->getWidth(), 767);
    EXPECT_EQ (editor->getHeight(), 691);

    EXPECT_TRUE (editor->isShowing());

    window.removeChildComponent (editor.get());
    window.removeFromDesktop();
    instance->editorBeingDeleted (editor.get());
    editor = nullptr;
    instance = nullptr;
    lumenfold::test::drainMessageQueue (100);
}
} // namespace
