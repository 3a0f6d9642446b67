#include "ZRProcessor.h"

#include "core/ZRFileReader.h"
#include "core/ZRPopupController.h"
#include "editor/ZREditor.h"
#include "engine/ZREngineNoteCut.h"
#include "engine/ZRGlobal.h"
#include "engine/ZRLumenfoldModel.h"
#include "engine/ZRNotificationDeferral.h"
#include "library/ZRKeptPatterns.h"
#include "library/ZRLibraryManager.h"
#include "midi/ZRMidiMappingsManager.h"
#include "midi/ZRMidiRecorder.h"
#include "parameters/ZRHostParameters.h"
#include "sampler/ZRSampler.h"
#include "shared/ZRThreadActivity.h"

#include <cmath>
#include <utility>

namespace
{
constexpr int numMidiChannels = 16;
constexpr int allNotesOffController = 123;

/** Room for a busy block's set-aside events, reserved before playback. */
constexpr int setAsideBytes = 4096;

/** Room for the MIDI of the busiest block: a stop ends every played note on all
    sixteen channels (2048 events of nine bytes each in a juce::MidiBuffer), with
    the block's own notes, carried events and the input passed through on top. */
constexpr int blockMidiBytes = 65536;

bool isNoteOnOrOff (const juce::uint8* data) noexcept
{
    const auto status = data[0];
    return status >= 0x80 && status <= 0x9f;
}

bool isPitchWheel (const juce::uint8* data) noexcept
{
    return (data[0] & 0xf0) == 0xe0;
}
} // namespace

//==============================================================================
ZRProcessor::ZRProcessor()
    : AudioProcessor (BusesProperties()
                          .withInput ("Input", juce::AudioChannelSet::stereo(), true)
                          .withOutput ("Output", juce::AudioChannelSet::stereo(), true)),
      manager (this, playhead),
      playhead (this)
{
    setAside.ensureSize (setAsideBytes);
    spareBlockMidi.ensureSize ((size_t) blockMidiBytes);

    // Plug-in only, in the order hosts address them by.
    ZRHostParameters::registerAll (*this, manager.getModel(), manager.getMidiRecorder());
}

ZRProcessor::~ZRProcessor()
{
    // Before anything else: a timer or a delivery of ours that the message thread
    // is running now is finished first, and none starts until the members are gone.
    teardownLock.engage();

    // The playhead is destroyed before the manager, and a preset job of the manager
    // may still be running: it must finish while the playhead it reaches exists.
    manager.stopBackgroundWork();
}

//==============================================================================
void ZRProcessor::prepareToPlay (double sampleRate, int samplesPerBlock)
{
    auto& midiManager = manager.getMidiManager();

    if (sampleRate != midiManager.sampleRate)
    {
        const juce::ScopedLock sl (midiManager.lock);
        midiManager.sampleRate = sampleRate;
    }

    playhead.setSampleRate (sampleRate);
    manager.getModel().reset();

    // Playback starts anew: nothing sent before it acts after it.
    manager.getMidiMappingsManager().dropKeptControllers();

    if (auto* sampler = manager.getSampler())
    {
        sampler->setPlaybackSampleRate (sampleRate);
        sampler->prepare (getTotalNumOutputChannels(), samplesPerBlock);
    }

    setAside.ensureSize (setAsideBytes);
    spareBlockMidi.ensureSize ((size_t) blockMidiBytes);
    spareBlockMidiReserved = true;
}

void ZRProcessor::releaseResources()
{
    manager.getMidiMappingsManager().dropKeptControllers();
}

bool ZRProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    const auto& out = layouts.getMainOutputChannelSet();

    if (out != juce::AudioChannelSet::mono() && out != juce::AudioChannelSet::stereo())
        return false;

    return layouts.getMainInputChannelSet() == out;
}

//==============================================================================
void ZRProcessor::requestAllNotesOff()
{
    allNotesOffPending = true;
}

void ZRProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
{
    const ZRNotificationDeferral::ScopedPassThrough blockCallsPassThrough;
    const juce::ScopedNoDenormals noDenormals;
    const auto numSamples = buffer.getNumSamples();
    const auto standalone = ZRManager::isStandalone();

    buffer.clear();
    makeRoomInBlockMidi (midi);
    hostBypassed = false;

    if (allNotesOffPending.exchange (false))
    {
        // Added after any input already at position 0.
        for (int channel = 1; channel <= numMidiChannels; ++channel)
            midi.addEvent (juce::MidiMessage::controllerEvent (channel, allNotesOffController, 0), 0);

        // While bypassed nothing below runs, so the device would never hear the
        // burst and its notes would hang.
        if (manager.bypassActive.load() && standalone)
        {
            setAside.clear();

            for (int channel = 1; channel <= numMidiChannels; ++channel)
                setAside.addEvent (juce::MidiMessage::controllerEvent (channel, allNotesOffController, 0), 0);

            sendToMidiOutput (setAside);
        }
    }

    // The plug-in's own bypass passes the input through just as the host's
    // does, so it keeps the same books: a key released meanwhile goes up for
    // the engine afterwards, and one pressed meanwhile ends at the synth.
    if (manager.bypassActive.load())
    {
        hostBypass.noteBypassedInput (midi);
        return;
    }

    if (! standalone)
        followHostTransport();

    auto& model = manager.getModel();
    auto& midiManager = manager.getMidiManager();

    setAside.clear();
    hostBypass.prepareEngineInput (midi, setAside);

    for (const auto metadata : midi)
    {
        const auto* data = metadata.data;

        if (metadata.numBytes <= 0 || isNoteOnOrOff (data))
            continue;

        setAside.addEvent (data, metadata.numBytes, metadata.samplePosition);

        if (standalone && isPitchWheel (data) && metadata.numBytes >= 3)
            pitchBendValue = data[1] + 128 * data[2];
    }

    midiManager.keyboardState.processNextMidiBuffer (midi, 0, numSamples, true);
    manager.getMidiMappingsManager().midiHandler (midi);
    model.processBlock (buffer, midi);
    // An offline render may keep the message thread from collecting for long;
    // then the capture keeps everything rather than leaving events out.
    manager.getMidiRecorder().captureBlock (midi, isNonRealtime());

    if (standalone)
    {
        if (auto* sampler = manager.getSampler())
            sampler->renderBlock (buffer, midi, pitchBendValue.load());

        if (playhead.transportRunning.load())
            playhead.transportPosition += numSamples;

        sendToMidiOutput (midi);
    }

    // Controllers, pitch wheel and the rest leave after the generated notes of the
    // same position.
    midi.addEvents (setAside, 0, -1, 0);
}

void ZRProcessor::processBlockBypassed (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
{
    const ZRNotificationDeferral::ScopedPassThrough blockCallsPassThrough;
    const juce::ScopedNoDenormals noDenormals;

    // The audio passes as the framework passes it for a bypassed processor.
    for (auto channel = getTotalNumInputChannels(); channel < buffer.getNumChannels(); ++channel)
        buffer.clear (channel, 0, buffer.getNumSamples());

    makeRoomInBlockMidi (midi);
    hostBypass.noteBypassedInput (midi);

    if (std::exchange (hostBypassed, true))
        return;

    // What the host sent before it bypassed the processor does not act after.
    manager.getMidiMappingsManager().dropKeptControllers();

    // The engine stops running with notes sounding: they end now, before the
    // input, so a key pressed at the bypass's first sample still sounds.
    hostBypass.holdInput (midi);
    ZREngineNoteCut (manager.getModel()).endEverySoundingNote (midi, buffer.getNumSamples());

    allNotesOffPending = false;

    for (int channel = 1; channel <= numMidiChannels; ++channel)
        midi.addEvent (juce::MidiMessage::controllerEvent (channel, allNotesOffController, 0), 0);

    if (ZRManager::isStandalone())
        sendToMidiOutput (midi);

    midi.addEvents (hostBypass.getHeldInput(), 0, -1, 0);
}

void ZRProcessor::makeRoomInBlockMidi (juce::MidiBuffer& midi) noexcept
{
    // Hosts reserve their MIDI buffer for a few hundred events (JUCE's VST3 wrapper
    // 2048 bytes, its standalone player what the busiest block so far needed) and
    // keep whatever it grows to. Growing it inside the block would allocate, so the
    // first time a host hands us a buffer, it takes over our reserved storage,
    // events and all; its own storage waits as the spare until the next
    // prepareToPlay reserves room in it again.
    if (&midi == roomyBlockMidi || !spareBlockMidiReserved)
        return;

    spareBlockMidi.clear();
    spareBlockMidi.swapWith (midi);
    midi.addEvents (spareBlockMidi, 0, -1, 0);
    spareBlockMidi.clear();

    roomyBlockMidi = &midi;
    spareBlockMidiReserved = false;
}

void ZRProcessor::followHostTransport()
{
    auto* hostPlayHead = getPlayHead();

    if (hostPlayHead == nullptr)
        return;

    const auto position = hostPlayHead->getPosition();

    if (! position.hasValue())
        return;

    auto& model = manager.getModel();
    const auto hostTempo = position->getBpm();

    // A tempo change or a linked start moves the engine under its lock. Another
    // thread may hold that lock for a while (a host saving the state, a change
    // from the editor), and the block never waits for it: the change is made
    // whole, playhead and engine together, by the first block that finds the
    // lock free. The host reports its tempo and play state in every block, so
    // nothing it asks for is lost.
    if (model.getSyncActive() && hostTempo.hasValue())
    {
        const juce::ScopedTryLock engineLock (model.getLock());

        // The playhead ignores a tempo that is not a finite number above zero.
        if (engineLock.isLocked())
            playhead.setTempo (*hostTempo);
    }

    playhead.setTransportRunning (position->getIsPlaying());

    if (hostTempo.hasValue())
        playhead.setTransportTempo (*hostTempo);

    if (model.getLinkPlayWithDAW())
    {
        const juce::ScopedTryLock engineLock (model.getLock());

        if (engineLock.isLocked())
            model.setPlay (position->getIsPlaying());
    }

    playhead.transportPosition = transportPositionFor (*position, playhead.transportTempo.load(), playhead.sampleRate.load());
}

juce::int64 ZRProcessor::transportPositionFor (const juce::AudioPlayHead::PositionInfo& position,
                                               double transportTempo, double sampleRate) noexcept
{
    if (const auto samples = position.getTimeInSamples(); samples.hasValue() && *samples != 0)
        return *samples;

    // A host that gives no time in samples (or 0) may still give a musical position.
    // It is counted at the transport's tempo, the tempo the capture turns samples
    // back into ticks with, so a captured event lands on the host's beat.
    if (const auto quarterNotes = position.getPpqPosition(); quarterNotes.hasValue() && *quarterNotes != 0.0
                                                               && ZRPlayhead::isUsableTempo (transportTempo))
        return (juce::int64) std::floor (*quarterNotes * 60.0 / transportTempo * sampleRate);

    return 0;
}

void ZRProcessor::sendToMidiOutput (const juce::MidiBuffer& midi)
{
    manager.getMidiManager().sendToOutputDevice (midi);
}

//==============================================================================
juce::AudioProcessorEditor* ZRProcessor::createEditor()
{
    return new ZREditor (*this);
}

//==============================================================================
void ZRProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    const ZRThreadActivity::Scope saving (ZRThreadActivity::Kind::savingState);
    juce::XmlElement state (ZRGlobal::stateXmlTag);
    manager.saveStateToXml (&state, false);
    copyXmlToBinary (state, destData);

    auto isReadable = [&destData]
    {
        const auto* text = static_cast<const char*> (destData.getData()) + 8;
        return ZRXmlChecker::check (text, destData.getSize() - 9) == ZRXmlChecker::Verdict::accepted;
    };

    if (isReadable())
        return;

    // The loads keep only what writes back readable, so this should never
    // happen. Should the stored patterns still make the state unreadable, the
    // host gets the current state without them rather than an older one, in
    // which every later edit would be lost, and the user is told.
    ZRKeptPatterns::leaveOutStore (state);
    copyXmlToBinary (state, destData);
    jassert (isReadable());

    manager.getPopupController().addPopupMessage (ZRPopupType::failedSavingPreset,
                                                  manager.getLibraryManager().currentPresetName.get());
}

void ZRProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    const auto state = ZRFileReader::readBinaryXml (data, sizeInBytes);

    if (state == nullptr || ! state->getTagName().equalsIgnoreCase (ZRGlobal::stateXmlTag))
        return;

    manager.loadStateFromXml (state.get(), false);
}

//==============================================================================
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new ZRProcessor();
}
