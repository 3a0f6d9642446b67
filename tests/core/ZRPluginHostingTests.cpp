#include "core/ZRProcessor.h"
#include "core/ZRStorage.h"
#include "engine/ZRGlobal.h"
#include "engine/ZRLumenfoldModel.h"
#include "parameters/ExpectedHostParameters.h"

#include "TestHelpers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;

/** A host play head that reports whatever the test sets. */
struct HostTransport : public juce::AudioPlayHead
{
    juce::Optional<PositionInfo> getPosition() const override { return info; }

    PositionInfo info;
};

/** Loads the built VST3 module the way a host does. The plug-in runs its own copy
    of the framework, so it reads the same per-user folders from disk: its update
    check is switched off there first, so loading it never reaches the network. */
class PluginHosting : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const auto defaults = ZRStorage::getInstance().dataFolder.getChildFile ("pluginDefault.zrx");
        ASSERT_TRUE (defaults.create());
        ASSERT_TRUE (defaults.replaceWithText ("<quorvale.lumenfold_State pv=\"1.3.1\">"
                                               "<pluginDefaultStateXML updateAlertActive=\"0\"/>"
                                               "</quorvale.lumenfold_State>"));

        const juce::File bundle (LUMENFOLD_VST3_PATH);
        ASSERT_TRUE (bundle.isDirectory()) << bundle.getFullPathName();

        format.findAllTypesForFile (descriptions, bundle.getFullPathName());
        ASSERT_FALSE (descriptions.isEmpty());
    }

    std::unique_ptr<juce::AudioPluginInstance> createInstance()
    {
        juce::String error;
        auto instance = format.createInstanceFromDescription (*descriptions[0], sampleRate, blockSize, error);
        EXPECT_NE (instance, nullptr) << error;
        return instance;
    }

    static juce::MidiBuffer process (juce::AudioPluginInstance& instance, const juce::MidiBuffer& input = {})
    {
        juce::AudioBuffer<float> audio (juce::jmax (instance.getTotalNumInputChannels(), instance.getTotalNumOutputChannels()), blockSize);
        audio.clear();
        juce::MidiBuffer midi (input);
        instance.processBlock (audio, midi);
        return midi;
    }

    juce::VST3PluginFormat format;
    juce::OwnedArray<juce::PluginDescription> descriptions;
};

TEST_F (PluginHosting, TheBundleDescribesAMidiInstrument)
{
    const auto& description = *descriptions[0];
    EXPECT_EQ (description.name, "Lumenfold");
    EXPECT_EQ (description.manufacturerName, "Brannock");
    EXPECT_TRUE (description.isInstrument);
}

bool isAllNotesOff (const juce::MidiMessage& m)
{
    return m.isControllerOfType (123) && m.getControllerValue() == 0;
}

TEST_F (PluginHosting, LoadsPreparesAndProcessesBlocksWithAHostTransport)
{
    auto instance = createInstance();
    ASSERT_NE (instance, nullptr);

    EXPECT_EQ (instance->getName(), "Lumenfold");
    EXPECT_GE (instance->getParameters().size(), 51);
    EXPECT_TRUE (instance->acceptsMidi());
    EXPECT_TRUE (instance->producesMidi());

    HostTransport transport;
    transport.info.setBpm (100.0);
    transport.info.setIsPlaying (true);
    instance->setPlayHead (&transport);
    instance->prepareToPlay (sampleRate, blockSize);

    juce::int64 time = 0;

    for (int block = 0; block < 100; ++block)
    {
        transport.info.setTimeInSamples (time);
        transport.info.setPpqPosition ((double) time / sampleRate * 100.0 / 60.0);

        juce::MidiBuffer input;
        input.addEvent (juce::MidiMessage::controllerEvent (1, 74, block), 5);

        int allNotesOff = 0, passedThrough = 0;

        for (const auto metadata : process (*instance, input))
        {
            const auto message = metadata.getMessage();
            allNotesOff += isAllNotesOff (message) ? 1 : 0;
            passedThrough += message.isControllerOfType (74) && message.getControllerValue() == block ? 1 : 0;
        }

        // Preparing resets the engine, which silences all sixteen channels first;
        // controllers always pass through.
        EXPECT_EQ (allNotesOff, block == 0 ? 16 : 0) << block;
        EXPECT_EQ (passedThrough, 1) << block;
        time += blockSize;
    }

    // With sync on the engine took the host's tempo and told the host so, from
    // the plug-in's own message thread.
    auto* tempo = instance->getParameters()[5];
    EXPECT_EQ (tempo->getName (100), "TEMPO");
    EXPECT_TRUE (lumenfold::test::runMessageLoopUntil ([tempo]
                                                       { return std::abs (tempo->getValue() - (100.0 - 0.1) / 998.9) < 1.0e-4; },
                                                       30000))
        << tempo->getValue();

    instance->releaseResources();
    instance->setPlayHead (nullptr);
}

//==============================================================================
/** One note event of a transcript, at its time in samples since the first block. */
struct NoteEvent
{
    juce::int64 time;
    int status, note, velocity;

    bool isNoteOn() const noexcept { return (status & 0xf0) == 0x90; }

    /** Velocities are drawn at random by default, so they are not compared. */
    bool operator== (const NoteEvent& o) const noexcept { return time == o.time && status == o.status && note == o.note; }
};

std::ostream& operator<< (std::ostream& os, const NoteEvent& e)
{
    return os << "{" << e.time << (e.isNoteOn() ? " on" : " off") << " ch" << (e.status & 0x0f) + 1 << " " << e.note << " " << e.velocity << "}";
}

/** A hosted plug-in's state with play linked to the host's transport, as a host
    restores a project in which the user had switched link on; and our own state
    chunk inside it, for a processor in this process. A VST3 host keeps the chunk
    in base 64 under "IComponent": our binary XML followed by the wrapper's own
    data, which is kept as it was. */
struct LinkedStates
{
    juce::MemoryBlock hosted, chunk;
};

LinkedStates withPlayLinkedToTheHost (const juce::MemoryBlock& hostState)
{
    LinkedStates result;
    const auto host = juce::AudioProcessor::getXmlFromBinary (hostState.getData(), (int) hostState.getSize());
    auto* component = host != nullptr ? host->getChildByName ("IComponent") : nullptr;
    juce::MemoryBlock chunk;

    if (component == nullptr || !chunk.fromBase64Encoding (component->getAllSubText()))
        return result;

    const auto ours = juce::AudioProcessor::getXmlFromBinary (chunk.getData(), (int) chunk.getSize());
    auto* engine = ours != nullptr ? ours->getChildByName ("Lumenweave") : nullptr;

    if (engine == nullptr)
        return result;

    engine->setAttribute ("linkPlayWithDAW", 1);

    // Binary XML: a magic number, the text's length, the text and its terminator.
    const auto* bytes = static_cast<const char*> (chunk.getData());
    const auto ourLength = 9 + (size_t) juce::ByteOrder::littleEndianInt (bytes + 4);

    juce::AudioProcessor::copyXmlToBinary (*ours, result.chunk);
    result.chunk.append (bytes + ourLength, chunk.getSize() - ourLength);

    component->deleteAllTextElements();
    component->addTextElement (result.chunk.toBase64Encoding());
    juce::AudioProcessor::copyXmlToBinary (*host, result.hosted);
    return result;
}

/** Runs numBlocks blocks with the host playing at bpm from sample 0 and returns the
    note events that came out. The processor has been prepared and given its state. */
std::vector<NoteEvent> playNotes (juce::AudioProcessor& processor, double bpm, int numBlocks, bool holdCallbackLock)
{
    HostTransport transport;
    transport.info.setBpm (bpm);
    transport.info.setIsPlaying (true);
    processor.setPlayHead (&transport);

    std::vector<NoteEvent> events;
    juce::AudioBuffer<float> audio (juce::jmax (processor.getTotalNumInputChannels(), processor.getTotalNumOutputChannels()), blockSize);
    juce::MidiBuffer midi;

    for (int block = 0; block < numBlocks; ++block)
    {
        const auto time = (juce::int64) block * blockSize;
        transport.info.setTimeInSamples (time);
        transport.info.setPpqPosition ((double) time / sampleRate * bpm / 60.0);

        audio.clear();
        midi.clear();

        {
            // Hosts hold the callback lock around every block; the loaded module
            // takes its own.
            const juce::ScopedLock sl (processor.getCallbackLock());

            if (holdCallbackLock)
                processor.processBlock (audio, midi);
        }

        if (!holdCallbackLock)
            processor.processBlock (audio, midi);

        for (const auto metadata : midi)
        {
            const auto m = metadata.getMessage();

            if (m.isNoteOnOrOff())
                events.push_back ({time + metadata.samplePosition, m.getRawData()[0] & 0xff, m.getNoteNumber(), m.getVelocity()});
        }
    }

    processor.setPlayHead (nullptr);
    return events;
}

TEST_F (PluginHosting, GeneratedNotesArriveAtTheSamplesTheEngineDefines)
{
    constexpr double bpm = 100.0;
    constexpr int numBlocks = 240; // 122880 samples

    auto instance = createInstance();
    ASSERT_NE (instance, nullptr);
    instance->prepareToPlay (sampleRate, blockSize);

    juce::MemoryBlock saved;
    instance->getStateInformation (saved);
    const auto linked = withPlayLinkedToTheHost (saved);
    ASSERT_GT (linked.hosted.getSize(), 0u);

    instance->setStateInformation (linked.hosted.getData(), (int) linked.hosted.getSize());
    lumenfold::test::drainMessageQueue (100);

    const auto hosted = playNotes (*instance, bpm, numBlocks, false);
    instance->releaseResources();

    // The defaults at the host's 100 bpm: the loop "4" is 16 beats = 460800 samples
    // at 48 kHz, and the 16 steps stand a sixteenth of it (28800 samples) apart, so
    // step i meets bar 1 (at 0) after i x 28800 samples of play. Step 0 fires at the
    // first sample; the all-notes-off burst of the restored state follows it there
    // and holds the steps for 16 samples, so every later step fires 16 samples late.
    // Bar 1 sends on channel 1, with velocities drawn from 50 to 99.
    std::vector<juce::int64> noteOnTimes;

    for (const auto& e : hosted)
    {
        if (!e.isNoteOn())
            continue;

        noteOnTimes.push_back (e.time);
        EXPECT_EQ (e.status, 0x90) << e;
        EXPECT_GE (e.velocity, 50) << e;
        EXPECT_LE (e.velocity, 99) << e;
    }

    EXPECT_EQ (noteOnTimes, (std::vector<juce::int64>{0, 28816, 57616, 86416, 115216}));

    // The same state and transport in this process give the same notes and
    // note-offs at the same samples.
    const ZRManager::ScopedRunModeOverride plugin (ZRManager::RunMode::plugin);
    ZRProcessor reference;
    reference.prepareToPlay (sampleRate, blockSize);
    reference.setStateInformation (linked.chunk.getData(), (int) linked.chunk.getSize());
    lumenfold::test::drainMessageQueue (100);
    ASSERT_TRUE (reference.manager.getModel().getLinkPlayWithDAW());

    const auto expected = playNotes (reference, bpm, numBlocks, true);
    reference.releaseResources();

    EXPECT_GT (expected.size(), noteOnTimes.size());
    EXPECT_EQ (hosted, expected);
}

TEST_F (PluginHosting, StateRoundTripsThroughAnotherInstance)
{
    juce::MemoryBlock saved;
    {
        auto source = createInstance();
        ASSERT_NE (source, nullptr);
        source->prepareToPlay (sampleRate, blockSize);

        // The number of steps, changed the way a host automates it.
        source->getParameters()[0]->setValueNotifyingHost (0.5f);
        process (*source);
        lumenfold::test::drainMessageQueue (100);

        source->getStateInformation (saved);
        source->releaseResources();
    }

    ASSERT_GT (saved.getSize(), 0u);

    auto restored = createInstance();
    ASSERT_NE (restored, nullptr);
    restored->prepareToPlay (sampleRate, blockSize);
    EXPECT_NE (restored->getParameters()[0]->getValue(), 0.5f);

    restored->setStateInformation (saved.getData(), (int) saved.getSize());
    lumenfold::test::drainMessageQueue (100);
    EXPECT_NEAR (restored->getParameters()[0]->getValue(), 0.5f, 1.0f / 81.0f);

    juce::MemoryBlock again;
    restored->getStateInformation (again);
    EXPECT_EQ (again, saved);
    restored->releaseResources();
}
//==============================================================================
/** Writes down what the plug-in tells its host about parameters, in order:
    "begin 3", "value 3 0.5", "end 3". Without an editor the plug-in runs its own
    message thread, so the calls arrive on that thread. */
struct HostParameterLog : public juce::AudioProcessorListener
{
    void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float value) override
    {
        add ("value " + juce::String (index) + " " + juce::String (value));
    }

    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}
    void audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int index) override { add ("begin " + juce::String (index)); }
    void audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int index) override { add ("end " + juce::String (index)); }

    /** The events that concern one parameter index, in order. */
    juce::StringArray eventsFor (int index) const
    {
        const juce::ScopedLock sl (lock);
        juce::StringArray result;

        for (const auto& e : events)
            if (e.fromFirstOccurrenceOf (" ", false, false).upToFirstOccurrenceOf (" ", false, false) == juce::String (index))
                result.add (e);

        return result;
    }

private:
    void add (const juce::String& event)
    {
        const juce::ScopedLock sl (lock);
        events.add (event);
    }

    juce::CriticalSection lock;
    juce::StringArray events;
};

TEST_F (PluginHosting, HostSeesOurFiftyOneParametersFirstInTheirFixedOrder)
{
    auto instance = createInstance();
    ASSERT_NE (instance, nullptr);

    const auto& parameters = instance->getParameters();

    // The framework's own parameters (bypass, MIDI controllers) come after ours.
    ASSERT_GT (parameters.size(), 51);

    for (const auto& expected : lumenfold::test::expectedHostParameters)
    {
        SCOPED_TRACE (expected.index);
        const auto* p = parameters[expected.index];
        EXPECT_EQ (p->getName (1024), juce::String (expected.name));
        EXPECT_EQ (p->isDiscrete(), expected.discrete);
        EXPECT_NEAR (p->getDefaultValue(), expected.defaultValue, 1.0e-6);
        EXPECT_EQ (p->getLabel(), "");
        EXPECT_TRUE (p->isAutomatable());

        // VST3 carries a step count for discrete parameters only.
        if (expected.discrete)
        {
            EXPECT_EQ (p->getNumSteps(), expected.steps);
        }
    }

    for (int i = 51; i < parameters.size(); ++i)
        for (const auto& expected : lumenfold::test::expectedHostParameters)
            EXPECT_NE (parameters[i]->getName (1024), juce::String (expected.name)) << i;
}

TEST_F (PluginHosting, HostShowsTheValueTexts)
{
    auto instance = createInstance();
    ASSERT_NE (instance, nullptr);

    const struct
    {
        int index;
        float v;
        juce::String text;
    } cases[] = {
        {0, 0.5f, "42"},
        {5, 0.5f, "499.55 bpm"},
        {7, 0.5f, "5.005seconds"},
        {8, 0.5f, "512"},
        {6, 1.0f / 3.0f, "0.333333"},
        {10, 0.5f, ZRGlobal::musicalScales.at (28).name},
        {12, 0.5f, ZRGlobal::notesCollectionsMap.at (28).name},
        {11, 0.5f, "F#"},
        {13, 0.5f, "4"},
        {14, 0.5f, "1/13"},
        {15, 0.5f, "OFF"},
        {23, 0.125f, "12%"},
        {24, 0.75f, "0.5"},
        {26, 0.25f, "- 12"},
        {29, 0.625f, "0"},
        {35, 0.51f, "ON"},
        {42, 0.5f, "63.5"},
        {48, 1.0f, "24"},
        {50, 0.6f, "ON"},
    };

    for (const auto& c : cases)
        EXPECT_EQ (instance->getParameters()[c.index]->getText (c.v, 1024), c.text) << c.index;
}

TEST_F (PluginHosting, HostChangeReachesTheEngineWithoutAnEcho)
{
    juce::MemoryBlock saved;
    {
        auto source = createInstance();
        ASSERT_NE (source, nullptr);
        source->prepareToPlay (sampleRate, blockSize);

        HostParameterLog log;
        source->addListener (&log);

        // Host automation: the change reaches the plug-in in the next block.
        source->getParameters()[23]->setValue (0.3f);
        process (*source);
        lumenfold::test::drainMessageQueue (200);

        EXPECT_TRUE (log.eventsFor (23).isEmpty()) << log.eventsFor (23).joinIntoString (", ");
        source->removeListener (&log);
        source->getStateInformation (saved);
        source->releaseResources();
    }

    // The engine took the value: another instance restored from the state shows it.
    auto restored = createInstance();
    ASSERT_NE (restored, nullptr);
    restored->setStateInformation (saved.getData(), (int) saved.getSize());
    lumenfold::test::drainMessageQueue (100);
    EXPECT_NEAR (restored->getParameters()[23]->getValue(), 0.3f, 1.0e-6f);
}

TEST_F (PluginHosting, EngineChangesInTheAudioBlockReachTheHostLaterAsWholeGesturesInOrder)
{
    auto instance = createInstance();
    ASSERT_NE (instance, nullptr);

    HostParameterLog log;
    instance->addListener (&log);

    HostTransport transport;
    transport.info.setIsPlaying (false);
    instance->setPlayHead (&transport);
    instance->prepareToPlay (sampleRate, blockSize);

    // With sync on, the block hands the host's tempo to the engine, which reports it
    // from the audio thread; the report reaches the host afterwards.
    const auto tempoOf = [] (double bpm)
    { return juce::String ((float) ((bpm - 0.1) / 998.9)); };
    const auto countOf = [&log] (const juce::String& event)
    {
        int n = 0;
        for (const auto& e : log.eventsFor (5))
            n += e == event ? 1 : 0;
        return n;
    };

    for (const double bpm : {100.0, 140.0})
    {
        const auto gesturesSoFar = countOf ("end 5");
        transport.info.setBpm (bpm);
        process (*instance);
        EXPECT_TRUE (lumenfold::test::runMessageLoopUntil ([&]
                                                           { return countOf ("end 5") > gesturesSoFar; }))
            << bpm;
    }

    lumenfold::test::drainMessageQueue (100);

    const juce::StringArray expected{"begin 5", "value 5 " + tempoOf (100.0), "end 5",
                                     "begin 5", "value 5 " + tempoOf (140.0), "end 5"};
    EXPECT_EQ (log.eventsFor (5), expected) << log.eventsFor (5).joinIntoString (", ");

    instance->removeListener (&log);
    instance->releaseResources();
    instance->setPlayHead (nullptr);
}
} // namespace

TEST_F (PluginHosting, ALearnedControllerInTheHostsMidiMovesItsParameter)
{
    auto instance = createInstance();
    ASSERT_NE (instance, nullptr);
    instance->prepareToPlay (sampleRate, blockSize);

    // A saved state that binds controller 74 to the number of steps. The host
    // keeps our state inside its own: the component's part holds it in binary
    // form, followed by the wrapper's private data.
    juce::MemoryBlock saved;
    instance->getStateInformation (saved);
    auto hostState = juce::AudioProcessor::getXmlFromBinary (saved.getData(), (int) saved.getSize());
    ASSERT_NE (hostState, nullptr);
    auto* component = hostState->getChildByName ("IComponent");
    ASSERT_NE (component, nullptr);

    juce::MemoryBlock ours;
    ASSERT_TRUE (ours.fromBase64Encoding (component->getAllSubText()));
    auto state = juce::AudioProcessor::getXmlFromBinary (ours.getData(), (int) ours.getSize());
    ASSERT_NE (state, nullptr);
    ASSERT_TRUE (state->hasTagName ("quorvale.lumenfold_State"));

    auto* mappings = state->getChildByName ("midiMappings");
    ASSERT_NE (mappings, nullptr);
    mappings->deleteAllChildElements();
    auto* entry = mappings->createNewChildElement ("Map")->createNewChildElement ("M");
    entry->setAttribute ("name", "Number_Of_Arp_Notes");
    entry->setAttribute ("cc", 74);

    juce::MemoryBlock withBinding;
    juce::AudioProcessor::copyXmlToBinary (*state, withBinding);
    component->deleteAllTextElements();
    component->addTextElement (withBinding.toBase64Encoding());

    juce::MemoryBlock hostStateWithBinding;
    juce::AudioProcessor::copyXmlToBinary (*hostState, hostStateWithBinding);
    instance->setStateInformation (hostStateWithBinding.getData(), (int) hostStateWithBinding.getSize());
    lumenfold::test::drainMessageQueue (100);

    auto* steps = instance->getParameters()[0];
    ASSERT_EQ (steps->getName (1024), "NUMBER OF ARP NOTES");
    const auto before = steps->getValue();

    // VST3 carries controllers as the plug-in's controller parameters; the
    // wrapper turns them back into controller messages at the block's start.
    juce::MidiBuffer input;
    input.addEvent (juce::MidiMessage::controllerEvent (1, 74, 64), 100);
    process (*instance, input);

    const auto expected = ZRLumenfoldModel::numOfArpStepsToNormalised (42);
    EXPECT_NE (before, expected);
    EXPECT_TRUE (lumenfold::test::runMessageLoopUntil ([&]
                                                       { return std::abs (steps->getValue() - expected) < 1.0e-6f; }))
        << steps->getValue() << " " << expected;

    // A controller that nothing is bound to moves nothing.
    input.clear();
    input.addEvent (juce::MidiMessage::controllerEvent (1, 75, 127), 0);
    process (*instance, input);
    lumenfold::test::drainMessageQueue (100);
    EXPECT_NEAR (steps->getValue(), expected, 1.0e-6f);

    instance->releaseResources();
}
