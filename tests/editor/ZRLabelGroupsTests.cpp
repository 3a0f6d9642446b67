/*
 * Checks that labels grouped in a row are set at one shared font height, the largest at which each
 * of them fits on one line. A recorder that is alive during painting notes each text with its
 * font, lines and box, and the tests compare these records instead of pixels. The first test does
 * this on the whole editor at three sizes; the others use a small row of labels and compare the
 * group's height with what each label would get alone.
 */
#include <gtest/gtest.h>

#include "TestHelpers.h"
#include "editor/ZREditor.h"
#include "look/ZRLabelGroup.h"
#include "look/ZRLabelLAF.h"
#include "look/ZRTextFit.h"
#include "settings/HolderRig.h"
#include "support/Painting.h"
#include "support/XErrorTolerance.h"

#include <iostream>
#include <map>
#include <vector>

// Labels that stand together as a pair or a row are set at one size, the
// largest at which all of them fit, each on one line inside its box.

namespace
{
// All three keep the proportions of 10 to 9, from about half the default size to about one and a
// half times it.
const juce::Point<int> editorSizes[] = {{467, 420}, {900, 810}, {1400, 1260}};

/** Texts that stand together in the editor, each set of them a row. */
const std::vector<juce::StringArray> rows = {
    {"NOTE MIN", "NOTE MAX", "VEL MIN", "VEL MAX"},
    {"SPEED OFFSET", "QUANTIZED OFFSET", "FREE OFFSET", "EVEN OFFSET", "GLOBAL OFFSET"},
    {"NUMBER NOTES", "NOTE DURATION", "LOOP LENGTH", "PROBABILITY", "TEMPO"},
    {"NOTE COLLECTION", "ROOT", "SCALE"},
};

/** The first label below root showing the text. */
juce::Label* findLabel (juce::Component& root, const juce::String& text)
{
    // Searches depth first, testing a component before its children. The text must match exactly,
    // and the result is null if no label has it.
    if (auto* label = dynamic_cast<juce::Label*> (&root); label != nullptr && label->getText() == text)
        return label;

    for (auto* child : root.getChildren())
        if (auto* found = findLabel (*child, text))
            return found;

    return nullptr;
}

juce::String describe (const ZRTextFit::Drawn& drawn)
{
    return "\"" + drawn.text + "\" at " + juce::String (drawn.layout.font.getHeight(), 2) + " px in "
           + juce::String (drawn.layout.lines.size()) + " line(s), box " + drawn.box.toString();
}

//==============================================================================
TEST (LabelGroups, LabelsOfOneRowShareOneFontHeightOnOneLineAtEveryEditorSize)
{
    // Comes before the editor is created, so it already applies to whatever the editor does while
    // being set up.
    lumenfold::test::tolerateXErrors();
    lumenfold::test::HolderRig holder{juce::Array<juce::MidiDeviceInfo>()};
    auto& editor = holder.holder->getEditor();

    for (const auto size : editorSizes)
    {
        editor.setSize (size.x, size.y);
        // setSize() lays the editor out only if the size changes, so the layout is run here in any
        // case.
        editor.resized();

        // Has to exist before the frame is painted, as it collects what is drawn while it is
        // alive.
        ZRTextFit::Recorder recorder;
        const auto image = lumenfold::test::paintFrame (editor);
        lumenfold::test::keepSnapshot (image, "label-rows-" + juce::String (size.x) + "x" + juce::String (size.y));

        for (const auto& row : rows)
        {
            // Holds pointers into the recorder's list, so nothing may be painted while the map is
            // in use. A text drawn more than once keeps its last record.
            std::map<juce::String, const ZRTextFit::Drawn*> found;

            for (const auto& drawn : recorder.drawn)
                if (row.contains (drawn.text))
                    found[drawn.text] = &drawn;

            // Stops the test if a label is missing: the rest of the loop takes it for granted that
            // each text has a record.
            ASSERT_EQ (found.size(), (size_t) row.size()) << "at " << size.toString() << ": not every label of the row was drawn";

            const auto& first = *found.begin()->second;

            // For the record: how each label would be set on its own.
            for (const auto& text : row)
                if (auto* label = findLabel (editor, text))
                {
                    const auto area = ZRLabelGroup::textAreaOf (*label).toFloat();
                    // The size of the area is the difference of its corners. The result is only
                    // printed, never checked, so it may differ freely from the height used in the
                    // row.
                    const auto alone = ZRTextFit::layOut (text, label->getLookAndFeel().getLabelFont (*label),
                                                          area.getBottomRight() - area.getTopLeft());
                    std::cout << size.toString() << " \"" << text << "\": alone " << alone.font.getHeight() << " px in "
                              << alone.lines.size() << " line(s); in its row " << found[text]->layout.font.getHeight()
                              << " px in " << found[text]->layout.lines.size() << " line(s)\n";
                }

            for (const auto& [text, drawn] : found)
            {
                const auto where = describe (*drawn) + " at editor size " + size.toString();
                // Each label is compared with the first of the map, which is enough to show that
                // the whole row agrees.
                EXPECT_NEAR (drawn->layout.font.getHeight(), first.layout.font.getHeight(), 0.01)
                    << where << "; " << describe (first);
                EXPECT_EQ (drawn->layout.lines.size(), 1) << where;
                EXPECT_TRUE (drawn->layout.fits) << where;

                // Whole inside its box, with room to spare on both sides.
                const auto width = drawn->layout.font.getStringWidthFloat (text);
                // Strictly smaller, because a text exactly as wide as its box would have no room
                // to spare.
                EXPECT_LT (width, drawn->box.getWidth()) << where;
                EXPECT_LE (drawn->layout.font.getHeight(), drawn->box.getHeight()) << where;
            }
        }
    }
}

//==============================================================================
/** Labels in a row of boxes of one size, as an owner lays them out. */
struct RowRig
{
    // Places equal boxes side by side: two texts at a width of 60 make a parent 120 px wide, with
    // boxes at 0 and 60.
    explicit RowRig (const juce::StringArray& texts, int width, int height, int maxLines = 1)
        : group (new ZRLabelGroup (maxLines))
    {
        parent.setSize (width * texts.size(), height);

        for (int i = 0; i < texts.size(); ++i)
        {
            auto& label = *labels.add (new juce::Label ({}, texts[i]));
            label.setLookAndFeel (&look);
            // Without a border the text area is the whole label, so the tests can use a label's
            // local bounds as its text box.
            label.setBorderSize ({});
            label.setJustificationType (juce::Justification::centred);
            label.setBounds (i * width, 0, width, height);
            group->add (label);
            parent.addAndMakeVisible (label);
        }
    }

    ~RowRig()
    {
        for (auto* label : labels)
            label->setLookAndFeel (nullptr);
    }

    std::vector<ZRTextFit::Drawn> paint()
    {
        ZRTextFit::Recorder recorder;
        lumenfold::test::paintFrame (parent);
        return recorder.drawn;
    }

    // Declared before the labels, so it outlives them; the destructor also detaches it from each
    // label first.
    ZRLabelLAF look;
    juce::Component parent;
    juce::OwnedArray<juce::Label> labels;
    ZRLabelGroup::Ptr group;
};

TEST (LabelGroups, TheSharedHeightIsTheLargestAtWhichEveryMemberFits)
{
    struct Case
    {
        juce::StringArray texts;
        int width, height;
    };

    // The cases cover a pair of similar texts, a tight box, a row in which one long text decides,
    // and equal texts, where sharing must change nothing.
    const Case cases[] = {
        {{"NOTE MIN", "NOTE MAX"}, 60, 30},
        {{"VEL MIN", "VEL MAX"}, 44, 20},
        {{"A", "A MUCH LONGER TEXT", "MID"}, 90, 40},
        {{"SAME", "SAME"}, 200, 50},
    };

    for (const auto& c : cases)
    {
        RowRig rig (c.texts, c.width, c.height);
        const auto drawn = rig.paint();
        ASSERT_EQ (drawn.size(), (size_t) c.texts.size());

        // Each text alone, as it would be set without the group.
        auto smallestAlone = std::numeric_limits<float>::max();

        for (auto* label : rig.labels)
        {
            // Local bounds start at 0, 0, so the bottom right corner is the size of the box.
            const auto alone = ZRTextFit::layOut (label->getText(), rig.look.getLabelFont (*label),
                                                  label->getLocalBounds().toFloat().getBottomRight(), 1);
            smallestAlone = juce::jmin (smallestAlone, alone.font.getHeight());
        }

        for (const auto& d : drawn)
        {
            // Equality works both ways: a larger height would not fit the tightest label, and a
            // smaller one would waste room the whole row could use.
            EXPECT_NEAR (d.layout.font.getHeight(), smallestAlone, 0.01) << describe (d);
            EXPECT_EQ (d.layout.lines.size(), 1) << describe (d);
            EXPECT_TRUE (d.layout.fits) << describe (d);
        }
    }
}

TEST (LabelGroups, AHiddenOrEmptyMemberDoesNotHoldTheOthersBackAndADeletedOneIsForgotten)
{
    RowRig rig ({"SHORT", "A VERY VERY LONG TEXT", "SHORT"}, 80, 30);
    // Limited by the long text in the middle; the later heights are measured against this one.
    const auto together = rig.group->getSharedFontHeight();

    rig.labels[1]->setVisible (false);
    const auto withoutTheLongOne = rig.group->getSharedFontHeight();
    EXPECT_GT (withoutTheLongOne, together);

    rig.labels[1]->setVisible (true);
    // Visible again but empty, so this isolates the second reason for leaving a label out of the
    // shared height.
    rig.labels[1]->setText ({}, juce::dontSendNotification);
    EXPECT_FLOAT_EQ (rig.group->getSharedFontHeight(), withoutTheLongOne);

    // The array owns its labels, so this deletes the label while the group still exists. The group
    // must drop it by itself, as nothing here tells it to.
    rig.labels.remove (1);
    EXPECT_FLOAT_EQ (rig.group->getSharedFontHeight(), withoutTheLongOne);
    EXPECT_EQ (rig.paint().size(), 2u);
}

// Without a group the lookup gives null, and fontFor() has to fall back to the font the look
// itself would choose.
TEST (LabelGroups, ALabelOutsideAnyGroupKeepsItsOwnFit)
{
    ZRLabelLAF look;
    juce::Label label ({}, "NOTE MAX");
    label.setLookAndFeel (&look);
    label.setSize (60, 30);

    EXPECT_EQ (ZRLabelGroup::groupOf (label), nullptr);
    EXPECT_FLOAT_EQ (ZRLabelGroup::fontFor (label).getHeight(), look.getLabelFont (label).getHeight());
    label.setLookAndFeel (nullptr);
}
} // namespace
