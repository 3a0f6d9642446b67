/*
 * Checks how the look manager replaces its colours together, by a random draw or by a reset to the
 * factory set, and how it stores a single one. The table cases call the pure colour rule directly,
 * while the later tests mostly drive a manager through a rig, compare its four colours and count
 * update notices. Where undo steps are counted, the step index and the log are set up after the
 * start colours and before the tested call, so the preparation stays out of both counts.
 */
#include <JuceHeader.h>
#include <gtest/gtest.h>

#include <set>

#include "LookManagerRig.h"
#include "core/CoreTestHelpers.h"
#include "core/ZRActionManager.h"
#include "look/ZRColours.h"
#include "look/ZRRandomLook.h"

// Random looks are a pure function of the drawn base colour and the random
// permissions; the drawing itself sits behind a seam the tests replace.

namespace
{
using lumenfold::test::argbOf;
using lumenfold::test::LookLog;
using lumenfold::test::LookRig;
using Colours = ZRLookManager::Colours;
using Permissions = ZRLookManager::Permissions;

// Four different greys, so a colour left alone can be told from a changed one and from its
// neighbours. The order is background, main, centre notes, outer notes.
const Colours startLook { juce::Colour (0xff111111), juce::Colour (0xff222222), juce::Colour (0xff333333), juce::Colour (0xff444444) };
const Permissions allOn { true, true, true, true };

struct RandomCase
{
    const char* name;
    juce::uint32 base;
    Permissions permissions;
    // Four ARGB values in destination order. The first is the base itself when the background is
    // permitted; a destination without permission keeps its startLook value.
    std::vector<juce::uint32> expected;

    // GoogleTest finds this through argument-dependent lookup and prints the name instead of the
    // raw bytes of the case.
    friend void PrintTo (const RandomCase& c, std::ostream* os) { *os << c.name; }
};

class RandomLook : public ::testing::TestWithParam<RandomCase>
{
};

TEST_P (RandomLook, FollowsFromTheBaseColourAndThePermissions)
{
    const auto& c = GetParam();
    // For the dark red 0xff200000 the complement is 0x002020. Halfway to white gives (0 + 255) / 2
    // = 127 = 0x7f for red and (32 + 255) / 2 = 143 = 0x8f for green and blue, hence 0xff7f8f8f
    // before the turns.
    EXPECT_EQ (argbOf (ZRRandomLook::make (juce::Colour (c.base), startLook, c.permissions)), c.expected);
}

// Worked by hand from the rule: complementary hue, saturation raised to at
// least one half, halved towards black on a bright base (perceived brightness
// above one half) or towards white on a dark one, then turned by 0, 0.1 and
// 0.2 of a turn through hue, saturation and brightness.
INSTANTIATE_TEST_SUITE_P (Table, RandomLook, ::testing::Values (
    RandomCase { "black gives a mid grey to every note colour", 0xff000000, allOn,
                 { 0xff000000, 0xff7f7f7f, 0xff7f7f7f, 0xff7f7f7f } },
    RandomCase { "white is darkened and its tint turned per destination", 0xffffffff, allOn,
                 { 0xffffffff, 0xff7f4040, 0xff7f6640, 0xff727f40 } },
    RandomCase { "a dark red gives a light cyan turned towards blue", 0xff200000, allOn,
                 { 0xff200000, 0xff7f8f8f, 0xff7f858f, 0xff827f8f } },
    RandomCase { "only the permitted destinations change", 0xff000000, { false, true, false, true },
                 { 0xff111111, 0xff7f7f7f, 0xff333333, 0xff7f7f7f } },
    RandomCase { "the background alone", 0xff123456, { true, false, false, false },
                 { 0xff123456, 0xff222222, 0xff333333, 0xff444444 } },
    RandomCase { "no permission changes nothing", 0xffffffff, { false, false, false, false },
                 { 0xff111111, 0xff222222, 0xff333333, 0xff444444 } }),
    [] (const auto& info) { return lumenfold::test::caseName (info.param.name); });

//==============================================================================
TEST (RandomColours, ABlackBaseGivesBlackAndMidGreyAsOneUndoStepWithOneNotification)
{
    LookRig rig;
    rig.setColours (startLook);
    // The fixed draw makes the result predictable, and it has to be in place before
    // randomColours() asks for a base.
    rig.look.randomBaseColour = [] { return juce::Colour (0xff000000); };

    auto& undo = rig.manager.getActionManager();
    const auto stepBefore = undo.getCurrentIndex();
    LookLog log (rig.look);

    rig.look.randomColours();

    EXPECT_EQ (argbOf (rig.colours()), (std::vector<juce::uint32> { 0xff000000, 0xff7f7f7f, 0xff7f7f7f, 0xff7f7f7f }));
    EXPECT_EQ (log.colourUpdates, 1);
    EXPECT_EQ (undo.getCurrentIndex(), stepBefore + 1);
    EXPECT_FALSE (undo.isActionOpen());

    // A single undo has to bring back all four colours, which shows that they were stored in the
    // same step.
    undo.undo();
    EXPECT_EQ (argbOf (rig.colours()), argbOf (startLook));
}

TEST (RandomColours, WithEveryPermissionOffOnlyTheUndoStepAndTheNotificationRemain)
{
    LookRig rig;
    rig.setColours (startLook);
    rig.look.coloursCanBeRandomized = { false, false, false, false };
    // White would alter all four colours if the permissions were ignored, so an unchanged look
    // shows that each one is honoured.
    rig.look.randomBaseColour = [] { return juce::Colour (0xffffffff); };

    auto& undo = rig.manager.getActionManager();
    const auto stepBefore = undo.getCurrentIndex();
    LookLog log (rig.look);

    rig.look.randomColours();

    EXPECT_EQ (argbOf (rig.colours()), argbOf (startLook));
    EXPECT_EQ (log.colourUpdates, 1);
    EXPECT_EQ (undo.getCurrentIndex(), stepBefore + 1);
}

TEST (RandomColours, TheDrawnBaseIsOpaqueAndVaries)
{
    std::set<juce::uint32> seen;

    // Draws may repeat, so the test asks for no more than two different values among 64, while
    // every draw is checked for full alpha.
    for (int i = 0; i < 64; ++i)
    {
        const auto base = ZRRandomLook::drawBaseColour();
        EXPECT_EQ (base.getAlpha(), 0xff);
        seen.insert (base.getARGB());
    }

    EXPECT_GT (seen.size(), 1u);
}

//==============================================================================
TEST (FactoryColours, ResetIsOneUndoStepWithOneNotification)
{
    LookRig rig;
    rig.setColours (startLook);

    auto& undo = rig.manager.getActionManager();
    const auto stepBefore = undo.getCurrentIndex();
    LookLog log (rig.look);

    rig.look.resetToFactoryColours();

    EXPECT_EQ (argbOf (rig.colours()), (std::vector<juce::uint32> { 0xff060909, 0xff00f0ff, 0xff00f0ff, 0xff00f0ff }));
    EXPECT_EQ (log.colourUpdates, 1);
    EXPECT_EQ (undo.getCurrentIndex(), stepBefore + 1);

    undo.undo();
    EXPECT_EQ (argbOf (rig.colours()), argbOf (startLook));
}

TEST (FactoryColours, SettingTheStoredColourStillNotifies)
{
    LookRig rig;
    LookLog log (rig.look);

    rig.look.setColouForDestination (mainDestination, ZRColours::mainColour);
    // This second call certainly passes the colour already stored and is still counted: a direct
    // set notifies without a change, whereas loading a state does not.
    rig.look.setColouForDestination (mainDestination, ZRColours::mainColour);

    EXPECT_EQ (log.colourUpdates, 2);
}

TEST (FactoryColours, ADestinationOutsideTheFourStoresNothingButNotifies)
{
    LookRig rig;
    LookLog log (rig.look);

    // The valid indices are 0 to 3, so 4 is the first one past the end. The setter must not write
    // there, and the default lookup falls back to the main colour.
    rig.look.setColouForDestination ((ZRDestinationsColours) 4, juce::Colour (0xff123456));

    EXPECT_EQ (argbOf (rig.colours()), (std::vector<juce::uint32> { 0xff060909, 0xff00f0ff, 0xff00f0ff, 0xff00f0ff }));
    EXPECT_EQ (rig.look.getDefaultColouForDestination ((ZRDestinationsColours) 4), ZRColours::mainColour);
    EXPECT_EQ (log.colourUpdates, 1);
}
} // namespace
