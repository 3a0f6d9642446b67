/*
 * Checks how the on-screen keyboard paints its keys, how its panel lays it out, and when the
 * panel's timer runs and repaints. The key tests paint single keys into small images and compare
 * them with colours worked out here, using a keyboard whose sounding notes are set by hand. Two
 * tests run a whole processor block by block, to follow a note from the keyboard state into the
 * engine and back to the key markers. Tests that need mouse events or real repaints skip
 * themselves without a display.
 */
#include <gtest/gtest.h>

#include "TestHelpers.h"
#include "PanelDesktopRig.h"
#include "core/ZRProcessor.h"
#include "editor/ZRKeyboardBottomPanel.h"
#include "look/ZRLookManager.h"
#include "support/EditorEngine.h"
#include "support/Painting.h"

#include <set>

using namespace lumenfold::test;

namespace
{
/** A keyboard whose sounding notes the test chooses. */
struct KeyboardWithChosenSound : public ZRMidiKeyboardComponent
{
    using ZRMidiKeyboardComponent::ZRMidiKeyboardComponent;
    // Replaces the engine's answer, so a test can mark a note as sounding without running any
    // audio.
    bool isSounding (int note) const noexcept override { return sounding.count (note) > 0; }
    std::set<int> sounding;
};

const juce::Colour background{0xff102030};
const juce::Colour mainTone{0xffe0a040};

/** Paints one key of the given kind into a 20 x 100 image. */
juce::Image paintKey (KeyboardWithChosenSound& keyboard, int note, bool black, bool down, bool over)
{
    // Calls the drawing methods directly on a blank image, so the result depends only on the flags
    // passed in, the keyboard's colours and its key width.
    juce::Image image (juce::Image::ARGB, 20, 100, true);
    juce::Graphics g (image);

    // Red is passed for each colour the framework would supply. No expected colour contains it, so
    // a key drawn with the framework's colours instead of the keyboard's own would fail.
    if (black)
        keyboard.drawBlackNote (note, g, {0.0f, 0.0f, 20.0f, 100.0f}, down, over, juce::Colours::red);
    else
        keyboard.drawWhiteNote (note, g, {0.0f, 0.0f, 20.0f, 100.0f}, down, over, juce::Colours::red, juce::Colours::red);

    return image;
}

int distance (juce::Colour a, juce::Colour b)
{
    // The largest channel difference, alpha included; 0 means the same colour.
    return juce::jmax (std::abs ((int) a.getRed() - (int) b.getRed()),
                       std::abs ((int) a.getGreen() - (int) b.getGreen()),
                       std::abs ((int) a.getBlue() - (int) b.getBlue()),
                       std::abs ((int) a.getAlpha() - (int) b.getAlpha()));
}

/** The colour of a vertical gradient from top to bottom over 100 pixels, at
    the centre of pixel row y. */
juce::Colour gradientAt (juce::Colour top, juce::Colour bottom, int y)
{
    // Half a row is added because a pixel shows the gradient at its centre: row 0 lies at 0.005 of
    // the way and row 99 at 0.995.
    return top.interpolatedWith (bottom, ((float) y + 0.5f) / 100.0f);
}

juce::Colour over (juce::Colour under, juce::Colour above)
{
    return under.overlaidWith (above);
}

struct KeyboardRig
{
    // Sets the keyboard's colours directly, without a look or a panel, so the key tests depend on
    // nothing else that might change them.
    KeyboardRig()
    {
        keyboard.backgroundColour = background;
        keyboard.mainColour = mainTone;
    }

    // Here 0 is the pure main tone and 1 the pure background. In red, mix (0.9) is 224 - 0.9 *
    // 208, about 37, and mix (0.6) about 99.
    juce::Colour mix (float p) const { return mainTone.interpolatedWith (background, p); }

    EditorEngine engine;
    KeyboardWithChosenSound keyboard{engine.manager};
};
} // namespace

//==============================================================================
TEST (ZRMidiKeyboardComponent, KeysAreDrawnFromTheirHeldSoundingAndHoveredState)
{
    KeyboardRig rig;
    // About 0.7 opaque, so the key's gradient still shows through the marker and has to be part of
    // the expected colour.
    const auto marker = mainTone.withAlpha ((juce::uint8) 178);

    struct Case
    {
        const char* name;
        bool black, down, sounding, hovered;
        // Bottom of the gradient; a black key that is neither held nor hovered
        // shows no gradient at all.
        std::optional<float> bottomMix;
    };

    // Held wins over hovered: both together look like held alone. Sounding never changes the
    // gradient; it only adds the marker at the foot of the key, on white and black keys alike.
    const Case cases[] = {
        {"white, at rest", false, false, false, false, 0.6f},
        {"white, hovered", false, false, false, true, 0.4f},
        {"white, held", false, true, false, false, 0.0f},
        {"white, held and hovered", false, true, false, true, 0.0f},
        {"white, sounding", false, false, true, false, 0.6f},
        {"white, held and sounding", false, true, true, false, 0.0f},
        {"black, at rest", true, false, false, false, std::nullopt},
        {"black, hovered", true, false, false, true, 0.7f},
        {"black, held", true, true, false, false, 0.0f},
        {"black, held and hovered", true, true, false, true, 0.0f},
        {"black, sounding", true, false, true, false, std::nullopt},
        {"black, held and sounding", true, true, true, false, 0.0f},
    };

    for (const auto& c : cases)
    {
        // Notes 62 and 61 carry no label.
        const auto note = c.black ? 61 : 62;
        // All cases share one keyboard, so a note left over from the case before would draw a
        // marker where none is expected.
        rig.keyboard.sounding.clear();

        if (c.sounding)
            rig.keyboard.sounding.insert (note);

        const auto image = paintKey (rig.keyboard, note, c.black, c.down, c.hovered);
        // Without a gradient both ends are the background, so gradientAt() returns the same flat
        // colour for every row and the loop below needs no special case.
        const auto top = c.bottomMix ? rig.mix (0.9f) : background;
        const auto bottom = c.bottomMix ? rig.mix (*c.bottomMix) : background;

        // Rows 95 and 96 stand on either side of the marker's upper edge: it covers the last 4
        // rows of 100, from 96 to 99.
        for (int y : {0, 50, 95, 96, 99})
        {
            auto expected = gradientAt (top, bottom, y);

            // The marker lies on top of the gradient, so the gradient's colour at this very row is
            // the one underneath.
            if (c.sounding && y >= 96)
                expected = over (expected, marker);

            EXPECT_LE (distance (image.getPixelAt (5, y), expected), 3)
                << c.name << " at row " << y << ": " << image.getPixelAt (5, y).toDisplayString (true)
                << " instead of " << expected.toDisplayString (true);
        }

        // White keys end in a 1 px separator, half the background; black keys have none.
        const auto right = image.getPixelAt (19, 50);
        const auto left = image.getPixelAt (18, 50);

        // Columns 18 and 19 of a black key must be identical. On a white key the last column is
        // the gradient with the background laid over it at alpha 128.
        if (c.black)
            EXPECT_EQ (right, left) << c.name;
        else
            EXPECT_LE (distance (right, over (gradientAt (top, bottom, 50), background.withAlpha ((juce::uint8) 128))), 3) << c.name;
    }
}

// Label text and label size are checked apart: the text by asking for it, the size by counting the
// rows that differ between a labelled and an unlabelled key.
TEST (ZRMidiKeyboardComponent, OnlyCKeysCarryLabelsOfAtMostTwelvePixels)
{
    KeyboardRig rig;

    // The octave is the note divided by 12, less 2: 60 gives 5 - 2 = 3, 0 gives -2 and 120 gives
    // 8.
    EXPECT_EQ (rig.keyboard.getWhiteNoteText (60), "C3");
    EXPECT_EQ (rig.keyboard.getWhiteNoteText (0), "C-2");
    EXPECT_EQ (rig.keyboard.getWhiteNoteText (120), "C8");
    EXPECT_EQ (rig.keyboard.getWhiteNoteText (62), "");

    // The rows where a key's drawing differs from an unlabelled white key's.
    const auto labelRows = [&rig] (int note, float keyWidth)
    {
        // The label's size follows the keyboard's key width, not the painted area, which stays at
        // 20 x 100. That is why the width can vary while the images remain comparable.
        rig.keyboard.setKeyWidth (keyWidth);
        const auto image = paintKey (rig.keyboard, note, false, false, false);
        // Note 64 is an E, a white key without a label. Drawn at the same width and in the same
        // state, it differs from the tested key only by the label.
        const auto plain = paintKey (rig.keyboard, 64, false, false, false);
        int first = -1, last = -1;

        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                if (image.getPixelAt (x, y) != plain.getPixelAt (x, y))
                {
                    first = first < 0 ? y : first;
                    last = y;
                }

        // Both ends count: rows 80 to 88 give 9. No difference at all gives 0, which tells a
        // missing label from one that is a single row high.
        return first < 0 ? 0 : last - first + 1;
    };

    EXPECT_EQ (labelRows (62, 60.0f), 0) << "a D key has no label";

    const auto wideKeyLabel = labelRows (60, 60.0f);
    // Without this lower bound, a label that is not drawn at all would pass the check for at most
    // 12 rows.
    EXPECT_GT (wideKeyLabel, 4);
    EXPECT_LE (wideKeyLabel, 12) << "the label font stops at 12 px";
    // At a width of 8 the font is 7.2 px high; at 60 it would be 54 px and is held at 12.
    EXPECT_LT (labelRows (60, 8.0f), wideKeyLabel) << "narrow keys get 0.9 of their width";
}

//==============================================================================
TEST (ZRKeyboardBottomPanel, LayoutSetsKeyWidthAndLowestKeyEveryTime)
{
    EditorEngine engine;
    ZRKeyboardBottomPanel panel (engine.manager);
    auto& keyboard = *panel.keyboard;

    EXPECT_FLOAT_EQ (keyboard.getBlackNoteLengthProportion(), 0.6f);

    // The width the keyboard has before its first real layout, kept to show that an empty panel
    // does not replace it with zero.
    const auto frameworkWidth = keyboard.getKeyWidth();
    panel.setBounds (0, 0, 0, 53);
    EXPECT_FLOAT_EQ (keyboard.getKeyWidth(), frameworkWidth) << "a zero width leaves the key width";

    panel.setBounds (0, 757, 900, 53);
    // 900 * 0.037 is 33.3 px. The width stays fractional, and so does the 18.5 px for a panel 500
    // px wide further down.
    EXPECT_FLOAT_EQ (keyboard.getKeyWidth(), 900.0f * 0.037f);
    EXPECT_EQ (keyboard.getLowestVisibleKey(), 35);
    // Relative to the panel, so y is 0 although the panel itself sits at 757.
    EXPECT_EQ (keyboard.getBounds(), juce::Rectangle<int> (0, 0, 900, 53));

    keyboard.setLowestVisibleKey (60);
    // One pixel higher on purpose: setBounds() with an unchanged size does not call resized(), and
    // the scroll position would stay.
    panel.setBounds (0, 757, 900, 54);
    EXPECT_EQ (keyboard.getLowestVisibleKey(), 35) << "scrolling is undone by the next layout";

    panel.setBounds (0, 0, 500, 32);
    EXPECT_FLOAT_EQ (keyboard.getKeyWidth(), 500.0f * 0.037f);
    EXPECT_EQ (keyboard.getLowestVisibleKey(), 35);
}

TEST (ZRKeyboardBottomPanel, TimerRunsOnlyInKeyboardMode)
{
    EditorEngine engine;
    // Set before the panel exists, so no change is reported to it; the constructor has to ask for
    // the mode itself.
    engine.model.setKeyboardModeActive (true, false);

    {
        ZRKeyboardBottomPanel panel (engine.manager);
        EXPECT_TRUE (panel.isTimerRunning()) << "the constructor follows the mode";
        // In milliseconds, so about 30 looks a second.
        EXPECT_EQ (panel.getTimerInterval(), 33);

        engine.model.setKeyboardModeActive (false, false);
        EXPECT_FALSE (panel.isTimerRunning());

        engine.model.setKeyboardModeActive (true, false);
        EXPECT_TRUE (panel.isTimerRunning());
        EXPECT_EQ (panel.getTimerInterval(), 33);
    }

    engine.model.setKeyboardModeActive (false, false);
    // The opposite start: a panel built outside keyboard mode must not begin with a running timer.
    ZRKeyboardBottomPanel panel (engine.manager);
    EXPECT_FALSE (panel.isTimerRunning());
}

TEST (ZRKeyboardBottomPanel, TakesTheLooksColoursOpaque)
{
    EditorEngine engine;
    auto& look = engine.manager.getLookManager();
    ZRKeyboardBottomPanel panel (engine.manager);
    panel.setBounds (0, 0, 900, 53);

    // Changed after the panel is built, with alphas of 0x40 and 0x80 that must be dropped. The
    // expected values are the same colours at full alpha, both in the panel and in its keyboard.
    look.setColouForDestination (backgroundDestination, juce::Colour (0x40102030));
    look.setColouForDestination (mainDestination, juce::Colour (0x80e0a040));

    auto& keyboard = *panel.keyboard;
    EXPECT_EQ (panel.backgroundColour, background);
    EXPECT_EQ (panel.mainColour, mainTone);
    EXPECT_EQ (keyboard.backgroundColour, background);
    EXPECT_EQ (keyboard.mainColour, mainTone);
    // The framework's own colour ids are filled as well: alpha 76 is about 0.3 and 178 about 0.7
    // of the opaque main tone.
    EXPECT_EQ (keyboard.findColour (juce::MidiKeyboardComponent::whiteNoteColourId), mainTone.withAlpha ((juce::uint8) 76));
    EXPECT_EQ (keyboard.findColour (juce::MidiKeyboardComponent::keySeparatorLineColourId), mainTone.withAlpha ((juce::uint8) 76));
    EXPECT_EQ (keyboard.findColour (juce::MidiKeyboardComponent::textLabelColourId), mainTone.withAlpha ((juce::uint8) 76));
    EXPECT_EQ (keyboard.findColour (juce::KeyboardComponentBase::upDownButtonBackgroundColourId), mainTone.withAlpha ((juce::uint8) 178));
    EXPECT_EQ (keyboard.findColour (juce::KeyboardComponentBase::upDownButtonArrowColourId), background);

    // The tolerance below is wide because row 6 of 53 is already an eighth of the way from mix
    // (0.9) to mix (0.6), which is about 8 steps in red.
    const auto image = paintFrame (panel);
    keepSnapshot (image, "keyboard_panel");
    // Right of the 12 px scroll button, at the top of white key 35 (B): its
    // gradient starts at mix (0.9).
    EXPECT_LE (distance (image.getPixelAt (20, 6), mainTone.interpolatedWith (background, 0.9f)), 12);
}

//==============================================================================
TEST (ZRKeyboardBottomPanelDisplay, AKeyPressQueuesANoteOnChannelOneThatTransposesTheSequence)
{
    if (!hasDisplay())
        GTEST_SKIP() << "needs a display (run the tests under xvfb-run)";

    constexpr int blockSize = 480;
    // Declared before the processor, so the mode is already set while the processor and its
    // manager are built.
    const ZRManager::ScopedRunModeOverride plugin{ZRManager::RunMode::plugin};
    ZRProcessor processor;
    // Needed before the first processBlock(). At 48 kHz a block of 480 samples lasts 10 ms.
    processor.prepareToPlay (48000.0, blockSize);

    auto& model = processor.manager.getModel();
    model.setKeyboardModeActive (true, false);

    ZRKeyboardBottomPanel panel (processor.manager);
    PanelDesktopRig desk (panel, 900, 53);
    auto& keyboard = *panel.keyboard;

    // The middle of white key 64 (E), low on the key where no black key covers it.
    const juce::Point<int> at (juce::roundToInt (keyboard.getRectangleForKey (64).getCentreX()), 45);
    // Stops the test if the point hits another key, as the note numbers checked below would then
    // mean nothing.
    ASSERT_EQ (keyboard.getNoteAndVelocityAtPosition (at.toFloat()).note, 64);

    desk.move (at);
    // Passing a button presses it at this point; sending the same point with no modifiers further
    // down releases it.
    desk.send (at, juce::ModifierKeys::leftButtonModifier);

    auto& state = processor.manager.getMidiManager().keyboardState;
    EXPECT_TRUE (state.isNoteOn (1, 64)) << "queued on channel 1";
    EXPECT_FALSE (state.isNoteOn (2, 64));

    juce::AudioBuffer<float> audio (2, blockSize);
    juce::MidiBuffer midi;
    {
        // processBlock() runs under the processor's callback lock, which keeps out whatever else
        // takes that lock while a block is being worked on.
        const juce::ScopedLock block (processor.getCallbackLock());
        // The press has only reached the keyboard state so far. It takes a processed block for the
        // engine to pick the note up and move the sequence.
        processor.processBlock (audio, midi);
    }

    EXPECT_EQ (model.getMinNote(), 64) << "the key moved the sequence's low end";
    EXPECT_TRUE (model.getPlay()) << "a key held in keyboard mode plays the sequence";

    desk.send (at, {});
    // The release shows in the keyboard state at once, without another block.
    EXPECT_FALSE (state.isNoteOn (1, 64));
    processor.releaseResources();
}

// The real component is used here, so its isSounding() has to agree with the notes the engine
// reports. The note goes straight into the keyboard state, which spares the test a mouse and a
// display.
TEST (ZRMidiKeyboardComponent, SoundingNotesAreTheEnginesOwn)
{
    constexpr int blockSize = 480;
    const ZRManager::ScopedRunModeOverride plugin{ZRManager::RunMode::plugin};
    ZRProcessor processor;
    processor.prepareToPlay (48000.0, blockSize);
    auto& model = processor.manager.getModel();
    ZRMidiKeyboardComponent keyboard (processor.manager);

    // Nothing may sound beforehand, or the loop below could find a note the engine did not start
    // for this test.
    for (int note = 0; note < 128; ++note)
        ASSERT_FALSE (keyboard.isSounding (note));

    model.setKeyboardModeActive (true, false);
    processor.manager.getMidiManager().keyboardState.noteOn (1, 60, 1.0f);

    // Run until the engine sounds something; every note it sounds is marked.
    int sounding = -1;

    // Gives up after 2000 blocks of 10 ms, 20 seconds of audio, so a silent engine fails the
    // assertion below instead of hanging the test.
    for (int block = 0; block < 2000 && sounding < 0; ++block)
    {
        juce::AudioBuffer<float> audio (2, blockSize);
        juce::MidiBuffer midi;
        {
            const juce::ScopedLock lock (processor.getCallbackLock());
            processor.processBlock (audio, midi);
        }

        // With several notes sounding, the highest one is kept. No block is processed afterwards,
        // so the note is still on when the keyboard is asked about it.
        for (int note = 0; note < 128; ++note)
            if (model.isNoteOn (note))
                sounding = note;
    }

    ASSERT_GE (sounding, 0) << "the engine sounded nothing";
    EXPECT_TRUE (keyboard.isSounding (sounding));
    // Numbers just outside 0 to 127 must give a plain false.
    EXPECT_FALSE (keyboard.isSounding (-1));
    EXPECT_FALSE (keyboard.isSounding (128));
    processor.releaseResources();
}

//==============================================================================
namespace
{
// Counts each paint and then paints as usual, so a test can tell whether the panel asked for a new
// frame.
struct PaintCountingPanel : public ZRKeyboardBottomPanel
{
    using ZRKeyboardBottomPanel::ZRKeyboardBottomPanel;

    void paint (juce::Graphics& g) override
    {
        ++paints;
        ZRKeyboardBottomPanel::paint (g);
    }

    std::atomic<int> paints{0};
};
} // namespace

// Paints are counted over spells of 300 ms. A timer that repainted at every tick would add about
// nine in that time, so a limit of one tells the two apart and still allows a single stray repaint
// from the desktop.
TEST (ZRKeyboardBottomPanelDisplay, RepaintsInKeyboardModeOnlyWhenAMarkerChangesAndOnceMoreWhenItEnds)
{
    if (!hasDisplay())
        GTEST_SKIP() << "needs a display (run the tests under xvfb-run)";

    EditorEngine engine;
    PaintCountingPanel panel (engine.manager);

    // Keys whose sounding the test chooses, in place of the engine's.
    panel.removeChildComponent (panel.keyboard.get());
    auto chosen = std::make_unique<KeyboardWithChosenSound> (engine.manager);
    // The reference is taken before ownership moves into the panel. Moving the pointer leaves the
    // keyboard where it is, so the test can go on changing its notes.
    auto& keys = *chosen;
    // This destroys the panel's former keyboard, which is why it was taken out of the child list
    // first.
    panel.keyboard = std::move (chosen);
    panel.addAndMakeVisible (keys);
    panel.colourWasUpdated(); // its keys see through to the panel, as the real ones do

    PanelDesktopRig rig (panel, 900, 53);
    // Lets the paints caused by showing the window pass before counting begins.
    drainMessageQueue (200);

    // Without keyboard mode nothing asks for frames.
    const auto idle = panel.paints.load();
    drainMessageQueue (300);
    EXPECT_LE (panel.paints.load() - idle, 1);

    // In keyboard mode with nothing changing, neither: the timer only looks.
    engine.model.setKeyboardModeActive (true, false);
    // Switching the mode may itself cause a repaint, so that one is let through before the count
    // is taken.
    drainMessageQueue (100);
    const auto still = panel.paints.load();
    drainMessageQueue (300);
    EXPECT_LE (panel.paints.load() - still, 1) << "no frames while no marker changes";
    EXPECT_TRUE (panel.isTimerRunning());

    // A note the engine starts or stops shows within a few ticks.
    for (const auto on : {true, false})
    {
        // Read before the note changes, so a repaint caused by the change cannot be missed.
        const auto before = panel.paints.load();

        // Changed between runs of the message loop, where the timer's callback cannot be reading
        // the set.
        if (on)
            keys.sounding.insert (60);
        else
            keys.sounding.clear();

        EXPECT_TRUE (runMessageLoopUntil ([&]
                                          { return panel.paints.load() > before; },
                                          1000))
            << on;
    }

    engine.model.setKeyboardModeActive (false, false);
    // Waits for the timer to stop, so that no later tick can add to the count.
    ASSERT_TRUE (runMessageLoopUntil ([&]
                                      { return !panel.isTimerRunning(); }));
    drainMessageQueue (100);
    const auto stopped = panel.paints.load();
    drainMessageQueue (300);
    EXPECT_LE (panel.paints.load() - stopped, 1) << "no frames after keyboard mode ended";

    // Ending keyboard mode repaints once more, so no marker stays behind.
    const auto beforeLast = panel.paints.load();
    // Called directly although the mode is already off, so the repaint must come from this
    // callback and not from a change in the model.
    panel.keyboardModeActiveChanged (false);
    EXPECT_TRUE (runMessageLoopUntil ([&]
                                      { return panel.paints.load() > beforeLast; },
                                      1000));
}
