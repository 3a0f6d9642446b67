/*
 * Checks how the model turns scale, root, note collection, octave option and note range into one
 * MIDI note per step, and what its setters do around that. Tables of named cases feed
 * parameterised tests; each case acts on a fresh model, which starts with the range 60..97, the
 * chromatic scale 0, root 0 and collection 4. Beyond the notes, the tests follow a change
 * outwards: the request to silence all notes, the calls to listeners and the normalised values
 * reported to the host. Out-of-range input is covered too, since some setters wrap it and others
 * limit it.
 */
#include <gtest/gtest.h>

#include "ModelTestHarness.h"
#include "TestHelpers.h"

#include <functional>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

using namespace lumenfold::test;

namespace
{
using ModelAction = std::function<void (ZRLumenfoldModel&)>;

// Callers pass the length of their expected list as count, so a case checks just as many steps as
// it spells out.
std::vector<int> stepNotes (const ZRLumenfoldModel& model, int count)
{
    std::vector<int> notes;

    for (int i = 0; i < count; ++i)
        notes.push_back (model.getStep (i).note.load());

    return notes;
}

// Takes its list by value, so shifting it leaves the shared defaultNotes as it was.
std::vector<int> transposed (std::vector<int> notes, int semitones)
{
    for (auto& n : notes)
        n += semitones;

    return notes;
}

// The first sixteen steps climb from 60 to 96 by repeating 0, 2, 4, 7, 11 an octave higher each
// time. The next would be 98, above the high end 97, so step 16 falls back to 72. What follows is
// no plain loop: step 27 is 60 and step 28 is 88. The list must stay above the case table, whose
// initialiser copies it.
const std::vector<int> defaultNotes{60, 62, 64, 67, 71, 72, 74, 76, 79, 83, 84, 86, 88, 91, 95, 96, 72,
                                    74, 76, 79, 83, 84, 86, 88, 91, 95, 96, 60, 88, 91, 95, 96, 72, 74};

// Gives the pitch classes 1, 2, 4, 6, 7, 9 and 11. C is not among them, so a 60 snaps up to 61 and
// a 72 to 73.
void selectMajorAtRootTwo (ZRLumenfoldModel& m)
{
    m.setScale (1, false);
    m.setRootNote (2, false);
}

// With the link on, pulling the high end down to 60 would take the low end along to 23 and keep
// the range 37 wide. Switching the link off first leaves 60..60.
void collapseRangeTo60 (ZRLumenfoldModel& m)
{
    m.setLinkRangeNotesActive (false, false);
    m.setMaxNote (60, false);
}

//==============================================================================
struct StepNotesCase
{
    // Becomes part of the test's name, so it must be unique within its table and hold only
    // letters, digits or underscores.
    std::string name;
    ModelAction setUp;
    std::vector<int> expected;

    // GoogleTest finds this friend by argument lookup and prints the case name instead of the raw
    // bytes of the struct.
    friend void PrintTo (const StepNotesCase& c, std::ostream* os) { *os << c.name; }
};

class StepNotes : public ::testing::TestWithParam<StepNotesCase>
{
};

// The octave rows can expect an even shift because nothing reaches a MIDI limit: 96 + 24 = 120 and
// 60 - 24 = 36. The last two rows go past the limits. A low end of 120 moves the linked range to
// 120..157, and 24 more puts each step above 127; a low end of -40 gives -40..-3, so each step
// ends at 0. In the collapsed range snapping wins over the high end: 60..60 still yields 61.
const StepNotesCase stepNotesCases[]{
    {"DefaultsFoldAtTheHighEnd", [] (ZRLumenfoldModel& m)
     { m.updateSteps(); },
     defaultNotes},
    {"MajorAtRootTwoSnapsUpAndFoldsToTheSnappedLowEnd", selectMajorAtRootTwo, {61, 62, 64, 67, 71, 73, 74, 76, 79, 83, 85, 86, 88, 91, 95, 61, 73}},
    {"TopOctaveOptionRaisesEveryNoteTwoOctaves", [] (ZRLumenfoldModel& m)
     { m.setSelecteOctave (octavePlus24, false); },
     transposed (defaultNotes, 24)},
    {"BottomOctaveOptionLowersEveryNoteTwoOctaves", [] (ZRLumenfoldModel& m)
     { m.setSelecteOctave (octaveMinus24, false); },
     transposed (defaultNotes, -24)},
    {"EmptyRangeGivesTheLowEndToAllEightyTwoSteps", collapseRangeTo60, std::vector<int> (82, 60)},
    {"EmptyRangeGivesTheSnappedLowEndInMajorAtRootTwo",
     [] (ZRLumenfoldModel& m)
     { collapseRangeTo60 (m); selectMajorAtRootTwo (m); },
     std::vector<int> (82, 61)},
    {"NotesAboveMidiAreLimitedTo127",
     [] (ZRLumenfoldModel& m)
     { m.setMinNote (120, false); m.setSelecteOctave (octavePlus24, false); },
     std::vector<int> (20, 127)},
    {"NotesBelowMidiAreLimitedTo0",
     [] (ZRLumenfoldModel& m)
     { m.setMinNote (-40, false); m.setSelecteOctave (octaveMinus24, false); },
     std::vector<int> (5, 0)},
};
} // namespace

TEST_P (StepNotes, StepsGetTheirNotes)
{
    ModelHarness harness;
    GetParam().setUp (harness.model);
    EXPECT_EQ (stepNotes (harness.model, (int) GetParam().expected.size()), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P (WorkedExamples, StepNotes, ::testing::ValuesIn (stepNotesCases),
                          [] (const auto& info)
                          { return info.param.name; });

//==============================================================================
namespace
{
// The action runs on a fresh model, then read fetches the one choice it should have changed. Root,
// scale and collection can thus share a single test body.
struct ChoiceCase
{
    std::string name;
    ModelAction act;
    std::function<int (const ZRLumenfoldModel&)> read;
    int expected;

    friend void PrintTo (const ChoiceCase& c, std::ostream* os) { *os << c.name; }
};

class RootAndChoiceStepping : public ::testing::TestWithParam<ChoiceCase>
{
};

int rootOf (const ZRLumenfoldModel& m) { return m.getRootNote(); }
int scaleOf (const ZRLumenfoldModel& m) { return m.getScale(); }
int collectionOf (const ZRLumenfoldModel& m) { return m.getNoteCollection(); }

// Roots above 11 wrap by twelve, so 14 gives 2, but negative ones become 0: -1 does not mean 11.
// Stepping back from 0 does reach 11, so previousRootNote needs its own wrap. Rows that expect
// root 0 after a set call store 5 or 11 first, because 0 is also the starting value. Scales and
// collections have 58 places, 0 to 57, and stepping wraps at both ends.
const ChoiceCase choiceCases[]{
    {"Root14Gives2", [] (ZRLumenfoldModel& m)
     { m.setRootNote (14, false); },
     rootOf, 2},
    {"Root13Gives1", [] (ZRLumenfoldModel& m)
     { m.setRootNote (13, false); },
     rootOf, 1},
    {"Root12Gives0", [] (ZRLumenfoldModel& m)
     { m.setRootNote (5, false); m.setRootNote (12, false); },
     rootOf, 0},
    {"RootMinus1Gives0", [] (ZRLumenfoldModel& m)
     { m.setRootNote (5, false); m.setRootNote (-1, false); },
     rootOf, 0},
    {"RootMinus3Gives0", [] (ZRLumenfoldModel& m)
     { m.setRootNote (5, false); m.setRootNote (-3, false); },
     rootOf, 0},
    {"RootMinus13Gives0", [] (ZRLumenfoldModel& m)
     { m.setRootNote (5, false); m.setRootNote (-13, false); },
     rootOf, 0},
    {"PreviousRootFrom0Is11", [] (ZRLumenfoldModel& m)
     { m.previousRootNote(); },
     rootOf, 11},
    {"NextRootFrom11Is0", [] (ZRLumenfoldModel& m)
     { m.setRootNote (11, false); m.nextRootNote(); },
     rootOf, 0},
    {"NextRootFrom4Is5", [] (ZRLumenfoldModel& m)
     { m.setRootNote (4, false); m.nextRootNote(); },
     rootOf, 5},
    {"NextScaleFrom57Is0", [] (ZRLumenfoldModel& m)
     { m.setScale (57, false); m.nextScale(); },
     scaleOf, 0},
    {"PreviousScaleFrom0Is57", [] (ZRLumenfoldModel& m)
     { m.previousScale(); },
     scaleOf, 57},
    {"NextScaleFrom0Is1", [] (ZRLumenfoldModel& m)
     { m.nextScale(); },
     scaleOf, 1},
    {"PreviousCollectionFrom0Is57", [] (ZRLumenfoldModel& m)
     { m.setNoteCollectionSelected (0, false); m.selectPreviousNoteCollection(); },
     collectionOf, 57},
    {"NextCollectionFrom57Is0", [] (ZRLumenfoldModel& m)
     { m.setNoteCollectionSelected (57, false); m.selectNextNoteCollection(); },
     collectionOf, 0},
    {"NextCollectionFrom4Is5", [] (ZRLumenfoldModel& m)
     { m.selectNextNoteCollection(); },
     collectionOf, 5},
};
} // namespace

TEST_P (RootAndChoiceStepping, StoresTheWrappedChoice)
{
    ModelHarness harness;
    GetParam().act (harness.model);
    EXPECT_EQ (GetParam().read (harness.model), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P (StepNotes, RootAndChoiceStepping, ::testing::ValuesIn (choiceCases),
                          [] (const auto& info)
                          { return info.param.name; });

//==============================================================================
namespace
{
// movesLowEnd picks the setter that receives value. expectedCalls holds the listener's texts in
// the order of arrival, so a swapped pair of announcements fails as well.
struct RangeCase
{
    std::string name;
    bool link;
    bool movesLowEnd;
    int value;
    int expectedMin, expectedMax;
    juce::StringArray expectedCalls;

    friend void PrintTo (const RangeCase& c, std::ostream* os) { *os << c.name; }
};

class NoteRange : public ::testing::TestWithParam<RangeCase>
{
};

// All rows start from 60..97, a width of 37. With the link on the other end keeps that distance
// and is announced first: low end 72 gives 109, high end 80 gives 43. With it off, an end stops
// where it meets the other, so 100 becomes 97 and 50 becomes 60. The range itself may leave MIDI,
// as 120..157 shows; only the step notes are limited.
const RangeCase rangeCases[]{
    {"LowEndWithLinkMovesHighEndFirst", true, true, 72, 72, 109, {"maxNote 109", "minNote 72"}},
    {"LowEndWithoutLinkMovesAlone", false, true, 72, 72, 97, {"minNote 72"}},
    {"LowEndWithoutLinkStopsAtHighEnd", false, true, 100, 97, 97, {"minNote 97"}},
    {"HighEndWithLinkMovesLowEndFirst", true, false, 80, 43, 80, {"minNote 43", "maxNote 80"}},
    {"HighEndWithoutLinkMovesAlone", false, false, 80, 60, 80, {"maxNote 80"}},
    {"HighEndWithoutLinkStopsAtLowEnd", false, false, 50, 60, 60, {"maxNote 60"}},
    {"LowEndWithLinkMayLeaveMidi", true, true, 120, 120, 157, {"maxNote 157", "minNote 120"}},
};
} // namespace

TEST_P (NoteRange, EndsMoveAndAnnounceInOrder)
{
    const auto& c = GetParam();
    ModelHarness harness;
    auto& model = harness.model;
    // Set before the listener is added, so that a change of the link cannot appear among the
    // recorded calls.
    model.setLinkRangeNotesActive (c.link, false);

    RecordingModelListener listener;
    model.listeners.add (&listener);

    if (c.movesLowEnd)
        model.setMinNote (c.value, false);
    else
        model.setMaxNote (c.value, false);

    EXPECT_EQ (model.getMinNote(), c.expectedMin);
    EXPECT_EQ (model.getMaxNote(), c.expectedMax);
    EXPECT_EQ (listener.calls, c.expectedCalls);

    // The steps were recomputed before the announcement; with the chromatic scale the
    // first step sits on the low end, unless that end has left the MIDI range.
    EXPECT_EQ (model.getStep (0).note.load(), juce::jlimit (0, 127, c.expectedMin));
    EXPECT_TRUE (model.getAllNotesOffRequest());

    // The listener is declared after the harness and is destroyed before it. Removing it here
    // keeps the model from holding a pointer to a dead object.
    model.listeners.remove (&listener);
}

INSTANTIATE_TEST_SUITE_P (StepNotes, NoteRange, ::testing::ValuesIn (rangeCases),
                          [] (const auto& info)
                          { return info.param.name; });

// The model stores 97, not the 100 it was given, so the second call still differs from the stored
// end. Both calls announce the limited value.
TEST (NoteRangeRepeat, ArgumentThatWasLimitedRunsAgainWhenRepeated)
{
    ModelHarness harness;
    auto& model = harness.model;
    model.setLinkRangeNotesActive (false, false);

    RecordingModelListener listener;
    model.listeners.add (&listener);

    model.setMinNote (100, false);
    model.setMinNote (100, false);

    EXPECT_EQ (listener.calls, juce::StringArray ({"minNote 97", "minNote 97"}));
    model.listeners.remove (&listener);
}

// The link is not switched off here, so the other end has to follow by the range's width. INT_MAX
// + 37 or INT_MIN - 37 would overflow an int, which is undefined in C++. Only the order of the
// ends and valid notes are required, not exact ends.
TEST (NoteRangeRepeat, HugeRangeMovesCannotOverflow)
{
    ModelHarness harness;
    auto& model = harness.model;

    model.setMinNote (std::numeric_limits<int>::max(), false);
    EXPECT_LE (model.getMinNote(), model.getMaxNote());

    model.setMaxNote (std::numeric_limits<int>::min(), false);
    EXPECT_LE (model.getMinNote(), model.getMaxNote());

    for (int i = 0; i < ZRLumenfoldModel::numSteps; ++i)
        EXPECT_TRUE (juce::isPositiveAndNotGreaterThan (model.getStep (i).note.load(), 127));
}

//==============================================================================
namespace
{
// Each edit is a pitch class and whether it is switched on. expected lists the intervals in stored
// order, which is not always ascending.
struct CustomScaleCase
{
    std::string name;
    int scale, root;
    std::vector<std::pair<int, bool>> edits;
    juce::Array<int> expected;

    friend void PrintTo (const CustomScaleCase& c, std::ostream* os) { *os << c.name; }
};

class CustomScale : public ::testing::TestWithParam<CustomScaleCase>
{
};

// Major at root 2 is first rewritten as classes above C, sorted as 1, 2, 4, 6, 7, 9, 11. Switching
// on 0 then appends it at the end, and removing 11 leaves the rest in place. Scale 57 starts with
// all twelve classes and is not shifted by the root: at root 5, edit 3 removes 3 and not 8. The
// last row empties the scale down to 0, whose removal is refused.
const CustomScaleCase customScaleCases[]{
    {"MajorAtRootTwoBecomesPitchClassesAboveC", 1, 2, {{0, true}}, {1, 2, 4, 6, 7, 9, 11, 0}},
    {"SecondEditRemovesInPlace", 1, 2, {{0, true}, {11, false}}, {1, 2, 4, 6, 7, 9, 0}},
    {"CustomScaleIgnoresTheRoot", 57, 5, {{3, false}}, {0, 1, 2, 4, 5, 6, 7, 8, 9, 10, 11}},
    {"SwitchingOnAClassAlreadyOnChangesNothing", 57, 0, {{5, true}}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
    {"ChromaticAtRootThreeStaysChromatic", 0, 3, {{4, false}}, {0, 1, 2, 3, 5, 6, 7, 8, 9, 10, 11}},
    {"LastPitchClassCannotBeSwitchedOff", 57, 0, {{1, false}, {2, false}, {3, false}, {4, false}, {5, false}, {6, false}, {7, false}, {8, false}, {9, false}, {10, false}, {11, false}, {0, false}}, {0}},
};
} // namespace

TEST_P (CustomScale, EditsLandInTheLastScaleAndSelectIt)
{
    const auto& c = GetParam();
    ModelHarness harness;
    auto& model = harness.model;
    model.setScale (c.scale, false);
    model.setRootNote (c.root, false);

    // Added after scale and root are set, so that only the edits are recorded.
    RecordingModelListener listener;
    model.listeners.add (&listener);

    for (const auto& edit : c.edits)
        model.setCustomScaleIntervals (edit.first, edit.second);

    // The rows begin on scale 0, 1 or 57, yet end on 57: an edit copies the current scale into the
    // last place and selects it there.
    EXPECT_EQ (model.getScale(), 57);
    EXPECT_EQ (model.getMidiScales().scales.getLast().intervals, c.expected);

    // Every edit recomputes and announces, also one that changes nothing.
    juce::StringArray expectedCalls;

    // One call for each edit, including refused ones: the row that tries to remove all twelve
    // classes expects twelve calls.
    for (size_t i = 0; i < c.edits.size(); ++i)
        expectedCalls.add ("scale 57");

    EXPECT_EQ (listener.calls, expectedCalls);
    model.listeners.remove (&listener);
}

INSTANTIATE_TEST_SUITE_P (StepNotes, CustomScale, ::testing::ValuesIn (customScaleCases),
                          [] (const auto& info)
                          { return info.param.name; });

TEST (CustomScaleSnap, StoredOrderDecidesTheNextOctavesNote)
{
    ModelHarness harness;
    auto& model = harness.model;
    selectMajorAtRootTwo (model);
    model.setCustomScaleIntervals (0, true);
    model.setCustomScaleIntervals (11, false);

    // The stored order is 1, 2, 4, 6, 7, 9, 0. The note 70 has class 10, and nothing in the list
    // is that high, so the search takes the first entry an octave up: 72 + 1 = 73. The 0 at the
    // end is passed over, although 72 would be nearer. Sorting the list would change this result.
    EXPECT_EQ (model.getMidiScales().findNextStepInScale (70), 73);

    // The steps follow the edited scale: C is back in, so the low end stays 60.
    EXPECT_EQ (model.getStep (0).note.load(), 60);
}

//==============================================================================
namespace
{
struct NotesOffCase
{
    std::string name;
    ModelAction act;
    bool raises;

    friend void PrintTo (const NotesOffCase& c, std::ostream* os) { *os << c.name; }
};

class AllNotesOffRequest : public ::testing::TestWithParam<NotesOffCase>
{
};

// Scale and root recompute even when given the value they already have, and so does a custom edit
// that alters nothing. Selecting collection 4 again does not, because it is already the current
// one.
const NotesOffCase notesOffCases[]{
    {"UpdateSteps", [] (ZRLumenfoldModel& m)
     { m.updateSteps(); },
     true},
    {"NoteCollection", [] (ZRLumenfoldModel& m)
     { m.setNoteCollectionSelected (5, false); },
     true},
    {"ScaleEvenUnchanged", [] (ZRLumenfoldModel& m)
     { m.setScale (0, false); },
     true},
    {"RootEvenUnchanged", [] (ZRLumenfoldModel& m)
     { m.setRootNote (0, false); },
     true},
    {"Octave", [] (ZRLumenfoldModel& m)
     { m.setSelecteOctave (octavePlus12, false); },
     true},
    {"LowEnd", [] (ZRLumenfoldModel& m)
     { m.setMinNote (61, false); },
     true},
    {"HighEnd", [] (ZRLumenfoldModel& m)
     { m.setMaxNote (90, false); },
     true},
    {"CustomEditChangingNothing", [] (ZRLumenfoldModel& m)
     { m.setScale (57, false); m.setCustomScaleIntervals (0, true); },
     true},
    {"RangeLinkLeavesNotesAlone", [] (ZRLumenfoldModel& m)
     { m.setLinkRangeNotesActive (false, false); },
     false},
    {"UnchangedCollection", [] (ZRLumenfoldModel& m)
     { m.setNoteCollectionSelected (4, false); },
     false},
};
} // namespace

TEST_P (AllNotesOffRequest, RaisedByEveryNoteRecomputation)
{
    ModelHarness harness;
    GetParam().act (harness.model);
    // The rows that expect false also depend on a fresh harness having no request pending.
    EXPECT_EQ (harness.model.getAllNotesOffRequest(), GetParam().raises);
}

INSTANTIATE_TEST_SUITE_P (StepNotes, AllNotesOffRequest, ::testing::ValuesIn (notesOffCases),
                          [] (const auto& info)
                          { return info.param.name; });

//==============================================================================
namespace
{
struct ReportCase
{
    std::string name;
    ModelAction act;
    juce::StringArray expected; // "parameter index, normalised value"

    friend void PrintTo (const ReportCase& c, std::ostream* os) { *os << c.name; }
};

class StepNoteHostReports : public ::testing::TestWithParam<ReportCase>
{
};

// Expected and recorded reports are compared as text, so this must match the format of
// reportedValues: index, one space, value.
juce::String report (int index, float value) { return juce::String (index) + " " + juce::String (value); }

// Values are scaled by the highest index: 57 for collection and scale, 11 for the root. Stepping
// back from collection 4 therefore reports 3/57. Scale and root report even when unchanged. Moving
// a range end reports nothing, nor does a custom edit, although that edit switches the model to
// scale 57.
const ReportCase reportCases[]{
    {"LastCollectionIsOne", [] (ZRLumenfoldModel& m)
     { m.setNoteCollectionSelected (57, false); },
     {report (0, 1.0f)}},
    {"CollectionOverFiftySeven", [] (ZRLumenfoldModel& m)
     { m.setNoteCollectionSelected (10, false); },
     {report (0, 10.0f / 57.0f)}},
    {"LastScaleIsOne", [] (ZRLumenfoldModel& m)
     { m.setScale (57, false); },
     {report (1, 1.0f)}},
    {"UnchangedScaleReportsAgain", [] (ZRLumenfoldModel& m)
     { m.setScale (0, false); },
     {report (1, 0.0f)}},
    {"RootOverEleven", [] (ZRLumenfoldModel& m)
     { m.setRootNote (5, false); },
     {report (2, 5.0f / 11.0f)}},
    {"UnchangedRootReportsAgain", [] (ZRLumenfoldModel& m)
     { m.setRootNote (0, false); },
     {report (2, 0.0f)}},
    {"TopOctaveIsOne", [] (ZRLumenfoldModel& m)
     { m.setSelecteOctave (octavePlus24, false); },
     {report (3, 1.0f)}},
    {"BottomOctaveIsZero", [] (ZRLumenfoldModel& m)
     { m.setSelecteOctave (octaveMinus24, false); },
     {report (3, 0.0f)}},
    {"LinkOffIsZero", [] (ZRLumenfoldModel& m)
     { m.setLinkRangeNotesActive (false, false); },
     {report (4, 0.0f)}},
    {"LowEndIsNeverReported", [] (ZRLumenfoldModel& m)
     { m.setMinNote (72, false); },
     {}},
    {"HighEndIsNeverReported", [] (ZRLumenfoldModel& m)
     { m.setMaxNote (80, false); },
     {}},
    {"CustomEditDoesNotMoveTheHostsScale", [] (ZRLumenfoldModel& m)
     { m.setCustomScaleIntervals (3, false); },
     {}},
    {"NextScaleReportsTheNewPlace", [] (ZRLumenfoldModel& m)
     { m.nextScale(); },
     {report (1, 1.0f / 57.0f)}},
    {"PreviousRootReportsEleven", [] (ZRLumenfoldModel& m)
     { m.previousRootNote(); },
     {report (2, 1.0f)}},
    {"PreviousCollectionReports", [] (ZRLumenfoldModel& m)
     { m.selectPreviousNoteCollection(); },
     {report (0, 3.0f / 57.0f)}},
};
} // namespace

TEST_P (StepNoteHostReports, ReportsTheNormalisedValueOnce)
{
    // In place before the hosted model is built, so construction and reports both happen in plugin
    // mode.
    const ZRManager::ScopedRunModeOverride mode (ZRManager::RunMode::plugin);
    HostedModel hosted;
    GetParam().act (hosted.model);
    // The whole list is compared, so a second report or one for another parameter fails too, and
    // an empty expected list demands silence.
    EXPECT_EQ (hosted.reportedValues(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P (StepNotes, StepNoteHostReports, ::testing::ValuesIn (reportCases),
                          [] (const auto& info)
                          { return info.param.name; });

//==============================================================================
namespace
{
struct DamagedValueCase
{
    std::string name;
    ModelAction act;
    std::function<int (const ZRLumenfoldModel&)> read;
    int expected;

    friend void PrintTo (const DamagedValueCase& c, std::ostream* os) { *os << c.name; }
};

class DamagedValues : public ::testing::TestWithParam<DamagedValueCase>
{
};

// Unlike a high root, which wraps, these are limited to the nearest valid place: 99 becomes
// collection 57 and -7 becomes 0. The negative scale row stores 5 first, since 0 is the starting
// scale and would prove nothing. The octave row needs a cast to get the number 9 past the enum
// type.
const DamagedValueCase damagedValueCases[]{
    {"CollectionPastTheTable", [] (ZRLumenfoldModel& m)
     { m.setNoteCollectionSelected (99, false); },
     collectionOf, 57},
    {"NegativeCollection", [] (ZRLumenfoldModel& m)
     { m.setNoteCollectionSelected (-7, false); },
     collectionOf, 0},
    {"ScalePastTheList", [] (ZRLumenfoldModel& m)
     { m.setScale (200, false); },
     scaleOf, 57},
    {"NegativeScale", [] (ZRLumenfoldModel& m)
     { m.setScale (5, false); m.setScale (-5, false); },
     scaleOf, 0},
    {"OctaveOptionPastFour", [] (ZRLumenfoldModel& m)
     { m.setSelecteOctave ((ZROctaveOptions) 9, false); },
     [] (const ZRLumenfoldModel& m)
     { return (int) m.getOctaveOptionSelected(); },
     4},
};
} // namespace

TEST_P (DamagedValues, StayWithinTheTablesAndKeepTheNotesValid)
{
    ModelHarness harness;
    GetParam().act (harness.model);
    EXPECT_EQ (GetParam().read (harness.model), GetParam().expected);

    // Goes through all steps, not just those in use, because a bad table index could also spoil
    // notes further along.
    for (int i = 0; i < ZRLumenfoldModel::numSteps; ++i)
        EXPECT_TRUE (juce::isPositiveAndNotGreaterThan (harness.model.getStep (i).note.load(), 127));
}

INSTANTIATE_TEST_SUITE_P (StepNotes, DamagedValues, ::testing::ValuesIn (damagedValueCases),
                          [] (const auto& info)
                          { return info.param.name; });
