/*
 * Turns a manager's loaded state into a list of text lines, so a test can compare two loads and
 * see from the differing line which value went astray. The three flags leave out groups of values
 * that a comparison may have to ignore; the rest is listed on every call. Both sides must be
 * described with the same flags, or the lists differ for that reason alone. The values are read
 * one after another under no common lock, so a load still running on another thread can show up
 * half old and half new.
 */
#pragma once

#include <JuceHeader.h>

#include "core/ZRManager.h"
#include "engine/ZRLumenfoldModel.h"
#include "midi/ZRMidiManager.h"
#include "midi/ZRMidiMappingsManager.h"

namespace lumenfold::test
{
/** Which parts of a manager's values describeLoadedValues lists. */
struct LoadedValuesParts
{
    /** The view switches, the keep list, the editor values and the MIDI mappings:
        what only a full state carries. */
    bool fullStateOnly = true;

    /** Play, keyboard mode, the link of play to the host and the duration-quantize
        switch: the starting keep list holds them, so a preset load leaves them as
        the previous preset left them. */
    bool startingKeepList = true;

    /** The random list, which loads only ever add to. */
    bool randomList = true;
};

/** Every value a state or preset load sets, one "name=value" line each, in a fixed
    order: two managers that give the same lines hold the same loaded values. */
inline juce::StringArray describeLoadedValues (ZRManager& manager, LoadedValuesParts parts = {})
{
    juce::StringArray lines;
    auto& model = manager.getModel();

    // Several callers cast their value to int first, so that the line holds a plain number.
    const auto add = [&lines] (const juce::String& name, const auto& value)
    { lines.add (name + "=" + juce::String (value)); };
    const auto addSwitch = [&lines] (const juce::String& name, bool value)
    { lines.add (name + "=" + (value ? "1" : "0")); };
    // Full precision, so a value that moved by one ulp shows.
    const auto addNumber = [&lines] (const juce::String& name, double value)
    { lines.add (name + "=" + juce::String (value, 17)); };

    if (parts.fullStateOnly)
    {
        add ("editorWidth", manager.editorWidth.load());
        add ("editorHeight", manager.editorHeight.load());
        // Widening a float to double is exact: 0.1f prints as 0.10000000149011612, so the
        // neighbouring float gives a different line.
        addNumber ("bottomAreaYPosPercent", (double) manager.bottomAreaYPosPercent.load());
        addSwitch ("showToolTips", manager.showToolTips.load());
        addSwitch ("showNotes", model.getShowNotes());
        addSwitch ("showLines", model.getShowLines());
        addSwitch ("showOrbits", model.getShowOrbits());
        add ("noteEditorSelectedType", (int) model.getNoteEditorSelectedType());
        addSwitch ("maintainControlVisibility", model.getMaintainControlVisibility());
        // Joined in stored order, so the same entries in another order count as a difference.
        add ("keepList", model.getKeepList().joinIntoString (","));

        // One line for each mapping: a mapping that one manager lacks makes its list shorter and
        // shifts the lines after it.
        for (const auto& [identifier, controller] : manager.getMidiMappingsManager().mappings)
            add ("mapping." + identifier, controller);
    }

    add ("controlMode", (int) manager.controlMode.load());

    // Listed whatever parts are chosen, as is the control mode above.
    for (int bar = 0; bar < ZRGlobal::numTriggerBars; ++bar)
        add ("midiChannel" + juce::String (bar), manager.getMidiManager().getMidiChannelForTiggerBar (bar));

    // With this part off, managers that began with different switches can still give equal lists
    // after loading the same preset.
    if (parts.startingKeepList)
    {
        addSwitch ("play", model.getPlay());
        addSwitch ("keyboardModeActive", model.getKeyboardModeActive());
        addSwitch ("linkPlayWithDAW", model.getLinkPlayWithDAW());
        addSwitch ("quantizeNoteDurationActive", model.getQuantizeNoteDurationActive());
    }

    add ("scale", model.getScale());
    add ("rootNote", model.getRootNote());
    add ("numOfArpSteps", model.getNumOfArpSteps());
    addNumber ("notesDurationInSeconds", (double) model.getNotesDurationInSeconds());
    add ("noteCollection", model.getNoteCollection());
    addSwitch ("quantizeActive", model.getQuantizeActive());
    add ("gridSize", model.getGridSize());
    addNumber ("evenOffset", (double) model.getEvenOffset());
    addSwitch ("showScaleEditor", model.getShowScaleEditor());
    add ("octaveOptionSelected", (int) model.getOctaveOptionSelected());
    addNumber ("quantizedNoteDuration", model.getQuantizedNoteDuration());
    add ("quantizedOffset", model.getQuantizedOffsetIndex());
    add ("loopLength", (int) model.getLoopLength());
    addNumber ("freeOffset", model.getFreeOffset());
    addSwitch ("retriggerActive", model.getRetriggerActive());
    add ("probability", model.getProbability());
    addNumber ("speedOffset", (double) model.getSpeedOffset());
    addSwitch ("randomVelocityActive", model.getRandomVelocityActive());
    add ("minVelocity", model.getMinVelocity());
    add ("maxVelocity", model.getMaxVelocity());
    addSwitch ("invertDirection", model.getInvertDirection());
    addNumber ("globalOffset", model.getGlobalOffset());
    addSwitch ("useInputNotes", model.getUseInputNotes());
    addNumber ("tempoBpm", model.getTempoBpm());
    addSwitch ("syncActive", model.getSyncActive());
    add ("minNote", model.getMinNote());
    add ("maxNote", model.getMaxNote());
    addSwitch ("linkRangeNotesActive", model.getLinkRangeNotesActive());

    for (int bar = 0; bar < ZRGlobal::numTriggerBars; ++bar)
    {
        // Keeps the bars apart, as in bar0.octave and bar1.octave.
        const auto prefix = "bar" + juce::String (bar) + ".";
        addSwitch (prefix + "active", model.getTriggerBarActive (bar));
        add (prefix + "octave", (int) model.getTriggerBarOctave (bar));
        addSwitch (prefix + "randomOctave", model.getTriggerRandomBarActive (bar));

        juce::String row;

        // One digit for each option in stored order: on, off, on becomes 101.
        for (const auto& option : model.getOctaveOptionsAvailableForTrigger()[(size_t) bar])
            row << (option.load() ? "1" : "0");

        add (prefix + "octaveOptions", row);
        addSwitch (prefix + "secondVoice", model.getSecondVoiceForBarActive (bar));
        add (prefix + "secondVoiceTranspose", model.getSecondVoiceForBarTranspose (bar));
    }

    // Entries are compared by order as well as by content, so what a manager loaded earlier can
    // show here.
    if (parts.randomList)
        add ("randomList", model.getRandomList().joinIntoString (","));

    {
        const auto& scales = model.getMidiScales();
        // Held for the whole loop, because getReference hands out references into the array, which
        // must not change while its names and intervals are read. The enclosing braces release it
        // before the steps are listed.
        const juce::ScopedLock scalesLock (scales.lock);

        for (int i = 0; i < scales.scales.size(); ++i)
        {
            juce::StringArray intervals;

            for (auto interval : scales.scales.getReference (i).intervals)
                intervals.add (juce::String (interval));

            // A first scale named Minor with the intervals 0, 2 and 3 gives
            // scalesList0=Minor:0,2,3.
            add ("scalesList" + juce::String (i), scales.scales.getReference (i).name + ":" + intervals.joinIntoString (","));
        }
    }

    for (int i = 0; i < ZRLumenfoldModel::numSteps; ++i)
    {
        const auto& step = model.getStep (i);
        // The note is listed for a silent step too, so "off 60" and "off 62" differ although
        // neither step is active.
        add ("step" + juce::String (i), juce::String (step.active.load() ? "on " : "off ") + juce::String (step.note.load()));
    }

    return lines;
}
} // namespace lumenfold::test
