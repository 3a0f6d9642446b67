/*
 * Checks how the model randomises its values: randomAll for the identifiers on its random list,
 * and the single-value random functions, which ignore that list. Both draw from the model's own
 * generator, so a test seeds it, runs the model and repeats the draw with a second juce::Random of
 * the same seed. Other tests compare the saved attributes before and after to show what was left
 * alone. The last two run randomAll on a second thread, against edits of the list and under an
 * allocation counter.
 */
#include "AllocationCounter.h"
#include "StateTestRig.h"
#include "TestHelpers.h"
#include "shared/ZRParametersIDs.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <functional>
#include <map>
#include <thread>

using StateRig = lumenfold::test::StateTestRig;
namespace ID = ZRParametersIDs;

namespace
{
void setRandomList (ZRLumenfoldModel& model, const juce::StringArray& identifiers)
{
    // The list is shared with randomAll, which may run on another thread, so it is replaced only
    // while the model's lock is held.
    const juce::ScopedLock sl (model.getLock());
    model.getRandomList() = identifiers;
}

/** Every identifier that randomAll has a row for, in its order. */
juce::StringArray everyRandomRow()
{
    return {ID::numOfArpSteps, ID::noteCollection, ID::scale, ID::rootNote, ID::quantizedOffsetIndex,
            ID::freeOffset, ID::globalOffset, ID::loopLength, ID::probability, ID::speedOffset,
            ID::invertDirection, ID::notesDutarion, ID::evenOffset, ID::quantizeActive, ID::gridSize,
            ID::octave, ID::quantizedNotesDuration, ID::quantizeNoteDurationActive,
            ID::triggerBar1, ID::triggerBar2, ID::triggerBar3, ID::triggerBar4,
            ID::triggerBar5, ID::triggerBar6, ID::triggerBar7, ID::triggerBar8};
}

/** The attributes of the saved element, by name. */
std::map<juce::String, juce::String> savedAttributes (ZRLumenfoldModel& model)
{
    // Going through the saved state gives one comparable snapshot of the model, so a value changed
    // by mistake is noticed without naming its getter.
    juce::XmlElement element (ZRLumenfoldModel::stateElementTag);
    model.saveStateToXml (&element, false);

    std::map<juce::String, juce::String> attributes;

    for (int i = 0; i < element.getNumAttributes(); ++i)
        attributes[element.getAttributeName (i)] = element.getAttributeValue (i);

    return attributes;
}

//==============================================================================
struct RandomRow
{
    juce::String identifier;
    // Has to use the generator exactly as the model does: the same call, the same bound and the
    // same narrowing to float. A different formula with the same range would give another value
    // for the same seed.
    std::function<double (juce::Random&)> draw; // what the model's generator gives, as randomAll applies it
    // Whole numbers, flags and floats all fit a double exactly, so the result can be compared with
    // the draw for equality.
    std::function<double (const ZRLumenfoldModel&)> read;
};

std::vector<RandomRow> randomRows()
{
    using M = const ZRLumenfoldModel&;
    // The bounds of nextInt are exclusive: 2 + nextInt (80) gives 2 to 81 steps, and nextInt (100)
    // >= 51 is true for 49 of 100 values. The octave has no row here because its draw does not
    // come from this generator; ListingTheOctaveLeavesTheOtherDrawsAlone covers it.
    std::vector<RandomRow> rows = {
        {ID::numOfArpSteps, [] (juce::Random& r)
         { return 2 + r.nextInt (80); },
         [] (M m)
         { return m.getNumOfArpSteps(); }},
        {ID::noteCollection, [] (juce::Random& r)
         { return r.nextInt (58); },
         [] (M m)
         { return m.getNoteCollection(); }},
        {ID::scale, [] (juce::Random& r)
         { return r.nextInt (58); },
         [] (M m)
         { return m.getScale(); }},
        {ID::rootNote, [] (juce::Random& r)
         { return r.nextInt (12); },
         [] (M m)
         { return m.getRootNote(); }},
        {ID::quantizedOffsetIndex, [] (juce::Random& r)
         { return r.nextInt (24); },
         [] (M m)
         { return m.getQuantizedOffsetIndex(); }},
        {ID::freeOffset, [] (juce::Random& r)
         { return r.nextDouble(); },
         [] (M m)
         { return m.getFreeOffset(); }},
        {ID::globalOffset, [] (juce::Random& r)
         { return r.nextDouble(); },
         [] (M m)
         { return m.getGlobalOffset(); }},
        {ID::loopLength, [] (juce::Random& r)
         { return r.nextInt (12); },
         [] (M m)
         { return (int) m.getLoopLength(); }},
        {ID::probability, [] (juce::Random& r)
         { return r.nextInt (100); },
         [] (M m)
         { return m.getProbability(); }},
        {ID::speedOffset, [] (juce::Random& r)
         { return (float) (2.0 * r.nextDouble() - 1.0); },
         [] (M m)
         { return m.getSpeedOffset(); }},
        {ID::invertDirection, [] (juce::Random& r)
         { return r.nextInt (100) >= 51; },
         [] (M m)
         { return m.getInvertDirection(); }},
        {ID::notesDutarion, [] (juce::Random& r)
         { return (float) (0.01 + 9.99 * r.nextDouble()); },
         [] (M m)
         { return m.getNotesDurationInSeconds(); }},
        {ID::evenOffset, [] (juce::Random& r)
         { return r.nextFloat(); },
         [] (M m)
         { return m.getEvenOffset(); }},
        {ID::quantizeActive, [] (juce::Random& r)
         { return r.nextBool(); },
         [] (M m)
         { return m.getQuantizeActive(); }},
        {ID::gridSize, [] (juce::Random& r)
         { return 1 + r.nextInt (127); },
         [] (M m)
         { return m.getGridSize(); }},
        {ID::quantizedNotesDuration, [] (juce::Random& r)
         { return 1 + r.nextInt (1024); },
         [] (M m)
         { return m.getQuantizedNoteDuration(); }},
        {ID::quantizeNoteDurationActive, [] (juce::Random& r)
         { return r.nextBool(); },
         [] (M m)
         { return m.getQuantizeNoteDurationActive(); }},
    };

    // Identifiers count the bars from 1 while the getter counts from 0. The bar is captured by
    // value because the reader is called after this loop has ended.
    for (int bar = 0; bar < 8; ++bar)
        rows.push_back ({"triggerBar_" + juce::String (bar + 1), [] (juce::Random& r)
                         { return r.nextBool(); },
                         [bar] (M m)
                         { return m.getTriggerBarActive (bar); }});

    return rows;
}
} // namespace

//==============================================================================
TEST (RandomAll, EachListedValueGetsItsDrawFromTheModelsGenerator)
{
    const auto rows = randomRows();

    for (size_t i = 0; i < rows.size(); ++i)
    {
        // Several seeds, so that a draw equal to the start value cannot hide a fault.
        for (juce::int64 seed : {11, 4242, 987654})
        {
            const auto& row = rows[i];
            SCOPED_TRACE (row.identifier + " seed " + juce::String (seed));

            // A fresh model for each seed, so a value left by the previous run cannot pass for the
            // new draw.
            StateRig rig;
            // With a single identifier on the list, its draw is the first one after seeding, which
            // is what the expected generator below repeats.
            setRandomList (rig.model, {row.identifier});
            rig.model.getRandom().setSeed (seed);

            rig.model.randomAll();

            // Seeded like the model's generator, so its first draw is the one the model has to
            // have used.
            juce::Random expected (seed);
            EXPECT_EQ (row.read (rig.model), row.draw (expected));
        }
    }
}

TEST (RandomAll, WithTheStartingListChangesOnlyTheListedValues)
{
    StateRig rig;
    const auto before = savedAttributes (rig.model);

    // The starting list: step count, quantized offset, free and even offset, note
    // collection and bars 2 to 8.
    const juce::StringArray mayChange{"numOfArpSteps", "quantizedOffset", "freeOffset", "evenOffset", "noteCollection",
                                      "trigger1", "trigger2", "trigger3", "trigger4", "trigger5", "trigger6", "trigger7"};

    // Remembers for each listed name whether any run moved it away from the start. The saved names
    // count bars from 0, so trigger1 to trigger7 are bars 2 to 8 and trigger0 has to stay as it
    // was.
    std::map<juce::String, bool> changed;

    for (int run = 0; run < 200; ++run)
    {
        // A fixed seed per run makes a failure repeatable. The model is not reset in between, but
        // the comparison below is still with the state before the first run.
        rig.model.getRandom().setSeed (run);
        rig.model.randomAll();

        const auto model = &rig.model;
        // Subtracting 2 turns the allowed 2 to 81 steps into 0 to 79, the range this function can
        // check in one call.
        EXPECT_TRUE (juce::isPositiveAndNotGreaterThan (model->getNumOfArpSteps() - 2, 79));
        EXPECT_TRUE (juce::isPositiveAndBelow (model->getQuantizedOffsetIndex(), 24));
        EXPECT_TRUE (model->getFreeOffset() >= 0.0 && model->getFreeOffset() < 1.0);
        EXPECT_TRUE (model->getEvenOffset() >= 0.0f && model->getEvenOffset() < 1.0f);
        EXPECT_TRUE (juce::isPositiveAndBelow (model->getNoteCollection(), 58));
        EXPECT_TRUE (model->getTriggerBarActive (0)) << "bar 1 is not on the starting list";

        for (const auto& [name, value] : savedAttributes (rig.model))
        {
            // The flag stays set once a run has changed the value, since a later run may draw the
            // start value again. A name that is not listed has to match in each run, not only at
            // the end.
            if (mayChange.contains (name))
                changed[name] = changed[name] || value != before.at (name);
            else
                EXPECT_EQ (value, before.at (name)) << name << " is not on the random list";
        }
    }

    // Without this, a randomAll that did nothing would pass the checks above.
    for (const auto& name : mayChange)
        EXPECT_TRUE (changed[name]) << name << " never changed in 200 runs";
}

TEST (RandomAll, EveryRowStaysWithinItsRange)
{
    // No seed is set, so the ranges have to hold for whatever sequence the generator gives.
    StateRig rig;
    setRandomList (rig.model, everyRandomRow());

    bool octaveChanged = false;

    for (int run = 0; run < 400; ++run)
    {
        rig.model.randomAll();
        const auto& m = rig.model;

        // Never 1 or 82 steps, a grid of 128 or more, or a probability of 100.
        EXPECT_TRUE (m.getNumOfArpSteps() >= 2 && m.getNumOfArpSteps() <= 81);
        EXPECT_TRUE (m.getGridSize() >= 1 && m.getGridSize() <= 127);
        EXPECT_TRUE (m.getProbability() >= 0 && m.getProbability() <= 99);
        EXPECT_TRUE (juce::isPositiveAndBelow (m.getScale(), 58));
        EXPECT_TRUE (juce::isPositiveAndBelow (m.getRootNote(), 12));
        EXPECT_TRUE (juce::isPositiveAndBelow ((int) m.getLoopLength(), 12));
        // The draw is below 1 as a double but can round up to exactly 1 when narrowed to float, so
        // the upper end is included. The same goes for the 10 seconds in the next line.
        EXPECT_TRUE (m.getSpeedOffset() >= -1.0f && m.getSpeedOffset() <= 1.0f);
        EXPECT_TRUE (m.getNotesDurationInSeconds() >= 0.01f && m.getNotesDurationInSeconds() <= 10.0f);
        EXPECT_TRUE (m.getQuantizedNoteDuration() >= 1.0 && m.getQuantizedNoteDuration() <= 1024.0);
        // The getter returns a floating-point value, but the draw is a whole number from 1 to
        // 1024.
        EXPECT_EQ (m.getQuantizedNoteDuration(), std::floor (m.getQuantizedNoteDuration()));
        EXPECT_TRUE (m.getGlobalOffset() >= 0.0 && m.getGlobalOffset() <= 1.0);
        EXPECT_TRUE (juce::isPositiveAndBelow ((int) m.getOctaveOptionSelected(), 5));
        // The octave's draw cannot be predicted from the seed, so it is only checked that some run
        // leaves the start value, octaveZero.
        octaveChanged = octaveChanged || m.getOctaveOptionSelected() != octaveZero;
    }

    EXPECT_TRUE (octaveChanged);
}

TEST (RandomAll, AlwaysAnnouncesTheRecentringOnce)
{
    // An empty list, a list whose entries have no row, and one with a real row: the announcement
    // must not depend on whether a value was drawn.
    const juce::StringArray lists[] = {{}, {ID::random, "not an identifier"}, {ID::numOfArpSteps}};

    for (const auto& list : lists)
    {
        StateRig rig;
        setRandomList (rig.model, list);
        const auto before = savedAttributes (rig.model);

        rig.model.randomAll();

        // Counted exactly, so neither a missing announcement nor one per changed value passes.
        EXPECT_EQ (rig.log.count ("forceStepsPostionUIToCenterChanged"), 1u) << list.joinIntoString (",");

        if (!list.contains (ID::numOfArpSteps))
        {
            EXPECT_EQ (savedAttributes (rig.model), before) << "nothing on the list has a row";
        }
    }
}

TEST (RandomAll, ListingTheOctaveLeavesTheOtherDrawsAlone)
{
    auto withOctave = everyRandomRow();
    auto withoutOctave = everyRandomRow();
    withoutOctave.removeString (ID::octave);

    StateRig a, b;
    setRandomList (a.model, withOctave);
    setRandomList (b.model, withoutOctave);
    // Both generators start alike, so the two models stay equal only as long as they take the same
    // number of draws in the same order.
    a.model.getRandom().setSeed (77);
    b.model.getRandom().setSeed (77);

    // The octave's row comes before the quantized note length, its switch and the eight bars. If
    // it took a draw from the shared generator, those would differ in the first run and the rest
    // from the second run on.
    for (int run = 0; run < 20; ++run)
    {
        a.model.randomAll();
        b.model.randomAll();

        auto attributesA = savedAttributes (a.model);
        auto attributesB = savedAttributes (b.model);
        // The octave itself is expected to differ, as only one of the two models randomises it.
        attributesA.erase ("octaveOptionSelected");
        attributesB.erase ("octaveOptionSelected");
        EXPECT_EQ (attributesA, attributesB);
    }
}

//==============================================================================
TEST (RandomButtons, EachDrawsFromTheModelsGeneratorIntoItsValue)
{
    using M = const ZRLumenfoldModel&;

    // Like RandomRow, but with the function to press in place of an identifier on the list.
    struct Button
    {
        const char* name;
        std::function<void (ZRLumenfoldModel&)> press;
        std::function<double (juce::Random&)> draw;
        std::function<double (M)> read;
    };

    // The draws repeat those of the matching randomAll rows, so a button and the list give the
    // same value for the same seed.
    const Button buttons[] = {
        {"note collection", [] (ZRLumenfoldModel& m)
         { m.randomNoteCollectionSelected(); },
         [] (juce::Random& r)
         { return r.nextInt (58); },
         [] (M m)
         { return m.getNoteCollection(); }},
        {"scale", [] (ZRLumenfoldModel& m)
         { m.randomScale(); },
         [] (juce::Random& r)
         { return r.nextInt (58); },
         [] (M m)
         { return m.getScale(); }},
        {"root note", [] (ZRLumenfoldModel& m)
         { m.randomRootNote(); },
         [] (juce::Random& r)
         { return r.nextInt (12); },
         [] (M m)
         { return m.getRootNote(); }},
        {"global offset", [] (ZRLumenfoldModel& m)
         { m.randomGlobalOffset(); },
         [] (juce::Random& r)
         { return r.nextDouble(); },
         [] (M m)
         { return m.getGlobalOffset(); }},
        {"loop length", [] (ZRLumenfoldModel& m)
         { m.randomNoteLength(); },
         [] (juce::Random& r)
         { return r.nextInt (12); },
         [] (M m)
         { return (int) m.getLoopLength(); }},
        {"probability", [] (ZRLumenfoldModel& m)
         { m.randomProbability(); },
         [] (juce::Random& r)
         { return r.nextInt (100); },
         [] (M m)
         { return m.getProbability(); }},
        {"speed offset", [] (ZRLumenfoldModel& m)
         { m.randomSpeedOffset(); },
         [] (juce::Random& r)
         { return (float) (2.0 * r.nextDouble() - 1.0); },
         [] (M m)
         { return m.getSpeedOffset(); }},
        {"note length", [] (ZRLumenfoldModel& m)
         { m.randomNotesDuration(); },
         [] (juce::Random& r)
         { return (float) (0.01 + 9.99 * r.nextDouble()); },
         [] (M m)
         { return m.getNotesDurationInSeconds(); }},
        {"quantized note length", [] (ZRLumenfoldModel& m)
         { m.randomQuantizeNoteDuration(); },
         [] (juce::Random& r)
         { return 1 + r.nextInt (1024); },
         [] (M m)
         { return m.getQuantizedNoteDuration(); }},
    };

    for (const auto& button : buttons)
    {
        for (juce::int64 seed : {5, 123456})
        {
            SCOPED_TRACE (juce::String (button.name) + " seed " + juce::String (seed));

            StateRig rig;
            setRandomList (rig.model, {}); // the buttons do not look at the list
            rig.model.getRandom().setSeed (seed);

            button.press (rig.model);

            juce::Random expected (seed);
            // Also shows that the button takes its value from the first draw: an extra draw made
            // before it would shift the sequence and give another value.
            EXPECT_EQ (button.read (rig.model), button.draw (expected));
            // Recentring the steps belongs to randomAll; a single button must not announce it.
            EXPECT_EQ (rig.log.count ("forceStepsPostionUIToCenterChanged"), 0u);
        }
    }
}

TEST (RandomAll, RunsInTheAudioThreadWhileTheEditorEditsTheListAndDraws)
{
    // A mapped controller runs randomAll inside the audio block while the editor
    // edits the list and presses random buttons; the generator and the list are only
    // touched under the model lock, so neither is torn.
    StateRig rig;
    setRandomList (rig.model, everyRandomRow());
    std::atomic<bool> done{false};

    // Plays the part of the audio block. It runs freely against the loop below, and the flag it
    // sets at the end is what stops that loop.
    std::thread audio ([&]
                       {
        for (int i = 0; i < 300; ++i)
            rig.model.randomAll();

        done = true; });

    while (!done)
    {
        {
            // Held from the look-up to the change, so randomAll sees the list either with or
            // without the scale and not halfway through an edit.
            const juce::ScopedLock sl (rig.model.getLock());
            auto& list = rig.model.getRandomList();

            if (list.contains (ID::scale))
                list.removeString (ID::scale);
            else
                list.add (ID::scale);
        }

        // Called after the lock above is released, so the model has to guard its generator itself,
        // as it would for a button press.
        rig.model.randomScale();
        rig.model.randomProbability();
    }

    // The thread uses the model, so it has to end before the rig is destroyed. The drain then
    // delivers what it posted while the rig still exists.
    audio.join();
    lumenfold::test::drainMessageQueue();

    // How the two threads interleave differs from run to run, so the final values cannot be
    // predicted and only their ranges are checked.
    EXPECT_TRUE (juce::isPositiveAndBelow (rig.model.getScale(), 58));
    EXPECT_TRUE (rig.model.getNumOfArpSteps() >= 2 && rig.model.getNumOfArpSteps() <= 81);
}

TEST (RandomAll, AndResetAllAllocateNothingInTheAudioBlock)
{
    // A mapped controller runs both inside the audio block.
    StateRig rig;
    setRandomList (rig.model, everyRandomRow());

    // Starts at -1 so that the check for 0 passes only if the thread has reached the line that
    // stores its count.
    std::int64_t allocations = -1;

    // The message thread delivers nothing while the block runs, so the model's one
    // delivery message stays on its way and the framework's queue is left out of the
    // count: only the work of randomAll, resetAll and the setters is counted.
    std::thread audio ([&]
                       {
        // The audio thread holds the callback lock for the whole block.
        const ZRPlayhead::ScopedChangeLock block (rig.playhead);
        // Announces something before counting starts, so that the delivery message is already on
        // its way and sending it does not fall into the counted part.
        rig.model.forceStepsPostionUIToCenter();

        // Created after the lock and the first announcement, so the count covers only the loop
        // below.
        lumenfold::test::ScopedAllocationCounter counter;

        // Going back and forth between random and reset values keeps the setters at work through
        // the 50 rounds, rather than only in the first.
        for (int i = 0; i < 50; ++i)
        {
            rig.model.randomAll();
            rig.model.resetAll();
        }

        // Read while the counter still exists. A plain variable is enough, because the join below
        // makes the write visible to the test's thread.
        allocations = counter.getCount(); });

    // Joining comes before draining: while this thread waits here it delivers nothing, which is
    // what keeps the message on its way during the count.
    audio.join();
    lumenfold::test::drainMessageQueue();

    EXPECT_EQ (allocations, 0);
}
