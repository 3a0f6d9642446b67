#pragma once

#include "core/ZRPlayhead.h"
#include "core/ZRProcessor.h"
#include "engine/ZRLumenfoldModel.h"
#include "parameters/HostParameterProbe.h"
#include "parameters/ZRExposedParameter.h"
#include "support/HeadlessEngine.h"
#include "support/ManagedEngine.h"

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace lumenfold::test
{
//==============================================================================
/**
    What the outside world hears of the engine, in one ordered list: the model's
    notifications ("playChanged 0"), the playhead's ("playhead playing 0") and the
    reports to host parameters ("report 2 1"), as they happen.
*/
class EngineLog : public ZRLumenfoldModel::Listener,
                  public ZRPlayhead::Listener
{
public:
    std::vector<std::string> events;

    void clear() { events.clear(); }

    /** The events whose text starts with prefix. */
    std::vector<std::string> startingWith (const std::string& prefix) const
    {
        std::vector<std::string> result;

        for (const auto& e : events)
            if (e.rfind (prefix, 0) == 0)
                result.push_back (e);

        return result;
    }

    /** How many events start with prefix. */
    size_t count (const std::string& prefix) const { return startingWith (prefix).size(); }

    static std::string report (ZRLumenfoldModel::HostParameter slot, float value)
    {
        return "report " + std::to_string ((int) slot) + " " + text (value);
    }

    /** Whole numbers without a fraction ("1"), others as the framework writes them. */
    static std::string text (double value)
    {
        if (value == std::floor (value) && std::abs (value) < 1.0e15)
            return std::to_string ((long long) value);

        return juce::String (value).toStdString();
    }

    //==============================================================================
    void add (const std::string& name, double value) { events.push_back (name + " " + text (value)); }
    void add (const std::string& name) { events.push_back (name); }

    void freeOffsetChanged (double v) override                  { add ("freeOffsetChanged", v); }
    void playChanged (bool v) override                          { add ("playChanged", v); }
    void numOfArpStepsChanged (int v) override                  { add ("numOfArpStepsChanged", v); }
    void notesDutarionChanged (float v) override                { add ("notesDutarionChanged", v); }
    void keyboardModeActiveChanged (bool v) override            { add ("keyboardModeActiveChanged", v); }
    void retriggerActiveChanged (bool v) override               { add ("retriggerActiveChanged", v); }
    void quantizedOffsetIndexChanged (int v) override           { add ("quantizedOffsetIndexChanged", v); }
    void loopLengthChanged (ZRLoopLength v) override            { add ("loopLengthChanged", (int) v); }
    void arpSpeedChanged (double v) override                    { add ("arpSpeedChanged", v); }
    void syncActiveChanged (bool v) override                    { add ("syncActiveChanged", v); }
    void triggerBarActiveChanged() override                     { add ("triggerBarActiveChanged"); }
    void forceStepsPostionUIToCenterChanged() override          { add ("forceStepsPostionUIToCenterChanged"); }
    void showNotesChanged (bool v) override                     { add ("showNotesChanged", v); }
    void showLinesChanged (bool v) override                     { add ("showLinesChanged", v); }
    void probabilityChanged (int v) override                    { add ("probabilityChanged", v); }
    void speedOffsetChanged (float v) override                  { add ("speedOffsetChanged", v); }
    void globalOffsetChanged (double v) override                { add ("globalOffsetChanged", v); }
    void linkPlayWithDAWChanged (bool v) override               { add ("linkPlayWithDAWChanged", v); }
    void minVelocityChanged (int v) override                    { add ("minVelocityChanged", v); }
    void maxVelocityChanged (int v) override                    { add ("maxVelocityChanged", v); }
    void randomVelocityActiveChanged (bool v) override          { add ("randomVelocityActiveChanged", v); }
    void invertDirectionChanged (bool v) override               { add ("invertDirectionChanged", v); }
    void noteEditorSelectedTypeChanged (ZRNoteEditorType v) override { add ("noteEditorSelectedTypeChanged", (int) v); }
    void stepsSelectedChanged() override                        { add ("stepsSelectedChanged"); }
    void useInputNotesChanged (bool v) override                 { add ("useInputNotesChanged", v); }
    void evenOffsetChanged (float v) override                   { add ("evenOffsetChanged", v); }
    void showScaleEditorChanged (bool v) override               { add ("showScaleEditorChanged", v); }
    void showOrbitsChanged (bool v) override                    { add ("showOrbitsChanged", v); }
    void maintainControlVisibilityChanged (bool v) override     { add ("maintainControlVisibilityChanged", v); }
    void triggerBarOctavesChanged() override                    { add ("triggerBarOctavesChanged"); }
    void toggleRandomOctaveModeChanged() override               { add ("toggleRandomOctaveModeChanged"); }
    void quantizeActiveChanged (bool v) override                { add ("quantizeActiveChanged", v); }
    void gridSizeChanged (int v) override                       { add ("gridSizeChanged", v); }
    void quantizeNoteDurationActivechanged (bool v) override    { add ("quantizeNoteDurationActivechanged", v); }
    void quantizedNoteDurationChanged (double v) override       { add ("quantizedNoteDurationChanged", v); }
    void secondVoiceForBarActiveChanged (int bar, bool v) override { add ("secondVoiceForBarActiveChanged " + std::to_string (bar), v); }
    void secondVoiceForBarTransposeChanged (int bar, int v) override { add ("secondVoiceForBarTransposeChanged " + std::to_string (bar), v); }

    void syncToHostChanged (bool v) override                    { add ("playhead sync", v); }
    void playingChanged (bool v) override                       { add ("playhead playing", v); }
    void tempoChanged (double v) override                       { add ("playhead tempo", v); }
};

//==============================================================================
/**
    One engine as a processor holds it: the processor (whose callback lock guards
    the playhead), its playhead, an owner and the model, with the steps laid out
    as after preparation for playback at 44.1 kHz and 120 beats per minute.
    EngineRig gives the model a fake owner; ManagedEngineRig the real central
    owner, for the tests that need its managers.

    With hostParameters, every host-parameter slot of the model is filled with a
    parameter whose set function writes the report into the log; the parameters
    are owned by a probe processor as the plug-in owns them.
*/
template <typename Engine>
struct BasicEngineRig
{
    explicit BasicEngineRig (bool hostParameters = false)
    {
        model.updateOffsets();
        model.updateSpeeds();

        model.listeners.add (&log);
        playhead.listeners.add (&log);

        if (hostParameters)
            fillHostParameters();
    }

    ~BasicEngineRig()
    {
        model.listeners.remove (&log);
        playhead.listeners.remove (&log);

        for (int i = 0; i < ZRLumenfoldModel::numHostParameters; ++i)
            model.setHostParameter ((ZRLumenfoldModel::HostParameter) i, nullptr);
    }

    /** The last value reported to the slot's parameter, if any. */
    std::optional<float> lastReport (ZRLumenfoldModel::HostParameter slot) const
    {
        std::optional<float> value;

        for (const auto& [s, v] : reports)
            if (s == slot)
                value = v;

        return value;
    }

    HostParameterProbe probe; // owns the host parameters and outlives the model
    ZRProcessor processor;
    Engine engine { &processor };
    ZRPlayhead& playhead { engine.playhead };
    decltype (Engine::manager)& manager { engine.manager };
    ZRLumenfoldModel& model { engine.model };
    EngineLog log;
    std::vector<std::pair<ZRLumenfoldModel::HostParameter, float>> reports;

private:
    void fillHostParameters()
    {
        for (int i = 0; i < ZRLumenfoldModel::numHostParameters; ++i)
        {
            const auto slot = (ZRLumenfoldModel::HostParameter) i;

            ZRExposedParameterBinding binding;
            binding.name = "slot " + juce::String (i);
            binding.set = [this, slot] (float value)
            {
                reports.emplace_back (slot, value);
                log.events.push_back (EngineLog::report (slot, value));
            };
            binding.get = [] { return 0.0f; };
            binding.toText = [] (float v, int) { return juce::String (v); };
            binding.fromText = [] (const juce::String& t) { return t.getFloatValue(); };

            auto* parameter = new ZRExposedParameter (binding);
            probe.addParameter (parameter);
            model.setHostParameter (slot, parameter);
        }
    }
};

using EngineRig = BasicEngineRig<HeadlessEngine>;
using ManagedEngineRig = BasicEngineRig<ManagedEngine>;
} // namespace lumenfold::test
