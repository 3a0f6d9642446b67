#include <gtest/gtest.h>

#include "EditorPaintRig.h"
#include "OrbitRepaintRig.h"

namespace
{
using namespace lumenfold::test;

/** One tick of the orbit's repaint timer: the frame it would show next. */
void nextFrame (ZRCircularSequencer&)
{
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
                          [] (const auto& info) { return std::string (info.param ? "GradientLook" : "FactoryLook"); });
} // namespace
