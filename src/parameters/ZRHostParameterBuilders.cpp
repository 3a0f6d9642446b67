/*
 * Turns engine values into parameters that a plug-in host can show and automate. A builder picks a
 * shape (linear range, choice, switch or unit offset) and gives it a name, functions over the
 * model's setter and getter and, where the shape asks for them, a range, a default and a text
 * function. The resulting ZRExposedParameterBinding goes through keepInSlot, which makes the
 * parameter and registers it with the model. From then on a host change runs through the set
 * function into the model, and a host query through the get function back out. The model must
 * therefore outlive the parameters, while the builder need not.
 */
#include "ZRHostParameterBuilders.h"

#include "ZRExposedParameter.h"
#include "ZRParameterBindings.h"
#include "ZRParameterConversions.h"
#include "shared/ZRParametersIDs.h"

// Each builder runs once, in the plug-in only, when the processor registers its
// host parameters: it builds one parameter, keeps it in the model's slot so that
// the setters can report engine-side changes, and hands it to the processor,
// which owns it. The set functions call the setters marked as coming from the
// host, so a host change is never echoed back; the get functions read the
// engine's atomics without the model lock, as hosts may ask from any thread.

namespace
{
namespace conv = ZRParameterConversions;
namespace shapes = ZRParameterBindings;
using Slot = ZRLumenfoldModel::HostParameter;

// The last step of a builder. The model receives a plain pointer and the caller the ownership, so
// the parameter has to stay alive for as long as the model may still use its slot. The binding may
// be a temporary of the calling expression, because the parameter keeps its own copy.
std::unique_ptr<ZRExposedParameter> keepInSlot (ZRLumenfoldModel& model,
                                                Slot slot,
                                                const ZRExposedParameterBinding& binding)
{
    auto parameter = std::make_unique<ZRExposedParameter> (binding);
    // Must come before the return, while this function still holds the object. The address given
    // to the model stays good afterwards: moving a unique_ptr hands over the ownership and leaves
    // the object where it is.
    model.setHostParameter (slot, parameter.get());
    return parameter;
}

// Finds a bar's slot by counting on from the slot of bar 1: first + 0 is bar 1, first + 4 is bar
// 5. This works only while the eight slots of a group stand next to each other in bar order in the
// enum, so a new slot must not be put between them. The bar is not checked; 8 would give whatever
// slot follows the group.
Slot slotAfter (Slot first, int bar)
{
    return (Slot) ((int) first + bar);
}

// Maps bar 0..7 to its identifier, so that bar 0 gives triggerBar1 and bar 7 gives triggerBar8.
// The index is not checked, and a bar outside that range would read beyond the table.
const juce::String& triggerBarIdentifier (int bar)
{
    // The table holds addresses, not copies, so the function can return a reference to the shared
    // identifier itself and no string is duplicated.
    static const juce::String* const identifiers[] = {
        &ZRParametersIDs::triggerBar1, &ZRParametersIDs::triggerBar2, &ZRParametersIDs::triggerBar3,
        &ZRParametersIDs::triggerBar4, &ZRParametersIDs::triggerBar5, &ZRParametersIDs::triggerBar6,
        &ZRParametersIDs::triggerBar7, &ZRParametersIDs::triggerBar8};
    return *identifiers[bar];
}

// The counterpart of triggerBarIdentifier for the random-octave switches, with the same rule: the
// position in the table is the bar, 0..7, unchecked. Both tables must keep the bar order that
// slotAfter relies on, or a parameter would carry one bar's name and act on another.
const juce::String& triggerBarToggleRandomOctaveIdentifier (int bar)
{
    static const juce::String* const identifiers[] = {
        &ZRParametersIDs::triggerBar1ToggleRandomOctave, &ZRParametersIDs::triggerBar2ToggleRandomOctave,
        &ZRParametersIDs::triggerBar3ToggleRandomOctave, &ZRParametersIDs::triggerBar4ToggleRandomOctave,
        &ZRParametersIDs::triggerBar5ToggleRandomOctave, &ZRParametersIDs::triggerBar6ToggleRandomOctave,
        &ZRParametersIDs::triggerBar7ToggleRandomOctave, &ZRParametersIDs::triggerBar8ToggleRandomOctave};
    return *identifiers[bar];
}

// Fixed names that saved host projects show; bar 5's double blank is one of them.
const char* const triggerBarOctaveNames[] = {
    "TRIGGER BAR 1 OCTAVE", "TRIGGER BAR 2 OCTAVE", "TRIGGER BAR 3 OCTAVE", "TRIGGER BAR 4 OCTAVE",
    "TRIGGER BAR  5 OCTAVE", "TRIGGER BAR 6 OCTAVE", "TRIGGER BAR 7 OCTAVE", "TRIGGER BAR 8 OCTAVE"};

// Looks up the display name in a table keyed by number; a template because it serves both the
// scales and the note collections. A key that is not in the table gives an empty string, so a gap
// in the keys shows up in the host as a blank text rather than failing.
template <typename Map>
juce::String nameOfEntry (const Map& map, int key)
{
    // find is used because the map is const: operator[] would add an entry for a missing key and
    // does not compile here.
    const auto entry = map.find (key);
    return entry != map.end() ? entry->second.name : juce::String();
}

// Text for an octave option, shared by the eight per-bar selectors and the general one so that
// they read alike. It is passed to makeChoice by name, so it must keep the form of taking an int
// and returning a String.
juce::String octaveText (int option)
{
    return conv::entryOrEmpty (ZRGlobal::octaveStrings, option);
}
} // namespace

//==============================================================================
std::unique_ptr<ZRExposedParameter> ZRHostParameterBuilders::getNumOfArpStepsParameter()
{
    // The range and the default are given in steps, 1 up to numSteps with 16 as default, and the
    // shape turns them into the host's 0..1. The capture [&model = model] refers to the engine
    // model itself and not to this builder. Capturing this instead would leave the functions
    // pointing at a destroyed object once the builder is gone. The same capture is used by the
    // builders below.
    return keepInSlot (model, Slot::numOfArpSteps,
                       shapes::makeLinear (
                           conv::displayName (ZRParametersIDs::numOfArpSteps),
                           1.0f, (float) ZRLumenfoldModel::numSteps, ZRLumenfoldModel::numSteps - 1, true, 16.0f,
                           [&model = model] (float count)
                           { model.setNumOfSteps (conv::roundHalfEven (count), true); },
                           [&model = model]
                           { return (float) model.getNumOfArpSteps(); },
                           [] (float count)
                           { return conv::wholeNumberText (count); }));
}

std::unique_ptr<ZRExposedParameter> ZRHostParameterBuilders::getLinkRangeNotesActiveParameter()
{
    // The switch shape hands the function a bool, so no rounding or threshold appears here. The
    // bool after the name is the default told to the host, on in this case; the builder does not
    // itself write it into the model. The second argument of the setter, true, is the mark for a
    // change that comes from the host; leaving it out or passing false would lose that mark.
    return keepInSlot (model, Slot::linkRangeNotesActive,
                       shapes::makeSwitch (
                           conv::displayName (ZRParametersIDs::linkRangeNotesActive), true,
                           [&model = model] (bool on)
                           { model.setLinkRangeNotesActive (on, true); },
                           [&model = model]
                           { return model.getLinkRangeNotesActive(); }));
}

std::unique_ptr<ZRExposedParameter> ZRHostParameterBuilders::getKeyboardModeActiveParameter()
{
    return keepInSlot (model, Slot::keyboardModeActive,
                       shapes::makeSwitch (
                           conv::displayName (ZRParametersIDs::keyboardModeActive), false,
                           [&model = model] (bool on)
                           { model.setKeyboardModeActive (on, true); },
                           [&model = model]
                           { return model.getKeyboardModeActive(); }));
}

std::unique_ptr<ZRExposedParameter> ZRHostParameterBuilders::getRetriggerActiveParameter()
{
    return keepInSlot (model, Slot::retriggerActive,
                       shapes::makeSwitch (
                           conv::displayName (ZRParametersIDs::retriggerActive), true,
                           [&model = model] (bool on)
                           { model.setRetriggerActive (on, true); },
                           [&model = model]
                           { return model.getRetriggerActive(); }));
}

// This switch also steers another parameter: the set function built by getArpSpeedParameter reads
// the sync state on each call. A host that changes both must turn sync off first for its tempo to
// be taken over.
std::unique_ptr<ZRExposedParameter> ZRHostParameterBuilders::getSyncActiveParameter()
{
    return keepInSlot (model, Slot::syncActive,
                       shapes::makeSwitch (
                           conv::displayName (ZRParametersIDs::syncActive), true,
                           [&model = model] (bool on)
                           { model.setSyncActive (on, true); },
                           [&model = model]
                           { return model.getSyncActive(); }));
}

// With sync on at 120 bpm, a host value of 90 ends in setTempoBpm (120), so the engine stays at
// 120 and the get function goes on answering 120. With sync off the same value ends in setTempoBpm
// (90). The sync state is read when the host sets the value, not when the parameter is built, so
// switching sync later needs no new parameter.
std::unique_ptr<ZRExposedParameter> ZRHostParameterBuilders::getArpSpeedParameter()
{
    // While sync is on the tempo follows the host's transport: a host change of the
    // parameter hands back the current tempo, which the setter ignores. The default
    // is the range's start, not the engine's 120, as saved projects expect.
    return keepInSlot (model, Slot::tempoBpm,
                       shapes::makeLinear (
                           conv::displayName (ZRParametersIDs::tempoBpm),
                           0.1f, 999.0f, 1000, true, 0.1f,
                           [&model = model] (float bpm)
                           { model.setTempoBpm (model.getSyncActive() ? model.getTempoBpm() : (double) bpm, true); },
                           [&model = model]
                           { return (float) model.getTempoBpm(); },
                           [] (float bpm)
                           { return conv::decimalText (bpm) + " bpm"; }));
}

std::unique_ptr<ZRExposedParameter> ZRHostParameterBuilders::getFreeOffsetParameter()
{
    // The unit offset shape takes neither range, default nor text function from the builder, so
    // those are shared by the three offsets that use it: free, global and even. The engine keeps
    // this offset as a double and the host works in floats, hence the casts in both directions; a
    // value read back has float precision.
    return keepInSlot (model, Slot::freeOffset,
                       shapes::makeUnitOffset (
                           conv::displayName (ZRParametersIDs::freeOffset),
                           [&model = model] (float offset)
                           { model.setFreeOffset ((double) offset, true); },
                           [&model = model]
                           { return (float) model.getFreeOffset(); }));
}

// The smallest length in the range is 0.01 seconds, so zero is not part of it. The 1001 steps
// cover a span of 9.99, which makes one step 9.99 / 1000, slightly under 0.01. The parameter is
// not discrete, so the engine can receive lengths that lie between two steps.
std::unique_ptr<ZRExposedParameter> ZRHostParameterBuilders::getNotesDutarionParameter()
{
    // "seconds" follows the number without a blank, unlike " bpm"; hosts show it so.
    return keepInSlot (model, Slot::notesDuration,
                       shapes::makeLinear (
                           conv::displayName (ZRParametersIDs::notesDutarion),
                           0.01f, 10.0f, 1001, false, 0.1f,
                           [&model = model] (float seconds)
                           { model.setNotesDurationInSeconds (seconds, true); },
                           [&model = model]
                           { return model.getNotesDurationInSeconds(); },
                           [] (float seconds)
                           { return conv::decimalText (seconds) + "seconds"; }));
}

// The step count gives tenths: 1024 - 1 = 1023, times 10 is 10230 intervals, and one more for the
// end point makes 10231. A division of 16.4 reaches the engine as 16.4 while the host shows 16, so
// two settings with the same text can still differ in the engine.
std::unique_ptr<ZRExposedParameter> ZRHostParameterBuilders::getQuantizedNotesDutarionParameter()
{
    // The division keeps its fraction (the engine uses it as it is); the text shows
    // the nearest whole number.
    return keepInSlot (model, Slot::quantizedNotesDuration,
                       shapes::makeLinear (
                           conv::displayName (ZRParametersIDs::quantizedNotesDuration),
                           1.0f, 1024.0f, 10231, false, 16.0f,
                           [&model = model] (float division)
                           { model.setQuantizedNoteDuration ((double) division, true); },
                           [&model = model]
                           { return (float) model.getQuantizedNoteDuration(); },
                           [] (float division)
                           { return conv::wholeNumberText (division); }));
}

std::unique_ptr<ZRExposedParameter> ZRHostParameterBuilders::getQuantizedNotesDutarionActiveParameter()
{
    return keepInSlot (model, Slot::quantizeNoteDurationActive,
                       shapes::makeSwitch (
                           conv::displayName (ZRParametersIDs::quantizeNoteDurationActive), false,
                           [&model = model] (bool on)
                           { model.setQuantizeNoteDurationActive (on, true); },
                           [&model = model]
                           { return model.getQuantizeNoteDurationActive(); }));
}

// The choice runs over the keys 0 to size - 1, so the scale table has to use these keys without
// gaps; nameOfEntry would answer a missing one with an empty text. The size is read once, while
// building, so the table must be filled by then and later growth would not reach the parameter.
// Changing the number of scales also moves the normalised positions: with a last index of 9, scale
// 3 lies at 3 / 9, with a last index of 10 at 3 / 10.
std::unique_ptr<ZRExposedParameter> ZRHostParameterBuilders::getScaleParameter()
{
    // Names always come from the built-in table, never from the edited working list.
    const auto size = (int) ZRGlobal::musicalScales.size();
    return keepInSlot (model, Slot::scale,
                       shapes::makeChoice (
                           conv::displayName (ZRParametersIDs::scale), size - 1, size + 1, 0,
                           [&model = model] (int scale)
                           { model.setScale (scale, true); },
                           [&model = model]
                           { return model.getScale(); },
                           [] (int scale)
                           { return nameOfEntry (ZRGlobal::musicalScales, scale); }));
}

std::unique_ptr<ZRExposedParameter> ZRHostParameterBuilders::getRootNoteParameter()
{
    // Here the position in the list of names is the root note's number, so reordering the names
    // would change which note a text stands for. The default is entry 0.
    const auto size = ZRGlobal::rootNoteNames.size();
    return keepInSlot (model, Slot::rootNote,
                       shapes::makeChoice (
                           conv::displayName (ZRParametersIDs::rootNote), size - 1, size + 1, 0,
                           [&model = model] (int root)
                           { model.setRootNote (root, true); },
                           [&model = model]
                           { return model.getRootNote(); },
                           [] (int root)
                           { return conv::entryOrEmpty (ZRGlobal::rootNoteNames, root); }));
}

std::unique_ptr<ZRExposedParameter> ZRHostParameterBuilders::getNoteCollectionSelectedParameter()
{
    // Keys must again run from 0 without gaps. The default is key 4, so the table needs at least
    // five entries for it to lie inside the range.
    const auto size = (int) ZRGlobal::notesCollectionsMap.size();
    return keepInSlot (model, Slot::noteCollection,
                       shapes::makeChoice (
                           conv::displayName (ZRParametersIDs::noteCollection), size - 1, size + 1, 4,
                           [&model = model] (int collection)
                           { model.setNoteCollectionSelected (collection, true); },
                           [&model = model]
                           { return model.getNoteCollection(); },
                           [] (int collection)
                           { return nameOfEntry (ZRGlobal::notesCollectionsMap, collection); }));
}

std::unique_ptr<ZRExposedParameter> ZRHostParameterBuilders::getLoopLengthParameter()
{
    // The numbers are fixed and do not follow the table: 11 is the last index, giving the twelve
    // lengths 0..11, and 6 is the default. Whoever adds a length has to change these numbers as
    // well as the strings. The cast to ZRLoopLength checks nothing, so the enum's values must be
    // 0..11 in the same order as loopLengthStrings.
    return keepInSlot (model, Slot::loopLength,
                       shapes::makeChoice (
                           conv::displayName (ZRParametersIDs::loopLength), 11, 13, 6,
                           [&model = model] (int length)
                           { model.setLoopLength ((ZRLoopLength) length, true); },
                           [&model = model]
                           { return (int) model.getLoopLength(); },
                           [] (int length)
                           { return conv::entryOrEmpty (ZRGlobal::loopLengthStrings, length); }));
}

std::unique_ptr<ZRExposedParameter> ZRHostParameterBuilders::getQuantizedOffsetIndexParameter()
{
    // 23 is the last index, so there are 24 offsets, 0..23, with 15 as default. As with the loop
    // length these are plain numbers that must be kept in step with quantizedOffsetStrings by
    // hand. The engine receives the index itself, not the offset it stands for.
    return keepInSlot (model, Slot::quantizedOffsetIndex,
                       shapes::makeChoice (
                           conv::displayName (ZRParametersIDs::quantizedOffsetIndex), 23, 25, 15,
                           [&model = model] (int index)
                           { model.setQuantizedOffsetIndex (index, true); },
                           [&model = model]
                           { return model.getQuantizedOffsetIndex(); },
                           [] (int index)
                           { return conv::entryOrEmpty (ZRGlobal::quantizedOffsetStrings, index); }));
}

// One body for the eight bar switches. The same bar number picks the slot, the name, the default
// and the bar in the engine, so these cannot drift apart from one wrapper to the next.
std::unique_ptr<ZRExposedParameter> ZRHostParameterBuilders::makeTriggerBarParameter (int bar)
{
    // The comparison bar == 0 makes bar 1 the one switch of the eight that defaults to on. The
    // functions capture bar by value because it is a parameter of this method and is gone when the
    // host calls them. The cast to unsigned char loses nothing for 0..7.
    return keepInSlot (model, slotAfter (Slot::triggerBar1, bar),
                       shapes::makeSwitch (
                           conv::displayName (triggerBarIdentifier (bar)), bar == 0,
                           [&model = model, bar] (bool on)
                           { model.setTriggerBarActive ((unsigned char) bar, on, true); },
                           [&model = model, bar]
                           { return model.getTriggerBarActive (bar); }));
}

// The method names count bars from 1 and the index from 0, so bar N passes N - 1. The wrappers
// carry no settings of their own; a change meant for every bar belongs in makeTriggerBarParameter.
std::unique_ptr<ZRExposedParameter> ZRHostParameterBuilders::getTriggerBar1Parameter() { return makeTriggerBarParameter (0); }
std::unique_ptr<ZRExposedParameter> ZRHostParameterBuilders::getTriggerBar2Parameter() { return makeTriggerBarParameter (1); }
std::unique_ptr<ZRExposedParameter> ZRHostParameterBuilders::getTriggerBar3Parameter() { return makeTriggerBarParameter (2); }
std::unique_ptr<ZRExposedParameter> ZRHostParameterBuilders::getTriggerBar4Parameter() { return makeTriggerBarParameter (3); }
std::unique_ptr<ZRExposedParameter> ZRHostParameterBuilders::getTriggerBar5Parameter() { return makeTriggerBarParameter (4); }
std::unique_ptr<ZRExposedParameter> ZRHostParameterBuilders::getTriggerBar6Parameter() { return makeTriggerBarParameter (5); }
std::unique_ptr<ZRExposedParameter> ZRHostParameterBuilders::getTriggerBar7Parameter() { return makeTriggerBarParameter (6); }
std::unique_ptr<ZRExposedParameter> ZRHostParameterBuilders::getTriggerBar8Parameter() { return makeTriggerBarParameter (7); }

// Whole percents: 0..100 are 101 values, which is why the step count is one more than the highest
// value. The default is the top of the range. A host value of 0.5 becomes 50 and is shown as
// "50%", with no blank before the sign.
std::unique_ptr<ZRExposedParameter> ZRHostParameterBuilders::getProbabilityParameter()
{
    return keepInSlot (model, Slot::probability,
                       shapes::makeChoice (
                           conv::displayName (ZRParametersIDs::probability), 100, 101, 100,
                           [&model = model] (int percent)
                           { model.setProbability (percent, true); },
                           [&model = model]
                           { return model.getProbability(); },
                           [] (int percent)
                           { return juce::String (percent) + "%"; }));
}

// The range is -1..1, two units wide, so 2001 steps lie 2 / 2000 = 0.001 apart. The default 0 is
// the middle of the range, which the host sees as 0.5.
std::unique_ptr<ZRExposedParameter> ZRHostParameterBuilders::getSpeedOffsetParameter()
{
    // Continuous: a host value between two of the 2001 steps is passed on as it is.
    return keepInSlot (model, Slot::speedOffset,
                       shapes::makeLinear (
                           conv::displayName (ZRParametersIDs::speedOffset),
                           -1.0f, 1.0f, 2001, false, 0.0f,
                           [&model = model] (float offset)
                           { model.setSpeedOffset (offset, true); },
                           [&model = model]
                           { return model.getSpeedOffset(); },
                           [] (float offset)
                           { return conv::decimalText (offset); }));
}

// One body for the eight octave selectors. Names come from the fixed table above rather than from
// displayName, so editing an identifier does not change what the host shows for them.
std::unique_ptr<ZRExposedParameter> ZRHostParameterBuilders::makeTriggerBarOctaveParameter (int bar)
{
    // The option travels as an int and is cast to ZROctaveOptions without a check. The enum must
    // therefore run from 0 to numOctaveOptions - 1, in the order of octaveStrings, or the text
    // would name a different octave from the one set. The step count equals the number of options
    // here.
    return keepInSlot (model, slotAfter (Slot::triggerBar1Octave, bar),
                       shapes::makeChoice (
                           triggerBarOctaveNames[bar], numOctaveOptions - 1, numOctaveOptions, octaveZero,
                           [&model = model, bar] (int option)
                           { model.setOctaveForTiggerBar (bar, (ZROctaveOptions) option, true); },
                           [&model = model, bar]
                           { return (int) model.getTriggerBarOctave (bar); },
                           octaveText));
}

// The bar index is again the number in the method name less one, and must be 0..7:
// makeTriggerBarOctaveParameter uses it directly as an index into the names.
std::unique_ptr<ZRExposedParameter> ZRHostParameterBuilders::getTriggerBar1OctSelectorParameter() { return makeTriggerBarOctaveParameter (0); }
std::unique_ptr<ZRExposedParameter> ZRHostParameterBuilders::getTriggerBar2OctSelectorParameter() { return makeTriggerBarOctaveParameter (1); }
std::unique_ptr<ZRExposedParameter> ZRHostParameterBuilders::getTriggerBar3OctSelectorParameter() { return makeTriggerBarOctaveParameter (2); }
std::unique_ptr<ZRExposedParameter> ZRHostParameterBuilders::getTriggerBar4OctSelectorParameter() { return makeTriggerBarOctaveParameter (3); }
std::unique_ptr<ZRExposedParameter> ZRHostParameterBuilders::getTriggerBar5OctSelectorParameter() { return makeTriggerBarOctaveParameter (4); }
std::unique_ptr<ZRExposedParameter> ZRHostParameterBuilders::getTriggerBar6OctSelectorParameter() { return makeTriggerBarOctaveParameter (5); }
std::unique_ptr<ZRExposedParameter> ZRHostParameterBuilders::getTriggerBar7OctSelectorParameter() { return makeTriggerBarOctaveParameter (6); }
std::unique_ptr<ZRExposedParameter> ZRHostParameterBuilders::getTriggerBar8OctSelectorParameter() { return makeTriggerBarOctaveParameter (7); }

// One body for the eight random-octave switches, which default to off for every bar. The setter
// and the getter have unlike names in the model, setToggleRandomOctaveModeActive and
// getTriggerRandomBarActive, but must speak of the same state, or the host would read back
// something other than what it set.
std::unique_ptr<ZRExposedParameter> ZRHostParameterBuilders::makeTriggerBarToggleRandomParameter (int bar)
{
    return keepInSlot (model, slotAfter (Slot::triggerBar1ToggleRandomOctave, bar),
                       shapes::makeSwitch (
                           conv::displayName (triggerBarToggleRandomOctaveIdentifier (bar)), false,
                           [&model = model, bar] (bool on)
                           { model.setToggleRandomOctaveModeActive (bar, on, true); },
                           [&model = model, bar]
                           { return model.getTriggerRandomBarActive (bar); }));
}

// These eight can also be reached through the model's methods of the same names at the end of the
// file. Both ways end here, so a change to the shape of the parameter needs making once.
std::unique_ptr<ZRExposedParameter> ZRHostParameterBuilders::getTriggerBar1ToggleRandomParameter() { return makeTriggerBarToggleRandomParameter (0); }
std::unique_ptr<ZRExposedParameter> ZRHostParameterBuilders::getTriggerBar2ToggleRandomParameter() { return makeTriggerBarToggleRandomParameter (1); }
std::unique_ptr<ZRExposedParameter> ZRHostParameterBuilders::getTriggerBar3ToggleRandomParameter() { return makeTriggerBarToggleRandomParameter (2); }
std::unique_ptr<ZRExposedParameter> ZRHostParameterBuilders::getTriggerBar4ToggleRandomParameter() { return makeTriggerBarToggleRandomParameter (3); }
std::unique_ptr<ZRExposedParameter> ZRHostParameterBuilders::getTriggerBar5ToggleRandomParameter() { return makeTriggerBarToggleRandomParameter (4); }
std::unique_ptr<ZRExposedParameter> ZRHostParameterBuilders::getTriggerBar6ToggleRandomParameter() { return makeTriggerBarToggleRandomParameter (5); }
std::unique_ptr<ZRExposedParameter> ZRHostParameterBuilders::getTriggerBar7ToggleRandomParameter() { return makeTriggerBarToggleRandomParameter (6); }
std::unique_ptr<ZRExposedParameter> ZRHostParameterBuilders::getTriggerBar8ToggleRandomParameter() { return makeTriggerBarToggleRandomParameter (7); }

std::unique_ptr<ZRExposedParameter> ZRHostParameterBuilders::getRandomVelocityActiveParameter()
{
    return keepInSlot (model, Slot::randomVelocityActive,
                       shapes::makeSwitch (
                           conv::displayName (ZRParametersIDs::randomVelocityActive), true,
                           [&model = model] (bool on)
                           { model.setRandomVelocityActive (on, true); },
                           [&model = model]
                           { return model.getRandomVelocityActive(); }));
}

// Example: a host value of 0.5 gives 63.5, which the cast cuts to 63 while the text is made from
// 63.5. The cast cuts and does not round, so 127 is reached only at the very top of the range. The
// default of 50 is a velocity, about 0.394 when normalised.
std::unique_ptr<ZRExposedParameter> ZRHostParameterBuilders::getMinVelocityParameter()
{
    // The velocity keeps the whole part of 127 v, while the text shows 127 v itself.
    return keepInSlot (model, Slot::minVelocity,
                       shapes::makeLinear (
                           conv::displayName (ZRParametersIDs::minVelocity),
                           0.0f, 127.0f, 128, true, 50.0f,
                           [&model = model] (float velocity)
                           { model.setMinVelocity ((int) velocity, true); },
                           [&model = model]
                           { return (float) model.getMinVelocity(); },
                           [] (float velocity)
                           { return conv::decimalText (velocity); }));
}

// Same range and same cutting to a whole number as the minimum, with 100 as default. Neither
// builder looks at the other's value, so any rule about how the two velocities relate has to be
// kept by the model's setters.
std::unique_ptr<ZRExposedParameter> ZRHostParameterBuilders::getMaxVelocityParameter()
{
    return keepInSlot (model, Slot::maxVelocity,
                       shapes::makeLinear (
                           conv::displayName (ZRParametersIDs::maxVelocity),
                           0.0f, 127.0f, 128, true, 100.0f,
                           [&model = model] (float velocity)
                           { model.setMaxVelocity ((int) velocity, true); },
                           [&model = model]
                           { return (float) model.getMaxVelocity(); },
                           [] (float velocity)
                           { return conv::decimalText (velocity); }));
}

std::unique_ptr<ZRExposedParameter> ZRHostParameterBuilders::getInvertDirectionParameter()
{
    return keepInSlot (model, Slot::invertDirection,
                       shapes::makeSwitch (
                           conv::displayName (ZRParametersIDs::invertDirection), false,
                           [&model = model] (bool on)
                           { model.setInvertDirection (on, true); },
                           [&model = model]
                           { return model.getInvertDirection(); }));
}

std::unique_ptr<ZRExposedParameter> ZRHostParameterBuilders::getGlobalOffsetParameter()
{
    // Same shape as the free offset and the same casts, since the model takes this offset as a
    // double too.
    return keepInSlot (model, Slot::globalOffset,
                       shapes::makeUnitOffset (
                           conv::displayName (ZRParametersIDs::globalOffset),
                           [&model = model] (float offset)
                           { model.setGlobalOffset ((double) offset, true); },
                           [&model = model]
                           { return (float) model.getGlobalOffset(); }));
}

std::unique_ptr<ZRExposedParameter> ZRHostParameterBuilders::getUseInputNotesParameter()
{
    return keepInSlot (model, Slot::useInputNotes,
                       shapes::makeSwitch (
                           conv::displayName (ZRParametersIDs::useInputNotes), false,
                           [&model = model] (bool on)
                           { model.setUseInputNotes (on, true); },
                           [&model = model]
                           { return model.getUseInputNotes(); }));
}

std::unique_ptr<ZRExposedParameter> ZRHostParameterBuilders::getEvenOffsetParameter()
{
    // Unlike the free and the global offset, this one passes through as a float both ways, so no
    // cast is needed.
    return keepInSlot (model, Slot::evenOffset,
                       shapes::makeUnitOffset (
                           conv::displayName (ZRParametersIDs::evenOffset),
                           [&model = model] (float offset)
                           { model.setEvenOffset (offset, true); },
                           [&model = model]
                           { return model.getEvenOffset(); }));
}

std::unique_ptr<ZRExposedParameter> ZRHostParameterBuilders::getOctaveSelectorParameter()
{
    // The general selector uses the same options, default and text function as the per-bar ones,
    // and therefore depends on the same match between ZROctaveOptions and octaveStrings. Its name
    // is written out here, as theirs are in the table, and not taken from an identifier.
    return keepInSlot (model, Slot::octave,
                       shapes::makeChoice (
                           "OCTAVE", numOctaveOptions - 1, numOctaveOptions, octaveZero,
                           [&model = model] (int option)
                           { model.setSelecteOctave ((ZROctaveOptions) option, true); },
                           [&model = model]
                           { return (int) model.getOctaveOptionSelected(); },
                           octaveText));
}

std::unique_ptr<ZRExposedParameter> ZRHostParameterBuilders::getQuantizeActiveParameter()
{
    return keepInSlot (model, Slot::quantizeActive,
                       shapes::makeSwitch (
                           conv::displayName (ZRParametersIDs::quantizeActive), false,
                           [&model = model] (bool on)
                           { model.setQuantizeActive (on, true); },
                           [&model = model]
                           { return model.getQuantizeActive(); }));
}

//==============================================================================
// The model's own names for the random-octave builders. They live here, beside
// what they call, so that the engine needs nothing of the host parameters.

std::unique_ptr<ZRExposedParameter> ZRLumenfoldModel::getTriggerBar1ToggleRandomParameter() { return ZRHostParameterBuilders (*this).getTriggerBar1ToggleRandomParameter(); }
// The builder is a temporary that is destroyed at the end of the return statement. The parameter
// survives this because its functions captured the model and not the builder. A call makes a new
// parameter and registers it in the slot, so use either this method or the builder's own for a
// bar, not both: two parameters would compete for one slot.
std::unique_ptr<ZRExposedParameter> ZRLumenfoldModel::getTriggerBar2ToggleRandomParameter() { return ZRHostParameterBuilders (*this).getTriggerBar2ToggleRandomParameter(); }
std::unique_ptr<ZRExposedParameter> ZRLumenfoldModel::getTriggerBar3ToggleRandomParameter() { return ZRHostParameterBuilders (*this).getTriggerBar3ToggleRandomParameter(); }
std::unique_ptr<ZRExposedParameter> ZRLumenfoldModel::getTriggerBar4ToggleRandomParameter() { return ZRHostParameterBuilders (*this).getTriggerBar4ToggleRandomParameter(); }
std::unique_ptr<ZRExposedParameter> ZRLumenfoldModel::getTriggerBar5ToggleRandomParameter() { return ZRHostParameterBuilders (*this).getTriggerBar5ToggleRandomParameter(); }
std::unique_ptr<ZRExposedParameter> ZRLumenfoldModel::getTriggerBar6ToggleRandomParameter() { return ZRHostParameterBuilders (*this).getTriggerBar6ToggleRandomParameter(); }
std::unique_ptr<ZRExposedParameter> ZRLumenfoldModel::getTriggerBar7ToggleRandomParameter() { return ZRHostParameterBuilders (*this).getTriggerBar7ToggleRandomParameter(); }
std::unique_ptr<ZRExposedParameter> ZRLumenfoldModel::getTriggerBar8ToggleRandomParameter() { return ZRHostParameterBuilders (*this).getTriggerBar8ToggleRandomParameter(); }
