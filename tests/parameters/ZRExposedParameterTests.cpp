/*
 * Checks an exposed parameter on its own, with a small recording engine in place of the model.
 * Reads, writes and text go through the functions of the binding, and properties such as the name
 * and step count come from its fields. The later tests add the parameter to a probe host, which
 * gives it an index, and check that a change reported by the engine reaches the host and the
 * parameter's own listeners as begin, value, end.
 */
#include <gtest/gtest.h>

#include "HostParameterProbe.h"
#include "parameters/ZRExposedParameter.h"

namespace
{
/** A binding over a plain float, recording every value its set function sees. */
struct RecordingEngine
{
    // Differs from the default of 0.75f below, so a test can tell the current value from the
    // default.
    float value = 0.25f;
    juce::Array<float> setCalls;

    // The functions capture this, so the engine must stay in place and outlive each parameter made
    // from the binding.
    ZRExposedParameterBinding binding (const juce::String& name = "A LONG PARAMETER NAME")
    {
        ZRExposedParameterBinding b;
        b.name = name;
        b.numSteps = 7;
        b.isDiscrete = true;
        b.defaultValue = 0.75f;
        b.isMetaParameter = true;
        b.set = [this] (float v)
        { setCalls.add (v); value = v; };
        b.get = [this]
        { return value; };
        b.toText = [] (float v, int)
        { return "text " + juce::String (v); };
        // Ignores its text, so getting 0 back for "0.9" proves that this function was asked.
        b.fromText = [] (const juce::String&)
        { return 0.0f; };
        return b;
    }
};
} // namespace

TEST (ExposedParameter, ReportsTheBindingsPropertiesAndTheWholeName)
{
    RecordingEngine engine;
    ZRExposedParameter parameter (engine.binding());

    // JUCE passes a maximum length here; the parameter is expected to disregard it and give the
    // name in full even for 4.
    EXPECT_EQ (parameter.getName (4), "A LONG PARAMETER NAME");
    EXPECT_EQ (parameter.getName (1024), "A LONG PARAMETER NAME");
    EXPECT_EQ (parameter.getLabel(), "");
    EXPECT_EQ (parameter.getNumSteps(), 7);
    EXPECT_TRUE (parameter.isDiscrete());
    EXPECT_FALSE (parameter.isBoolean());
    EXPECT_TRUE (parameter.isMetaParameter());
    EXPECT_TRUE (parameter.isAutomatable());
    EXPECT_FALSE (parameter.isOrientationInverted());
    EXPECT_EQ (parameter.getDefaultValue(), 0.75f);
    EXPECT_EQ (parameter.getVersionHint(), 1);
}

TEST (ExposedParameter, ReadsAndWritesTheEngineThroughTheBinding)
{
    RecordingEngine engine;
    ZRExposedParameter parameter (engine.binding());

    EXPECT_EQ (parameter.getValue(), 0.25f);
    parameter.setValue (0.5f);
    EXPECT_EQ (engine.value, 0.5f);
    EXPECT_EQ (parameter.getValue(), 0.5f);
    EXPECT_EQ (parameter.getText (0.125f, 3), "text 0.125");
    EXPECT_EQ (parameter.getCurrentValueAsText(), "text 0.5");
    EXPECT_EQ (parameter.getValueForText ("0.9"), 0.0f);
}

TEST (ExposedParameter, EngineReportReachesTheHostAsOneCompleteGesture)
{
    RecordingEngine engine;
    // Declared after the engine so that it is destroyed first: the processor owns the parameters
    // added to it, and their bindings point at the engine.
    HostParameterProbe host;
    // This one takes index 0, so the events below show that the second parameter reports under its
    // own index, 1.
    host.addParameter (new ZRExposedParameter (engine.binding ("FIRST")));
    auto* parameter = new ZRExposedParameter (engine.binding ("SECOND"));
    host.addParameter (parameter);

    parameter->setValueNotifyingHost (0.5f);

    EXPECT_EQ (host.events, juce::StringArray ({"begin 1", "value 1 0.5", "end 1"}));
    // The report passes back through the set function, as a host change would.
    EXPECT_EQ (engine.setCalls, juce::Array<float> ({0.5f}));

    parameter->setValueNotifyingHost (0.25f);
    // Two gestures of three lines each, which puts the second value line at position 4.
    EXPECT_EQ (host.events.size(), 6);
    EXPECT_EQ (host.events[4], "value 1 0.25");
}

TEST (ExposedParameter, EngineReportAlsoTellsTheParametersOwnListeners)
{
    struct Listener : juce::AudioProcessorParameter::Listener
    {
        juce::StringArray seen;
        void parameterValueChanged (int index, float v) override { seen.add ("value " + juce::String (index) + " " + juce::String (v)); }
        void parameterGestureChanged (int index, bool starting) override { seen.add ((starting ? "begin " : "end ") + juce::String (index)); }
    };

    RecordingEngine engine;
    HostParameterProbe host;
    auto* parameter = new ZRExposedParameter (engine.binding());
    host.addParameter (parameter);

    Listener listener;
    parameter->addListener (&listener);
    parameter->setValueNotifyingHost (1.0f);
    // The listener is destroyed before the host and its parameter, so it must come off the list
    // while it still exists.
    parameter->removeListener (&listener);

    EXPECT_EQ (listener.seen, juce::StringArray ({"begin 0", "value 0 1", "end 0"}));
}
