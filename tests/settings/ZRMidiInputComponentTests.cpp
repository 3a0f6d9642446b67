#include <gtest/gtest.h>

#include "HolderRig.h"
#include "SettingsRig.h"
#include "TestHelpers.h"
#include "editor/ZREditor.h"
#include "look/ZRFonts.h"
#include "look/ZRTextFit.h"
#include "settings/ZRMidiInputComponent.h"

using namespace lumenfold::test;

namespace
{
const juce::Array<juce::MidiDeviceInfo> twoInputs{FakeMidiDevices::device ("Keys", "keys-id"),
                                                  FakeMidiDevices::device ("Pads", "pads-id")};

/** The input block of the holder's own settings window, in the test look. */
struct InputBlockRig
{
    explicit InputBlockRig (juce::Array<juce::MidiDeviceInfo> inputs = twoInputs)
        : rig (std::move (inputs))
    {
        block.setColours (settingsBackground, settingsMain);
        block.setBounds (0, 0, 382, 141);
    }

    ZRMidiInputComponent& findBlock()
    {
        auto& editor = dynamic_cast<ZREditor&> (rig.holder->getEditor());
        return *editor.getSettingsPanel().getMidiInputComponent();
    }

    /** A click on a row with the given button and keys, as the list reports it. */
    void clickRow (int row, juce::ModifierKeys mods = juce::ModifierKeys::leftButtonModifier)
    {
        block.getInputsList().getModel()->listBoxItemClicked (row, mouseEventAt (block, juce::Point<int> (10, 60), mods));
    }

    /** A row painted alone at the list's row size. */
    juce::Image paintRow (int row, bool selected = false, int width = 326)
    {
        const auto height = block.getInputsList().getRowHeight();
        juce::Image image (juce::Image::ARGB, width, height, true);
        juce::Graphics g (image);
        block.getInputsList().getModel()->paintListBoxItem (row, g, width, height, selected);
        return image;
    }

    HolderRig rig;
    ZRMidiInputComponent& block = findBlock();
};

bool isMain (juce::Colour c) { return std::abs ((int) c.getRed() - (int) settingsMain.getRed()) < 40 && c.getAlpha() > 200; }

bool hasDot (const juce::Image& row)
{
    const auto h = (float) row.getHeight();
    return isMain (row.getPixelAt (juce::roundToInt (0.8f * h), juce::roundToInt (0.5f * h)));
}

//==============================================================================
TEST (MidiInputBlock, TheHolderHandsItselfToBothDeviceBlocks)
{
    InputBlockRig r;
    auto& editor = dynamic_cast<ZREditor&> (r.rig.holder->getEditor());
    EXPECT_EQ (r.block.getHolder(), r.rig.holder.get());
    ASSERT_NE (editor.getSettingsPanel().getAudioDeviceComponent(), nullptr);
    EXPECT_EQ (r.block.getInputsList().getModel()->getNumRows(), 2);
}

// Any button and any modifier switch the input: on, the collector is its
// callback and the row has its dot; off again, both are gone.
TEST (MidiInputBlock, ClickTogglesTheInputItsCallbackAndItsDot)
{
    const juce::ModifierKeys clicks[] = {
        juce::ModifierKeys::leftButtonModifier,
        juce::ModifierKeys::rightButtonModifier,
        juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::ctrlModifier),
        juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::shiftModifier),
    };

    for (const auto& mods : clicks)
    {
        InputBlockRig r;
        auto& inputs = r.rig.inputSwitch;
        EXPECT_FALSE (hasDot (r.paintRow (1)));

        r.clickRow (1, mods);
        EXPECT_TRUE (inputs.isEnabled ("pads-id"));
        EXPECT_FALSE (inputs.isEnabled ("keys-id"));
        EXPECT_TRUE (inputs.hasCallback ("pads-id", r.rig.collector()));
        EXPECT_TRUE (r.rig.holder->isMidiInputEnabled ("pads-id"));
        EXPECT_TRUE (hasDot (r.paintRow (1)));
        EXPECT_FALSE (hasDot (r.paintRow (0)));

        r.clickRow (1, mods);
        EXPECT_FALSE (inputs.isEnabled ("pads-id"));
        EXPECT_FALSE (inputs.hasCallback ("pads-id", r.rig.collector()));
        EXPECT_FALSE (hasDot (r.paintRow (1)));
    }
}

TEST (MidiInputBlock, AnInputThatWillNotOpenStaysOffWithoutACallback)
{
    InputBlockRig r;
    r.rig.inputSwitch.refused.add ("keys-id");

    r.clickRow (0);
    EXPECT_FALSE (r.rig.inputSwitch.isEnabled ("keys-id"));
    EXPECT_FALSE (r.rig.inputSwitch.hasCallback ("keys-id", r.rig.collector()));
    EXPECT_FALSE (hasDot (r.paintRow (0)));
}

TEST (MidiInputBlock, ClicksOutsideTheListDoNothing)
{
    InputBlockRig r;

    for (const auto row : {-1, 2, 10})
        r.clickRow (row);

    EXPECT_EQ (r.rig.inputSwitch.switches, 0);
}

TEST (MidiInputBlock, SelectedRowLooksLikeAnyOther)
{
    InputBlockRig r;
    r.clickRow (0);

    for (const auto row : {0, 1})
    {
        const auto plain = r.paintRow (row, false);
        const auto selected = r.paintRow (row, true);

        for (int y = 0; y < plain.getHeight(); ++y)
            for (int x = 0; x < plain.getWidth(); ++x)
                ASSERT_EQ (plain.getPixelAt (x, y), selected.getPixelAt (x, y)) << row << " at " << x << ", " << y;
    }
}

// The name starts 1.5 row heights in, at 70 % of the row's height, and a name
// wider than the row ends in an ellipsis instead of running out of it.
TEST (MidiInputBlock, LongNameShowsWholeInASmallerFont)
{
    const juce::String longName ("A Very Long Synthesiser Controller Keyboard Port Name 1");
    InputBlockRig r (juce::Array<juce::MidiDeviceInfo>{FakeMidiDevices::device (longName.toRawUTF8(), "long-id")});

    const auto h = r.block.getInputsList().getRowHeight();
    ASSERT_EQ (h, 21);

    ZRTextFit::Recorder recorder;
    const auto row = r.paintRow (0);

    // Every word of the name, in one line of a font smaller than 70 % of the
    // row, inside the room right of the dot.
    ASSERT_EQ (recorder.drawn.size(), 1u);
    const auto& drawn = recorder.drawn.front();
    EXPECT_EQ (drawn.text, longName);
    EXPECT_EQ (drawn.box, juce::Rectangle<float> (31.5f, 0.0f, 326.0f - 31.5f, (float) h));
    EXPECT_TRUE (drawn.layout.fits);
    EXPECT_EQ (drawn.layout.lines.joinIntoString (" "), longName);
    EXPECT_LT (drawn.layout.font.getHeight(), 0.7f * (float) h);

    for (const auto& line : drawn.layout.lines)
        EXPECT_LE (drawn.layout.font.getStringWidthFloat (line), drawn.box.getWidth() + 0.01f) << line;

    // The glyphs show, and nothing is drawn left of the name.
    bool inTheRoom = false, leftOfName = false;

    for (int y = 0; y < h; ++y)
    {
        for (int x = 32; x < 326; ++x)
            inTheRoom = inTheRoom || row.getPixelAt (x, y).getAlpha() > 0;

        for (int x = 0; x < 31; ++x)
            leftOfName = leftOfName || row.getPixelAt (x, y).getAlpha() > 0;
    }

    EXPECT_TRUE (inTheRoom);
    EXPECT_FALSE (leftOfName);
}

// The rows follow the MIDI manager's list, which its device poll replaces.
TEST (MidiInputBlock, RowCountFollowsTheMidiManagersList)
{
    InputBlockRig r;
    auto& list = r.block.getInputsList();
    EXPECT_EQ (list.getModel()->getNumRows(), 2);

    r.rig.devices.inputs.add (FakeMidiDevices::device ("Drums", "drums-id"));
    r.rig.manager().getMidiManager().timerCallback();
    drainMessageQueue();
    EXPECT_EQ (list.getModel()->getNumRows(), 3);
    // The list itself knows the new row: only rows it holds can be selected.
    list.selectRow (2);
    EXPECT_TRUE (list.isRowSelected (2));

    r.rig.devices.inputs.remove (0);
    r.rig.manager().getMidiManager().timerCallback();
    drainMessageQueue();
    EXPECT_EQ (list.getModel()->getNumRows(), 2);
    list.deselectAllRows();
    list.selectRow (2);
    EXPECT_FALSE (list.isRowSelected (2));
}

// Before the holder hands itself over the rows are blank and clicks do
// nothing, though the row count already follows the list.
TEST (MidiInputBlock, BeforeTheHandOverRowsAreBlankAndClicksDoNothing)
{
    InputBlockRig r;
    r.block.setHolder (nullptr);
    EXPECT_EQ (r.block.getInputsList().getModel()->getNumRows(), 2);

    r.clickRow (0);
    EXPECT_EQ (r.rig.inputSwitch.switches, 0);

    const auto row = r.paintRow (0);

    for (int y = 0; y < row.getHeight(); ++y)
        for (int x = 0; x < row.getWidth(); ++x)
            ASSERT_EQ (row.getPixelAt (x, y).getAlpha(), 0);

    // After it, the holder's state shows.
    r.rig.holder->setMidiInputEnabled ("keys-id", true);
    r.block.setHolder (r.rig.holder.get());
    EXPECT_TRUE (hasDot (r.paintRow (0)));
}

// A 382 x 141 block: a 48 px title, a 28 px margin, the list at (28, 48) of
// 326 x 65 and 21 px rows; a row's dot is 6.3 px wide around (16.8, 10.5).
TEST (MidiInputBlock, Layout)
{
    InputBlockRig r;
    EXPECT_EQ (r.block.getTitleLabel().getBounds(), juce::Rectangle<int> (0, 0, 382, 48));
    EXPECT_EQ (r.block.getInputsList().getBounds(), juce::Rectangle<int> (28, 48, 326, 65));
    EXPECT_EQ (r.block.getInputsList().getRowHeight(), 21);
    EXPECT_EQ (r.block.getTitleLabel().getText(), "MIDI INPUT");

    r.clickRow (0);
    const auto row = r.paintRow (0);

    // Solid inside the 6.3 px circle, clear beyond it.
    EXPECT_TRUE (isMain (row.getPixelAt (16, 10)));
    EXPECT_TRUE (isMain (row.getPixelAt (14, 10)));
    EXPECT_EQ (row.getPixelAt (12, 10).getAlpha(), 0);
    EXPECT_EQ (row.getPixelAt (21, 10).getAlpha(), 0);
    EXPECT_EQ (row.getPixelAt (16, 6).getAlpha(), 0);
}

TEST (MidiInputBlock, ListIsTintedWithTheMainColour)
{
    InputBlockRig r;
    auto& list = r.block.getInputsList();
    EXPECT_EQ (list.findColour (juce::ListBox::outlineColourId), settingsMain);
    EXPECT_EQ (list.findColour (juce::ListBox::backgroundColourId), settingsMain.withAlpha ((juce::uint8) 0x0D));
}
} // namespace
