/*
 * Builds a state at and beyond the limits of a load, passes it through ZRProcessor and checks that
 * what is saved afterwards can still be read. largestState makes the XML and binaryOf wraps it in
 * the binary form a host stores; setStateInformation cuts it down to the limits,
 * getStateInformation writes it again and ZRFileReader::readBinaryXml judges the outcome. A second
 * processor then loads that result, so its values can be held against those of the first. Other
 * tests cover a path one character too long, mappings under unknown names and filled pattern
 * slots.
 */
#include <JuceHeader.h>
#include <gtest/gtest.h>

#include "core/ZRFileReader.h"
#include "core/ZRPopupController.h"
#include "core/ZRProcessor.h"
#include "engine/ZREngineStateXml.h"
#include "engine/ZRGlobal.h"
#include "engine/ZRLumenfoldModel.h"
#include "library/ZRKeptPatterns.h"
#include "library/ZRLibraryManager.h"
#include "midi/ZRMidiMappingsManager.h"
#include "shared/ZRParametersIDs.h"

// What a load takes must write back within what the reader accepts: a state the
// plug-in hands its host and then refuses on reopen loses the whole project.

namespace
{
/** Characters that a rewrite escapes at the greatest cost: four bytes of UTF-8,
    nine as a reference. */
juce::String widest (int length)
{
    return juce::String::repeatedString (juce::String::charToString ((juce::juce_wchar) 0x1f600), length);
}

/** A state at every bound a load keeps, and past it. */
std::unique_ptr<juce::XmlElement> largestState()
{
    auto state = std::make_unique<juce::XmlElement> (ZRGlobal::stateXmlTag);
    // The slash makes the path absolute and counts towards its length, so the value has exactly
    // maximumLastPathLength characters and must be kept.
    state->setAttribute ("lastPath", "/" + widest (ZRManager::maximumLastPathLength - 1));

    auto* engine = state->createNewChildElement (ZRLumenfoldModel::stateElementTag);
    auto* scales = engine->createNewChildElement ("scalesList");

    // A hundred scales too many, with names ten characters too long, so both the count and the
    // name length go past what a load keeps.
    for (int s = 0; s < ZREngineStateXml::maximumScales + 100; ++s)
    {
        auto* scale = scales->createNewChildElement ("scale");
        scale->setAttribute ("name", widest (ZREngineStateXml::maximumScaleNameLength + 10));

        // Each interval has an element of its own, with attributes i0 to i11, so one scale costs
        // thirteen elements in the written state.
        for (int k = 0; k < 12; ++k)
            scale->createNewChildElement ("interval")->setAttribute ("i" + juce::String (k), k);
    }

    for (const auto* tag : {"RANDOMLIST", "keepOnPresetSwitchList"})
    {
        auto* list = engine->createNewChildElement (tag);
        const auto& all = ZRParametersIDs::getAllIdentifiers();
        list->setAttribute ("listSize", all.size());

        for (int i = 0; i < all.size(); ++i)
            list->setAttribute ("componentID" + juce::String (i), *all[i]);
    }

    // One mapping for each identifier, all on controller 127, the highest number a load keeps.
    auto* map = state->createNewChildElement ("midiMappings")->createNewChildElement ("Map");

    for (const auto* identifier : ZRParametersIDs::getAllIdentifiers())
    {
        auto* entry = map->createNewChildElement ("M");
        entry->setAttribute ("name", *identifier);
        entry->setAttribute ("cc", 127);
    }

    return state;
}

juce::MemoryBlock binaryOf (const juce::XmlElement& state)
{
    juce::MemoryBlock block;
    juce::AudioProcessor::copyXmlToBinary (state, block);
    return block;
}
} // namespace

TEST (StateLimits, TheLargestStateALoadTakesWritesBackToAStateTheReaderAccepts)
{
    const auto handed = binaryOf (*largestState());
    // The input itself has to pass the reader first; otherwise the expectations below would say
    // nothing about the limits a load applies.
    ASSERT_NE (ZRFileReader::readBinaryXml (handed.getData(), (int) handed.getSize()), nullptr);

    ZRProcessor processor;
    processor.setStateInformation (handed.getData(), (int) handed.getSize());

    // Everything within the bounds came back...
    EXPECT_EQ (processor.manager.lastPath.getFullPathName(), "/" + widest (ZRManager::maximumLastPathLength - 1));
    EXPECT_EQ (processor.manager.getModel().getMidiScales().scales.size(), ZREngineStateXml::maximumScales);
    EXPECT_EQ (processor.manager.getModel().getRandomList().size(), ZRParametersIDs::getAllIdentifiers().size());
    EXPECT_LE ((int) processor.manager.getMidiMappingsManager().mappings.size(), ZRMidiControlTable::numRows);

    // ...and what the host gets now reads back whole.
    juce::MemoryBlock saved;
    processor.getStateInformation (saved);
    const auto reread = ZRFileReader::readBinaryXml (saved.getData(), (int) saved.getSize());
    ASSERT_NE (reread, nullptr);

    ZRProcessor reopened;
    reopened.setStateInformation (saved.getData(), (int) saved.getSize());
    EXPECT_EQ (reopened.manager.lastPath, processor.manager.lastPath);
    EXPECT_EQ (reopened.manager.getModel().getMidiScales().scales.size(), ZREngineStateXml::maximumScales);
    EXPECT_EQ (reopened.manager.getModel().getKeepList(), processor.manager.getModel().getKeepList());
    EXPECT_EQ (reopened.manager.getMidiMappingsManager().mappings, processor.manager.getMidiMappingsManager().mappings);
}

TEST (StateLimits, ALastPathLongerThanAnyPathIsIgnored)
{
    ZRProcessor processor;
    // Taken from the processor and not assumed, because a refused path must leave the start value
    // as it was.
    const auto before = processor.manager.lastPath;

    juce::XmlElement state (ZRGlobal::stateXmlTag);
    // One character past the limit: the slash plus maximumLastPathLength letters.
    state.setAttribute ("lastPath", "/" + juce::String::repeatedString ("e", ZRManager::maximumLastPathLength));
    const auto handed = binaryOf (state);
    processor.setStateInformation (handed.getData(), (int) handed.getSize());

    EXPECT_EQ (processor.manager.lastPath, before);
}

TEST (StateLimits, MappingsOfNothingTheDispatchKnowsAreNotKept)
{
    juce::XmlElement state ("midiMappings");
    auto* map = state.createNewChildElement ("Map");

    // The controller numbers stay within 0 to 127 (entry 130 gets 2), so the unknown name is the
    // only reason to drop an entry.
    for (int i = 0; i < 3000; ++i)
    {
        auto* entry = map->createNewChildElement ("M");
        entry->setAttribute ("name", "id" + juce::String (i));
        entry->setAttribute ("cc", i % 128);
    }

    // The known name comes after 3000 unknown ones, so a limit that counted entries read, and not
    // entries kept, would lose it.
    auto* known = map->createNewChildElement ("M");
    known->setAttribute ("name", ZRParametersIDs::scale);
    known->setAttribute ("cc", 20);

    ZRProcessor processor;
    auto& mappings = processor.manager.getMidiMappingsManager();
    // This call takes the midiMappings element itself, not the state root around it.
    mappings.loadFromXml (&state);

    EXPECT_EQ (mappings.mappings, (std::map<juce::String, int> {{ZRParametersIDs::scale, 20}}));
}

TEST (StateLimits, EightStoredSlotsOfTheLargestStateAreKeptAndWriteBackWithEverythingElse)
{
    ZRProcessor processor;
    const auto handed = binaryOf (*largestState());
    processor.setStateInformation (handed.getData(), (int) handed.getSize());

    auto& library = processor.manager.getLibraryManager();

    // The state loaded above holds no slots, so each press fills an empty one with the large
    // engine state; the assertion after the loop confirms that none was refused.
    for (int slot = 0; slot < ZRKeptPatterns::numSlots; ++slot)
        library.patternPressed ((juce::uint8) slot);

    ASSERT_EQ (library.patterns->getNumChildElements(), ZRKeptPatterns::numSlots);

    juce::MemoryBlock saved;
    processor.getStateInformation (saved);
    ASSERT_NE (ZRFileReader::readBinaryXml (saved.getData(), (int) saved.getSize()), nullptr);
    EXPECT_EQ (processor.manager.getPopupController().getNumPopups(), 0);

    ZRProcessor reopened;
    reopened.setStateInformation (saved.getData(), (int) saved.getSize());
    // Passing false makes the order of attributes count as well, so the reopened slots must match
    // the stored ones exactly.
    EXPECT_TRUE (reopened.manager.getLibraryManager().patterns->isEquivalentTo (library.patterns.get(), false)) << "every slot of ours is kept";
}
