#pragma once

#include <JuceHeader.h>

#include "ZRExposedParameterBinding.h"

//==============================================================================
/**
    A host parameter that adapts one engine value: its name, steps, flags,
    default and conversions come from a ZRExposedParameterBinding.

    The parameter stores no value of its own. The host's setValue goes straight
    to the engine setter (marked as coming from the host, so nothing is echoed
    back) and getValue reads the engine.

    Engine changes reach the host through setValueNotifyingHost, on the message
    thread only (ZRManager::setExposedParameterValue brings them there).
*/
class ZRExposedParameter : public juce::AudioProcessorParameter
{
public:
    /** Copies the binding; none of its functions may be empty. */
    explicit ZRExposedParameter (const ZRExposedParameterBinding& binding);

    ~ZRExposedParameter() override;

    //==============================================================================
    /** Returns the engine's current value, normalised. */
    float getValue() const override;

    /** Applies a normalised value to the engine as a host change. */
    void setValue (float newValue) override;

    float getDefaultValue() const override;

    /** Returns the whole name, whatever length is asked: hosts that shorten names
        do it themselves. */
    juce::String getName (int maximumStringLength) const override;

    /** Always empty: the units are part of the value texts. */
    juce::String getLabel() const override;

    int getNumSteps() const override;
    bool isDiscrete() const override;
    juce::String getText (float normalisedValue, int maximumStringLength) const override;
    float getValueForText (const juce::String& text) const override;
    bool isMetaParameter() const override;

    //==============================================================================
    /** Reports an engine change to the host as one complete gesture (begin, value,
        end) unless a gesture is already open. The value also passes through
        setValue, so the engine setter sees it again, marked as coming from the host.

        This takes the place of the base class's function of the same name for every
        caller that knows the parameter's type. Message thread only.
    */
    void setValueNotifyingHost (float newValue);

private:
    //==============================================================================
    juce::String name;
    int numSteps;
    bool discrete;
    float defaultValue;
    bool metaParameter;
    std::function<void (float)> set;
    std::function<float()> get;
    std::function<juce::String (float, int)> toText;
    std::function<float (const juce::String&)> fromText;

    /** Says a change gesture is already open; nothing opens one from outside yet. */
    bool gestureActive = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRExposedParameter)
};
