/*
 * Checks how a note is moved up onto an entry of the selected scale, and how the list of scales is
 * selected, edited and reloaded. The tests write the fields scales, selectedScale and rootNote
 * directly, then ask findNextStepInScale or getScaleSelected for the answer. A table holds worked
 * examples, and a sweep over 58 scales, 12 roots and 128 notes checks the general rules. Each test
 * builds its own ZRMidiScales, so edits do not carry over.
 */
#include <gtest/gtest.h>

#include "engine/ZRGlobal.h"
#include "engine/ZRMidiScales.h"

#include <vector>

namespace
{
constexpr int majorKey = 1;
constexpr int majorTriadKey = 2;
// Last index of the 58 scales: the list setCustomScaleIntervals edits, and the one scale that
// ignores the root note.
constexpr int customKey = 57;

std::vector<int> toVector (const juce::Array<int>& values)
{
    return { values.begin(), values.end() };
}

// Relies on the editable scale being the last one. The list must not be empty, or the index would
// be -1.
void setCustomList (ZRMidiScales& scales, std::initializer_list<int> list)
{
    scales.scales.getReference (scales.scales.size() - 1).intervals = juce::Array<int> (list);
}
}

//==============================================================================
struct SnapCase
{
    int scaleKey;
    std::vector<int> customList; // replaces the "Custom" list when not empty
    int rootNote;
    int note;
    int expected;
};

void PrintTo (const SnapCase& c, std::ostream* os)
{
    *os << "scale " << c.scaleKey << " root " << c.rootNote << " note " << c.note << " to " << c.expected;
}

class ZRMidiScalesSnap : public ::testing::TestWithParam<SnapCase> {};

TEST_P (ZRMidiScalesSnap, NoteSnapsUpToTheSelectedScale)
{
    const auto& c = GetParam();

    ZRMidiScales scales;

    // An empty customList keeps the built-in entries, so a scale without entries cannot be a row
    // here and has its own test below.
    if (! c.customList.empty())
        scales.scales.getReference (customKey).intervals = juce::Array<int> (c.customList.data(), (int) c.customList.size());

    scales.selectedScale = c.scaleKey;
    scales.rootNote = c.rootNote;

    EXPECT_EQ (scales.findNextStepInScale (c.note), c.expected);
}

// Rows are worked out relative to the root. With root 2, note 63 lies 61 above it and 61 % 12 = 1;
// the next major entry is 2, so the note rises by one to 64. In the unsorted list note 61 also
// gives 1, and the walk stops at 4, the first stored entry that is not lower, giving 64 although 2
// is closer.
INSTANTIATE_TEST_SUITE_P (
    Examples,
    ZRMidiScalesSnap,
    ::testing::Values (
        // Major above D
        SnapCase { majorKey, {}, 2, 62, 62 },
        SnapCase { majorKey, {}, 2, 63, 64 },
        SnapCase { majorKey, {}, 2, 73, 73 },
        SnapCase { majorKey, {}, 2, 72, 73 },
        SnapCase { majorKey, {}, 2, 61, 61 },
        // Past the last entry the first entry of the next octave is taken
        SnapCase { majorTriadKey, {}, 0, 68, 72 },
        SnapCase { majorTriadKey, {}, 0, 71, 72 },
        SnapCase { majorTriadKey, {}, 0, 72, 72 },
        // The editable scale ignores the root note
        SnapCase { customKey, { 0, 7 }, 5, 66, 67 },
        SnapCase { customKey, { 0, 7 }, 5, 68, 72 },
        // An unsorted editable list is walked in its stored order
        SnapCase { customKey, { 0, 4, 7, 2 }, 9, 61, 64 },
        SnapCase { customKey, { 0, 4, 7, 2 }, 9, 73, 76 },
        SnapCase { customKey, { 0, 4, 7, 2 }, 9, 71, 72 }));

TEST (ZRMidiScales, StartsWithEveryBuiltInScaleInKeyOrderAndChromaticOnC)
{
    ZRMidiScales scales;

    ASSERT_EQ (scales.scales.size(), 58);

    for (int key = 0; key < 58; ++key)
    {
        EXPECT_EQ (scales.scales[key].name, ZRGlobal::musicalScales.at (key).name);
        EXPECT_EQ (scales.scales[key].intervals, ZRGlobal::musicalScales.at (key).intervals);
    }

    EXPECT_EQ (scales.selectedScale.load(), 0);
    EXPECT_EQ (scales.rootNote.load(), 0);
    EXPECT_EQ (scales.getScaleSelected().name, "Chromatic");
}

TEST (ZRMidiScales, SnappedNotesLieInTheScaleAtMostElevenAboveAndSnapToThemselves)
{
    ZRMidiScales scales;

    for (int key = 0; key < 58; ++key)
    {
        scales.selectedScale = key;
        const auto& intervals = ZRGlobal::musicalScales.at (key).intervals;

        for (int root = 0; root < 12; ++root)
        {
            scales.rootNote = root;
            const int reference = key == customKey ? 0 : root;

            for (int note = 0; note < 128; ++note)
            {
                const int snapped = scales.findNextStepInScale (note);
                ASSERT_GE (snapped, note) << "scale " << key << " root " << root << " note " << note;
                // Eleven is the worst case: one semitone above the only entry of an octave. The
                // result is not held to 127: the major triad on root 1 takes note 127 to 128.
                ASSERT_LE (snapped, note + 11) << "scale " << key << " root " << root << " note " << note;
                // Adding 12 keeps the left side of % from going negative: snapped 0 with root 11
                // gives 1, not -11.
                ASSERT_TRUE (intervals.contains ((snapped + 12 - reference) % 12));
                ASSERT_EQ (scales.findNextStepInScale (snapped), snapped);
            }
        }
    }
}

TEST (ZRMidiScales, EmptyListAnswersWithTheBuiltInScaleOfTheSameKey)
{
    ZRMidiScales scales;
    scales.scales.clear();
    scales.selectedScale = majorTriadKey;

    const auto selected = scales.getScaleSelected();
    EXPECT_EQ (selected.name, "Major triad");
    EXPECT_EQ (toVector (selected.intervals), (std::vector<int> { 0, 4, 7 }));
    EXPECT_EQ (scales.findNextStepInScale (61), 64);
}

TEST (ZRMidiScales, SelectionOutsideTheListLeavesNotesUnchanged)
{
    ZRMidiScales scales;
    scales.rootNote = 3;

    for (const int selection : { -1, 58, 500 })
    {
        scales.selectedScale = selection;
        EXPECT_TRUE (scales.getScaleSelected().intervals.isEmpty());
        EXPECT_EQ (scales.findNextStepInScale (61), 61);
    }

    // An empty list falls back to the built-in scale of the same key, but key 99 has none, so the
    // note still stays as it is.
    scales.scales.clear();
    scales.selectedScale = 99;
    EXPECT_EQ (scales.findNextStepInScale (61), 61);
}

TEST (ZRMidiScales, SelectedScaleWithoutEntriesLeavesNotesUnchanged)
{
    ZRMidiScales scales;
    setCustomList (scales, {});
    scales.selectedScale = customKey;

    EXPECT_EQ (scales.findNextStepInScale (61), 61);
}

TEST (ZRMidiScales, CustomEditSwitchesPitchClassesOfTheLastScaleOnly)
{
    ZRMidiScales scales;
    setCustomList (scales, { 0, 4, 7 });

    struct Edit { int interval; bool add; std::vector<int> expected; };
    const Edit edits[] = { { 3, true, { 0, 4, 7, 3 } },    // appended, not sorted
                           { 3, true, { 0, 4, 7, 3 } },    // already on
                           { 5, false, { 0, 4, 7, 3 } },   // already off
                           { 4, false, { 0, 7, 3 } },      // order of the rest kept
                           { 11, true, { 0, 7, 3, 11 } } };

    // The edits build on each other, so the order of the rows matters.
    for (const auto& edit : edits)
    {
        scales.setCustomScaleIntervals (edit.interval, edit.add);
        EXPECT_EQ (toVector (scales.scales.getLast().intervals), edit.expected);
    }

    EXPECT_EQ (scales.scales[0].intervals, ZRGlobal::musicalScales.at (0).intervals);
    EXPECT_EQ (ZRGlobal::musicalScales.at (customKey).intervals.size(), 12);
}

TEST (ZRMidiScales, CustomEditOnAnEmptyListDoesNothing)
{
    ZRMidiScales scales;
    scales.scales.clear();

    scales.setCustomScaleIntervals (3, true);

    EXPECT_TRUE (scales.scales.isEmpty());
}

TEST (ZRMidiScales, ReloadingBuiltInScalesUndoesCustomEdits)
{
    ZRMidiScales scales;
    scales.setCustomScaleIntervals (5, false);
    scales.loadBuiltInScales();

    // Still 58, because reloading replaces the list instead of adding a second set after it.
    ASSERT_EQ (scales.scales.size(), 58);
    EXPECT_EQ (scales.scales.getLast().intervals, ZRGlobal::musicalScales.at (customKey).intervals);
}
