/*
 * Pins the constants of ZRGlobal: XML tags and file extensions, option texts, note names, trigger
 * bar defaults and slider ranges. Several tests tie a list of texts to the enumeration or number
 * table that shares its index, so the two have to change together.
 */
#include <gtest/gtest.h>

#include "engine/ZRGlobal.h"

TEST (ZRGlobal, FileTagsAndExtensionsAreTheStoredOnes)
{
    EXPECT_EQ (ZRGlobal::stateXmlTag, "quorvale.lumenfold_State");
    EXPECT_EQ (ZRGlobal::presetXmlTag, "ZRPresetTag");
    EXPECT_EQ (ZRGlobal::lookXmlTag, "ZRLFLookTag");
    EXPECT_EQ (ZRGlobal::presetFileExtension, "lumfold");
    EXPECT_EQ (ZRGlobal::lookFileExtension, "lflook");
}

TEST (ZRGlobal, OctaveTextsKeepTheirBlankAndHaveNoPlusSign)
{
    // Both lists name the same five octave steps in the same order but spell two of them
    // differently: "- 12" and "12" against "-12" and "+12". A text taken from one list can
    // therefore fail to be found in the other, while an index works in both.
    EXPECT_EQ (ZRGlobal::octaveStrings, juce::StringArray ({ "-24", "- 12", "0", "12", "24" }));
    EXPECT_EQ (ZRGlobal::octStringsArray, juce::StringArray ({ "-24", "-12", "0", "+12", "+24" }));
    EXPECT_EQ (ZRGlobal::octaveStrings[octaveMinus12], "- 12");
    EXPECT_EQ (ZRGlobal::octaveStrings[octavePlus12], "12");
}

TEST (ZRGlobal, EveryQuantizedOffsetTextNamesItsDivider)
{
    // The sizes are asserted first because the loop reads both tables with the same index.
    ASSERT_EQ (ZRGlobal::quantizedOffsetStrings.size(), (int) ZRGlobal::QUANTIZED_DIVIDERS.size());
    ASSERT_EQ (ZRGlobal::quantizedOffsetStrings.size(), 24);

    for (int i = 0; i < 24; ++i)
        EXPECT_EQ (ZRGlobal::quantizedOffsetStrings[i], "1/" + juce::String ((int) ZRGlobal::QUANTIZED_DIVIDERS[(size_t) i]));

    // A divider cannot be worked out from its index: index 15 gives 16, but index 16 gives 24.
    EXPECT_EQ (ZRGlobal::quantizedOffsetStrings[15], "1/16");
    EXPECT_EQ (ZRGlobal::QUANTIZED_DIVIDERS[16], 24.0);
    EXPECT_EQ (ZRGlobal::quantizedOffsetStrings[23], "1/1024");
}

TEST (ZRGlobal, LoopLengthTextsFollowTheEnumeration)
{
    EXPECT_EQ (ZRGlobal::loopLengthStrings.size(), numLoopLengths);
    EXPECT_EQ (ZRGlobal::loopLengthStrings[loopLength1_16], "1/16");
    EXPECT_EQ (ZRGlobal::loopLengthStrings[loopLength1], "1");
    EXPECT_EQ (ZRGlobal::loopLengthStrings[loopLength4], "4");
    EXPECT_EQ (ZRGlobal::loopLengthStrings[loopLength128], "128");
}

TEST (ZRGlobal, NoteNameLookUpGivesPitchClassFromSharpsAndFlats)
{
    ASSERT_EQ (ZRGlobal::noteNames.size(), 23);

    struct Case { const char* name; int pitchClass; };
    const Case cases[] = { { "C", 0 }, { "C#", 1 }, { "Db", 1 }, { "Eb", 3 }, { "F#", 6 },
                           { "Gb", 6 }, { "Ab", 8 }, { "Bb", 10 }, { "B", 11 } };

    for (const auto& c : cases)
    {
        const int index = ZRGlobal::noteNames.indexOf (c.name);
        // indexOf gives -1 for an unknown name, and -1 % 12 is still -1, so a miss has to stop the
        // test before the remainder is taken.
        ASSERT_GE (index, 0) << c.name;
        // Sharps and flats sit twelve places apart in one list, and the remainder folds them
        // together: "Bb" is at 22, and 22 % 12 is 10.
        EXPECT_EQ (index % 12, c.pitchClass) << c.name;
    }

    EXPECT_EQ (ZRGlobal::noteNames.indexOf ("Bb"), 22);
    EXPECT_EQ (ZRGlobal::noteNames.indexOf ("Cb"), -1);
    EXPECT_EQ (ZRGlobal::noteNames.indexOf (""), 12);
}

TEST (ZRGlobal, RootNoteNamesAreTheFrameworksSharpNames)
{
    ASSERT_EQ (ZRGlobal::rootNoteNames.size(), 12);

    // The arguments ask for sharps and for no octave number, so the final 4, the octave given to
    // middle C, has no effect on the text.
    for (int pitchClass = 0; pitchClass < 12; ++pitchClass)
        EXPECT_EQ (ZRGlobal::rootNoteNames[pitchClass], juce::MidiMessage::getMidiNoteName (pitchClass, true, false, 4));
}

TEST (ZRGlobal, TriggerBarDefaultsAllowOnlyTheMiddleThreeOctaves)
{
    // Each row is indexed by octave option, so the enumerators serve as positions and their order
    // matters.
    for (const auto& row : ZRGlobal::octaveOptionsAvailableForTriggerDefault)
    {
        EXPECT_FALSE (row[octaveMinus24]);
        EXPECT_TRUE (row[octaveMinus12]);
        EXPECT_TRUE (row[octaveZero]);
        EXPECT_TRUE (row[octavePlus12]);
        EXPECT_FALSE (row[octavePlus24]);
    }

    for (int bar = 0; bar < ZRGlobal::numTriggerBars; ++bar)
    {
        EXPECT_EQ (ZRGlobal::triggerBarOctavesDefault[(size_t) bar], octaveZero);
        EXPECT_FALSE (ZRGlobal::triggerRandomBarActiveDefault[(size_t) bar]);
        EXPECT_EQ (ZRGlobal::triggerBarMidiChannelsDefault[(size_t) bar], 1);
    }

    // Checked while compiling, so a wider underlying type stops the build.
    static_assert (sizeof (ZROctaveOptions) == 1 && sizeof (ZRNoteEditorType) == 1);
}

TEST (ZRGlobal, SliderRangesSpanTheirUnits)
{
    struct Case { juce::Range<double> range; double minimum, maximum; };
    const Case cases[] = { { ZRGlobal::evenOffsetRange, 0.0, 1.0 },
                           { ZRGlobal::arpSpeedRange, 0.1, 999.0 },
                           { ZRGlobal::notesDurationInSecondsRange, 0.01, 10.0 },
                           { ZRGlobal::notesDurationQuantizedRange, 1.0, 1024.0 },
                           { ZRGlobal::speedOffsetRange, -1.0, 1.0 } };

    for (const auto& c : cases)
    {
        EXPECT_EQ (c.range.getStart(), c.minimum);
        EXPECT_EQ (c.range.getEnd(), c.maximum);
    }
}
