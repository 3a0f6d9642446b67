/*
 * Checks how the MIDI channel of each trigger bar and the table of controller mappings are written
 * to XML and read back. The channel tests first give every bar a different channel, load an
 * element or a whole state, and compare all bars at once as one string. That shows which bars were
 * restored, which were kept through the model's keep list and which fell back to channel 1. The
 * saving tests compare the XML text itself, so element order, attribute order and letter case are
 * part of what they fix.
 */
#include <JuceHeader.h>
#include <gtest/gtest.h>

#include "core/ZRManager.h"
#include "core/ZRPlayhead.h"
#include "engine/ZRLumenfoldModel.h"
#include "midi/ZRMidiManager.h"
#include "midi/ZRMidiMappingsManager.h"

namespace
{
struct MidiStateFixture : public ::testing::Test
{
    // Must come before the manager, so that it is built in plug-in mode; a test may lay another
    // override on top later.
    ZRManager::ScopedRunModeOverride pluginMode{ZRManager::RunMode::plugin};
    ZRPlayhead playhead;
    ZRManager manager{nullptr, playhead};
    ZRMidiManager& midi = manager.getMidiManager();

    // One string for all bars lets a failed comparison show the whole set and not just the first
    // bar that differs.
    juce::String channels() const
    {
        juce::StringArray list;

        for (int bar = 0; bar < ZRGlobal::numTriggerBars; ++bar)
            list.add (juce::String (midi.getMidiChannelForTiggerBar (bar)));

        return list.joinIntoString (" ");
    }

    // Consecutive channels make each bar recognisable: starting from 5, a bar that was left alone
    // still shows its own number from 5 to 12, and a reset one shows 1. With eight bars, first may
    // be at most 9 to stay within channel 16.
    void setChannels (int first)
    {
        for (int bar = 0; bar < ZRGlobal::numTriggerBars; ++bar)
            midi.setMidiChannelForTiggerBar (bar, first + bar);
    }
};

//==============================================================================
struct BarChannelsCase
{
    const char* name;
    const char* element; // the "midiManager" element, or empty for none
    bool isPreset;
    // Keep entries count bars from one but the XML attributes count from zero. So
    // triggerBar_MidiChannel_3 guards triggerBar2, which keeps its 7 although the preset stores 9
    // for it.
    const char* keep; // a keep-list entry, or empty
    const char* expected;
};

void PrintTo (const BarChannelsCase& c, std::ostream* os) { *os << c.name; }

const BarChannelsCase barChannelCases[] = {
    {"StoredChannelsAreRestored",
     R"(<midiManager><MidiOutputs><triggerBarsMidiOutput triggerBar0="16" triggerBar1="2" triggerBar2="3" triggerBar3="10" triggerBar4="5" triggerBar5="6" triggerBar6="7" triggerBar7="8"/></MidiOutputs></midiManager>)",
     false, "", "16 2 3 10 5 6 7 8"},
    {"AMissingBarIsChannelOneAndSoIsText",
     R"(<midiManager><MidiOutputs><triggerBarsMidiOutput triggerBar0="4" triggerBar6="x"/></MidiOutputs></midiManager>)",
     false, "", "4 1 1 1 1 1 1 1"},
    {"ChannelsOutsideOneToSixteenTakeTheNearestChannel",
     R"(<midiManager><MidiOutputs><triggerBarsMidiOutput triggerBar0="0" triggerBar1="17" triggerBar2="-2147483648" triggerBar3="2147483647" triggerBar4="16" triggerBar5="1"/></MidiOutputs></midiManager>)",
     false, "", "1 16 1 16 16 1 1 1"},
    {"AMissingElementSetsEveryBarToChannelOne",
     "", false, "", "1 1 1 1 1 1 1 1"},
    {"APresetKeepsTheBarsItsKeepListNames",
     R"(<midiManager><MidiOutputs><triggerBarsMidiOutput triggerBar2="9"/></MidiOutputs></midiManager>)",
     true, "triggerBar_MidiChannel_3", "1 1 7 1 1 1 1 1"},
    {"APresetWithoutTheElementKeepsKeptBarsToo",
     "", true, "triggerBar_MidiChannel_1", "5 1 1 1 1 1 1 1"},
    {"AFullStateIgnoresTheKeepList",
     R"(<midiManager><MidiOutputs><triggerBarsMidiOutput triggerBar2="9"/></MidiOutputs></midiManager>)",
     false, "triggerBar_MidiChannel_3", "1 1 9 1 1 1 1 1"},
    {"TagsMatchInAnyLetterCase",
     R"(<midiManager><MIDIOUTPUTS><TriggerBarsMidiOutput triggerBar1="12"/></MIDIOUTPUTS></midiManager>)",
     false, "", "1 12 1 1 1 1 1 1"},
};

// Combines the shared fixture with a parameter; WithParamInterface is used because the fixture
// already derives from Test.
class BarChannels : public MidiStateFixture,
                    public ::testing::WithParamInterface<BarChannelsCase>
{
};

TEST_P (BarChannels, AreReadWithTheKeepRule)
{
    setChannels (5);

    if (juce::String (GetParam().keep).isNotEmpty())
        manager.getModel().getKeepList().add (GetParam().keep);

    // With no element to parse this is null, and the null goes straight to loadFromXml, which
    // still has to reset the bars that are not kept.
    const auto element = juce::parseXML (juce::String (GetParam().element));
    midi.loadFromXml (element.get(), GetParam().isPreset);

    EXPECT_EQ (channels(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P (MidiState, BarChannels, ::testing::ValuesIn (barChannelCases),
                          [] (const auto& info)
                          { return std::string (info.param.name); });

//==============================================================================
struct WithoutMidiPartCase
{
    const char* name;
    bool isPreset;
    // The list does not own its entries. They stay valid because the table below is a
    // brace-initialised constant at namespace scope; a list filled from a temporary would dangle.
    std::initializer_list<const char*> keep;
    const char* expected;
};

void PrintTo (const WithoutMidiPartCase& c, std::ostream* os) { *os << c.name; }

// Bars start on channels 5 to 12, as a hand-made or older preset may leave them.
const WithoutMidiPartCase withoutMidiPartCases[] = {
    {"APresetPutsEveryBarOnChannelOne", true, {}, "1 1 1 1 1 1 1 1"},
    {"APresetLeavesTheBarsItKeeps", true, {"triggerBar_MidiChannel_2", "triggerBar_MidiChannel_8"}, "1 6 1 1 1 1 1 12"},
    {"AStatePutsEveryBarOnChannelOneWhateverIsKept", false, {"triggerBar_MidiChannel_2"}, "1 1 1 1 1 1 1 1"},
};

class WithoutMidiPart : public MidiStateFixture,
                        public ::testing::WithParamInterface<WithoutMidiPartCase>
{
};

TEST_P (WithoutMidiPart, ALoadResetsTheBarsItDoesNotKeepToChannelOne)
{
    setChannels (5);

    for (const auto* entry : GetParam().keep)
        manager.getModel().getKeepList().add (entry);

    // Everything a preset or state carries but the MIDI part.
    juce::XmlElement state (GetParam().isPreset ? ZRGlobal::presetXmlTag : ZRGlobal::stateXmlTag);
    state.setAttribute ("v", 1);
    // Serves as the witness that the load did its work: the channels could also end up right if
    // the rest of the state had been ignored.
    state.createNewChildElement ("Lumenweave")->setAttribute ("probability", 40);
    state.createNewChildElement ("LibraryManager");

    ASSERT_TRUE (manager.loadStateFromXml (&state, GetParam().isPreset));

    // With entries 2 and 8 kept, the second and eighth bars hold on to 6 and 12 from the 5 to 12
    // set above. A full state does not consult the list, so there even a kept bar goes to 1.
    EXPECT_EQ (channels(), GetParam().expected);
    EXPECT_EQ (manager.getModel().getProbability(), 40) << "the rest of the state was applied";
}

INSTANTIATE_TEST_SUITE_P (MidiState, WithoutMidiPart, ::testing::ValuesIn (withoutMidiPartCases),
                          [] (const auto& info)
                          { return std::string (info.param.name); });

TEST_F (MidiStateFixture, ThePluginWritesOnlyTheBarChannels)
{
    setChannels (3);

    juce::XmlElement element ("midiManager");
    midi.saveToXml (&element, false);

    EXPECT_EQ (element.toString (juce::XmlElement::TextFormat().withoutHeader().singleLine()),
               R"(<midiManager><MidiOutputs><triggerBarsMidiOutput triggerBar0="3" triggerBar1="4" triggerBar2="5" triggerBar3="6" triggerBar4="7" triggerBar5="8" triggerBar6="9" triggerBar7="10"/></MidiOutputs></midiManager>)");
}

TEST_F (MidiStateFixture, TheStandaloneApplicationAlsoWritesItsOutputButNotIntoPresets)
{
    // The manager was already built in plug-in mode, so saveToXml has to go by the run mode at the
    // time of the call.
    ZRManager::ScopedRunModeOverride standalone{ZRManager::RunMode::standalone};
    const auto format = juce::XmlElement::TextFormat().withoutHeader().singleLine();

    juce::XmlElement full ("midiManager");
    midi.saveToXml (&full, false);
    // Only the beginning is compared, up to where the bar channels start.
    EXPECT_TRUE (full.toString (format).startsWith (R"(<midiManager><Outputs output-device="" output-channel="1"/><MidiOutputs midiOutputEnable="0"><triggerBarsMidiOutput )"));

    juce::XmlElement preset ("midiManager");
    midi.saveToXml (&preset, true);
    // Outputs is written in both forms; what a preset lacks is the midiOutputEnable attribute.
    EXPECT_TRUE (preset.toString (format).startsWith (R"(<midiManager><Outputs output-device="" output-channel="1"/><MidiOutputs><triggerBarsMidiOutput )"));
}

//==============================================================================
TEST_F (MidiStateFixture, MappingsAreWrittenInIdentifierOrderAndMergedOnLoad)
{
    auto& mappings = manager.getMidiMappingsManager();
    // Added in reverse of the expected order, so the sorted output cannot come from the order of
    // insertion.
    mappings.mappings["Scale"] = 20;
    mappings.mappings["Probability"] = 21;

    juce::XmlElement saved ("midiMappings");
    mappings.saveToXml (&saved);
    EXPECT_EQ (saved.toString (juce::XmlElement::TextFormat().withoutHeader().singleLine()),
               R"(<midiMappings><Map><M name="Probability" cc="21"/><M name="Scale" cc="20"/></Map></midiMappings>)");

    const auto incoming = juce::parseXML (juce::String (
        R"(<midiMappings><map><M name="Scale" cc="30"/><M name="" cc="1"/><M name="Tempo"/><M name="Sync" cc="-4"/><M name="Undo" cc="127"/></map></midiMappings>)"));
    mappings.loadFromXml (incoming.get());

    // Probability is not in the incoming XML and keeps 21, Scale is overwritten with 30 and Undo
    // is added with 127. The entries with an empty name, without a cc or with a negative cc are
    // skipped without stopping the ones after them. The lower-case map tag is accepted too.
    const std::map<juce::String, int> expected{{"Probability", 21}, {"Scale", 30}, {"Undo", 127}};
    EXPECT_EQ (mappings.mappings, expected);
}

TEST_F (MidiStateFixture, AnEmptyTableStillWritesItsMap)
{
    // Nothing was mapped in this fixture, so the Map element is written with no M children and is
    // not left out.
    juce::XmlElement saved ("midiMappings");
    manager.getMidiMappingsManager().saveToXml (&saved);
    EXPECT_EQ (saved.toString (juce::XmlElement::TextFormat().withoutHeader().singleLine()), "<midiMappings><Map/></midiMappings>");
}
} // namespace
