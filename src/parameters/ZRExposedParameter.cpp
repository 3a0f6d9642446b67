/*
 * Passes host calls on to four functions copied from a binding at construction, next to a name,
 * step count, flags and default that stay as copied. Host changes enter through setValue and run
 * the setter alone; engine changes enter through setValueNotifyingHost, which runs the same setter
 * and then tells the listeners. Reads call the getter each time, so there is no cached value to
 * keep in step.
 */
#include "ZRExposedParameter.h"

namespace
{
// A builder that forgot a function would leave the host calling into an empty
// std::function; these stand-ins keep the parameter inert instead.
template <typename Function, typename Fallback>
Function orFallback (const Function& function, Fallback fallback)
{
    // Debug builds report the empty function here; the fallback then takes over, so a missing
    // getter reads as 0.0 and a missing setter discards the value.
    jassert (function != nullptr);
    return function != nullptr ? function : Function (fallback);
}
} // namespace

//==============================================================================
ZRExposedParameter::ZRExposedParameter (const ZRExposedParameterBinding& binding)
    : juce::AudioProcessorParameter (1)
    , name (binding.name)
    , numSteps (binding.numSteps)
    , discrete (binding.isDiscrete)
    , defaultValue (binding.defaultValue)
    , metaParameter (binding.isMetaParameter)
    , set (orFallback (binding.set, [] (float) {}))
    , get (orFallback (binding.get, []
                       { return 0.0f; }))
    , toText (orFallback (binding.toText, [] (float, int)
                          { return juce::String(); }))
    , fromText (orFallback (binding.fromText, [] (const juce::String&)
                            { return 0.0f; }))
{
}

ZRExposedParameter::~ZRExposedParameter() = default;

//==============================================================================
float ZRExposedParameter::getValue() const
{
    return get();
}

void ZRExposedParameter::setValue (float newValue)
{
    set (newValue);
}

float ZRExposedParameter::getDefaultValue() const
{
    return defaultValue;
}

juce::String ZRExposedParameter::getName (int) const
{
    return name;
}

juce::String ZRExposedParameter::getLabel() const
{
    return {};
}

int ZRExposedParameter::getNumSteps() const
{
    return numSteps;
}

bool ZRExposedParameter::isDiscrete() const
{
    return discrete;
}

juce::String ZRExposedParameter::getText (float normalisedValue, int maximumStringLength) const
{
    return toText (normalisedValue, maximumStringLength);
}

float ZRExposedParameter::getValueForText (const juce::String& text) const
{
    return fromText (text);
}

bool ZRExposedParameter::isMetaParameter() const
{
    return metaParameter;
}

//==============================================================================
void ZRExposedParameter::setValueNotifyingHost (float newValue)
{
    JUCE_ASSERT_MESSAGE_THREAD

    if (!gestureActive)
        beginChangeGesture();

    // The setter runs before the listeners are told, so a listener that calls getValue reads the
    // engine after the setter has returned.
    setValue (newValue);
    sendValueChangedMessageToListeners (newValue);

    // Tests the same flag as the opening check, so a gesture begun here is ended here and one
    // already open stays open.
    if (!gestureActive)
        endChangeGesture();
}
