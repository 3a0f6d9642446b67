/*
 * Tests the card on which the user picks one of five sounds or no sound at all. The rig joins an
 * engine that has a sampler, the panel and a log of the sampler's events, so a test can follow a
 * choice in both directions: from a click to the sampler and the undo history, and from a change
 * in the sampler or an undo back to the marked button. Layout and painting are checked against
 * fixed pixels at 900 by 810. The click test needs a real window and is skipped without a display.
 */
#include <gtest/gtest.h>

#include "PanelDesktopRig.h"
#include "TestHelpers.h"
#include "editor/ZRSoundSelectorPanel.h"
#include "look/ZRLookManager.h"
#include "sampler/SamplerTestRig.h"
#include "support/EditorEngine.h"
#include "support/MouseDriver.h"
#include "support/Painting.h"
#include "widgets/WidgetTestHelpers.h"

#include <vector>

using namespace lumenfold::test;

namespace
{
// The red parts are far apart, 0x10 against 0xe0, so the paint test can tell the title from the
// card by red alone. Both colours are opaque, which the look test relies on.
const juce::Colour background{0xff102030};
const juce::Colour main{0xffe0a040};

/** A standalone engine over the test sounds with the sound card at the
    editor's default size, and a record of what the sampler announced. */
struct SoundRig
{
    SoundRig()
    {
        for (auto* name : {"sound_kalimba", "sound_guitar", "sound_xylophone", "sound_glass", "sound_piano",
                           "sound_speaker_off", "sound_speaker_on", "close"})
            registerTestIcon (name, 10.0f, 10.0f);

        // The colours are in the look before the panel is built, so it has to pick them up while
        // it's constructed.
        auto& look = engine.manager.getLookManager();
        look.setColouForDestination (backgroundDestination, background);
        look.setColouForDestination (mainDestination, main);

        panel = std::make_unique<ZRSoundSelectorPanel> (engine.manager);
        panel->setBounds (0, 0, 900, 810);
        // The log joins after the panel is built, so whatever the sampler announces during
        // construction isn't in it.
        engine.sampler.listeners.add (&log);
    }

    // The destructor body runs before any member is destroyed, so the log leaves the sampler's
    // list while both still exist.
    ~SoundRig() { engine.sampler.listeners.remove (&log); }

    /** Which buttons are on: the five sounds, then no-sound. */
    std::vector<bool> marks() const
    {
        std::vector<bool> on;

        for (auto* b : panel->soundButtons())
            on.push_back (b->getToggleState());

        on.push_back (panel->noSoundButton->getToggleState());
        return on;
    }

    // Builds the expected result for marks(), with exactly one button on. An index of 3 sets the
    // fourth place, and a negative one, which stands for no sound, sets the sixth. The index must
    // not exceed 4 for a real sound.
    static std::vector<bool> marked (int index)
    {
        std::vector<bool> on (6, false);
        on[(size_t) (index < 0 ? 5 : index)] = true;
        return on;
    }

    std::vector<int> soundsAnnounced() const
    {
        std::vector<int> sounds;

        // Other events in the log are passed over; the order and any repeats of the sound events
        // are kept, because the click test checks both.
        for (const auto& e : log.events)
            if (e.name == "sound")
                sounds.push_back ((int) e.value);

        return sounds;
    }

    // Gives a position in the undo history, not a count from zero. Tests subtract two readings,
    // which works as long as the index doesn't wrap round in between.
    int steps() { return engine.manager.getActionManager().getCurrentIndex(); }

    // The panel is declared after the engine it uses, so it's destroyed first.
    SamplerRig engine;
    SamplerEventLog log;
    std::unique_ptr<ZRSoundSelectorPanel> panel;
};
} // namespace

//==============================================================================
TEST (ZRSoundSelectorPanel, LaysTheCardOutAtTheDefaultSize)
{
    SoundRig rig;
    auto& p = *rig.panel;

    // The card is centred: it leaves 247 px on the left and 248 on the right, 291 above and 292
    // below. The close button ends at 608 + 44 = 652, which is also the card's right edge.
    EXPECT_EQ (ZRSoundSelectorPanel::cardBounds (900, 810), juce::Rectangle<int> (247, 291, 405, 227));
    EXPECT_EQ (p.closeButton->getBounds(), juce::Rectangle<int> (608, 291, 44, 44));

    const auto sounds = p.soundButtons();
    const juce::Button* grid[] = {sounds[0], sounds[1], sounds[2], sounds[3], sounds[4], p.noSoundButton.get()};
    const int xs[] = {271, 390, 509};
    const int ys[] = {330, 407};

    // The buttons fill the grid row by row. Button 4, the piano, has 4 % 3 = 1 and 4 / 3 = 1, so
    // it's at x = 390 and y = 407.
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ (grid[i]->getBounds(), juce::Rectangle<int> (xs[i % 3], ys[i / 3], 119, 96)) << "button " << i;

    for (auto* b : sounds)
    {
        EXPECT_EQ (b->getRadioGroupId(), 51);
        EXPECT_TRUE (b->getClickingTogglesState());
        EXPECT_FLOAT_EQ (b->iconInsetPercent, 30.0f);
    }

    // Group 0 means no radio group in JUCE, so turning a sound on doesn't turn this button off by
    // itself. The panel has to keep the two in step.
    EXPECT_EQ (p.noSoundButton->getRadioGroupId(), 0);
    EXPECT_TRUE (p.noSoundButton->getClickingTogglesState());
    EXPECT_FALSE (p.closeButton->getClickingTogglesState());
    EXPECT_FLOAT_EQ (p.closeButton->iconInsetPercent, 30.0f);
}

TEST (ZRSoundSelectorPanel, PaintsTheCardWithItsTitleAndNothingAroundIt)
{
    SoundRig rig;
    const auto image = paintFrame (*rig.panel);
    keepSnapshot (image, "sound_selector_900x810");

    EXPECT_EQ (image.getPixelAt (20, 20).getAlpha(), 0) << "the editor shows through";
    EXPECT_EQ (image.getPixelAt (300, 500), background) << "the card";
    EXPECT_EQ (image.getPixelAt (261, 420), background) << "the card, left of the buttons";
    EXPECT_EQ (image.getPixelAt (449, 292).getAlpha(), 255);

    // The title, bold 16.5 px, centred in the card's top 37.9 px.
    int top = -1, bottom = -1, leftmost = 900, rightmost = -1;

    // The search area avoids everything else in the main colour: it starts well right of the
    // card's left edge, ends before the close button at x = 608 and stops above the first row of
    // buttons at y = 330.
    for (int y = 292; y < 329; ++y)
        for (int x = 300; x < 600; ++x)
            if (image.getPixelAt (x, y).getRed() > 150)
            {
                // Rows are visited from top to bottom, so the first hit fixes the top and the last
                // one leaves the bottom.
                top = top < 0 ? y : top;
                bottom = y;
                leftmost = juce::jmin (leftmost, x);
                rightmost = juce::jmax (rightmost, x);
            }

    // Without a single title pixel the limits keep their starting values and the checks below
    // would mean nothing, so the test stops.
    ASSERT_GE (top, 0) << "no title";
    EXPECT_LE (bottom - top + 1, 17);
    EXPECT_GE (bottom - top + 1, 9);
    EXPECT_NEAR ((top + bottom) / 2.0, 291 + 37.9 / 2.0, 3.0);
    EXPECT_NEAR ((leftmost + rightmost) / 2.0, 449.5, 3.0);

    // The card's outline: the main colour on its left edge, halfway down.
    EXPECT_GT (image.getPixelAt (247, 400).getRed(), background.getRed() + 40);
}

TEST (ZRSoundSelectorPanel, MarksTheSamplersSoundAlsoAfterUndo)
{
    SoundRig rig;
    EXPECT_EQ (rig.marks(), SoundRig::marked (0)) << "the sampler starts with the kalimba";

    auto& sampler = rig.engine.sampler;
    auto& actions = rig.engine.manager.getActionManager();

    // Each change is wrapped in its own action, so that each undo below takes back exactly one:
    // from no sound to 3, then from 3 to 0.
    actions.startAction();
    sampler.setSelectedFactorySoundIndex (3);
    actions.endAction();
    EXPECT_EQ (rig.marks(), SoundRig::marked (3));

    actions.startAction();
    sampler.setSelectedFactorySoundIndex (-1);
    actions.endAction();
    EXPECT_EQ (rig.marks(), SoundRig::marked (-1));

    actions.undo();
    EXPECT_EQ (rig.marks(), SoundRig::marked (3));
    actions.undo();
    EXPECT_EQ (rig.marks(), SoundRig::marked (0));
    actions.redo();
    EXPECT_EQ (rig.marks(), SoundRig::marked (3));

    // A panel built later starts on the sampler's sound.
    ZRSoundSelectorPanel late (rig.engine.manager);
    EXPECT_TRUE (late.glassButton->getToggleState());
    EXPECT_FALSE (late.kalimbaButton->getToggleState());
}

TEST (ZRSoundSelectorPanel, FollowsTheLookOpaque)
{
    SoundRig rig;
    auto& look = rig.engine.manager.getLookManager();
    // The look is given nearly transparent colours, yet the panel must go on using them at full
    // opacity.
    look.setColouForDestination (backgroundDestination, background.withAlpha ((juce::uint8) 0x30));
    look.setColouForDestination (mainDestination, main.withAlpha ((juce::uint8) 0x30));

    auto& p = *rig.panel;
    EXPECT_EQ (p.mainColour, main);
    EXPECT_EQ (p.backgroundColour, background);
    EXPECT_EQ (p.pianoButton->mainColour, main);
    // The paler shades are taken from the opaque colour. 0x66 is 40 % of 255; had the look's 0x30
    // been carried over, the same share would give about 0x13.
    EXPECT_EQ (p.pianoButton->offColour, main.withAlpha ((juce::uint8) 0x66));
    EXPECT_EQ (p.closeButton->mainColour, main);
    EXPECT_EQ (p.noSoundButton->iconColour, main.withAlpha ((juce::uint8) 0xB2));
}

TEST (ZRSoundSelectorPanel, WithoutASamplerTheButtonsDoNothing)
{
    registerTestIcon ("close", 10.0f, 10.0f);
    // The override must be in place before the engine is built, as it's what leaves the manager
    // without a sampler. Being declared first, it also outlasts the engine and the panel.
    const ZRManager::ScopedRunModeOverride plugin{ZRManager::RunMode::plugin};
    EditorEngine engine;
    ASSERT_EQ (engine.manager.getSampler(), nullptr);

    ZRSoundSelectorPanel panel (engine.manager);
    const auto before = engine.manager.getActionManager().getCurrentIndex();
    panel.guitarButton->triggerClick();
    panel.noSoundButton->triggerClick();
    // In JUCE triggerClick() only posts a message. Without draining the queue the check below
    // would pass before either click had happened.
    drainMessageQueue (20);
    EXPECT_EQ (engine.manager.getActionManager().getCurrentIndex(), before) << "no undo step without a sampler";
}

//==============================================================================
TEST (ZRSoundSelectorPanelDisplay, ClicksChooseSoundsRecordStepsAndPassThroughOutsideTheButtons)
{
    if (!hasDisplay())
        GTEST_SKIP() << "needs a display (run the tests under xvfb-run)";

    SoundRig rig;
    PanelDesktopRig desk (*rig.panel);
    auto& manager = rig.engine.manager;
    auto& sampler = rig.engine.sampler;

    // The points avoid the strip from y = 407 to 425 that both rows cover: 378 lies above it and
    // 470 below.
    const juce::Point<int> kalimba{330, 378}, glass{330, 470}, piano{449, 470}, noSound{568, 470};

    // The cases share one rig and build on each other, so their order matters. The step back to
    // the kalimba announces 4 and then 0 only because the case before it left the piano selected.
    struct Case
    {
        const char* name;
        juce::Point<int> at;
        int steps;                  // undo steps recorded
        std::vector<int> announced; // sounds the sampler loaded, in order
        int selected;               // the sampler's sound afterwards
        bool active;
        int presses; // clicks that reached the editor below
    };

    // The rows overlap by 19 px; each click lands where only one button is.
    const Case cases[] = {
        {"another sound: the old one again, then the new one", glass, 2, {0, 3}, 3, true, 0},
        {"the same sound: reloaded", glass, 1, {3}, 3, true, 0},
        {"no sound", noSound, 1, {-1}, -1, false, 0},
        {"no sound again: stays on", noSound, 1, {-1}, -1, false, 0},
        {"a sound after none", piano, 1, {4}, 4, true, 0},
        {"back to the first", kalimba, 2, {4, 0}, 0, true, 0},
        {"outside the card", {100, 100}, 0, {}, 0, true, 1},
        {"the card outside its buttons", {260, 300}, 0, {}, 0, true, 1},
        {"the card's title", {449, 305}, 0, {}, 0, true, 1},
    };

    manager.setShowSamplePanel (true);

    for (const auto& c : cases)
    {
        // The log and the counter are emptied for each case, so the expected values cover one
        // click only.
        rig.log.events.clear();
        desk.behind.presses = 0;
        const auto before = rig.steps();

        desk.click (c.at);

        EXPECT_EQ (rig.steps() - before, c.steps) << c.name;
        EXPECT_EQ (rig.soundsAnnounced(), c.announced) << c.name;
        EXPECT_EQ (sampler.loadedFactorySampleIndex.load(), c.selected) << c.name;
        EXPECT_EQ (sampler.active.load(), c.active) << c.name;
        EXPECT_EQ (rig.marks(), SoundRig::marked (c.selected)) << c.name;
        EXPECT_EQ (desk.behind.presses, c.presses) << c.name;
        EXPECT_TRUE (manager.showSamplePanel.load()) << c.name << ": only the close icon closes the card";
    }

    // Undoing the switch from piano to kalimba: first the piano reloaded, then
    // the piano as it was.
    manager.getActionManager().undo();
    EXPECT_EQ (sampler.loadedFactorySampleIndex.load(), 4);
    EXPECT_EQ (rig.marks(), SoundRig::marked (4));

    // Right and ctrl clicks do nothing.
    const auto before = rig.steps();
    desk.click (glass, juce::ModifierKeys::rightButtonModifier);
    desk.click (glass, juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::ctrlModifier));
    EXPECT_EQ (rig.steps(), before);
    EXPECT_EQ (sampler.loadedFactorySampleIndex.load(), 4);

    // The middle of the close button, 22 px in from its corner at (608, 291).
    desk.click ({630, 313});
    EXPECT_FALSE (manager.showSamplePanel.load()) << "the close icon closes the card";
}

TEST (ZRSoundSelectorPanel, EverythingStaysOnTheCardAtTheSmallestAndLargestEditor)
{
    SoundRig rig;

    // Both sizes keep nearly the 10 to 9 proportions of the default size. One panel is resized in
    // place, so its layout must follow new bounds and not just the first ones.
    for (auto size : {juce::Point<int> (351, 316), juce::Point<int> (1414, 1273)})
    {
        rig.panel->setBounds (0, 0, size.x, size.y);
        const auto card = ZRSoundSelectorPanel::cardBounds (size.x, size.y);

        for (auto* child : rig.panel->getChildren())
            EXPECT_TRUE (card.contains (child->getBounds())) << size.toString() << " " << child->getBounds().toString();

        keepSnapshot (paintFrame (*rig.panel), "sound_selector_" + juce::String (size.x));
    }
}
