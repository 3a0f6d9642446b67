/*
 * Pins down the pixel boxes of the main panel, first as plain arithmetic on a width, a height and
 * a spectator flag, then on the real child components. The expected numbers for a 900 by 648
 * centre appear in both halves, so a failure in the second half alone points to how the panel
 * applies the layout, not to the layout's sums. A change to a proportion therefore has to be
 * carried through the table, the label checks and the panel checks together.
 */
#include "editor/ZRMainPanelLayout.h"

#include "MainPanelRig.h"
#include "editor/ZROctaveSelectorComponent.h"
#include "editor/ZRPatternsComponent.h"
#include "editor/ZRScaleKeyboard.h"
#include "editor/ZRStepsActionsButtons.h"
#include "shared/ZRParametersIDs.h"

#include <gtest/gtest.h>

namespace
{
using namespace lumenfold::test;
namespace IDs = ZRParametersIDs;
using Box = juce::Rectangle<int>;

//==============================================================================
TEST (MainPanelLayout, DefaultCentreRowsAndColumns)
{
    const ZRMainPanelLayout layout (900, 648, false);

    EXPECT_EQ (layout.widgetHeight, 36);
    EXPECT_EQ (layout.levelGap, 47);

    // Rows repeat every 83 pixels, a widget height of 36 plus a gap of 47: 175, 258, 341 and so
    // on. The columns mirror each other, as the left one starts at 45 and the right one ends at
    // 718 + 137 = 855, which is 45 short of 900.
    const int levels[] = {175, 258, 341, 424, 507};

    for (size_t k = 0; k < 5; ++k)
    {
        EXPECT_EQ (layout.leftLevels[k], Box (45, levels[k], 137, 36)) << "left level " << k + 1;
        EXPECT_EQ (layout.rightLevels[k], Box (718, levels[k], 137, 36)) << "right level " << k + 1;
    }
}

struct BoxCase
{
    const char* what;
    // A pointer to a data member lets one table row name its box and be read from whichever layout
    // a test builds, through the .* operator.
    Box ZRMainPanelLayout::*member;
    Box normal;
    Box spectator;
};

// Three rows differ between the modes: the orbit, the step actions and the pin. The orbit grows
// from 454 to 518 and its centre moves from (450, 357) to (450, 324), the middle of the 648
// height. The step actions and the pin both rise from 94 to 21, so they stay side by side. The
// table also supplies the members for the tiny-panel test, so a new row is covered there too.
const BoxCase boxCases[] = {
    {"random", &ZRMainPanelLayout::randomButton, {427, 26, 45, 45}, {427, 26, 45, 45}},
    {"orbit", &ZRMainPanelLayout::orbitArea, {223, 130, 454, 454}, {191, 65, 518, 518}},
    {"look bar", &ZRMainPanelLayout::lookBarToggle, {868, 16, 16, 16}, {868, 16, 16, 16}},
    {"grid toggle", &ZRMainPanelLayout::gridToggle, {45, 579, 36, 36}, {45, 579, 36, 36}},
    {"grid size", &ZRMainPanelLayout::gridSizeSlider, {81, 579, 46, 36}, {81, 579, 46, 36}},
    {"Q", &ZRMainPanelLayout::durationQuantizeToggle, {855, 258, 36, 36}, {855, 258, 36, 36}},
    {"octave", &ZRMainPanelLayout::octaveSelector, {696, 616, 180, 32}, {696, 616, 180, 32}},
    {"input", &ZRMainPanelLayout::useInputNotesToggle, {9, 36, 36, 36}, {9, 36, 36, 36}},
    {"collection", &ZRMainPanelLayout::noteCollection, {45, 36, 202, 36}, {45, 36, 202, 36}},
    // 0.105 W is 94.5, which rounds to the even 94.
    {"root", &ZRMainPanelLayout::rootNote, {589, 36, 94, 36}, {589, 36, 94, 36}},
    {"scale", &ZRMainPanelLayout::scale, {684, 36, 171, 36}, {684, 36, 171, 36}},
    {"scale editor", &ZRMainPanelLayout::showScaleEditorToggle, {855, 36, 36, 36}, {855, 36, 36, 36}},
    {"keyboard", &ZRMainPanelLayout::scaleKeyboard, {589, 72, 266, 46}, {589, 72, 266, 46}},
    {"step actions", &ZRMainPanelLayout::stepActions, {315, 94, 270, 32}, {315, 21, 270, 32}},
    {"pin", &ZRMainPanelLayout::pinToggle, {585, 94, 32, 32}, {585, 21, 32, 32}},
    {"patterns", &ZRMainPanelLayout::patterns, {270, 606, 360, 42}, {270, 606, 360, 42}},
};

TEST (MainPanelLayout, DefaultCentreBoxesInBothModes)
{
    const ZRMainPanelLayout normal (900, 648, false);
    const ZRMainPanelLayout spectator (900, 648, true);

    for (const auto& c : boxCases)
    {
        EXPECT_EQ (normal.*(c.member), c.normal) << c.what;
        EXPECT_EQ (spectator.*(c.member), c.spectator) << c.what << " in spectator mode";
    }
}

TEST (MainPanelLayout, LabelsSitOneWidgetHeightAboveTheirWidgetLoweredByOnePointFourPercent)
{
    const ZRMainPanelLayout layout (900, 648, false);

    // The label's top is the widget's top less its height, plus 0.014 of the panel height: 175 -
    // 36 + 9.07 rounds to 148. For the octave row the widget's own height of 32 counts, not the
    // common 36: 616 - 32 + 9.07 gives 593.
    EXPECT_EQ (layout.labelFor ({718, 175, 137, 36}), Box (718, 148, 137, 36));
    EXPECT_EQ (layout.labelFor ({696, 616, 180, 32}), Box (696, 593, 180, 32));
}

TEST (MainPanelLayout, WideWindowsMoveTheColumnsApartWhileRowsFollowTheHeight)
{
    const ZRMainPanelLayout layout (1800, 648, false);

    // Doubling the width doubles the column's x and width, 45 to 90 and 137 to 274, while the row
    // stays at 175 and 36 high. The orbit keeps its size of 454 and is centred again: 673 + 227 =
    // 900.
    EXPECT_EQ (layout.leftLevels[0], Box (90, 175, 274, 36));
    EXPECT_EQ (layout.rightLevels[0], Box (1436, 175, 274, 36));
    EXPECT_EQ (layout.orbitArea, Box (673, 130, 454, 454));
}

TEST (MainPanelLayout, TinyPanelsGiveNoNegativeSizes)
{
    // The sizes cover an empty panel, one of a few pixels and one far taller than wide, where
    // subtracting one measure from another could fall below zero. Positions are left unchecked,
    // since a negative position is allowed.
    for (const auto size : {juce::Point<int> (0, 0), juce::Point<int> (3, 2), juce::Point<int> (1, 40)})
    {
        for (const auto spectator : {false, true})
        {
            const ZRMainPanelLayout layout (size.x, size.y, spectator);

            for (const auto& c : boxCases)
            {
                EXPECT_GE ((layout.*(c.member)).getWidth(), 0) << c.what;
                EXPECT_GE ((layout.*(c.member)).getHeight(), 0) << c.what;
            }
        }
    }
}

//==============================================================================
TEST (MainPanel, ChildrenTakeTheLayoutAtTheDefaultCentre)
{
    MainPanelRig rig;
    auto& panel = *rig.panel;

    // The panel's centre in the rig has the same 900 by 648 size as the layout tests, so these
    // boxes can be read straight from the table above.
    EXPECT_EQ (rig.orbitArea().getBounds(), Box (223, 130, 454, 454));
    EXPECT_EQ (rig.button (IDs::random).getBounds(), Box (427, 26, 45, 45));
    EXPECT_EQ (findByType<ZROctaveSelectorComponent> (panel)->getBounds(), Box (696, 616, 180, 32));
    EXPECT_EQ (findByType<ZRPatternsComponent> (panel)->getBounds(), Box (270, 606, 360, 42));
    EXPECT_EQ (findByType<ZRStepsActionsButtons> (panel)->getBounds(), Box (315, 94, 270, 32));
    EXPECT_EQ (findByType<ZRScaleKeyboard> (panel)->getBounds(), Box (589, 72, 266, 46));

    // The seconds and the quantized duration sliders are given the same box on purpose: they take
    // turns in one place, and the quantize switch decides which is visible. A layout change must
    // move both.
    const std::pair<const juce::String*, Box> sliders[] = {
        {&IDs::speedOffset, {45, 175, 137, 36}},
        {&IDs::freeOffset, {45, 341, 137, 36}},
        {&IDs::evenOffset, {45, 424, 137, 36}},
        {&IDs::globalOffset, {45, 507, 137, 36}},
        {&IDs::numOfArpSteps, {718, 175, 137, 36}},
        {&IDs::notesDutarion, {718, 258, 137, 36}},
        {&IDs::quantizedNotesDuration, {718, 258, 137, 36}},
        {&IDs::probability, {718, 424, 137, 36}},
        {&IDs::tempoBpm, {718, 507, 137, 36}},
    };

    for (const auto& [id, box] : sliders)
        EXPECT_EQ (rig.sliderWidget (*id).getBounds(), box) << *id;

    // The first two combos fill the levels the sliders leave free, the second on the left at 258
    // and the third on the right at 341.
    EXPECT_EQ (rig.comboWidget (IDs::quantizedOffsetIndex).getBounds(), Box (45, 258, 137, 36));
    EXPECT_EQ (rig.comboWidget (IDs::loopLength).getBounds(), Box (718, 341, 137, 36));
    EXPECT_EQ (rig.comboWidget (IDs::noteCollection).getBounds(), Box (45, 36, 202, 36));
    EXPECT_EQ (rig.comboWidget (IDs::rootNote).getBounds(), Box (589, 36, 94, 36));
    EXPECT_EQ (rig.comboWidget (IDs::scale).getBounds(), Box (684, 36, 171, 36));
    EXPECT_EQ (rig.slider (IDs::gridSize).getBounds(), Box (81, 579, 46, 36));
    EXPECT_EQ (rig.button (IDs::quantizeActive).getBounds(), Box (45, 579, 36, 36));
    EXPECT_EQ (rig.button (IDs::quantizeNoteDurationActive).getBounds(), Box (855, 258, 36, 36));
    EXPECT_EQ (rig.button (IDs::maintainControlVisibility).getBounds(), Box (585, 94, 32, 32));
    EXPECT_EQ (rig.button (IDs::showColoursEditor).getBounds(), Box (868, 16, 16, 16));
}

TEST (MainPanel, FourteenLabelsEachAboveItsWidget)
{
    MainPanelRig rig;
    auto& panel = *rig.panel;

    // The duration label is paired with the seconds slider because the panel starts with duration
    // quantize off; switching it on renames the label, and this lookup would then fail.
    const std::pair<const char*, juce::Component*> labels[] = {
        {"NUMBER NOTES", &rig.sliderWidget (IDs::numOfArpSteps)},
        {"QUANTIZED OFFSET", &rig.comboWidget (IDs::quantizedOffsetIndex)},
        {"FREE OFFSET", &rig.sliderWidget (IDs::freeOffset)},
        {"NOTE DURATION", &rig.sliderWidget (IDs::notesDutarion)},
        {"TEMPO", &rig.sliderWidget (IDs::tempoBpm)},
        {"LOOP LENGTH", &rig.comboWidget (IDs::loopLength)},
        {"PROBABILITY", &rig.sliderWidget (IDs::probability)},
        {"SPEED OFFSET", &rig.sliderWidget (IDs::speedOffset)},
        {"SCALE", &rig.comboWidget (IDs::scale)},
        {"ROOT", &rig.comboWidget (IDs::rootNote)},
        {"NOTE COLLECTION", &rig.comboWidget (IDs::noteCollection)},
        {"GLOBAL OFFSET", &rig.sliderWidget (IDs::globalOffset)},
        {"EVEN OFFSET", &rig.sliderWidget (IDs::evenOffset)},
        {"OCTAVE TRANSPOSE", findByType<ZROctaveSelectorComponent> (panel)},
    };

    for (const auto& [text, widget] : labels)
    {
        auto* label = findLabel (panel, text);
        // A missing label ends the test here, before the null pointer is used below.
        ASSERT_NE (label, nullptr) << text;

        const auto w = widget->getBounds();
        // The 9 is 0.014 of 648, rounded. For the top row this gives 36 - 36 + 9 = 9, and for the
        // octave selector 616 - 32 + 9 = 593.
        EXPECT_EQ (label->getBounds(), w.withY (w.getY() - w.getHeight() + 9)) << text;
        // Both flags start true, so the check passes only if the label reports that neither it nor
        // its children take the mouse. Clicks over a label then reach what lies beneath.
        bool clicks = true, childClicks = true;
        label->getInterceptsMouseClicks (clicks, childClicks);
        EXPECT_FALSE (clicks || childClicks) << text;
    }
}

TEST (MainPanel, SpectatorModeEnlargesTheOrbitAndRaisesTheStepActions)
{
    MainPanelRig rig;
    rig.setSpectatorMode (true);

    EXPECT_EQ (rig.orbitArea().getBounds(), Box (191, 65, 518, 518));
    EXPECT_EQ (findByType<ZRStepsActionsButtons> (*rig.panel)->getBounds(), Box (315, 21, 270, 32));

    // Leaving the mode must bring back the original box, so the layout has to be worked out afresh
    // from the flag and not by adjusting the current bounds.
    rig.setSpectatorMode (false);
    EXPECT_EQ (rig.orbitArea().getBounds(), Box (223, 130, 454, 454));
}
} // namespace
