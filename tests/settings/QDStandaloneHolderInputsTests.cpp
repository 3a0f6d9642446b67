/*
 * Checks how a standalone holder writes its enabled MIDI inputs to a state XML and switches them
 * on again from one. Each test builds a HolderRig, whose fake provider decides which inputs exist
 * and whose fake switch records what was enabled and with which callback. The two helpers read and
 * build the same nesting of Settings and MIDI-Inputs elements, so a test can inspect a state or
 * feed in a handmade one without touching a file.
 */
#include <gtest/gtest.h>

#include "HolderRig.h"

using namespace lumenfold::test;

namespace
{
// Returns the identifiers in document order. A missing section gives an empty list, so the result
// cannot tell "no inputs stored" from "no section written".
juce::StringArray storedInputs (const juce::XmlElement& state)
{
    juce::StringArray identifiers;

    if (auto* settings = state.getChildByName ("Settings"))
        if (auto* inputs = settings->getChildByName ("MIDI-Inputs"))
            for (auto* input : inputs->getChildIterator())
                identifiers.add (input->getAllSubText());

    return identifiers;
}

std::unique_ptr<juce::XmlElement> stateWithInputs (const juce::StringArray& identifiers)
{
    auto state = std::make_unique<juce::XmlElement> ("quorvale.lumenfold_State");
    // The parent elements own the children created here, so returning the root hands over the
    // whole tree.
    auto* inputs = state->createNewChildElement ("Settings")->createNewChildElement ("MIDI-Inputs");

    for (const auto& identifier : identifiers)
        inputs->createNewChildElement ("I")->addTextElement (identifier);

    return state;
}

const juce::Array<juce::MidiDeviceInfo> threeInputs{FakeMidiDevices::device ("Keys", "keys-id"),
                                                    FakeMidiDevices::device ("Pads", "pads-id"),
                                                    FakeMidiDevices::device ("Drums", "drums-id")};

// The state file lists the enabled inputs the provider has now, in its order:
// an input unplugged since it was switched on is not carried on.
TEST (StandaloneHolderInputs, StateListsEnabledInputsThatTheProviderStillHas)
{
    HolderRig r (threeInputs);
    // The inputs are switched on in another order than the provider lists them, so a state written
    // in switching order would fail the comparison below.
    r.holder->setMidiInputEnabled ("drums-id", true);
    r.holder->setMidiInputEnabled ("keys-id", true);
    r.holder->setMidiInputEnabled ("pads-id", true);

    EXPECT_EQ (storedInputs (*r.holder->createStateXml()), juce::StringArray ({"keys-id", "pads-id", "drums-id"}));

    // Index 1 is pads-id. The fake switch still has it enabled, so its absence below must come
    // from the provider's list.
    r.devices.inputs.remove (1);
    EXPECT_EQ (storedInputs (*r.holder->createStateXml()), juce::StringArray ({"keys-id", "drums-id"}));
}

// Reading switches on each stored input the provider has, with the player's
// collector as its callback; the others are never tried.
TEST (StandaloneHolderInputs, ReadingSwitchesOnThePresentStoredInputs)
{
    HolderRig r (threeInputs);
    r.holder->applyStateXml (*stateWithInputs ({"pads-id", "gone-id", "drums-id"}));

    EXPECT_EQ (r.inputSwitch.enabled, (std::set<juce::String>{"pads-id", "drums-id"}));
    EXPECT_TRUE (r.inputSwitch.hasCallback ("pads-id", r.collector()));
    EXPECT_TRUE (r.inputSwitch.hasCallback ("drums-id", r.collector()));
    EXPECT_FALSE (r.inputSwitch.hasCallback ("gone-id", r.collector()));
    // Three identifiers were stored but only two switches counted: a try at gone-id would have
    // made it 3.
    EXPECT_EQ (r.inputSwitch.switches, 2);
}

TEST (StandaloneHolderInputs, WrittenInputsReadBackIntoAFreshHolder)
{
    std::unique_ptr<juce::XmlElement> written;
    {
        // The inner scope ends the first rig, with its provider and run mode overrides, before the
        // second is built. Only the XML passes from one to the other.
        HolderRig first (threeInputs);
        first.holder->setMidiInputEnabled ("keys-id", true);
        first.holder->setMidiInputEnabled ("drums-id", true);
        first.holder->setMidiInputEnabled ("keys-id", false);
        written = first.holder->createStateXml();
    }

    HolderRig second (threeInputs);
    second.holder->applyStateXml (*written);
    EXPECT_EQ (second.inputSwitch.enabled, (std::set<juce::String>{"drums-id"}));
    EXPECT_EQ (storedInputs (*second.holder->createStateXml()), juce::StringArray ({"drums-id"}));
}

// An input that will not open stays off: it gets no callback and the state
// file does not claim it.
TEST (StandaloneHolderInputs, AnInputThatWillNotOpenIsNeitherConnectedNorStored)
{
    HolderRig r (threeInputs);
    // The fake switch consults this list when an input is switched on, so it has to be filled
    // before the state is applied.
    r.inputSwitch.refused.add ("pads-id");
    r.holder->applyStateXml (*stateWithInputs ({"pads-id"}));

    EXPECT_FALSE (r.holder->isMidiInputEnabled ("pads-id"));
    EXPECT_FALSE (r.inputSwitch.hasCallback ("pads-id", r.collector()));
    EXPECT_TRUE (storedInputs (*r.holder->createStateXml()).isEmpty());
}

TEST (StandaloneHolderInputs, TeardownDisconnectsTheCollector)
{
    FakeMidiInputSwitch* inputs = nullptr;
    juce::MidiInputCallback* collector = nullptr;

    HolderRig r (threeInputs);
    inputs = &r.inputSwitch;
    // The collector belongs to the holder's player, so its address is taken while the holder
    // exists. After the reset it is only compared with the stored addresses, never dereferenced.
    // The switch is a member of the rig and outlives the holder.
    collector = r.collector();
    r.holder->setMidiInputEnabled ("keys-id", true);
    r.holder = nullptr;

    EXPECT_FALSE (inputs->hasCallback ("keys-id", collector));
}
} // namespace
