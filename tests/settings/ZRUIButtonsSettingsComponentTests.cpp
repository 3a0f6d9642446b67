/*
 * Runs the four display toggles of the settings block through the same checks, driven by a table
 * that says how to reach each button, read its flag and change that flag from outside. One test
 * goes from a click to the flag and the text, the other from the flag back to the button. Both
 * build a new engine and block for each entry, so no state passes from one toggle to the next. A
 * last test fixes the layout.
 */
#include <gtest/gtest.h>

#include "SettingsRig.h"
#include "settings/ZRUIButtonsSettingsComponent.h"

#include <functional>

using namespace lumenfold::test;

namespace
{
/** Counts the clicks a button reports to its listeners. */
struct ClickCounter : juce::Button::Listener
{
    void buttonClicked (juce::Button*) override { ++clicks; }
    int clicks = 0;
};

// One table entry. Functions stand in for plain member pointers because the flags do not share an
// owner: three belong to the model, the tooltips flag to the manager.
struct Toggle
{
    const char* name;
    std::function<ZRRadialGradientTextButton&(ZRUIButtonsSettingsComponent&)> button;
    std::function<bool (SettingsEngine&)> flag;
    // Changes the flag past the button, as any other part of the program would.
    std::function<void (SettingsEngine&, bool)> setElsewhere;
    const char* onText;
    const char* offText;
    // The expected component ID, empty for a toggle that has none.
    const char* identifier;
};

// The return type auto& matters in the button lambdas: with a plain auto they would try to copy
// the button, and JUCE components cannot be copied.
const Toggle toggles[] = {
    {"notes", [](auto& b) -> auto& {return b.getNotesButton();
} // namespace
,
    [] (SettingsEngine& e)
{ return e.model.getShowNotes(); },
    [] (SettingsEngine& e, bool v)
{ e.model.setShowNotes (v); },
    "SHOW NOTES ON", "SHOW NOTES OFF", "show_Notes"
}
,
    {"lines", [](auto& b) -> auto& {return b.getLinesButton();
}
,
    [] (SettingsEngine& e)
{ return e.model.getShowLines(); },
    [] (SettingsEngine& e, bool v)
{ e.model.setShowLines (v); },
    "SHOW LINES ON", "SHOW LINES OFF", "show_Lines"
}
,
    {"orbits", [](auto& b) -> auto& {return b.getOrbitsButton();
}
,
    [] (SettingsEngine& e)
{ return e.model.getShowOrbits(); },
    [] (SettingsEngine& e, bool v)
{ e.model.setShowOrbits (v); },
    "SHOW ORBITS ON", "SHOW ORBITS OFF", ""
}
,
    {"tooltips", [](auto& b) -> auto& {return b.getToolTipsButton();
}
,
    [] (SettingsEngine& e)
{ return e.manager.showToolTips.load(); },
    [] (SettingsEngine& e, bool v)
{ e.manager.setShowToolTips (v); },
    "SHOW TOOLTIPS ON", "SHOW TOOLTIPS OFF", ""
}
,
}
;

TEST (DisplayToggles, ClickWritesTheFlagAndTheTextFollows)
{
    for (const auto& t : toggles)
    {
        SettingsEngine engine (ZRManager::RunMode::plugin);
        ZRUIButtonsSettingsComponent block (engine.manager);
        auto& button = t.button (block);
        // Read instead of assumed, so the test holds whatever a flag's default is. If it starts
        // true, the text goes from on to off and back.
        const auto before = t.flag (engine);

        EXPECT_EQ (button.getToggleState(), before) << t.name;
        EXPECT_EQ (button.getButtonText(), before ? t.onText : t.offText) << t.name;
        EXPECT_EQ (button.getComponentID(), t.identifier) << t.name;

        // JUCE posts this click as a message, so nothing has changed yet when the call returns;
        // the queue must run until the flag flips.
        button.triggerClick();
        drainMessageQueueUntil ([&]
                                { return t.flag (engine) != before; });
        EXPECT_EQ (t.flag (engine), !before) << t.name;
        EXPECT_EQ (button.getButtonText(), before ? t.offText : t.onText) << t.name;

        button.triggerClick();
        drainMessageQueueUntil ([&]
                                { return t.flag (engine) == before; });
        EXPECT_EQ (t.flag (engine), before) << t.name;
        EXPECT_EQ (button.getButtonText(), before ? t.onText : t.offText) << t.name;
    }
}

// A flag changed elsewhere, by a restored state for example, shows at once and
// sets nothing back: the toggle takes its new state without a click.
TEST (DisplayToggles, FollowOutsideChangesWithoutCallingSetters)
{
    for (const auto& t : toggles)
    {
        SettingsEngine engine (ZRManager::RunMode::plugin);
        ZRUIButtonsSettingsComponent block (engine.manager);
        auto& button = t.button (block);
        ClickCounter counter;
        // A JUCE button also tells its listeners when its state is set with a notification, so the
        // counter catches an update that would act like a click.
        button.addListener (&counter);

        // Both values are taken before the first pass: a flag that starts true gives false, then
        // true. In each pass the first call sets what the flag already holds, and only the second
        // changes it.
        for (const auto value : {!t.flag (engine), t.flag (engine)})
        {
            // Each twice: the second time no notification comes.
            t.setElsewhere (engine, !value);
            t.setElsewhere (engine, value);
            // Lets an update that travels as a message reach the button before it is checked.
            drainMessageQueue();
            EXPECT_EQ (button.getToggleState(), value) << t.name;
            EXPECT_EQ (button.getButtonText(), value ? t.onText : t.offText) << t.name;
        }

        EXPECT_EQ (counter.clicks, 0) << t.name;
        // The counter is destroyed before the block, so the button would otherwise keep a pointer
        // to a dead listener.
        button.removeListener (&counter);
    }
}

// A 382 x 194 block: a 16 px margin, an inner area 350 x 162 and four rows
// of 40 px, leaving 2 px empty below the tooltips toggle.
TEST (DisplayToggles, LayoutStacksFourEqualRows)
{
    SettingsEngine engine (ZRManager::RunMode::plugin);
    ZRUIButtonsSettingsComponent block (engine.manager);
    block.setBounds (0, 0, 382, 194);

    // 162 / 4 is 40.5, cut to 40 whole pixels. The tops are 16, 56, 96 and 136, and the last row
    // ends at 176, 2 px above the inner area's bottom at 178.
    EXPECT_EQ (block.getNotesButton().getBounds(), juce::Rectangle<int> (16, 16, 350, 40));
    EXPECT_EQ (block.getLinesButton().getBounds(), juce::Rectangle<int> (16, 56, 350, 40));
    EXPECT_EQ (block.getOrbitsButton().getBounds(), juce::Rectangle<int> (16, 96, 350, 40));
    EXPECT_EQ (block.getToolTipsButton().getBounds(), juce::Rectangle<int> (16, 136, 350, 40));
}
} // namespace
