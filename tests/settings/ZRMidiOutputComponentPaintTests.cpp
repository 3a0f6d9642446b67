/*
 * Paints the MIDI output block at the sizes it gets in editors of three sizes, in plug-in and app
 * mode, and checks that headings fit, rows do not overlap and the fill and outline show. A
 * SizeCase gives the editor's dimensions, blockSizeInEditor turns them into the block's own, and
 * the rig builds a block of that size. The run mode and the fake devices must be in place before
 * the rig, and queued changes delivered before the frame is painted.
 */
#include "settings/ZRMidiOutputComponent.h"

#include "MidiOutputRig.h"
#include "look/ZRLookManager.h"
#include "midi/FakeMidiDevices.h"
#include "widgets/WidgetTestHelpers.h"

#include <gtest/gtest.h>

namespace
{
using namespace lumenfold::test;

/** The block's size in the settings window of an editor of the given size:
    the card and its margins as the settings window lays them out. */
juce::Point<int> blockSizeInEditor (int editorWidth, int editorHeight, bool standalone)
{
    // Each product is rounded to whole pixels before the next step uses it. A 900 x 810 plug-in
    // editor gives cw = 495, ch = 729, th = 38 and m = 36, so w = 495 - 72 = 423 and h = 729 - 38
    // - 72 = 619.
    const auto round = [] (float f, int length)
    { return juce::roundToInt (f * (float) length); };

    const auto cw = round (standalone ? 0.95f : 0.55f, editorWidth);
    const auto ch = round (standalone ? 0.8f : 0.9f, editorHeight);
    const auto th = juce::jmin (round (0.047f, editorHeight), ch);
    const auto m = round (0.04f, editorWidth);
    const auto w = juce::jmax (0, cw - 2 * m);
    const auto h = juce::jmax (0, ch - th - 2 * m);

    if (standalone)
    {
        // The app's block takes half the inner width less a gap: at 900 x 810, w = 783 gives 391 -
        // 10 = 381, and h is 538.
        const auto half = juce::jmin ((int) (0.5f * (float) w), w);
        return {juce::jmax (0, half - round (0.011f, editorWidth)), h};
    }

    // The plug-in keeps the full width and 70 percent of the height, cut to whole pixels: 0.7 x
    // 619 gives 433.
    return {w, juce::jmin ((int) (0.7f * (float) h), h)};
}

struct SizeCase
{
    const char* name;
    int editorWidth;
    int editorHeight;
    bool standalone;
};

class MidiOutputBlockPaint : public ::testing::TestWithParam<SizeCase>
{
};

TEST_P (MidiOutputBlockPaint, EveryTextFitsAndNothingOverlapsAtEveryEditorSize)
{
    const auto& c = GetParam();
    const ZRManager::ScopedRunModeOverride mode (c.standalone ? ZRManager::RunMode::standalone : ZRManager::RunMode::plugin);
    FakeMidiDevices devices;
    devices.outputs = {FakeMidiDevices::device ("Midi Through Port-0", "hw:14,0"), FakeMidiDevices::device ("Synth B", "hw:31,0")};
    // In force before the rig is built and undone after the rig is gone, since locals are
    // destroyed in reverse order.
    const ZRMidiDeviceProvider::ScopedOverride useFakes (devices);

    const auto size = blockSizeInEditor (c.editorWidth, c.editorHeight, c.standalone);
    MidiOutputRig r (size.x, size.y);
    auto& b = *r.block;
    auto& look = r.manager.getLookManager();
    b.setBackgroundColour (look.backgroundColour.withAlpha (1.0f));
    b.setMainColour (look.mainColour.withAlpha (1.0f));

    // Something to show: a device, channels, octaves, bars on and off, a light.
    r.midi.setMidiOutputEnable (true);
    r.midi.setOutputConnectionDevice (1);
    r.midi.setMidiChannelForTiggerBar (1, 10);
    r.midi.setMidiChannelForTiggerBar (2, 16);
    r.model.setOctaveForTiggerBar (1, octavePlus12, true);
    r.model.setOctaveForTiggerBar (3, octaveMinus12, true);
    r.model.setToggleRandomOctaveModeActive (2, true, true);
    r.model.setTriggerBarActive (1, true, true);
    r.model.setTriggerBarActive (4, true, true);
    drainMessageQueue (30);
    b.triggerNoteChanged (0, 0);
    b.triggerNoteChanged (0, 4);

    const auto image = paintFrame (b);
    keepSnapshot (image, juce::String ("midi_output_") + c.name);

    // Every label's text fits its label, unsqueezed.
    for (auto* label : {&b.getTriggerBarsLabel(), &b.getChannelLabel(), &b.getOctaveLabel(),
                        &b.getMidiOutLabel(), &b.getOutputDeviceLabel()})
    {
        // In the plug-in the MIDI OUT and device labels get no area, so there is no text to fit.
        if (label->getBounds().isEmpty())
            continue;

        const auto font = label->getLookAndFeel().getLabelFont (*label);
        const auto textArea = label->getBorderSize().subtractedFrom (label->getLocalBounds());
        EXPECT_LE (font.getStringWidthFloat (label->getText()), (float) textArea.getWidth()) << label->getText();
        EXPECT_TRUE (b.getLocalBounds().contains (label->getBounds())) << label->getText();
    }

    // The rows stack without overlapping and stay inside the block.
    for (int bar = 0; bar < 8; ++bar)
    {
        const auto row = b.getRow (bar).getBounds();
        EXPECT_TRUE (b.getLocalBounds().contains (row)) << bar;

        if (bar > 0)
        {
            // getBottom is one past the last pixel row, so equal values mean rows that touch
            // without sharing a pixel.
            EXPECT_LE (b.getRow (bar - 1).getBottom(), row.getY()) << bar;
        }
    }

    // The first row starts below the column headings' text.
    EXPECT_GE (b.getRow (0).getY(), b.getChannelLabel().getBounds().getCentreY());

    // The block's own fill, and its outline in the main colour at the left edge.
    EXPECT_EQ (image.getPixelAt (size.x / 2, 1).withAlpha (1.0f), look.backgroundColour.withAlpha (1.0f));
    EXPECT_FALSE (coloursMatch (image.getPixelAt (0, size.y / 2), look.backgroundColour.withAlpha (1.0f), 30));
}

// The name ends up in the test's name, where GoogleTest accepts letters, digits and underscores,
// and in the snapshot's.
INSTANTIATE_TEST_SUITE_P (Sizes, MidiOutputBlockPaint,
                          ::testing::Values (SizeCase{"plugin_default", 900, 810, false},
                                             SizeCase{"plugin_smallest", 360, 324, false},
                                             SizeCase{"plugin_largest", 1440, 1296, false},
                                             SizeCase{"app_default", 900, 810, true},
                                             SizeCase{"app_smallest", 360, 324, true},
                                             SizeCase{"app_largest", 1440, 1296, true}),
                          [] (const auto& info)
                          { return std::string (info.param.name); });
} // namespace
