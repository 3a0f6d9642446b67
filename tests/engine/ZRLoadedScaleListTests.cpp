#include "StateTestRig.h"

#include <gtest/gtest.h>

// A scale list loaded from a file ends in the custom scale, whatever the file's own
// list ended in, so the custom-scale edit works on it as on the built-in list.

namespace
{
using StateRig = lumenfold::test::StateTestRig;

juce::Array<int> lastScaleIntervals (ZRLumenfoldModel& model)
{
    const auto& scales = model.getMidiScales();
    const juce::ScopedLock scalesLock (scales.lock);
    return scales.scales.getLast().intervals;
}

juce::String lastScaleName (ZRLumenfoldModel& model)
{
    const auto& scales = model.getMidiScales();
    const juce::ScopedLock scalesLock (scales.lock);
    return scales.scales.getLast().name;
}

/** Major and an unnamed empty scale, root D, the first selected. */
std::unique_ptr<juce::XmlElement> majorAndAnUnnamedScale()
{
    return juce::parseXML (R"(<ZRPresetTag pv="1.3.1"><Lumenweave scale="0" rootNote="2"><scalesList>)"
                           R"(<scale name="Major"><interval i0="0"/><interval i1="2"/><interval i2="4"/><interval i3="5"/>)"
                           R"(<interval i4="7"/><interval i5="9"/><interval i6="11"/></scale><scale/>)"
                           R"(</scalesList></Lumenweave></ZRPresetTag>)");
}
} // namespace

TEST (LoadedScaleList, CustomScaleEditsOnALoadedListKeepTheirPitchClasses)
{
    StateRig rig;
    auto state = majorAndAnUnnamedScale();
    ASSERT_NE (state, nullptr);
    rig.model.loadStateFromXml (*state, false, false);

    // Major on D, as pitch classes above C, then the edits.
    rig.model.setCustomScaleIntervals (5, true);
    EXPECT_EQ (lastScaleIntervals (rig.model), juce::Array<int> ({ 1, 2, 4, 6, 7, 9, 11, 5 }));

    rig.model.setCustomScaleIntervals (8, true);
    EXPECT_EQ (lastScaleIntervals (rig.model), juce::Array<int> ({ 1, 2, 4, 6, 7, 9, 11, 5, 8 }));

    rig.model.setCustomScaleIntervals (8, false);
    EXPECT_EQ (lastScaleIntervals (rig.model), juce::Array<int> ({ 1, 2, 4, 6, 7, 9, 11, 5 }));

    EXPECT_EQ (lastScaleName (rig.model), "Custom");
}

TEST (LoadedScaleList, AListNotEndingInTheCustomScaleGainsOneAndKeepsItsOwnScales)
{
    StateRig rig;
    auto state = majorAndAnUnnamedScale();
    ASSERT_NE (state, nullptr);
    rig.model.loadStateFromXml (*state, false, false);

    const auto& scales = rig.model.getMidiScales();
    const juce::ScopedLock scalesLock (scales.lock);
    ASSERT_EQ (scales.scales.size(), 3);
    EXPECT_EQ (scales.scales[0].name, "Major");
    EXPECT_EQ (scales.scales[1].name, "Scale");
    EXPECT_EQ (scales.scales[1].intervals.size(), 12);
    EXPECT_EQ (scales.scales[2].name, "Custom");
    EXPECT_EQ (scales.scales[2].intervals.size(), 12);
}

TEST (LoadedScaleList, ARepeatedPitchClassOfTheCustomScaleIsKeptOnce)
{
    StateRig rig;
    auto state = juce::parseXML (R"(<ZRPresetTag pv="1.3.1"><Lumenweave scale="0" rootNote="0"><scalesList>)"
                                 R"(<scale name="Custom"><interval i0="4"/><interval i1="0"/><interval i2="4"/><interval i3="7"/></scale>)"
                                 R"(</scalesList></Lumenweave></ZRPresetTag>)");
    ASSERT_NE (state, nullptr);
    rig.model.loadStateFromXml (*state, false, false);

    EXPECT_EQ (lastScaleIntervals (rig.model), juce::Array<int> ({ 4, 0, 7 }));

    // Switching the pitch class off now really takes it out.
    rig.model.setCustomScaleIntervals (4, false);
    EXPECT_EQ (lastScaleIntervals (rig.model), juce::Array<int> ({ 0, 7 }));
}
