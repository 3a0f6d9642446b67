/*
 * Checks the editor as a frame around its panels: which children exist and in what order, which of
 * them the manager's flags show, and what is shared between editors. The manager holds the flags,
 * the look and the popup controller, and these outlast an editor, so several tests close or reopen
 * one through the rig and look at what remains. Changes made before opening test the replay of
 * stored state, and changes made afterwards test the live path. The last test sends a dropped look
 * file through the editor to the look manager and back to the editor's look.
 */
#include <gtest/gtest.h>

#include "EditorFrameRig.h"
#include "TestHelpers.h"
#include "core/CoreTestHelpers.h"
#include "core/ZRPopupController.h"
#include "editor/ZRColoursBar.h"
#include "editor/ZRControlBottomPanel.h"
#include "editor/ZRControlCenterPanel.h"
#include "editor/ZRHeaderPanel.h"
#include "editor/ZRInfoMidiLabelComponent.h"
#include "editor/ZRInfoPanel.h"
#include "editor/ZRKeyboardBottomPanel.h"
#include "editor/ZRMainPanel.h"
#include "editor/ZRModeSelectorButtons.h"
#include "library/ZRSavePresetComponent.h"
#include "editor/ZRSoundSelectorPanel.h"
#include "engine/ZRLumenfoldModel.h"
#include "look/ZRColours.h"
#include "look/ZRLookManager.h"
#include "settings/ZRSettingsPanel.h"

namespace
{
using lumenfold::test::EditorFrameRig;
using Mode = ZRManager::RunMode;

/** The children in the order they stack, back to front. */
std::vector<juce::Component*> expectedStack (ZREditor& editor, ZRManager& manager)
{
    // The order matters, as later siblings are drawn over earlier ones and are hit first by the
    // mouse. Inserting a child elsewhere in the editor means changing this list too.
    std::vector<juce::Component*> stack {
        &editor.getHeaderPanel(), &editor.getColoursBar(), &editor.getModeSelectorButtons(),
        &editor.getControlCenterPanel(), &editor.getControlBottomPanel()
    };

    // The selector exists in standalone mode alone. It sits above the control panels and below the
    // keyboard, the overlays and the popups.
    if (auto* selector = editor.getSoundSelectorPanel())
        stack.push_back (selector);

    // The element type is spelled out because the panels have different classes, and a braced list
    // of their pointers has no common type to deduce.
    for (juce::Component* c : std::initializer_list<juce::Component*> {
             &editor.getKeyboardBottomPanel(), &editor.getInfoPanel(), &editor.getSavePresetPanel(),
             &editor.getSettingsPanel(), &editor.getInfoMidiLabel(), &manager.getPopupController() })
        stack.push_back (c);

    return stack;
}

TEST (EditorFrame, ChildrenStackInConstructionOrderWithTheResizerOnTop)
{
    for (const auto mode : { Mode::plugin, Mode::standalone })
    {
        EditorFrameRig rig (mode);
        auto& editor = rig.openEditor();
        const auto expected = expectedStack (editor, rig.manager);

        // One more than the list, for the corner resizer checked below. An assertion here stops
        // the test before an index could pass the last child.
        ASSERT_EQ (editor.getNumChildComponents(), (int) expected.size() + 1);

        for (size_t i = 0; i < expected.size(); ++i)
            EXPECT_EQ (editor.getChildComponent ((int) i), expected[i]) << "child " << i;

        auto* resizer = dynamic_cast<juce::ResizableCornerComponent*> (editor.getChildComponent ((int) expected.size()));
        ASSERT_NE (resizer, nullptr);
        EXPECT_TRUE (resizer->isAlwaysOnTop());
        // An 18 pixel square in the bottom right corner, which puts its top left at 882, 792 in a
        // 900 x 810 editor.
        EXPECT_EQ (resizer->getBounds(), juce::Rectangle<int> (900 - 18, 810 - 18, 18, 18));
        EXPECT_EQ (editor.getSoundSelectorPanel() != nullptr, mode == Mode::standalone);
    }
}

//==============================================================================
struct ReplayCase
{
    // Also becomes the test's name, so each row needs a different text.
    const char* description;
    // The rows below fill these by position. Changing the order here would still compile but give
    // the rows another meaning.
    bool settings, info, save, lookBar, keyboard, spectator, sample;
};

class EditorReplay : public ::testing::TestWithParam<ReplayCase>
{
};

// Everything is set on the manager before an editor exists, so the editor has to read the stored
// flags while it is being set up. Standalone mode is used because the sound selector is checked as
// well.
TEST_P (EditorReplay, StoredFlagsDecideWhichChildrenShow)
{
    const auto& c = GetParam();
    EditorFrameRig rig (Mode::standalone);
    auto& manager = rig.manager;

    // Spectator mode closes the panels, so it goes first.
    manager.getLookManager().setSpectatorMode (c.spectator);
    manager.setShowSettingsPanel (c.settings);
    manager.setShowInfoPanel (c.info);
    manager.setShowSavePresetPanel (c.save);
    manager.setShowLookBar (c.lookBar);
    manager.getModel().setKeyboardModeActive (c.keyboard, false);
    manager.setShowSamplePanel (c.sample);

    auto& editor = rig.openEditor();

    EXPECT_EQ (editor.getSettingsPanel().isVisible(), c.settings);
    EXPECT_EQ (editor.getInfoPanel().isVisible(), c.info);
    EXPECT_EQ (editor.getSavePresetPanel().isVisible(), c.save);
    EXPECT_EQ (editor.getColoursBar().isVisible(), c.lookBar);
    // The keyboard needs its own flag and no spectator mode. The colours bar above depends on its
    // flag alone and stays visible for spectators.
    EXPECT_EQ (editor.getKeyboardBottomPanel().isVisible(), c.keyboard && ! c.spectator);
    EXPECT_EQ (editor.getHeaderPanel().isVisible(), ! c.spectator);
    EXPECT_EQ (editor.getControlBottomPanel().isVisible(), ! c.spectator);
    // In plug-in mode this would be null, so it is asserted before the pointer is used.
    ASSERT_NE (editor.getSoundSelectorPanel(), nullptr);
    EXPECT_EQ (editor.getSoundSelectorPanel()->isVisible(), c.sample);

    // Never hidden by a flag.
    EXPECT_TRUE (editor.getModeSelectorButtons().isVisible());
    EXPECT_TRUE (editor.getControlCenterPanel().isVisible());
    EXPECT_TRUE (editor.getInfoMidiLabel().isVisible());
}

// The two spectator rows differ in the keyboard and look bar flags, which shows that spectator
// mode overrides the first and leaves the second in force.
const ReplayCase replayCases[] = {
    { "nothing set", false, false, false, false, false, false, false },
    { "settings", true, false, false, false, false, false, false },
    { "info", false, true, false, false, false, false, false },
    { "save preset", false, false, true, false, false, false, false },
    { "look bar", false, false, false, true, false, false, false },
    { "keyboard", false, false, false, false, true, false, false },
    { "spectator", false, false, false, false, false, true, false },
    { "spectator with keyboard and look bar", false, false, false, true, true, true, false },
    { "sample", false, false, false, false, false, false, true },
    { "info save look bar keyboard", false, true, true, true, true, false, false },
};

// GoogleTest demands unique names made of letters, digits or underscores for the parameters, so
// the descriptions with their spaces go through caseName.
INSTANTIATE_TEST_SUITE_P (EditorFrame, EditorReplay, ::testing::ValuesIn (replayCases),
                          [] (const auto& info)
                          { return lumenfold::test::caseName (info.param.description); });

TEST (EditorFrame, ARecreatedPluginEditorShowsTheSameOverlaysButSettingsClosed)
{
    EditorFrameRig rig;
    auto& manager = rig.manager;
    // The returned reference isn't kept, since the editor it names is replaced further down.
    rig.openEditor();

    manager.setShowInfoPanel (true);
    manager.setShowSavePresetPanel (true);
    manager.setShowLookBar (true);
    manager.setShowSettingsPanel (true);
    // Proves that the settings panel was open, as otherwise finding it closed in the next editor
    // would say nothing.
    EXPECT_TRUE (rig.editor->getSettingsPanel().isVisible());

    auto& again = rig.openEditor();

    // The manager's flag has to be cleared too and not just the panel hidden, or the flag and the
    // screen would disagree.
    EXPECT_FALSE (manager.showSettingsPanel.load());
    EXPECT_FALSE (again.getSettingsPanel().isVisible());
    EXPECT_TRUE (again.getInfoPanel().isVisible());
    EXPECT_TRUE (again.getSavePresetPanel().isVisible());
    EXPECT_TRUE (again.getColoursBar().isVisible());
}

TEST (EditorFrame, FlagChangesAfterConstructionMoveTheStrips)
{
    EditorFrameRig rig;
    auto& manager = rig.manager;
    auto& editor = rig.openEditor();

    EXPECT_EQ (editor.getControlCenterPanel().getBounds(), juce::Rectangle<int> (0, 57, 900, 648));

    // The two strips take 24 and 53 pixels from the centre: it now starts at 57 + 24 = 81, and 648
    // - 77 = 571 remain.
    manager.setShowLookBar (true);
    manager.getModel().setKeyboardModeActive (true, false);
    EXPECT_EQ (editor.getControlCenterPanel().getBounds(), juce::Rectangle<int> (0, 81, 900, 571));
    EXPECT_EQ (editor.getKeyboardBottomPanel().getBounds(), juce::Rectangle<int> (0, 757, 900, 53));
    EXPECT_TRUE (editor.getKeyboardBottomPanel().isVisible());

    manager.getLookManager().setSpectatorMode (true);
    // The header, bottom panel and keyboard give up their room, and the colours bar moves to the
    // top. The centre runs from 24 to the lower edge: 810 - 24 = 786.
    EXPECT_EQ (editor.getControlCenterPanel().getBounds(), juce::Rectangle<int> (0, 24, 900, 786));
    EXPECT_FALSE (editor.getKeyboardBottomPanel().isVisible());
    EXPECT_FALSE (editor.getHeaderPanel().isVisible());
    EXPECT_FALSE (editor.getControlBottomPanel().isVisible());
    // Left where they were, the learn strip still shown.
    EXPECT_EQ (editor.getKeyboardBottomPanel().getBounds(), juce::Rectangle<int> (0, 757, 900, 53));
    EXPECT_TRUE (editor.getInfoMidiLabel().isVisible());

    // The keyboard comes back without its flag being set again, so spectator mode must have hidden
    // it without clearing the flag.
    manager.getLookManager().setSpectatorMode (false);
    EXPECT_TRUE (editor.getKeyboardBottomPanel().isVisible());
    EXPECT_TRUE (editor.getHeaderPanel().isVisible());

    // In a plug-in the sample flag has no panel to show. Setting it must be harmless and must not
    // create one.
    manager.setShowSamplePanel (true);
    EXPECT_EQ (editor.getSoundSelectorPanel(), nullptr);
}

// The popup controller belongs to the manager and is only lent to the editor as a child. Closing
// the editor has to detach it with its popups intact, so that the next editor can take it over.
TEST (EditorFrame, PopupControllerCoversTheEditorAndIsHandedOver)
{
    EditorFrameRig rig;
    auto& popups = rig.manager.getPopupController();
    auto& first = rig.openEditor();

    EXPECT_EQ (popups.getParentComponent(), &first);
    EXPECT_EQ (popups.getBounds(), first.getLocalBounds());

    popups.add (ZRPopupType::failedLoadingPreset, "kept", {}, nullptr);
    ASSERT_EQ (popups.getNumPopups(), 1);

    rig.closeEditor();
    // The controller is still alive here, so a parent pointer left behind would refer to a deleted
    // editor.
    EXPECT_EQ (popups.getParentComponent(), nullptr);
    EXPECT_EQ (popups.getNumPopups(), 1);

    auto& second = rig.openEditor();
    EXPECT_EQ (popups.getParentComponent(), &second);
    EXPECT_TRUE (popups.isVisible());
    EXPECT_EQ (popups.getNumPopups(), 1);
}

TEST (EditorFrame, APopupRaisedBeforeAnyEditorShowsInTheFirstOne)
{
    // As at a first start, when the factory presets fail to install before the
    // application's window exists.
    EditorFrameRig rig;
    auto& popups = rig.manager.getPopupController();
    popups.add (ZRPopupType::failedInstallingFactoryPresets, {}, {}, nullptr);
    // Without an editor the controller has no parent to show it, so the popup waits. Opening an
    // editor has to make it visible, although no popup is added at that moment.
    EXPECT_FALSE (popups.isVisible());

    auto& editor = rig.openEditor();
    EXPECT_TRUE (popups.isVisible());
    EXPECT_EQ (popups.getBounds(), editor.getLocalBounds());
}

TEST (EditorFrame, TwoEditorsShareOneTooltipWindow)
{
    // Two rigs mean two managers, as when a host loads the plug-in twice into one process.
    EditorFrameRig one;
    EditorFrameRig two;
    auto& first = one.openEditor();
    auto& second = two.openEditor();

    ASSERT_EQ (&first.getTooltipWindow(), &second.getTooltipWindow());

    one.manager.setShowToolTips (false);
    // The switch was made through the first manager but is read through the second editor, so it
    // acts on both.
    EXPECT_FALSE (second.getTooltipWindow().tooltipsEnabled);

    two.manager.getLookManager().setColouForDestination (mainDestination, juce::Colour (0x80123456));
    // The half transparent 0x80 of the chosen colour is replaced by 0xff, so tips stay opaque.
    EXPECT_EQ (first.getTooltipWindow().tooltipLAF.mainColour, juce::Colour (0xff123456));

    // The shared window has to outlive the first of its editors. It is fetched again from the
    // second one, as the first reference is no longer valid.
    one.closeEditor();
    auto& window = second.getTooltipWindow();
    // The first manager had already switched tips off. Going off and then on gives the second
    // manager a real change to pass on, so the final state shows that its connection still works.
    two.manager.setShowToolTips (false);
    two.manager.setShowToolTips (true);
    EXPECT_TRUE (window.tooltipsEnabled);
}

TEST (EditorFrame, LookColoursReachTheLooksPopupsAndTips)
{
    EditorFrameRig rig;
    auto& look = rig.manager.getLookManager();
    // Both colours have a low alpha and are set before the editor opens. The values expected below
    // keep the red, green and blue but are fully opaque, and they must arrive without a later
    // change.
    look.setColouForDestination (backgroundDestination, juce::Colour (0x10203040));
    look.setColouForDestination (mainDestination, juce::Colour (0x20506070));

    auto& editor = rig.openEditor();
    const juce::Colour background (0xff203040), main (0xff506070);

    EXPECT_EQ (editor.getDefaultLAF().backgroundColour, background);
    EXPECT_EQ (editor.getDefaultLAF().mainColour, main);
    EXPECT_EQ (editor.getPopupLAF().backgroundColour, background);
    EXPECT_EQ (editor.getPopupLAF().mainColour, main);
    EXPECT_EQ (rig.manager.getPopupController().getBackgroundColour(), background);
    EXPECT_EQ (rig.manager.getPopupController().getMainColour(), main);
    EXPECT_EQ (editor.getTooltipWindow().tooltipLAF.backgroundColour, background);

    // A second change with the editor open tests the live path, which the checks above don't
    // reach.
    look.setColouForDestination (mainDestination, juce::Colour (0xff00ff00));
    EXPECT_EQ (editor.getDefaultLAF().mainColour, juce::Colour (0xff00ff00));
}

// A plug-in shares its process with the host and other plug-ins, so changing the process-wide look
// would restyle windows that aren't its own. The standalone application owns its process and may
// set it.
TEST (EditorFrame, TheLookIsTheEditorsInAPluginAndTheProcessDefaultInTheApp)
{
    {
        EditorFrameRig rig (Mode::plugin);
        auto& editor = rig.openEditor();
        EXPECT_EQ (&editor.getLookAndFeel(), &editor.getDefaultLAF());
        EXPECT_NE (&juce::LookAndFeel::getDefaultLookAndFeel(), &editor.getDefaultLAF());
    }
    {
        EditorFrameRig rig (Mode::standalone);
        auto& editor = rig.openEditor();
        EXPECT_EQ (&juce::LookAndFeel::getDefaultLookAndFeel(), &editor.getDefaultLAF());
        // From here on the reference to the editor is dangling, so the check below goes by the
        // type of the default look and doesn't compare it with the editor's.
        rig.closeEditor();
        // Reset before the look goes, so nothing draws with a deleted look.
        EXPECT_EQ (dynamic_cast<ZRDefaultLAF*> (&juce::LookAndFeel::getDefaultLookAndFeel()), nullptr);
    }
}

TEST (EditorFrame, RightClickRoadsAreInstalledAndPlainReleasesDoNothing)
{
    EditorFrameRig rig;
    auto& editor = rig.openEditor();

    // The cast asks whether a callback has been assigned. Neither callback is run here.
    EXPECT_TRUE ((bool) editor.getControlCenterPanel().getMainPanel().onShowPopupForComponent);
    EXPECT_TRUE ((bool) editor.getControlBottomPanel().onShowPopupForComponent);
    EXPECT_EQ (editor.getControlCenterPanel().getMainPanel().getComponentID(), "MAINPANEL");
    // Both start at the opposite of what is expected, so the checks fail if the call leaves either
    // one unwritten.
    bool selfClicks = true, childClicks = false;
    editor.getInterceptsMouseClicks (selfClicks, childClicks);
    // The editor lets clicks through where no child lies, while its children still receive theirs.
    EXPECT_FALSE (selfClicks);
    EXPECT_TRUE (childClicks);
}
} // namespace

namespace
{
TEST (EditorFrame, DroppingALookFileAppliesItsColours)
{
    EditorFrameRig rig;
    auto& look = rig.manager.getLookManager();
    auto& editor = rig.openEditor();

    // The ending matters, because the editor is asked further down whether it is interested in
    // this path.
    const auto file = juce::File::createTempFile ("lflook");
    look.setColouForDestination (backgroundDestination, juce::Colour (0xff102030));
    look.setColouForDestination (mainDestination, juce::Colour (0xffa0b0c0));
    ASSERT_TRUE (look.exportLookFile (file));
    // The colours go back to the factory ones after the export. Without this the look would
    // already hold the expected values, and the test would pass even if the drop did nothing.
    look.setColouForDestination (backgroundDestination, ZRColours::background);
    look.setColouForDestination (mainDestination, ZRColours::mainColour);

    const juce::StringArray paths { file.getFullPathName() };
    ASSERT_TRUE (editor.isInterestedInFileDrag (paths));
    // The drag is begun first, as a host would do it, so that the drop also has a drag state to
    // end.
    editor.fileDragEnter (paths, 5, 5);
    editor.filesDropped (paths, 5, 5);

    EXPECT_EQ (look.backgroundColour, juce::Colour (0xff102030));
    EXPECT_EQ (look.mainColour, juce::Colour (0xffa0b0c0));
    // The look manager's new colour has to reach the editor's own look as well, by the same path
    // as a change made by hand.
    EXPECT_EQ (editor.getDefaultLAF().mainColour, juce::Colour (0xffa0b0c0));
    EXPECT_FALSE (editor.isFileDragOver());
    file.deleteFile();
}
} // namespace
