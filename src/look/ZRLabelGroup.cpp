/*
 * Finds one font height for several labels by laying out each member's text in its own box and
 * taking the smallest result, afresh on every request, so no stored height can go stale.
 */
#include "look/ZRLabelGroup.h"

#include "look/ZRTextFit.h"

namespace
{
const juce::Identifier groupProperty ("lumenfoldLabelGroup");
}

ZRLabelGroup::ZRLabelGroup (int lines)
    : maxLines (lines)
{
}

ZRLabelGroup::~ZRLabelGroup() = default;

void ZRLabelGroup::add (juce::Label& label)
{
    members.emplace_back (&label);
    // The var holds a counted reference, so the group must be on the heap and lives at least as
    // long as the label keeps this property.
    label.getProperties().set (groupProperty, juce::var (this));
}

ZRLabelGroup* ZRLabelGroup::groupOf (const juce::Label& label)
{
    return dynamic_cast<ZRLabelGroup*> (label.getProperties()[groupProperty].getObject());
}

juce::Rectangle<int> ZRLabelGroup::textAreaOf (juce::Label& label)
{
    return label.getLookAndFeel().getLabelBorderSize (label).subtractedFrom (label.getLocalBounds());
}

float ZRLabelGroup::getSharedFontHeight() const
{
    auto shared = 0.0f;

    for (const auto& member : members)
    {
        // A hidden label or one without text does not hold the others back.
        if (member == nullptr || !member->isVisible() || member->getText().trim().isEmpty())
            continue;

        auto& label = *member;
        const auto area = textAreaOf (label).toFloat();
        const auto font = label.getLookAndFeel().getLabelFont (label);
        const auto layout = ZRTextFit::layOut (label.getText(), font, {area.getWidth(), area.getHeight()}, maxLines);
        const auto height = layout.font.getHeight();

        // 0 stands for no height yet; heights of 18, 14 and 16 end at 14.
        shared = shared > 0.0f ? juce::jmin (shared, height) : height;
    }

    return shared;
}

juce::Font ZRLabelGroup::fontFor (juce::Label& label)
{
    const auto font = label.getLookAndFeel().getLabelFont (label);

    // A label left out of the shared height may have a smaller font of its own, which is kept: 12
    // stays 12 under a shared 14.
    if (auto* group = groupOf (label))
        if (const auto shared = group->getSharedFontHeight(); shared > 0.0f)
            return font.withHeight (juce::jmin (font.getHeight(), shared));

    return font;
}
