/*
 * Saves a look into an XML element, loads it back and checks what survives, what a missing part
 * turns into and how often listeners are told. Each test goes through the manager's own save and
 * load, with the element as the only carrier between them, and edits or builds that element by
 * hand where the input has to differ from what a save would write.
 */
#include <gtest/gtest.h>

#include "LookManagerRig.h"

// The look's part of the plug-in's saved state, written and read by the look
// manager itself.

namespace
{
using lumenfold::test::argbOf;
using lumenfold::test::LookRig;

// Covers the alpha range: two opaque colours, a half transparent one and a fully transparent zero,
// which is the shortest value that can be written.
const ZRLookManager::Colours stored { juce::Colour (0xff102030), juce::Colour (0x80405060), juce::Colour (0xff000001), juce::Colour (0x00000000) };

TEST (LookState, AWrittenLookReadsBackWithItsColoursSpectatorFlagAndPermissions)
{
    juce::XmlElement element ("lookManager");

    {
        // The writing rig is gone before the reading one is built, so whatever is read can only
        // have come from the element.
        LookRig written;
        written.setColours (stored);
        written.look.setSpectatorMode (true);
        written.look.coloursCanBeRandomized = { false, true, false, true };
        written.look.saveStateToXml (element);
    }

    LookRig read;
    read.look.loadStateFromXml (element);

    EXPECT_EQ (argbOf (read.colours()), argbOf (stored));
    EXPECT_TRUE (read.look.spectatorMode.load());
    EXPECT_EQ (read.look.coloursCanBeRandomized, (ZRLookManager::Permissions { false, true, false, true }));
}

// Each notice rebuilds the orbit's images in the editor; a host restoring its
// project gives the same look back far more often than a new one.
TEST (LookState, ALoadTellsTheEditorOnceAndOnlyWhenAColourChanged)
{
    LookRig rig;
    rig.setColours (stored);
    juce::XmlElement element ("lookManager");
    rig.look.saveStateToXml (element);

    LookLog log (rig.look);
    // The element holds the colours already in place, so nothing changes and no notice goes out.
    rig.look.loadStateFromXml (element);
    EXPECT_EQ (log.colourUpdates, 0);

    // Two colours change before the next load, yet one notice is expected: it is sent per load and
    // not per colour.
    element.setAttribute ("outerNotesColour", "ff0a0b0c");
    element.setAttribute ("mainColour", "ff040506");
    rig.look.loadStateFromXml (element);
    EXPECT_EQ (log.colourUpdates, 1);
    EXPECT_EQ (rig.colours()[(size_t) outerNotesDestination].getARGB(), 0xff0a0b0cu);
    EXPECT_EQ (rig.colours()[(size_t) mainDestination].getARGB(), 0xff040506u);
}

TEST (LookState, ColoursAreWrittenAsLowerCaseHexadecimalWithoutLeadingZeros)
{
    LookRig rig;
    rig.setColours (stored);
    juce::XmlElement element ("lookManager");
    rig.look.saveStateToXml (element);

    EXPECT_EQ (element.getStringAttribute ("backgroundColour"), "ff102030");
    EXPECT_EQ (element.getStringAttribute ("mainColour"), "80405060");
    EXPECT_EQ (element.getStringAttribute ("centerNotesColour"), "ff000001");
    // All 32 bits are zero, so one digit remains. The round trip above shows that "0" reads back
    // as transparent black and is not taken for a missing colour.
    EXPECT_EQ (element.getStringAttribute ("outerNotesColour"), "0");
}

TEST (LookState, AnEmptyLookElementGivesTheFactoryColoursAndSpectatorOffButKeepsThePermissions)
{
    LookRig rig;
    rig.setColours (stored);
    rig.look.setSpectatorMode (true);
    // A mixed pattern, so permissions reset to all on or all off would show. Without a permissions
    // child the load leaves them as they are.
    rig.look.coloursCanBeRandomized = { false, true, false, true };

    rig.look.loadStateFromXml (juce::XmlElement ("lookManager"));

    for (int d = 0; d < numDestinationsColours; ++d)
        EXPECT_EQ (rig.colours()[(size_t) d], ZRLookManager::getFactoryColourForDestination ((ZRDestinationsColours) d)) << d;

    EXPECT_FALSE (rig.look.spectatorMode.load());
    EXPECT_EQ (rig.look.coloursCanBeRandomized, (ZRLookManager::Permissions { false, true, false, true }));
}

TEST (LookState, PermissionsAreFoundWhateverTheCaseOfTheirTagAndAMissingOneIsOff)
{
    LookRig rig;
    juce::XmlElement element ("lookManager");
    auto* permissions = element.createNewChildElement ("COLOURSCANBERANDOMIZED");
    // Both "yes" and a 1 after a space count as on. Types 0 and 2 have no attribute and come out
    // off, because here the child element itself exists.
    permissions->setAttribute ("colourType1", "yes");
    permissions->setAttribute ("colourType3", " 1");

    rig.look.loadStateFromXml (element);

    EXPECT_EQ (rig.look.coloursCanBeRandomized, (ZRLookManager::Permissions { false, true, false, true }));
}
} // namespace
