#pragma once

#include <JuceHeader.h>

#include <vector>

//==============================================================================
/**
    Labels that stand together, as a pair or a row, and are read together:
    they share one font height, the largest at which every one of them fits its
    own box, so that no label of the row is drawn larger or broken differently
    from its neighbours.

    An owner makes one group per pair or row and adds its labels; each label
    keeps a reference to the group, and ZRFittedTextLAF asks the group for the
    font whenever the label paints. So the shared height follows every change
    of size, text or look without the owner's help. Message thread only.
*/
class ZRLabelGroup : public juce::ReferenceCountedObject
{
public:
    using Ptr = juce::ReferenceCountedObjectPtr<ZRLabelGroup>;

    /** maxLines: how many lines each label may break into; 1 keeps every
        label of the group on one line. */
    explicit ZRLabelGroup (int maxLines = 1);
    ~ZRLabelGroup() override;

    /** Makes the label a member; a label belongs to one group at most. */
    void add (juce::Label& label);

    /** The font the label is drawn in: its look's label font at the group's
        shared height. Labels outside any group get their look's font. */
    static juce::Font fontFor (juce::Label& label);

    /** The group of a label, or null. */
    static ZRLabelGroup* groupOf (const juce::Label& label);

    /** The number of lines each member may take. */
    const int maxLines;

    /** The shared height: the smallest of the heights at which each showing
        member's text fits its box, or 0 with no such member. */
    float getSharedFontHeight() const;

    /** The box a label's text is set in: the label less its border. */
    static juce::Rectangle<int> textAreaOf (juce::Label& label);

private:
    std::vector<juce::Component::SafePointer<juce::Label>> members;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRLabelGroup)
};
