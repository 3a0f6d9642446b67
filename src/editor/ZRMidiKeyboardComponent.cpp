/*
 * Paints the keys of an on-screen piano in shades between two colours and marks the notes the
 * engine sounds. The framework calls the two drawing methods key by key and passes in the pressed
 * and hover states, while isSounding() asks the model separately, so a key can be marked without
 * being pressed. Both methods lay down the key's fill first and the marker over it.
 */
#include "editor/ZRMidiKeyboardComponent.h"

#include "core/ZRManager.h"
#include "engine/ZRLumenfoldModel.h"
#include "look/ZRFonts.h"
#include "look/ZRTextFit.h"

namespace
{
// 0.7 and 0.5 of full opacity, as the byte values the drawing is checked against.
constexpr juce::uint8 markerAlpha = 178;
constexpr juce::uint8 separatorAlpha = 128;
} // namespace

// The base class keeps a reference to the manager's keyboard state, so the manager has to outlive
// this component.
ZRMidiKeyboardComponent::ZRMidiKeyboardComponent (ZRManager& owner)
    : juce::MidiKeyboardComponent (owner.getMidiManager().keyboardState,
                                   juce::KeyboardComponentBase::horizontalKeyboard)
    , manager (owner)
    , model (&owner.getModel())
{
    setMouseCursor (juce::MouseCursor::PointingHandCursor);
}

//==============================================================================
bool ZRMidiKeyboardComponent::isSounding (int midiNoteNumber) const noexcept
{
    // The range test stands before the model call, so a number outside 0..127 never reaches
    // isNoteOn().
    return model != nullptr && midiNoteNumber >= 0 && midiNoteNumber <= 127 && model->isNoteOn (midiNoteNumber);
}

juce::Colour ZRMidiKeyboardComponent::mix (float proportion) const
{
    return mainColour.interpolatedWith (backgroundColour, proportion);
}

void ZRMidiKeyboardComponent::fillMarker (juce::Graphics& g, juce::Rectangle<float> area) const
{
    // The marker keeps its height on keys shorter than itself: it then starts
    // above the key, where the clip of the keyboard cuts it.
    g.setColour (mainColour.withAlpha (markerAlpha));
    // Measured up from the bottom edge: a key ending at y 60 is marked from 56 to 60.
    g.fillRect (juce::Rectangle<float> (area.getX(), area.getBottom() - markerHeight, area.getWidth(), markerHeight));
}

//==============================================================================
void ZRMidiKeyboardComponent::drawWhiteNote (int midiNoteNumber, juce::Graphics& g, juce::Rectangle<float> area,
                                             bool isDown, bool isOver, juce::Colour, juce::Colour)
{
    // A smaller share of background means a stronger key: full main colour when pressed, 60
    // percent when hovered, 40 percent at rest. Pressed wins over hovered.
    const auto bottomMix = isDown ? 0.0f : (isOver ? 0.4f : 0.6f);

    g.setGradientFill (juce::ColourGradient (mix (0.9f), area.getX(), area.getY(),
                                             mix (bottomMix), area.getX(), area.getBottom(), false));
    g.fillRect (area);

    g.setColour (backgroundColour.withAlpha (separatorAlpha));
    // Also shrinks area, which keeps the marker and the label off the separator. The minimum
    // covers keys narrower than 1 px.
    const auto separator = area.removeFromRight (juce::jmin (1.0f, area.getWidth()));
    g.fillRect (separator.toNearestIntEdges());

    if (isSounding (midiNoteNumber))
        fillMarker (g, area);

    const auto text = getWhiteNoteText (midiNoteNumber);

    if (text.isEmpty())
        return;

    g.setColour (backgroundColour);
    // The label grows with the key up to a cap: a key width of 10 gives a height of 9, while 20
    // would give 18 and is held at 12.
    ZRTextFit::draw (g, text, ZRFonts::bold (juce::jmin (0.9f * getKeyWidth(), maxLabelHeight), 0.1f).withHorizontalScale (0.8f),
                     area.withTrimmedLeft (1.0f).withTrimmedBottom (2.0f), juce::Justification::centredBottom);
}

void ZRMidiKeyboardComponent::drawBlackNote (int midiNoteNumber, juce::Graphics& g, juce::Rectangle<float> area,
                                             bool isDown, bool isOver, juce::Colour)
{
    g.setColour (backgroundColour);
    g.fillRect (area);

    if (isDown || isOver)
    {
        g.setGradientFill (juce::ColourGradient (mix (0.9f), area.getX(), area.getY(),
                                                 mix (isDown ? 0.0f : 0.7f), area.getX(), area.getBottom(), false));
        g.fillRect (area);
    }

    // Comes after the gradient, which would otherwise paint over the marker.
    if (isSounding (midiNoteNumber))
        fillMarker (g, area);
}
