/*
 * Hosts one selector that fills the component and draws with a look the picker owns.
 */
#include "look/ZRColourPicker.h"

#include "look/ZRColours.h"

ZRColourPicker::ZRColourPicker()
    : selector (std::make_unique<ZRColourSelector>())
{
    selector->setCurrentColour (findColour (juce::TextButton::buttonColourId));
    selector->setColour (juce::ColourSelector::backgroundColourId, ZRColours::background);
    selector->setColour (juce::ColourSelector::labelTextColourId, ZRColours::mainColour);
    selector->setLookAndFeel (&lookAndFeel);
    addAndMakeVisible (*selector);
}

ZRColourPicker::~ZRColourPicker()
{
    // A run still in progress ends here, calling onChangeEnd while the picker's other members
    // still exist.
    selector.reset();
}

void ZRColourPicker::resized()
{
    selector->setBounds (getLocalBounds());
}
