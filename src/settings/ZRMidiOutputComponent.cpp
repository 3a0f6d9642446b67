#include "settings/ZRMidiOutputComponent.h"

ZRMidiOutputComponent::ZRMidiOutputComponent (ZRManager& owner)
    : manager (owner)
{
}

ZRMidiOutputComponent::~ZRMidiOutputComponent() = default;

void ZRMidiOutputComponent::setBackgroundColour (juce::Colour colour)
{
    backgroundColour = colour;
}

void ZRMidiOutputComponent::setMainColour (juce::Colour colour)
{
    mainColour = colour;
}
