/*
 * Turns a drag that leaves the button into a MIDI file handed to the system's drag and drop, and
 * draws the button as a tinted icon. mouseDrag() runs again for each pointer movement, so
 * dragReady lets only the first one outside the bounds export and start. The icon is coloured
 * ahead of time by updateColour(), so a new colour shows only after that call.
 */
#include "editor/ZRMidiExportButton.h"

#include "core/ZRManager.h"
#include "look/ZRImages.h"
#include "midi/ZRMidiRecorder.h"

ZRMidiExportButton::ZRMidiExportButton (ZRManager& owner)
    : juce::Button ("drag")
    , startDrag (&juce::DragAndDropContainer::performExternalDragDropOfFiles)
    , manager (owner)
{
    setMouseCursor (juce::MouseCursor::PointingHandCursor);
    setClickingTogglesState (false);
    updateColour();
}

ZRMidiExportButton::~ZRMidiExportButton() = default;

//==============================================================================
juce::File ZRMidiExportButton::dragFileFor (juce::Time time)
{
    // Names have minute resolution: drags at 14:05:10 and 14:05:50 both get a name ending in
    // "14-05.mid".
    return juce::File::getSpecialLocation (juce::File::tempDirectory)
        .getChildFile (time.formatted ("Lumenfold_%Y-%m-%d_%H-%M.mid"));
}

void ZRMidiExportButton::mouseDrag (const juce::MouseEvent& e)
{
    auto& recorder = manager.getMidiRecorder();

    if (recorder.getCapture().getNumEvents() == 0)
        return;

    if (getLocalBounds().contains (e.getPosition()))
        return;

    // Only a drag about to start writes: every export adds a tempo event to
    // the capture, and a running drag's file may be read by its target.
    if (!dragReady)
        return;

    const auto file = dragFileFor (juce::Time::getCurrentTime());

    if (!recorder.exportToMidiFile (file))
        return;

    // Cleared before the start, because the end callback may run before startDrag returns;
    // clearing it afterwards would then leave the button unready.
    dragReady = false;
    juce::Component::SafePointer<ZRMidiExportButton> self (this);

    const auto started = startDrag (juce::StringArray (file.getFullPathName()), false, nullptr, [self]
                                    {
                                        if (self != nullptr)
                                            self->dragReady = true; });

    // A refused drag never calls back.
    if (!started)
        dragReady = true;
}

//==============================================================================
void ZRMidiExportButton::updateColour()
{
    const auto colour = isMouseButtonDown() || getToggleState() ? mainColour : offColour;
    icon = nullptr;

    if (auto* stored = ZRImages::get (getName()))
    {
        // Tints a copy, since the stored image must keep its black parts for the next recolouring
        // to find.
        icon = stored->createCopy();
        icon->replaceColour (juce::Colours::black, colour);
    }

    repaint();
}

void ZRMidiExportButton::paintButton (juce::Graphics& g, bool, bool)
{
    if (icon == nullptr)
        return;

    // With a height of 40 and 18 percent, 7.2 px go from every side, which can leave nothing of a
    // narrow button.
    const auto inset = (float) getHeight() * iconInsetPercent / 100.0f;
    const auto area = getLocalBounds().toFloat().reduced (inset);

    if (area.getWidth() <= 0.0f || area.getHeight() <= 0.0f)
        return;

    icon->drawWithin (g, area, juce::RectanglePlacement::centred, 1.0f);
}
