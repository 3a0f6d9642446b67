/*
 * Tests the preset bar: which preset its arrows and dice load, what a click records for undo, and
 * how the name button follows the library. Plain functions choose the target position and are
 * checked first, without a manager. The other tests use a bar over presets A, B and C, click its
 * buttons and read the outcome from the library, the engine and the undo snapshots. Clicks and
 * library changes reach their targets through the message queue and loads finish later, so most
 * checks come after a drain.
 */
#include "LibraryPanelRig.h"

#include "TestHelpers.h"
#include "engine/ZRLumenfoldModel.h"
#include "library/ZRPresetController.h"
#include "shared/ZRParametersIDs.h"
#include "widgets/ZRButtonWithOneIconCustomColour.h"
#include "widgets/ZRTextButton.h"
#include "support/MouseDriver.h"

namespace
{
using namespace lumenfold::test;
using Bar = ZRPresetController;

//==============================================================================
struct TargetCase
{
    // n is the length of the list, current a position in it or -1 for none, and step +1 or -1. An
    // expected -1 means that there is nothing to load.
    int n, current, step, expected;
};

TEST (PresetBarTargets, ArrowsWrapAndWithoutACurrentPresetTheLastCountsAsCurrent)
{
    // A missing current preset counts as position n - 1, then the step is added and wrapped. With
    // five presets and none current, previous gives 4 - 1 = 3, and next gives 4 + 1, which wraps
    // to 0.
    const TargetCase cases[] = {
        // A, B, C with C current: next A, previous B.
        {3, 2, 1, 0},
        {3, 2, -1, 1},
        {3, 0, -1, 2},
        {3, 1, 1, 2},
        // No current preset in the list: the first and the second-to-last.
        {3, -1, 1, 0},
        {3, -1, -1, 1},
        {5, -1, -1, 3},
        // One and two presets.
        {1, -1, 1, 0},
        {1, -1, -1, 0},
        {1, 0, 1, 0},
        {1, 0, -1, 0},
        {2, -1, 1, 0},
        {2, -1, -1, 0},
        {2, 0, -1, 1},
        {2, 1, 1, 0},
        // Nothing to load.
        {0, -1, 1, -1},
        {0, -1, -1, -1},
    };

    for (const auto& c : cases)
        EXPECT_EQ (Bar::targetPosition (c.n, c.current, c.step), c.expected)
            << "n " << c.n << " current " << c.current << " step " << c.step;
}

TEST (PresetBarTargets, TheCurrentPresetIsFoundByExactName)
{
    std::vector<ZRPresetItemWithOptions> items (4);
    items[0].name = "A";
    items[1].name = "b";
    items[2].name = "B";
    items[3].name = "B";

    // Letter case matters, so "b" at 1 is passed over, and of the two equal names the first one
    // counts. No match gives -1.
    EXPECT_EQ (Bar::positionOf (items, "B"), 2);
    EXPECT_EQ (Bar::positionOf (items, "a"), -1);
    EXPECT_EQ (Bar::positionOf (items, {}), -1);
}

//==============================================================================
/** Presets A, B and C, each saved with its own probability so that a load
    shows in the engine, and a bar over them. */
struct PresetBarRig : public LibraryPanelRig
{
    void SetUp() override
    {
        LibraryPanelRig::SetUp();
        // Done before the manager starts, so that the lists hold just the three presets saved
        // below.
        withoutFactoryPresets();
        startManager();

        // C is saved last, so each test begins with C current and a probability of 50.
        for (const auto& [name, probability] : {std::pair<const char*, int>{"A", 30}, {"B", 40}, {"C", 50}})
        {
            model().setProbability (probability, false);
            ASSERT_TRUE (library().savePreset (name, "test"));
        }

        library().setSortPresetsByType (byName); // A, B, C
        ASSERT_EQ (namesOf (library().filteredPresets), juce::StringArray ({"A", "B", "C"}));

        bar = std::make_unique<Bar> (*manager);
        bar->setBounds (0, 0, 247, 56);
    }

    void TearDown() override
    {
        // The bar was built on the manager, so it has to go before the base fixture tears that
        // down.
        bar = nullptr;
        LibraryPanelRig::TearDown();
    }

    ZRLumenfoldModel& model() const { return manager->getModel(); }
    ZRActionManager& actions() const { return manager->getActionManager(); }

    /** Clicks a bar button and waits for the load it starts. */
    void clickAndLoad (juce::Button& button)
    {
        // triggerClick() only posts a message. The queue has to be drained for the click to
        // happen, or there would be no load yet to wait for.
        button.triggerClick();
        drainMessageQueue (5);
        finishLoads();
    }

    std::unique_ptr<Bar> bar;
};

TEST_F (PresetBarRig, NextAndPreviousLoadTheNeighboursOfTheCurrentPreset)
{
    ASSERT_EQ (library().currentPresetName, "C");

    // C is the last of the three, so next wraps round to A.
    clickAndLoad (*bar->nextPresetButton);
    EXPECT_EQ (library().currentPresetName, "A");
    EXPECT_EQ (model().getProbability(), 30);
    EXPECT_EQ (bar->presetNameButton->getButtonText(), "A");

    clickAndLoad (*bar->previousPresetButton);
    EXPECT_EQ (library().currentPresetName, "C");

    clickAndLoad (*bar->previousPresetButton);
    EXPECT_EQ (library().currentPresetName, "B");
    EXPECT_EQ (model().getProbability(), 40);
}

TEST_F (PresetBarRig, WithoutACurrentPresetNextLoadsTheFirstAndPreviousTheSecondToLast)
{
    // Written straight into the field, which changes the name alone and leaves the engine and the
    // list as they are.
    library().currentPresetName = juce::String();
    clickAndLoad (*bar->nextPresetButton);
    EXPECT_EQ (library().currentPresetName, "A");

    // A name that is not in the list is treated like no name: previous counts from C and loads B.
    library().currentPresetName = "Gone";
    clickAndLoad (*bar->previousPresetButton);
    EXPECT_EQ (library().currentPresetName, "B");
}

TEST_F (PresetBarRig, EveryClickIsOneUndoStepThatRestoresThePresetBefore)
{
    for (auto* button : {bar->nextPresetButton.get(), bar->previousPresetButton.get(), bar->randomPresetButton.get()})
    {
        // Each pass starts again from C with 50. Both values differ from A's, so the undo below
        // must restore the name and the engine together.
        model().setProbability (50, false);
        library().setCurrentPresetName ("C");
        drainMessageQueue (5);

        library().setSearchFilterText ("A"); // only A: whatever the button, A loads
        clickAndLoad (*button);

        EXPECT_EQ (library().currentPresetName, "A") << button->getComponentID();
        EXPECT_EQ (model().getProbability(), 30);
        // The load has to close the undo action it belongs to; an open one would let later changes
        // run into the same step.
        EXPECT_FALSE (actions().isActionOpen());

        actions().undo();
        drainMessageQueue (5);

        EXPECT_EQ (library().currentPresetName, "C") << button->getComponentID();
        EXPECT_EQ (model().getProbability(), 50);
        // Brings all three presets back for the next button's pass.
        library().setSearchFilterText ({});
    }
}

TEST_F (PresetBarRig, AnEmptyFilteredListRecordsOnlyAnUndoStep)
{
    library().setSearchFilterText ("nothing matches");
    ASSERT_TRUE (library().filteredPresets.empty());

    for (auto* button : {bar->nextPresetButton.get(), bar->previousPresetButton.get(), bar->randomPresetButton.get()})
    {
        const auto before = actions().getCurrentIndex();
        clickAndLoad (*button);

        EXPECT_EQ (library().currentPresetName, "C");
        // The snapshots form a ring, so the index after the last one is 0 again. The click moves
        // it by exactly one although nothing is loaded.
        EXPECT_EQ (actions().getCurrentIndex(), (before + 1) % ZRActionManager::numSnapshots);
        // The slot that was current before the click now holds the state from before it.
        EXPECT_EQ (actions().getSnapshot (before).currentPresetName, "C");
    }
}

TEST_F (PresetBarRig, TheDiceLoadsAPresetOfTheFilteredList)
{
    // With a single match the random choice has one possible result; without a filter, further
    // down, only membership in the list can be checked.
    library().setSearchFilterText ("B");
    clickAndLoad (*bar->randomPresetButton);
    EXPECT_EQ (library().currentPresetName, "B");

    library().setSearchFilterText ({});

    for (int i = 0; i < 5; ++i)
    {
        clickAndLoad (*bar->randomPresetButton);
        EXPECT_TRUE (juce::StringArray ({"A", "B", "C"}).contains (library().currentPresetName.get()));
    }
}

TEST_F (PresetBarRig, RightClicksOnTheArrowsAndTheDiceLoadNothing)
{
    for (auto* button : {bar->nextPresetButton.get(), bar->previousPresetButton.get(), bar->randomPresetButton.get()})
    {
        const auto before = actions().getCurrentIndex();
        click (*button, juce::ModifierKeys::rightButtonModifier);
        // A left click with ctrl held is the other form of a context click, so it must be ignored
        // as well.
        click (*button, juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::ctrlModifier));
        finishLoads();

        EXPECT_EQ (library().currentPresetName, "C");
        // Not even an undo step is recorded, unlike a left click over an empty list.
        EXPECT_EQ (actions().getCurrentIndex(), before);
    }
}

TEST_F (PresetBarRig, TheNameShowsTheCurrentPresetOrNoPresetLoaded)
{
    EXPECT_EQ (bar->presetNameButton->getButtonText(), "C");

    // Answers the question directly, without a popup. Removing the current preset clears the name,
    // which the bar shows after the drain.
    library().removePresetAnswered ("C", ZRPopupController::yesResult);
    drainMessageQueue (5);
    EXPECT_EQ (bar->presetNameButton->getButtonText(), "No Preset Loaded");

    // A bar built while nothing is current says so at once.
    Bar another (*manager);
    EXPECT_EQ (another.presetNameButton->getButtonText(), "No Preset Loaded");
}

TEST_F (PresetBarRig, TheNameButtonFollowsTheLibraryFlagWithoutRunningItsClickHandler)
{
    // Counts what button listeners hear. A toggle state set with a click notification would raise
    // the count and could switch the panel back.
    struct Clicks : public juce::Button::Listener
    {
        void buttonClicked (juce::Button*) override { ++count; }
        int count = 0;
    } clicks;

    bar->presetNameButton->addListener (&clicks);
    EXPECT_FALSE (bar->presetNameButton->getToggleState());

    manager->setShowLibraryPanel (true);
    drainMessageQueue (5);
    EXPECT_TRUE (bar->presetNameButton->getToggleState());

    manager->setShowLibraryPanel (false);
    drainMessageQueue (5);
    EXPECT_FALSE (bar->presetNameButton->getToggleState());
    EXPECT_EQ (clicks.count, 0);

    bar->presetNameButton->removeListener (&clicks);
}

TEST_F (PresetBarRig, ClickingTheNameOpensAndClosesTheLibraryPanelAlsoWithTheRightButton)
{
    click (*bar->presetNameButton);
    EXPECT_TRUE (manager->showLibraryPanel.load());
    EXPECT_TRUE (bar->presetNameButton->getToggleState());

    // Here the right button works like the left one, unlike on the arrows and the dice.
    click (*bar->presetNameButton, juce::ModifierKeys::rightButtonModifier);
    EXPECT_FALSE (manager->showLibraryPanel.load());
    EXPECT_FALSE (bar->presetNameButton->getToggleState());
}

TEST_F (PresetBarRig, ButtonsCarryTheirIdentifiersAndIconSettings)
{
    EXPECT_EQ (bar->presetNameButton->getComponentID(), ZRParametersIDs::save);
    EXPECT_EQ (bar->nextPresetButton->getComponentID(), "Increment_Preset");
    EXPECT_EQ (bar->previousPresetButton->getComponentID(), "Decrement_Preset");
    EXPECT_EQ (bar->randomPresetButton->getComponentID(), "Load_Random_Preset");

    EXPECT_EQ (bar->nextPresetButton->getImageName(), "arrow_right");
    EXPECT_EQ (bar->previousPresetButton->getImageName(), "arrow_left");
    EXPECT_EQ (bar->randomPresetButton->getImageName(), "dice_black_off");
    EXPECT_FLOAT_EQ (bar->nextPresetButton->iconOffsetXPercent, -8.0f);
    EXPECT_FLOAT_EQ (bar->randomPresetButton->iconInsetPercent, 18.6916f);

    for (auto* button : {bar->nextPresetButton.get(), bar->previousPresetButton.get(), bar->randomPresetButton.get()})
    {
        // The three buttons start an action and hold no state, so a click must not leave them
        // switched on.
        EXPECT_FALSE (button->getClickingTogglesState());
        EXPECT_TRUE (button->ignoreContextClicks);
        EXPECT_FLOAT_EQ (button->onAlpha, 0.5f);
        EXPECT_FLOAT_EQ (button->offAlpha, 1.0f);
    }
}

TEST_F (PresetBarRig, UpdateColourGivesTheIconsTheBackgroundAtRest)
{
    bar->backgroundColour = juce::Colour (0xff101820);
    bar->mainColour = juce::Colours::white;
    // The bar's colours reach its buttons only through this call, so both fields are set first.
    // The background becomes the icons' off colour, and the name button's look gets both.
    bar->updateColour();

    for (auto* button : {bar->nextPresetButton.get(), bar->previousPresetButton.get(), bar->randomPresetButton.get()})
    {
        EXPECT_EQ (button->mainColour, juce::Colours::white);
        EXPECT_EQ (button->offColour, juce::Colour (0xff101820));
    }

    EXPECT_EQ (bar->presetButtonLook.backgroundColour, juce::Colour (0xff101820));
    EXPECT_EQ (bar->presetButtonLook.mainColour, juce::Colours::white);
}

struct BarLayoutCase
{
    // Size of the bar, then the expected bounds of each button as x, y, width and height.
    int width, height;
    juce::Rectangle<int> random, previous, next, name;
};

// At 247 x 56 the dice takes round(33.9) = 34 and each arrow 28, which leaves 157 for the name. At
// 50 wide, 16 remain after the dice: the next arrow gets them all, since it is placed before the
// previous one, which ends up with no width, as does the name.
TEST_F (PresetBarRig, LayoutTakesTheDiceThenTheArrowsFromTheEnds)
{
    // Dice round(0.605327 H) wide, each arrow round(0.5 H), the name the rest;
    // none wider than what is left.
    const BarLayoutCase cases[] = {
        {247, 56, {0, 0, 34, 56}, {191, 0, 28, 56}, {219, 0, 28, 56}, {34, 0, 157, 56}},
        {387, 90, {0, 0, 54, 90}, {297, 0, 45, 90}, {342, 0, 45, 90}, {54, 0, 243, 90}},
        {50, 56, {0, 0, 34, 56}, {34, 0, 0, 56}, {34, 0, 16, 56}, {34, 0, 0, 56}},
    };

    for (const auto& c : cases)
    {
        // Setting new bounds lays the buttons out at once, so no drain is needed before reading
        // them.
        bar->setBounds (0, 0, c.width, c.height);
        EXPECT_EQ (bar->randomPresetButton->getBounds(), c.random) << c.width;
        EXPECT_EQ (bar->previousPresetButton->getBounds(), c.previous) << c.width;
        EXPECT_EQ (bar->nextPresetButton->getBounds(), c.next) << c.width;
        EXPECT_EQ (bar->presetNameButton->getBounds(), c.name) << c.width;
    }
}
} // namespace
