#include <gtest/gtest.h>

#include <functional>

#include "OrbitRepaintRig.h"
#include "support/Painting.h"

namespace
{
using namespace lumenfold::test;

/** One tick of the orbit's repaint timer: the frame it would show next. */
void nextFrame (ZRCircularSequencer& view)
{
    view.advanceFrame();
}

/** Largest and mean difference of any colour channel between two images of one size. */
struct Difference
{
    int largest = 0;
    double mean = 0.0;
};

Difference compare (const juce::Image& a, const juce::Image& b)
{
    Difference d;
    double sum = 0.0;

    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
        {
            const auto p = a.getPixelAt (x, y), q = b.getPixelAt (x, y);

            for (const auto diff : {std::abs (p.getRed() - q.getRed()), std::abs (p.getGreen() - q.getGreen()),
                                    std::abs (p.getBlue() - q.getBlue()), std::abs (p.getAlpha() - q.getAlpha())})
            {
                d.largest = juce::jmax (d.largest, diff);
                sum += diff;
            }
        }

    d.mean = sum / (4.0 * a.getWidth() * a.getHeight());
    return d;
}

//==============================================================================
class OrbitRepaintPicture : public ::testing::TestWithParam<bool>
{
};

// The orbit's bounds as the window repaints them, at the default size, against
// the pictures the editor drew before the orbit became opaque and drew its own
// backdrop. Run with LUMENFOLD_UPDATE_GOLDEN=1 to rewrite them.
TEST_P (OrbitRepaintPicture, TheOrbitLooksAsItDidWhenThePanelWasPaintedUnderIt)
{
    const auto gradient = GetParam();
    OrbitRepaintRig rig;
    ASSERT_NE (rig.view, nullptr);

    if (gradient)
        setGradientLook (rig.manager.getLookManager());

    setBusyOrbit (rig.model);
    nextFrame (*rig.view);
    rig.view->triggerNoteChanged (7, 2);
    rig.view->triggerNoteChanged (12, 1);
    nextFrame (*rig.view);
    const auto image = rig.paintOrbit();

    const auto name = juce::String (gradient ? "orbit_repaint_gradient" : "orbit_repaint_factory");
    keepSnapshot (image, name);
    const auto golden = juce::File (LUMENFOLD_TEST_GOLDEN_DIR).getChildFile (name + ".png");

    if (juce::SystemStats::getEnvironmentVariable ("LUMENFOLD_UPDATE_GOLDEN", {}) == "1")
    {
        golden.deleteFile();
        juce::FileOutputStream out (golden);
        ASSERT_TRUE (out.openedOk());
        ASSERT_TRUE (juce::PNGImageFormat().writeImageToStream (image, out));
    }

    const auto stored = juce::ImageFileFormat::loadFrom (golden);
    ASSERT_TRUE (stored.isValid()) << golden.getFullPathName();
    ASSERT_EQ (stored.getBounds(), image.getBounds());

    const auto difference = compare (image, stored);
    EXPECT_LE (difference.largest, 4);
    EXPECT_LE (difference.mean, 0.05);
}

INSTANTIATE_TEST_SUITE_P (Looks, OrbitRepaintPicture, ::testing::Values (false, true),
                          [] (const auto& info)
                          { return std::string (info.param ? "GradientLook" : "FactoryLook"); });
} // namespace

namespace
{
/** Ticks of the orbit's timer in one second. */
constexpr int ticksPerSecond = 1000 / ZRCircularSequencer::repaintIntervalMs + 1;

/** Ticks the view n times; returns how many of the ticks asked for a repaint. */
int tick (ZRCircularSequencer& view, int n)
{
    const auto before = view.getRepaintRequests();
    auto asked = 0;

    for (int i = 0; i < n; ++i)
        asked += view.advanceFrame() ? 1 : 0;

    // The test drives the ticks itself: the view's own timer never ran between.
    EXPECT_EQ (view.getRepaintRequests(), before);
    return asked;
}

/** A stopped editor whose first frame has been shown and whose easing is over. */
struct StoppedEditor
{
    StoppedEditor()
    {
        setBusyOrbit (rig.model);
        tick (*rig.view, 10);
        rig.paintOrbit();
    }

    OrbitRepaintRig rig;
    ZRCircularSequencer& view = *rig.view;
};
} // namespace

TEST (OrbitRepaint, AStoppedEditorWithNothingChangingAsksForNoRepaintOverASecondOfTicks)
{
    StoppedEditor stopped;
    const auto requests = stopped.view.getRepaintRequests();

    EXPECT_EQ (tick (stopped.view, ticksPerSecond), 0);
    EXPECT_EQ (stopped.view.getRepaintRequests(), requests);
}

TEST (OrbitRepaint, TheOrbitIsOpaqueSoTheWindowNeverRepaintsThePanelUnderIt)
{
    StoppedEditor stopped;
    EXPECT_TRUE (stopped.view.isOpaque());

    // Every pixel of the orbit's square is drawn by the view itself.
    juce::Image image (juce::Image::ARGB, stopped.view.getWidth(), stopped.view.getHeight(), true);
    {
        juce::Graphics g (image);
        stopped.view.paint (g);
    }

    for (int y = 0; y < image.getHeight(); y += 3)
        for (int x = 0; x < image.getWidth(); x += 3)
            ASSERT_EQ (image.getPixelAt (x, y).getAlpha(), 255) << x << ", " << y;
}

struct RepaintCause
{
    const char* name;
    std::function<void (OrbitRepaintRig&)> change;

    /** Asked for by the change itself, before any tick. */
    bool atOnce;

    /** Ticks that ask for a repaint after the change, counted until they stop. */
    int askingTicks;
};

class OrbitRepaintCauses : public ::testing::TestWithParam<RepaintCause>
{
};

TEST_P (OrbitRepaintCauses, BringRepaintsBackUntilThePictureIsStillAgain)
{
    const auto& cause = GetParam();
    StoppedEditor stopped;
    const auto before = stopped.view.getRepaintRequests();

    cause.change (stopped.rig);

    EXPECT_EQ (stopped.view.getRepaintRequests() > before, cause.atOnce);

    // Painting in between is what the window does; it must not move anything on.
    auto asking = 0;

    for (int i = 0; i < 3 * ticksPerSecond; ++i)
    {
        if (stopped.view.advanceFrame())
        {
            EXPECT_EQ (asking, i) << "the repaints come on consecutive ticks";
            ++asking;
        }

        stopped.rig.paintOrbit();
    }

    EXPECT_EQ (asking, cause.askingTicks);
}

INSTANTIATE_TEST_SUITE_P (
    Changes, OrbitRepaintCauses,
    ::testing::Values (
        // A bar's flash lasts 30 ticks and a step's 35: the longer one counts.
        RepaintCause{"Flash", [] (OrbitRepaintRig& r)
                     { r.view->triggerNoteChanged (7, 2); },
                     false, ZRCircularSequencer::stepFlashFrames},
        RepaintCause{"NoteOfAStepOutOfRange", [] (OrbitRepaintRig& r)
                     { r.view->triggerNoteChanged (90, 2); },
                     false, 0},
        // A step that moved eases there over five ticks.
        RepaintCause{"StepMoved", [] (OrbitRepaintRig& r)
                     { r.model.getStep (20).position = 51000; },
                     false, ZRCircularSequencer::positionSmoothingSteps},
        // Selected by the main panel's lasso or click: no notification needed.
        RepaintCause{"StepSelected", [] (OrbitRepaintRig& r)
                     { r.model.getStep (30).selected = true; },
                     false, 1},
        RepaintCause{"LinesHidden", [] (OrbitRepaintRig& r)
                     { r.model.setShowLines (false); },
                     true, 1},
        RepaintCause{"BarSwitchedOn", [] (OrbitRepaintRig& r)
                     { r.model.setTriggerBarActive (5, true, false); },
                     true, 1},
        RepaintCause{"OrbitsHidden", [] (OrbitRepaintRig& r)
                     { r.model.setShowOrbits (false); },
                     true, 0},
        RepaintCause{"LookChanged", [] (OrbitRepaintRig& r)
                     { r.manager.getLookManager().setColouForDestination (mainDestination, juce::Colour (0xff40c0ff)); },
                     true, 0}),
    [] (const auto& info)
    { return std::string (info.param.name); });
