#include "look/ZRFittedTextLAF.h"

#include "look/ZRLabelGroup.h"
#include "look/ZRTextFit.h"

ZRFittedTextLAF::ZRFittedTextLAF() = default;
ZRFittedTextLAF::~ZRFittedTextLAF() = default;

void ZRFittedTextLAF::drawLabel (juce::Graphics& g, juce::Label& label)
{
    g.fillAll (label.findColour (juce::Label::backgroundColourId));

    const auto alpha = label.isEnabled() ? 1.0f : 0.5f;

    const auto textColour = label.findColour (juce::Label::textColourId);

    // A label in a transparent colour only holds its text for its owner, who
    // draws it in a way of its own.
    if (!label.isBeingEdited() && !textColour.isTransparent())
    {
        g.setColour (textColour.withMultipliedAlpha (alpha));

        const auto textArea = getLabelBorderSize (label).subtractedFrom (label.getLocalBounds());

        // A label standing in a pair or a row takes the size its group shares.
        if (auto* group = ZRLabelGroup::groupOf (label))
            ZRTextFit::draw (g, label.getText(), ZRLabelGroup::fontFor (label), textArea, label.getJustificationType(), group->maxLines);
        else
            ZRTextFit::draw (g, label.getText(), getLabelFont (label), textArea, label.getJustificationType());
    }

    g.setColour (label.findColour (juce::Label::outlineColourId).withMultipliedAlpha (alpha));
    g.drawRect (label.getLocalBounds());
}

void ZRFittedTextLAF::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    const auto font = getTextButtonFont (button, button.getHeight());
    const auto colourId = button.getToggleState() ? juce::TextButton::textColourOnId : juce::TextButton::textColourOffId;

    g.setColour (button.findColour (colourId).withMultipliedAlpha (button.isEnabled() ? 1.0f : 0.5f));

    // The framework's margins: a little on the connected sides, more elsewhere.
    const auto yIndent = juce::jmin (4, button.proportionOfHeight (0.3f));
    const auto cornerSize = juce::jmin (button.getHeight(), button.getWidth()) / 2;
    const auto fontHeight = juce::roundToInt (font.getHeight() * 0.6f);
    const auto leftIndent = juce::jmin (fontHeight, 2 + cornerSize / (button.isConnectedOnLeft() ? 4 : 2));
    const auto rightIndent = juce::jmin (fontHeight, 2 + cornerSize / (button.isConnectedOnRight() ? 4 : 2));
    const auto textWidth = button.getWidth() - leftIndent - rightIndent;

    if (textWidth > 0)
        ZRTextFit::draw (g, button.getButtonText(), font,
                         juce::Rectangle<int> (leftIndent, yIndent, textWidth, button.getHeight() - yIndent * 2),
                         juce::Justification::centred);
}
