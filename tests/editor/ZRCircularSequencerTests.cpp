/*
 * Checks the orbit view by comparing its step boxes and painted pixels with numbers worked out
 * from its layout rules. A test sets up the model through OrbitView, puts the steps at chosen
 * positions, calls frame and then reads the boxes that painting stored or single pixels of the
 * image. One frame is one tick of easing and flash decay, so the number of frames called is part
 * of what is tested. Many tests park the steps at an angle away from their probe pixels, or paint
 * a second, untouched view as the reference.
 */
#include "editor/ZRCircularSequencer.h"

#include "look/ZRColours.h"
#include "look/ZRLookManager.h"
#include "support/EditorEngine.h"
#include "support/Painting.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>

namespace
{
using namespace lumenfold::test;

// The centre at 300, the constants in expectedCentre and the probe pixels below all assume this
// size.
constexpr int side = 600;
constexpr double twoPi = juce::MathConstants<double>::twoPi;

/** The orbit view at 600 x 600 over a fresh engine, with every bar off, the
    orbits, lines and notes hidden and the steps still. */
struct OrbitView
{
    explicit OrbitView (int steps = 16)
    {
        model.setNumOfSteps (steps, false);
        model.setShowOrbits (false);
        model.setShowLines (false);
        model.setShowNotes (false);

        for (int bar = 0; bar < ZRLumenfoldModel::numTriggerBars; ++bar)
            model.setTriggerBarActive ((unsigned char) bar, false, false);

        view = std::make_unique<ZRCircularSequencer> (engine.manager);
        view->setBounds (0, 0, side, side);
    }

    /** Puts every step at the given position on an orbit of the given period. */
    void placeSteps (juce::int64 period, const std::function<juce::int64 (int)>& position)
    {
        // Fills all slots, not only the steps in use, so a later rise in the step count finds
        // positions in the added ones too.
        for (int i = 0; i < ZRLumenfoldModel::numSteps; ++i)
        {
            model.getStep (i).loopPeriod = period;
            model.getStep (i).position = position (i);
        }
    }

    void setBars (std::initializer_list<int> bars)
    {
        for (const auto bar : bars)
            model.setTriggerBarActive ((unsigned char) bar, true, false);
    }

    /** One tick of the view's timer, then a paint of the frame it shows. */
    juce::Image frame()
    {
        // Easing and flashes move on here, before the paint, so the first frame after a note
        // already shows the flash one count down, at 29 of 30.
        view->advanceFrame();
        return paintFrame (*view);
    }

    // Painting writes these bounds, so they mean something only after a frame.
    juce::Rectangle<float> box (int step) { return model.getStep (step).bounds; }

    // The order of these members matters: model refers into engine and the view is built on the
    // engine's manager, so engine comes first and, since members are destroyed in reverse, goes
    // last.
    EditorEngine engine;
    ZRLumenfoldModel& model = engine.model;
    std::unique_ptr<ZRCircularSequencer> view;
};

/** Where the geometry puts step i of n at a phase, in a 600 x 600 view, worked
    out here from the layout's rules: margin 30, orbit radius 270, inner radius
    21, step size 270 / n / 2, outer radius 0.53 x 540 less half a step. */
juce::Point<double> expectedCentre (int i, int n, double phase, double radiusScale = 1.0)
{
    // For n = 16 the step size is 8.4375 and the outer radius 286.2 - 4.21875 = 281.98. Step 15
    // then has fraction 1 and runs at 21 + 0.9 x 260.98 = 255.88.
    const auto stepSize = 270.0 / n * 0.5;
    const auto inner = 21.0, outer = 0.53 * 540.0 - stepSize / 2.0;
    // A single step would divide by zero here, so it is given the innermost orbit.
    const auto fraction = n > 1 ? (double) i / (double) (n - 1) : 0.0;
    const auto rho = (inner + 0.9 * fraction * (outer - inner)) * radiusScale;
    // Screen y grows downwards, so the phase is turned round to make steps run anticlockwise:
    // phase 0.25 gives three quarters of a turn, whose sine is -1, which is the top.
    const auto angle = twoPi * (1.0 - phase);
    return {300.0 + rho * std::cos (angle), 300.0 + rho * std::sin (angle)};
}

// The tolerance covers the position only; the size is held to a tighter fixed limit because easing
// and flashes must not alter it.
void expectBoxAt (const juce::Rectangle<float>& box, juce::Point<double> centre, double size, double tolerance = 1.0e-3)
{
    EXPECT_NEAR (box.getCentreX(), centre.x, tolerance);
    EXPECT_NEAR (box.getCentreY(), centre.y, tolerance);
    EXPECT_NEAR (box.getWidth(), size, 1.0e-5);
    EXPECT_NEAR (box.getHeight(), size, 1.0e-5);
}

int green (const juce::Image& image, int x, int y) { return image.getPixelAt (x, y).getGreen(); }

/** The green channel of the factory background with the main colour laid over it at alpha. */
double blendedGreen (double alpha)
{
    // A plain linear mix, so alpha 0 gives the background and 1 the main colour. Callers allow a
    // few levels for rounding to whole channel values.
    const auto bg = (double) ZRColours::background.getGreen(), main = (double) ZRColours::mainColour.getGreen();
    return bg + (main - bg) * alpha;
}

//==============================================================================
struct StepLayoutCase
{
    int steps;
    double phaseStep; // step i stands at phase i x phaseStep
};

class CircularSequencerStepLayout : public ::testing::TestWithParam<StepLayoutCase>
{
};

TEST_P (CircularSequencerStepLayout, StepBoxesSitOnTheirOrbitsAtTheAnglesOfTheirPhases)
{
    const auto param = GetParam();
    OrbitView orbit (param.steps);
    constexpr juce::int64 period = 1'000'000;
    // Only the part of the phase within one turn is kept: step 3 at 0.37 per step is at 1.11, so
    // it stands at 110000 of 1000000. These phases all land on whole positions, so rounding costs
    // no accuracy.
    orbit.placeSteps (period, [&] (int i)
                      { return (juce::int64) std::llround (std::fmod (i * param.phaseStep, 1.0) * (double) period); });

    // The first frame puts the boxes straight on their targets; easing starts only with later
    // moves.
    orbit.frame();

    for (int i = 0; i < param.steps; ++i)
    {
        SCOPED_TRACE (i);
        const auto phase = std::fmod (i * param.phaseStep, 1.0);
        expectBoxAt (orbit.box (i), expectedCentre (i, param.steps, phase), 270.0 / param.steps * 0.5);
        EXPECT_FLOAT_EQ (orbit.model.getStep (i).phase.load(), (float) phase);
    }

    // Step 0 runs on the innermost orbit and the last step 90 % of the way out.
    EXPECT_NEAR (orbit.box (0).getCentre().getDistanceFrom ({300.0f, 300.0f}), 21.0, 1.0e-3);
    const auto stepSize = 270.0 / param.steps * 0.5;
    EXPECT_NEAR (orbit.box (param.steps - 1).getCentre().getDistanceFrom ({300.0f, 300.0f}),
                 21.0 + 0.9 * (0.53 * 540.0 - stepSize / 2.0 - 21.0), 1.0e-3);
}

// The cases cover an even spread, 82 steps that wrap round many times, the two-step layout with
// its big boxes, and seven steps stacked on one ray, where only the radius tells them apart.
INSTANTIATE_TEST_SUITE_P (Layouts, CircularSequencerStepLayout,
                          ::testing::Values (StepLayoutCase{16, 1.0 / 16.0},
                                             StepLayoutCase{82, 0.37},
                                             StepLayoutCase{2, 0.25},
                                             StepLayoutCase{7, 0.0}));

TEST (CircularSequencer, PhaseZeroIsThreeOClockAndAQuarterIsTwelveOClock)
{
    OrbitView orbit (2);
    orbit.placeSteps (400, [] (int i)
                      { return i == 0 ? 0 : 100; });
    orbit.frame();

    EXPECT_NEAR (orbit.box (0).getCentreX(), 321.0, 1.0e-3);
    EXPECT_NEAR (orbit.box (0).getCentreY(), 300.0, 1.0e-3);
    EXPECT_NEAR (orbit.box (1).getCentreX(), 300.0, 1.0e-3);
    // Step 1 of 2 runs at radius 21 + 0.9 x 231.45 = 229.3, so its centre is near y = 70.7, well
    // above the limit of 100.
    EXPECT_LT (orbit.box (1).getCentreY(), 300.0f - 200.0f);
}

//==============================================================================
TEST (CircularSequencer, BarsAreDrawnAtTheirAnglesOnlyWhileActive)
{
    // The two sets complement each other, so each of the eight bars is checked once lit and once
    // dark.
    for (const auto& active : {std::vector<int>{0, 2, 4, 6}, std::vector<int>{1, 3, 5, 7}})
    {
        OrbitView orbit;
        // Every step on the ray at 22.5 degrees, between bars 0 and 1.
        orbit.placeSteps (16, [] (int)
                          { return 1; });
        orbit.setBars ({active[0], active[1], active[2], active[3]});
        const auto image = orbit.frame();

        for (int bar = 0; bar < 8; ++bar)
        {
            SCOPED_TRACE (bar);
            const auto angle = bar * twoPi / 8.0;
            const auto x = (int) std::floor (300.0 + 150.0 * std::cos (angle));
            // The sine is subtracted because bar angles run anticlockwise while y grows downwards:
            // bar 2 is probed at y = 150, above the centre.
            const auto y = (int) std::floor (300.0 - 150.0 * std::sin (angle));
            const auto lit = std::find (active.begin(), active.end(), bar) != active.end();

            // The one-unit bar lies across two pixel rows or columns.
            const auto brightest = juce::jmax (green (image, x, y), green (image, x - 1, y), green (image, x, y - 1), green (image, x - 1, y - 1));

            if (lit)
                EXPECT_GT (brightest, ZRColours::background.getGreen() + 30);
            else
                EXPECT_EQ (brightest, ZRColours::background.getGreen());
        }
    }
}

TEST (CircularSequencer, CentreDotTakesTheColourOfTheLastBarInDrawingOrder)
{
    // Bars are drawn 0, 2, 4, 6, then 1, 3, 5, 7: with bars 1 and 2 on, bar 1
    // comes last, so the dot shows bar 1's flash and not bar 2's rest.
    OrbitView orbit;
    orbit.placeSteps (16, [] (int)
                      { return 1; });
    orbit.setBars ({1, 2});
    orbit.view->triggerNoteChanged (0, 1);
    const auto image = orbit.frame();

    // The probe lies two pixels left of the centre, on the dot but on the side away from bars 1
    // and 2. Its alpha is 0.5 at rest plus 29 / 30 of the other half, about 0.983.
    EXPECT_NEAR (green (image, 298, 300), blendedGreen (0.5 + 0.5 * 29.0 / 30.0), 2.0);
}

TEST (CircularSequencer, WithOnlyBarZeroTheBarAndTheCentreDotShareColourAndAlpha)
{
    for (const auto flashed : {false, true})
    {
        SCOPED_TRACE (flashed);
        OrbitView orbit;
        orbit.placeSteps (4, [] (int)
                          { return 1; });
        orbit.setBars ({0});

        if (flashed)
            orbit.view->triggerNoteChanged (3, 0);

        const auto image = orbit.frame();
        const auto alpha = flashed ? 0.5 + 0.5 * 29.0 / 30.0 : 0.5;
        const auto bg = (double) ZRColours::background.getGreen();

        const auto dot = (double) green (image, 298, 300);
        EXPECT_NEAR (dot, blendedGreen (alpha), 2.0);

        // The bar covers half of rows 299 and 300: together they hold one full layer.
        const auto bar = (double) green (image, 450, 299) + (double) green (image, 450, 300) - 2.0 * bg;
        EXPECT_NEAR (bar, dot - bg, 3.0);
    }
}

TEST (CircularSequencer, WithNoBarActiveTheCentreDotIsMainAtHalfAlpha)
{
    OrbitView orbit;
    orbit.placeSteps (4, [] (int)
                      { return 1; });
    const auto image = orbit.frame();
    EXPECT_NEAR (green (image, 298, 300), blendedGreen (0.5), 2.0);
    EXPECT_NEAR (green (image, 300, 301), blendedGreen (0.5), 2.0);
}

//==============================================================================
TEST (CircularSequencer, AFiredNoteLightsItsBarFor30PaintsAndItsStepFor35)
{
    constexpr int step = 5;
    auto makeOrbit = []
    {
        auto orbit = std::make_unique<OrbitView>();
        orbit->placeSteps (8, [] (int)
                           { return 2; }); // twelve o'clock, away from bar 0
        orbit->setBars ({0});
        return orbit;
    };

    // This view gets no note, so its frame is the resting picture that the flashed view has to
    // return to.
    auto reference = makeOrbit();
    const auto rest = reference->frame();

    auto orbit = makeOrbit();
    orbit->view->triggerNoteChanged (step, 0);

    // A point 11 pixels right of the step's centre: inside the grown dot, outside the resting one.
    const auto centre = expectedCentre (step, 16, 0.25);
    // The resting dot is about 8.4 pixels wide, so it ends some 4 pixels from its centre, well
    // short of the probe.
    const auto probeX = (int) std::floor (centre.x + 11.0), probeY = (int) std::floor (centre.y);
    // Shows that the probe is plain background at rest; otherwise the check at paint 1 would prove
    // nothing.
    ASSERT_EQ (rest.getPixelAt (probeX, probeY), ZRColours::background);

    for (int paint = 1; paint <= 35; ++paint)
    {
        SCOPED_TRACE (paint);
        const auto image = orbit->frame();
        const auto barGreen = green (image, 450, 299);

        // The count reaches zero on the thirtieth paint, so 29 paints are brighter than rest and
        // the thirtieth already equals it. The step's flash does the same at 34 and 35.
        if (paint < 30)
            EXPECT_GT (barGreen, green (rest, 450, 299));
        else
            EXPECT_EQ (barGreen, green (rest, 450, 299));

        if (paint == 1)
        {
            EXPECT_NE (image.getPixelAt (probeX, probeY), ZRColours::background);
        }

        if (paint == 34)
        {
            auto differs = false;

            // So late in the flash the growth may touch only a few edge pixels, so the whole area
            // round the step is searched for a single difference.
            for (int y = (int) centre.y - 20; y < (int) centre.y + 20; ++y)
                for (int x = (int) centre.x - 20; x < (int) centre.x + 20; ++x)
                    differs = differs || image.getPixelAt (x, y) != rest.getPixelAt (x, y);

            EXPECT_TRUE (differs);
        }

        if (paint == 35)
        {
            for (int y = 0; y < side; ++y)
                for (int x = 0; x < side; ++x)
                    ASSERT_EQ (image.getPixelAt (x, y), rest.getPixelAt (x, y)) << x << ", " << y;
        }

        // The flash changes the drawing, never the step's box.
        expectBoxAt (orbit->box (step), centre, 270.0 / 16.0 * 0.5);
    }
}

TEST (CircularSequencer, ANoteOfAStepOrBarOutOfRangeIsIgnored)
{
    OrbitView reference, orbit;

    for (auto* o : {&reference, &orbit})
    {
        o->placeSteps (8, [] (int)
                       { return 2; });
        o->setBars ({0, 3});
    }

    // The pairs sit just outside the ranges: steps end at 81 and bars at 7. Clamping such a note
    // instead of dropping it would light a valid step or bar, and the two pictures would differ.
    for (const auto& [step, bar] : std::vector<std::pair<int, int>>{{-1, 0}, {82, 0}, {0, -1}, {0, 8}, {1000, 1000}})
        orbit.view->triggerNoteChanged (step, bar);

    const auto a = reference.frame(), b = orbit.frame();

    // Looks at every third pixel both ways, a ninth of the picture.
    for (int y = 0; y < side; y += 3)
        for (int x = 0; x < side; x += 3)
            ASSERT_EQ (a.getPixelAt (x, y), b.getPixelAt (x, y));
}

//==============================================================================
TEST (CircularSequencer, AMovedStepEasesAFifthOfTheWayEachPaint)
{
    OrbitView orbit;
    orbit.placeSteps (100, [] (int)
                      { return 0; });
    orbit.frame();

    orbit.model.getStep (3).position = 25;
    const auto from = expectedCentre (3, 16, 0.0), to = expectedCentre (3, 16, 0.25);

    for (int paint = 1; paint <= 5; ++paint)
    {
        SCOPED_TRACE (paint);
        orbit.frame();
        const auto share = paint / 5.0;
        // The step goes in a straight line between the two points, not along its orbit, and by a
        // fifth of the whole distance each time: 0.2, 0.4 and so on to 1 at paint 5. A fifth of
        // what remains would give 0.36 at paint 2 and never arrive.
        expectBoxAt (orbit.box (3), {from.x + (to.x - from.x) * share, from.y + (to.y - from.y) * share}, 270.0 / 32.0, 1.0e-3);
    }
}

TEST (CircularSequencer, AChangeOfStepCountSnapsEveryStepToItsNewOrbit)
{
    OrbitView orbit;
    orbit.placeSteps (100, [] (int i)
                      { return i; });
    orbit.frame();

    orbit.model.setNumOfSteps (24, false);
    // Writes the positions again after the change, so phase i / 100 holds whatever the model did
    // to them. Easing would leave the boxes only a fifth of the way there after one frame.
    orbit.placeSteps (100, [] (int i)
                      { return i; });
    orbit.frame();

    for (int i = 0; i < 24; ++i)
    {
        SCOPED_TRACE (i);
        expectBoxAt (orbit.box (i), expectedCentre (i, 24, i / 100.0), 270.0 / 48.0);
    }
}

TEST (CircularSequencer, AfterAChangeOfStepCountTheViewPaintsAsOneMadeWithThatCount)
{
    // The steps stay where the engine put them: the circles are drawn through them.
    OrbitView changed (16);
    changed.model.setShowOrbits (true);
    // Painting once with 16 steps gives the view something stale to hold on to; without this frame
    // the test could not notice a layer kept from the old count.
    changed.frame();
    changed.model.setNumOfSteps (24, false);

    OrbitView made (24);
    made.model.setShowOrbits (true);

    const auto a = changed.frame(), b = made.frame();
    ASSERT_EQ (a.getBounds(), b.getBounds());
    // Counts the pixels instead of stopping at the first, so a failure shows how far apart the
    // pictures are.
    int differing = 0;

    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            differing += a.getPixelAt (x, y) != b.getPixelAt (x, y) ? 1 : 0;

    EXPECT_EQ (differing, 0);
}

TEST (CircularSequencer, StartingPlayWithRetriggerSnapsAndWithoutItEases)
{
    for (const auto retrigger : {true, false})
    {
        SCOPED_TRACE (retrigger);
        OrbitView orbit;
        orbit.model.setRetriggerActive (retrigger, false);
        orbit.placeSteps (100, [] (int)
                          { return 0; });
        orbit.frame();

        orbit.model.setPlay (true);
        // Only the start of play matters here. It is stopped again at once, and the half-turn move
        // is then made by hand.
        orbit.model.setPlay (false);
        orbit.placeSteps (100, [] (int)
                          { return 50; });
        orbit.frame();

        const auto from = expectedCentre (9, 16, 0.0), to = expectedCentre (9, 16, 0.5);
        const auto share = retrigger ? 1.0 : 0.2;
        expectBoxAt (orbit.box (9), {from.x + (to.x - from.x) * share, from.y + (to.y - from.y) * share}, 270.0 / 32.0, 1.0e-3);
    }
}

TEST (CircularSequencer, TheOrbitCirclesFollowTheOrbitSwitch)
{
    OrbitView orbit;
    orbit.placeSteps (16, [] (int)
                      { return 4; }); // twelve o'clock

    // Step 15's orbit crosses the three o'clock axis at x = 300 + its radius.
    const auto radius = 300.0 - expectedCentre (15, 16, 0.5).x;
    const auto x = (int) std::floor (300.0 + radius);
    const auto hidden = orbit.frame();
    orbit.model.setShowOrbits (true);
    const auto shown = orbit.frame();

    EXPECT_EQ (hidden.getPixelAt (x, 300), ZRColours::background);
    EXPECT_NE (shown.getPixelAt (x, 300), ZRColours::background);
}

TEST (CircularSequencer, AGlobalRandomisationPullsTheStepsAFifthInwardsForOneFrame)
{
    OrbitView orbit;
    const auto place = [&]
    {
        orbit.placeSteps (100, [] (int i)
                          { return 3 * i; });
    };
    place();
    orbit.frame();

    // Randomise nothing, so only the pull remains.
    orbit.model.getRandomList().clear();
    orbit.model.randomAll();
    // The positions are set once more, so the targets are those of the frame before and the
    // shorter radius is the only change.
    place();
    orbit.frame();

    for (int i = 0; i < 16; ++i)
    {
        SCOPED_TRACE (i);
        expectBoxAt (orbit.box (i), expectedCentre (i, 16, 3 * i / 100.0, 0.8), 270.0 / 32.0);
    }

    // The next frame aims at the orbits again: a fifth of the way back.
    orbit.frame();
    // One easing step takes the radius from 0.8 to 0.8 + 0.2 x 0.2 = 0.84 of its full length, at
    // an unchanged angle.
    const auto pulled = expectedCentre (5, 16, 0.15, 0.8), home = expectedCentre (5, 16, 0.15);
    const juce::Point<double> expected{pulled.x + (home.x - pulled.x) * 0.2, pulled.y + (home.y - pulled.y) * 0.2};
    expectBoxAt (orbit.box (5), expected, 270.0 / 32.0, 1.0e-3);
}

//==============================================================================
TEST (CircularSequencer, OneStepAndAZeroPeriodGiveFiniteBoxes)
{
    // Neither period can be divided by in a useful way; the phase must then be 0, whatever the
    // position. The lone step sits at 300 + 21 = 321 with a box of 270 / 2 = 135.
    for (const auto period : {juce::int64 (0), juce::int64 (-5)})
    {
        SCOPED_TRACE ((int) period);
        OrbitView orbit (1);
        orbit.placeSteps (period, [] (int)
                          { return 7; });
        orbit.model.setShowOrbits (true);
        orbit.frame();

        const auto box = orbit.box (0);
        EXPECT_TRUE (std::isfinite (box.getX()) && std::isfinite (box.getY()));
        EXPECT_EQ (orbit.model.getStep (0).phase.load(), 0.0f);
        expectBoxAt (box, {321.0, 300.0}, 135.0);
    }
}

TEST (CircularSequencer, AnEmptyViewPaintsAndStoresFiniteBoxes)
{
    OrbitView orbit;
    orbit.view->setBounds (0, 0, 0, 0);
    juce::Image image (juce::Image::ARGB, 10, 10, true);
    juce::Graphics g (image);
    // Paint is called directly on a separate image, since a view with no area offers none of its
    // own size.
    orbit.view->paint (g);

    for (int i = 0; i < 16; ++i)
        EXPECT_TRUE (orbit.box (i).toNearestInt().getWidth() == 0 && std::isfinite (orbit.box (i).getX()));
}

TEST (CircularSequencer, PhasesOfTheLongestLoopsAreExact)
{
    // Loop "128" at the slowest tempo is longer than 2^33 samples.
    constexpr juce::int64 period = 13'547'520'000;

    struct Case
    {
        juce::int64 position;
        double phase;
    };

    // Half, quarter, last and first sample of the loop. A 32-bit position or period would overflow
    // here.
    for (const auto& c : {Case{period / 2, 0.5}, Case{period / 4, 0.25}, Case{period - 1, 1.0 - 1.0 / (double) period}, Case{1, 1.0 / (double) period}})
    {
        SCOPED_TRACE (c.position);
        OrbitView orbit (2);
        orbit.placeSteps (period, [&] (int)
                          { return c.position; });
        orbit.frame();

        // The comparison is made in float, the type the phase is stored in: 1 - 1 / period is too
        // close to 1 for a float and becomes 1.0f on both sides.
        EXPECT_EQ (orbit.model.getStep (0).phase.load(), (float) c.phase);
        expectBoxAt (orbit.box (1), expectedCentre (1, 2, c.phase), 270.0 / 4.0);
    }
}

TEST (CircularSequencer, NoteNamesUseSharpsAndMiddleCInOctaveThree)
{
    // The octave is note / 12 - 2, so 60 gives 5 - 2 = 3. Notes outside 0 to 127 take the name of
    // the nearest end: -1 reads as 0 and 128 as 127.
    const std::vector<std::pair<int, const char*>> cases{
        {127, "G8"}, {0, "C-2"}, {60, "C3"}, {61, "C#3"}, {69, "A3"}, {128, "G8"}, {-1, "C-2"}, {1000000, "G8"}};

    for (const auto& [note, name] : cases)
        EXPECT_EQ (ZRCircularSequencer::noteName (note), juce::String (name)) << note;
}

TEST (CircularSequencer, NothingOfAStepIsDrawnOutsideTheOrbit)
{
    // Two steps make big boxes: the outer one's flashed, selected dot or name
    // reaches past the rim, where only the glow may show.
    for (const auto notes : {false, true})
    {
        SCOPED_TRACE (notes);
        OrbitView atRim (2), elsewhere (2);

        for (auto* o : {&atRim, &elsewhere})
        {
            o->model.setShowNotes (notes);
            o->model.getStep (1).selected = true;
            o->view->triggerNoteChanged (1, 0);
        }

        // Phase 0 puts the outer step in the area scanned below, and phase 0.5 puts it on the
        // opposite side. The views are otherwise alike, so a difference in that area comes from
        // the step.
        atRim.placeSteps (4, [] (int)
                          { return 0; });
        elsewhere.placeSteps (4, [] (int)
                              { return 2; });

        const auto a = atRim.frame(), b = elsewhere.frame();
        auto reachesRim = false;

        for (int y = 200; y < 400; ++y)
            for (int x = 450; x < side; ++x)
            {
                const auto distance = std::hypot (x + 0.5 - 300.0, y + 0.5 - 300.0);

                // The rim is at 270, and 1.5 pixels are left for its smoothed edge. The band
                // inside it must differ somewhere, which proves that the step really reaches the
                // rim and the first check is not passed for want of anything to cut off.
                if (distance > 271.5)
                    ASSERT_EQ (a.getPixelAt (x, y), b.getPixelAt (x, y)) << x << ", " << y;
                else if (distance > 262.0)
                    reachesRim = reachesRim || a.getPixelAt (x, y) != b.getPixelAt (x, y);
            }

        EXPECT_TRUE (reachesRim);
    }
}

//==============================================================================
TEST (CircularSequencer, TheGridIsDrawnOnlyWhileQuantizeIsOn)
{
    OrbitView orbit;
    orbit.placeSteps (16, [] (int)
                      { return 3; }); // 67.5 degrees, clear of the spokes
    orbit.model.setGridSize (4, false);

    orbit.model.setQuantizeActive (false, false);
    const auto off = orbit.frame();
    orbit.model.setQuantizeActive (true, false);
    const auto on = orbit.frame();

    // Spokes at 0, 90, 180 and 270 degrees; not at 45.
    for (const auto& [x, y] : std::vector<std::pair<int, int>>{{450, 299}, {300, 450}, {150, 299}, {299, 150}})
    {
        EXPECT_EQ (off.getPixelAt (x, y), ZRColours::background) << x << ", " << y;
        EXPECT_NE (on.getPixelAt (x, y), ZRColours::background) << x << ", " << y;
    }

    // On the diagonal, 150 x cos 45 = 106 pixels from the centre both ways, where a grid of four
    // has no spoke.
    EXPECT_EQ (on.getPixelAt (406, 406), ZRColours::background);
}

TEST (CircularSequencer, AHugeStoredGridSizeStillDrawsAFrame)
{
    // A damaged state can carry any grid size; the display draws a bounded
    // number of spokes, which fill the disc, instead of stalling.
    OrbitView orbit;
    orbit.model.setQuantizeActive (true, false);
    orbit.model.setGridSize (std::numeric_limits<int>::max(), false);

    const auto image = orbit.frame();
    // This point lies on a diagonal, which a grid of four leaves empty, so its colour shows that
    // many more spokes are drawn.
    EXPECT_NE (image.getPixelAt (200, 400), ZRColours::background);
}

TEST (CircularSequencer, ALookChangeRepaintsTheCachedLayersInTheNewColours)
{
    OrbitView orbit;
    orbit.placeSteps (16, [] (int)
                      { return 3; });
    auto& look = orbit.engine.manager.getLookManager();
    // The colour goes in half transparent, but the expected pixel is opaque with the same red,
    // green and blue: the view uses the background without its alpha.
    look.setColouForDestination (backgroundDestination, juce::Colour (0x80102030));

    const auto image = orbit.frame();
    EXPECT_EQ (image.getPixelAt (200, 400), juce::Colour (0xff102030));
}

TEST (CircularSequencer, ANoteOfTheEngineLightsItsBar)
{
    OrbitView reference, orbit;

    for (auto* o : {&reference, &orbit})
    {
        o->engine.playhead.setSampleRate (48000.0);
        o->setBars ({0});
        o->model.updateOffsets();
        o->model.updateSpeeds();
        o->model.updateSteps();
        o->placeSteps (8, [] (int)
                       { return 2; });
    }

    // Run the engine until it fires, then let the notifier deliver.
    orbit.model.setPlay (true);
    juce::MidiBuffer midi;
    std::vector<float> samples (512);
    // The audio buffer made from these pointers does not own its memory, so samples has to outlive
    // the loop.
    float* channels[] = {samples.data()};
    auto fired = false;

    // The limit ends the test if no note comes: 2000 blocks of 512 samples are about 21 seconds at
    // 48000 Hz.
    for (int block = 0; block < 2000 && !fired; ++block)
    {
        juce::AudioBuffer<float> audio (channels, 1, 512);
        // Emptied for each block, so a note-on found below belongs to the block just processed.
        midi.clear();
        orbit.model.processBlock (audio, midi);

        for (const auto metadata : midi)
            fired = fired || metadata.getMessage().isNoteOn();
    }

    ASSERT_TRUE (fired);
    orbit.model.deliverPendingTriggerNotifications();
    orbit.model.setPlay (false);
    // Running the engine has moved the steps, so they go back to twelve o'clock, clear of the
    // pixel on bar 0 and level with the reference view.
    orbit.placeSteps (8, [] (int)
                      { return 2; });

    EXPECT_GT (green (orbit.frame(), 450, 299), green (reference.frame(), 450, 299));
}

//==============================================================================
TEST (CircularSequencer, SnapshotsOfAFullOrbit)
{
    for (const auto notes : {false, true})
    {
        OrbitView orbit (notes ? 24 : 82);
        orbit.model.setShowOrbits (true);
        orbit.model.setShowLines (true);
        orbit.model.setShowNotes (notes);
        orbit.model.updateSteps();
        // The square term scatters the steps without random numbers, so the picture is the same on
        // each run; step 5, for one, stands at about 0.325 + 0.35 = 0.675 of the turn.
        orbit.placeSteps (100000, [] (int i)
                          { return (juce::int64) (100000.0 * std::fmod (0.013 * i * i + 0.07 * i, 1.0)); });
        orbit.setBars ({0, 1, 2, 4, 6});
        orbit.model.getStep (3).active = false;
        orbit.model.getStep (5).selected = true;
        orbit.model.getStep (9).selected = true;
        // This frame settles the boxes before the notes arrive, so the snapshot catches both
        // flashes on their first paint.
        orbit.frame();
        orbit.view->triggerNoteChanged (7, 2);
        orbit.view->triggerNoteChanged (12, 1);

        const auto image = orbit.frame();
        keepSnapshot (image, notes ? "orbit_notes" : "orbit_82_steps");
        EXPECT_EQ (image.getPixelAt (300, 300).getAlpha(), 255);

        // The smallest and largest editor sizes draw the same picture to scale:
        // the outer ring at the top, 5 % down.
        for (const auto size : {280, 1000})
        {
            orbit.view->setBounds (0, 0, size, size);
            orbit.frame();
            const auto scaled = orbit.frame();
            keepSnapshot (scaled, (notes ? "orbit_notes_" : "orbit_82_steps_") + juce::String (size));
            // The ring's margin is 30 of 600, so its top is at y = 14 for size 280 and at y = 50
            // for 1000. The probe is 3 pixels right of the middle because bar 2 is on and points
            // straight up.
            EXPECT_GT (scaled.getPixelAt (size / 2 + 3, juce::roundToInt (0.05 * size)).getGreen(), 0x80) << size;
        }
    }
}
} // namespace
