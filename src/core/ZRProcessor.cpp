#include "ZRProcessor.h"

ZRProcessor::ZRProcessor()
    : AudioProcessor (BusesProperties().withOutput ("Output", juce::AudioChannelSet::stereo(), true))
{
}

ZRProcessor::~ZRProcessor() = default;

void ZRProcessor::prepareToPlay (double, int) {}
void ZRProcessor::releaseResources() {}

bool ZRProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    const auto& out = layouts.getMainOutputChannelSet();
    return out == juce::AudioChannelSet::mono() || out == juce::AudioChannelSet::stereo();
}

void ZRProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    buffer.clear();
}

juce::AudioProcessorEditor* ZRProcessor::createEditor()
{
    return new juce::GenericAudioProcessorEditor (*this);
}

void ZRProcessor::getStateInformation (juce::MemoryBlock&) {}
void ZRProcessor::setStateInformation (const void*, int) {}

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new ZRProcessor();
}
