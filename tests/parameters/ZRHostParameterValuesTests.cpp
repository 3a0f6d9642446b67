/*
 * Checks the arithmetic between a host value in 0..1, what the engine stores for it and the text
 * shown. One table goes from host to engine, with range ends, midpoints and out-of-range input,
 * and each row runs on a plug-in built for it alone. A second table goes from engine to host and
 * back over whole integer ranges on the fixture's shared model. Both read the engine through one
 * lookup by parameter index that uses the model's getters, not the parameter under test. The last
 * tests cover exact range ends and the independence of the bars.
 */
#include "HostParametersFixture.h"

#include <cmath>
#include <functional>

namespace
{
/** The engine value behind a host parameter, widened to double. */
double engineValue (const ZRLumenfoldModel& model, int index)
{
    // Each of these three runs of eight has one entry per trigger bar; subtracting the first index
    // gives the bar counted from 0, so index 17 is bar 2.
    if (index >= 15 && index <= 22)
        return model.getTriggerBarActive (index - 15) ? 1.0 : 0.0;

    if (index >= 25 && index <= 32)
        return (double) model.getTriggerBarOctave (index - 25);

    if (index >= 33 && index <= 40)
        return model.getTriggerRandomBarActive (index - 33) ? 1.0 : 0.0;

    switch (index)
    {
        case 0:
            return model.getNumOfArpSteps();
        case 1:
            return model.getLinkRangeNotesActive();
        case 2:
            return model.getKeyboardModeActive();
        case 3:
            return model.getRetriggerActive();
        case 4:
            return model.getSyncActive();
        case 5:
            return model.getTempoBpm();
        case 6:
            return model.getFreeOffset();
        case 7:
            return model.getNotesDurationInSeconds();
        case 8:
            return model.getQuantizedNoteDuration();
        case 9:
            return model.getQuantizeNoteDurationActive();
        case 10:
            return model.getScale();
        case 11:
            return model.getRootNote();
        case 12:
            return model.getNoteCollection();
        case 13:
            return (double) model.getLoopLength();
        case 14:
            return model.getQuantizedOffsetIndex();
        case 23:
            return model.getProbability();
        case 24:
            return model.getSpeedOffset();
        case 41:
            return model.getRandomVelocityActive();
        case 42:
            return model.getMinVelocity();
        case 43:
            return model.getMaxVelocity();
        case 44:
            return model.getInvertDirection();
        case 45:
            return model.getGlobalOffset();
        case 46:
            return model.getUseInputNotes();
        case 47:
            return model.getEvenOffset();
        case 48:
            return (double) model.getOctaveOptionSelected();
        case 49:
            return model.getQuantizeActive();
        default:
            break;
    }

    // Reached for index 50, which has no case, and for numbers outside the table. ADD_FAILURE does
    // not leave the function, so a value still has to be returned; -1 is also a real speed offset,
    // and it is the recorded failure that counts.
    ADD_FAILURE() << "no engine value for " << index;
    return -1.0;
}

juce::String scaleName (int key) { return ZRGlobal::musicalScales.at (key).name; }
juce::String collectionName (int key) { return ZRGlobal::notesCollectionsMap.at (key).name; }

/** One host value: what the engine stores and what the host shows for it. */
struct HostValueExample
{
    const char* what;
    int index;
    float v;
    // Compared exactly, so fractional results are written as a float expression widened to double:
    // (double) 0.1f, not 0.1.
    double stored;
    // What the parameter shows for v itself, not for the stored value, so the two may disagree.
    juce::String text;
    // Runs on the model before the host sets v; null when the starting state will do.
    std::function<void (ZRLumenfoldModel&)> prepare = nullptr;
};

// The engine keeps its own tempo while sync is on, so the tempo rows that expect a change need
// this first.
void syncOff (ZRLumenfoldModel& m) { m.setSyncActive (false, false); }

// Midpoints are the delicate rows. For choices the stored value rounds a half up, while the text
// goes to the even neighbour: octave 0.375 is 1.5 of 4 and gives 2 both ways, but 0.625 is 2.5,
// which stores 3 and names 2. Probability does the same, with 12.5 storing 13 and showing 12%.
// Velocity drops the fraction instead, 63.5 storing 63, and its text keeps it. Switches go on
// above one half, so 0.5 itself is off.
std::vector<HostValueExample> hostValueExamples()
{
    // Choices hold values outside 0..1 to the nearest end, for the stored value and the name
    // alike. The velocity rows lean on the starting limits of 50 and 100: 120 sent to the minimum
    // stores 100, and 10 sent to the maximum stores 50, while the text still shows the number
    // sent.
    return {
        {"steps at 0", 0, 0.0f, 1, "1"},
        {"steps at 1", 0, 1.0f, 82, "82"},
        {"steps at one half", 0, 0.5f, 42, "42"},
        {"tempo at 0", 5, 0.0f, (double) 0.1f, "0.1 bpm", syncOff},
        {"tempo at 1", 5, 1.0f, 999.0, "999 bpm", syncOff},
        {"tempo at one half", 5, 0.5f, (double) (0.1f + 998.9f * 0.5f), "499.55 bpm", syncOff},
        {"tempo ignores the host while sync is on", 5, 0.5f, 120.0, "499.55 bpm"},
        // The float just above 0.01, as the one nearest lies below the floor.
        {"duration at 0", 7, 0.0f, (double) std::nextafter (0.01f, 1.0f), "0.01seconds"},
        {"duration at 1", 7, 1.0f, 10.0, "10seconds"},
        {"duration at one half", 7, 0.5f, (double) (0.01f + 9.99f * 0.5f), "5.005seconds"},
        {"quantized duration keeps its fraction", 8, 0.5f, 512.5, "512"},
        {"quantized duration default", 8, 15.0f / 1023.0f, 16.0, "16"},
        {"free offset", 6, 0.25f, 0.25, "0.25"},
        {"free offset a third", 6, 1.0f / 3.0f, (double) (1.0f / 3.0f), "0.333333"},
        {"global offset", 45, 0.25f, 0.25, "0.25"},
        {"even offset a third", 47, 1.0f / 3.0f, (double) (1.0f / 3.0f), "0.333333"},
        {"scale midpoint sets 29 and names 28", 10, 0.5f, 29, scaleName (28)},
        {"scale at 0", 10, 0.0f, 0, scaleName (0)},
        {"scale at 1", 10, 1.0f, 57, scaleName (57)},
        {"scale below 0", 10, -0.5f, 0, scaleName (0)},
        {"scale above 1", 10, 1.5f, 57, scaleName (57)},
        {"collection midpoint sets 29 and names 28", 12, 0.5f, 29, collectionName (28)},
        {"collection at 1", 12, 1.0f, 57, collectionName (57)},
        {"root midpoint", 11, 0.5f, 6, "F#"},
        {"root at 1", 11, 1.0f, 11, "B"},
        {"loop midpoint", 13, 0.5f, 6, "4"},
        {"loop at 0", 13, 0.0f, 0, "1/16"},
        {"loop at 1", 13, 1.0f, 11, "128"},
        {"quantized offset midpoint", 14, 0.5f, 12, "1/13"},
        {"quantized offset at 1", 14, 1.0f, 23, "1/1024"},
        {"trigger bar 1 at one half is off", 15, 0.5f, 0, "OFF"},
        {"trigger bar 3 above one half is on", 17, 0.51f, 1, "ON"},
        {"probability at 0", 23, 0.0f, 0, "0%"},
        {"probability at 1", 23, 1.0f, 100, "100%"},
        {"probability midpoint 12.5", 23, 0.125f, 13, "12%"},
        {"probability midpoint 62.5", 23, 0.625f, 63, "62%"},
        {"speed at 0", 24, 0.0f, -1, "-1"},
        {"speed at one half", 24, 0.5f, 0, "0"},
        {"speed at 1", 24, 1.0f, 1, "1"},
        {"speed at three quarters", 24, 0.75f, 0.5, "0.5"},
        {"speed between steps", 24, 0.12345f, (double) (-1.0f + 2.0f * 0.12345f), "-0.7531"},
        {"bar octave at 0.125 sets 1, names 0", 25, 0.125f, 1, "-24"},
        {"bar octave at 0.25", 26, 0.25f, 1, "- 12"},
        {"bar octave at 0.375", 27, 0.375f, 2, "0"},
        {"bar octave at 0.625 sets 3, names 2", 28, 0.625f, 3, "0"},
        {"bar octave at 0.875", 29, 0.875f, 4, "24"},
        {"bar octave just below 0.125", 30, std::nextafter (0.125f, 0.0f), 0, "-24"},
        {"bar octave below 0", 31, -1.0f, 0, "-24"},
        {"bar octave above 1", 32, 2.0f, 4, "24"},
        {"global octave at 0.125", 48, 0.125f, 1, "-24"},
        {"global octave at 0.75", 48, 0.75f, 3, "12"},
        {"random octave of bar 3 at one half", 35, 0.5f, 0, "OFF"},
        {"random octave of bar 3 above one half", 35, 0.51f, 1, "ON"},
        {"min velocity at one half", 42, 0.5f, 63, "63.5"},
        {"min velocity at 50", 42, 50.0f / 127.0f, 50, "50"},
        {"min velocity above the maximum stores the maximum", 42, 120.0f / 127.0f, 100, "120"},
        {"max velocity at one half", 43, 0.5f, 63, "63.5"},
        {"max velocity below the minimum stores the minimum", 43, 10.0f / 127.0f, 50, "10"},
        {"random velocity at one half", 41, 0.5f, 0, "OFF"},
        {"invert direction", 44, 0.6f, 1, "ON"},
        {"use input notes", 46, 1.0f, 1, "ON"},
        {"quantize", 49, 0.7f, 1, "ON"},
        {"link range notes at one half", 1, 0.5f, 0, "OFF"},
        {"keyboard mode", 2, 0.9f, 1, "ON"},
        {"retrigger at one half", 3, 0.5f, 0, "OFF"},
        {"sync at one half", 4, 0.5f, 0, "OFF"},
        {"duration quantize", 9, 0.51f, 1, "ON"},
    };
}

// One integer parameter to sweep from first to last, both included. The two must differ, because
// each serves as the value to move away to when the other is under test.
struct RoundTrip
{
    int index;
    int first;
    int last;
    std::function<void (ZRLumenfoldModel&, int)> setFromEngine;
    std::function<juce::String (int)> text;
};
} // namespace

//==============================================================================
class HostValueExamples : public HostParametersFixture
{
};

TEST_F (HostValueExamples, HostValuesSetTheEngineAndReadAsTheHostShowsThem)
{
    for (const auto& example : hostValueExamples())
    {
        SCOPED_TRACE (example.what);

        // A fresh plug-in for every example, so none depends on another.
        ZRPlayhead examplePlayhead;
        // The order of these declarations sets the order of destruction: the host goes first with
        // the parameters it owns, then the recorder and the manager they are bound to.
        ZRManager exampleManager (nullptr, examplePlayhead);
        auto& exampleModel = exampleManager.getModel();
        ZRMidiRecorder exampleRecorder (exampleManager);
        HostParameterProbe exampleHost;
        ZRHostParameters::registerAll (exampleHost, exampleModel, exampleRecorder);

        // Comes after registration and before the host's change, so the preparation acts on a
        // complete plug-in.
        if (example.prepare != nullptr)
            example.prepare (exampleModel);

        auto* p = exampleHost.getParameters()[example.index];
        p->setValue (example.v);

        EXPECT_EQ (engineValue (exampleModel, example.index), example.stored);
        // Asks for the text of v, not of the value now held: with sync on the tempo stays at 120,
        // yet 0.5 still reads as 499.55 bpm.
        EXPECT_EQ (p->getText (example.v, 1024), example.text);
    }
}

TEST_F (HostValueExamples, EveryEngineValueSurvivesTheTripThroughTheHost)
{
    // The trips share one model, so each range has to fit the state left by the trips before it.
    // The maximum velocity starts at 50 because the minimum rests there, and once its sweep has
    // left it at 127 the minimum can climb to 100 without being held back.
    const RoundTrip roundTrips[] = {
        {0, 1, 82, [] (ZRLumenfoldModel& m, int x)
         { m.setNumOfSteps (x, false); },
         [] (int x)
         { return juce::String (x); }},
        {10, 0, 57, [] (ZRLumenfoldModel& m, int x)
         { m.setScale (x, false); },
         scaleName},
        {11, 0, 11, [] (ZRLumenfoldModel& m, int x)
         { m.setRootNote (x, false); },
         [] (int x)
         { return ZRGlobal::rootNoteNames[x]; }},
        {12, 0, 57, [] (ZRLumenfoldModel& m, int x)
         { m.setNoteCollectionSelected (x, false); },
         collectionName},
        {13, 0, 11, [] (ZRLumenfoldModel& m, int x)
         { m.setLoopLength ((ZRLoopLength) x, false); },
         [] (int x)
         { return ZRGlobal::loopLengthStrings[x]; }},
        {14, 0, 23, [] (ZRLumenfoldModel& m, int x)
         { m.setQuantizedOffsetIndex (x, false); },
         [] (int x)
         { return ZRGlobal::quantizedOffsetStrings[x]; }},
        {23, 0, 100, [] (ZRLumenfoldModel& m, int x)
         { m.setProbability (x, false); },
         [] (int x)
         { return juce::String (x) + "%"; }},
        {27, 0, 4, [] (ZRLumenfoldModel& m, int x)
         { m.setOctaveForTiggerBar (2, (ZROctaveOptions) x, false); },
         [] (int x)
         { return ZRGlobal::octaveStrings[x]; }},
        {48, 0, 4, [] (ZRLumenfoldModel& m, int x)
         { m.setSelecteOctave ((ZROctaveOptions) x, false); },
         [] (int x)
         { return ZRGlobal::octaveStrings[x]; }},
        // The maximum first: the minimum's trip ends with the minimum at 100.
        {43, 50, 127, [] (ZRLumenfoldModel& m, int x)
         { m.setMaxVelocity (x, false); },
         [] (int x)
         { return juce::String (x); }},
        {42, 0, 100, [] (ZRLumenfoldModel& m, int x)
         { m.setMinVelocity (x, false); },
         [] (int x)
         { return juce::String (x); }},
    };

    for (const auto& trip : roundTrips)
    {
        auto& p = parameter (trip.index);

        for (int x = trip.first; x <= trip.last; ++x)
        {
            SCOPED_TRACE (juce::String (trip.index) + ": " + juce::String (x));
            trip.setFromEngine (model, x);
            // Stops here if the engine did not take x, since the rest of the trip would prove
            // nothing.
            ASSERT_EQ (engineValue (model, trip.index), x);

            // Taken before the engine is moved away below, as this float is all that a host keeps
            // of the value.
            const float reported = p.getValue();
            EXPECT_EQ (p.getText (reported, 1024), trip.text (x));

            // Back from the host: the same value again, whatever was stored meanwhile.
            trip.setFromEngine (model, x == trip.first ? trip.last : trip.first);
            // The engine now holds a different value, so x has to be recovered from the float. For
            // 16 steps the report is 15 / 81, the engine is moved to 1, and 1 + 81 * (15 / 81)
            // must land on 16 again despite float rounding.
            p.setValue (reported);
            EXPECT_EQ (engineValue (model, trip.index), x);
        }
    }
}

TEST_F (HostValueExamples, ChoiceEndsReadBackAsExactlyZeroAndOne)
{
    // These parameters store whole numbers, and the highest one must read back as exactly 1, as 57
    // / 57 does for the scale. Dividing by the host's step count, 59 for the scale, would leave
    // the top short of 1.
    for (const int index : {10, 11, 12, 13, 14, 23, 25, 48})
    {
        SCOPED_TRACE (index);
        auto& p = parameter (index);
        p.setValue (0.0f);
        EXPECT_EQ (p.getValue(), 0.0f);
        p.setValue (1.0f);
        EXPECT_EQ (p.getValue(), 1.0f);
    }
}

TEST_F (HostValueExamples, EachBarsParametersChangeThatBarAlone)
{
    for (int bar = 0; bar < 8; ++bar)
    {
        SCOPED_TRACE (bar);
        ZRPlayhead barPlayhead;
        ZRManager barManager (nullptr, barPlayhead);
        auto& barModel = barManager.getModel();
        ZRMidiRecorder barRecorder (barManager);
        HostParameterProbe barHost;
        ZRHostParameters::registerAll (barHost, barModel, barRecorder);

        // Bar 0 starts on and the others off, so each bar is sent the opposite of its starting
        // state. The offsets 15, 25 and 33 are the first index of each run of eight.
        barHost.getParameters()[15 + bar]->setValue (bar == 0 ? 0.0f : 1.0f);
        barHost.getParameters()[25 + bar]->setValue (1.0f);
        barHost.getParameters()[33 + bar]->setValue (1.0f);

        for (int other = 0; other < 8; ++other)
        {
            // The starting state with one bar flipped: for bar 2, bars 0 and 2 are on; for bar 0,
            // none is.
            EXPECT_EQ (barModel.getTriggerBarActive (other), (other == 0) != (other == bar)) << other;
            // A host value of 1 is the last of the five options, 4; untouched bars stay on the
            // middle one, 2.
            EXPECT_EQ (barModel.getTriggerBarOctave (other), other == bar ? 4 : 2) << other;
            EXPECT_EQ (barModel.getTriggerRandomBarActive (other), other == bar) << other;
        }

        // The global octave has the same five options as the bars and must not move with them.
        EXPECT_EQ (barModel.getOctaveOptionSelected(), 2);
    }
}
