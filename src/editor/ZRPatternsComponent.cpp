/*
 * Draws the row of pattern slots and passes clicks on to the library manager. The library holds
 * the occupied, selected and delete-mode state; each slot reads it afresh when painting, and
 * drawingFor turns it into sizes and alphas without side effects. The library's listener callbacks
 * refresh opacities and repaint. The strip registers as a listener only once its buttons exist and
 * unregisters before destroying them.
 */
#include "editor/ZRPatternsComponent.h"

#include "core/ZRManager.h"
#include "editor/ZREvenSlices.h"
#include "editor/ZRToolTips.h"
#include "look/ZRFonts.h"
#include "look/ZRTextFit.h"
#include "look/ZRLookManager.h"
#include "shared/ZRParametersIDs.h"

#include <algorithm>

namespace
{
constexpr juce::uint8 fullAlpha = 255;
constexpr juce::uint8 dimAlpha = 153;   // 0.6
constexpr juce::uint8 hoverDotAlpha = 51; // 0.2

/** The share of the strip's width the slot row takes: the single-precision
    number just below 0.8. */
constexpr float slotRowShare = 0.79999995f;
} // namespace

//==============================================================================
ZRPatternsComponent::SlotDrawing ZRPatternsComponent::drawingFor (bool deleteMode, bool occupied, bool loaded, bool hovered) noexcept
{
    SlotDrawing d;

    // An occupied slot in delete mode keeps full opacity and gets a larger disc with a cross. Its
    // ring appears only when it is the loaded one.
    if (deleteMode && occupied)
    {
        d.discDiameter = 0.7f;
        d.discAlpha = hovered ? fullAlpha : dimAlpha;
        d.cross = true;
        d.ringDiameter = loaded ? 1.0f : 0.0f;
        return d;
    }

    // In delete mode this slot is empty: it cannot be emptied, so it fades.
    d.opacity = deleteMode ? 0.5f : 1.0f;

    if (occupied)
    {
        // An occupied slot that is not loaded gets disc and ring of the same 0.4, so the ring
        // outlines the disc. A loaded one has a 0.5 disc inside a 0.9 ring, leaving a gap.
        d.discDiameter = loaded ? 0.5f : 0.4f;
        d.discAlpha = loaded || hovered ? fullAlpha : dimAlpha;
    }
    else if (hovered)
    {
        // An empty slot hints at the pointer with a small dot inside its 0.4 ring; in delete mode
        // the dot fades with the slot.
        d.discDiameter = 0.1f;
        d.discAlpha = hoverDotAlpha;
    }

    d.ringDiameter = loaded ? 0.9f : 0.4f;
    return d;
}

//==============================================================================
ZRPatternsComponent::ZRPatternButton::ZRPatternButton (ZRManager& owner, juce::uint8 slot)
    : juce::Button (juce::String()),
      manager (&owner),
      slotIndex (slot)
{
}

void ZRPatternsComponent::ZRPatternButton::mouseDown (const juce::MouseEvent& e)
{
    // The base class never sees the press, so a right click cannot store, recall or empty a
    // pattern.
    if (e.mods.isRightButtonDown())
        return;

    juce::Button::mouseDown (e);
}

void ZRPatternsComponent::ZRPatternButton::mouseUp (const juce::MouseEvent& e)
{
    // On release JUCE still reports the button that was let go, so the same test matches the
    // dropped press.
    if (e.mods.isRightButtonDown())
        return;

    juce::Button::mouseUp (e);
}

ZRPatternsComponent::SlotDrawing ZRPatternsComponent::ZRPatternButton::currentDrawing (bool hovered) const
{
    const auto slot = manager->getLibraryManager().getPatternSlot ((int) slotIndex);
    return drawingFor (slot.deleteMode, slot.occupied, slot.selected, hovered);
}

void ZRPatternsComponent::ZRPatternButton::updateOpacity()
{
    // Hovering changes only the disc, never the opacity, so false gives the right value in either
    // case.
    setAlpha (currentDrawing (false).opacity);
}

void ZRPatternsComponent::ZRPatternButton::paintButton (juce::Graphics& g, bool shouldDrawButtonAsHighlighted, bool)
{
    const auto drawing = currentDrawing (shouldDrawButtonAsHighlighted);

    // Normally already right (the strip sets it when the library changes); a
    // change here only takes effect from the next frame.
    setAlpha (drawing.opacity);

    auto& look = manager->getLookManager();
    const auto main = look.getColourForDestination (mainDestination).withAlpha (fullAlpha);
    const auto background = look.getColourForDestination (backgroundDestination).withAlpha (fullAlpha);

    const auto r = (float) juce::jmax (getWidth(), getHeight()) / 2.0f;
    const auto centre = getLocalBounds().toFloat().getCentre();
    const auto circle = [&] (float diameter)
    {
        // A slot of 40 by 30 has r = 20, so a ring of 0.9 is 18 pixels across and a disc of 0.7 is
        // 14.
        const auto size = diameter * r;
        return juce::Rectangle<float> (size, size).withCentre (centre);
    };

    if (drawing.discDiameter > 0.0f)
    {
        g.setColour (main.withAlpha (drawing.discAlpha));
        g.fillEllipse (circle (drawing.discDiameter));
    }

    if (drawing.cross)
    {
        // The letter takes the background colour, so it looks cut out of the disc, and scales with
        // it: a 14 pixel disc gives a font height of 8.4.
        const auto box = circle (drawing.discDiameter);
        g.setColour (background);
        ZRTextFit::draw (g, "X", ZRFonts::bold (0.6f * box.getHeight()), box, juce::Justification::centred);
    }

    if (drawing.ringDiameter > 0.0f)
    {
        g.setColour (main);
        g.drawEllipse (circle (drawing.ringDiameter), 1.0f);
    }
}

//==============================================================================
ZRPatternsComponent::ZRPatternsComponent (ZRManager& owner)
    : manager (owner),
      libraryManager (&owner.getLibraryManager())
{
    clearToggle = std::make_unique<ZRButtonWithOneIconCustomColour> ("delete");
    clearToggle->setClickingTogglesState (true);
    addAndMakeVisible (*clearToggle);
    clearToggle->iconInsetPercent = 29.0f;
    clearToggle->setComponentID (ZRParametersIDs::clearPatternToggle);
    clearToggle->setTooltip (ZRToolTips::getToolTipFor (ZRParametersIDs::clearPatternToggle));
    // JUCE flips the toggle before calling onClick, so this reads the new state.
    clearToggle->onClick = [this] { libraryManager->setDeletePatternActive (clearToggle->getToggleState()); };

    // "pattern_1" .. "pattern_8": the identifiers MIDI learn and the help texts
    // know the slots by.
    const auto idStem = ZRParametersIDs::pattern1.dropLastCharacters (1);

    for (int i = 0; i < ZRLibraryManager::numPatterns; ++i)
    {
        auto slot = std::make_unique<ZRPatternButton> (manager, (juce::uint8) i);
        slot->setMouseCursor (juce::MouseCursor::PointingHandCursor);
        slot->setButtonText (juce::String (i + 1));
        addAndMakeVisible (*slot);
        // Has to precede the tooltip, which is looked up by this identifier.
        slot->setComponentID (idStem + juce::String (i + 1));
        slot->setTooltip (ZRToolTips::getToolTipFor (slot->getComponentID()));
        slot->onClick = [this, i] { libraryManager->patternPressed ((juce::uint8) i); };
        patternButtons[(size_t) i] = std::move (slot);
    }

    // Delete mode is set for the library as a whole, so slot 0 can answer for the strip. Calling
    // both callbacks by hand picks up state that was set before this strip existed.
    deletePatternActiveChanged (libraryManager->getPatternSlot (0).deleteMode);
    patternWasChanged();
    // Last, because the callbacks dereference the toggle and every slot button.
    libraryManager->listeners.add (this);
}

ZRPatternsComponent::~ZRPatternsComponent()
{
    // First, so that no callback can reach a button that has already been reset.
    libraryManager->listeners.remove (this);
    clearToggle.reset();

    for (auto it = patternButtons.rbegin(); it != patternButtons.rend(); ++it)
        it->reset();
}

//==============================================================================
void ZRPatternsComponent::resized()
{
    const auto w = (float) getWidth();
    const auto row = slotRowShare * w;
    // At a width of 400 the row takes about 320, starts at about 40 and gives each of the eight
    // slots about 40.
    const auto slots = ZREvenSlices::slice ((w - row) / 2.0f, row, getHeight(), ZRLibraryManager::numPatterns);

    for (size_t i = 0; i < patternButtons.size(); ++i)
        patternButtons[i]->setBounds (slots[i]);

    // The margin and one slot are each a tenth of the width, so the toggle fills the space left of
    // the row.
    clearToggle->setBounds (0, 0, slots.front().getWidth(), getHeight());
}

void ZRPatternsComponent::patternWasChanged()
{
    for (auto& slot : patternButtons)
        slot->updateOpacity();

    repaint();
}

void ZRPatternsComponent::deletePatternActiveChanged (bool active)
{
    // Without dontSendNotification the button would run its click handler and send the mode back
    // to the library.
    clearToggle->setToggleState (active, juce::dontSendNotification);

    for (auto& slot : patternButtons)
    {
        slot->updateOpacity();
        // Needed even where the opacity stays the same: an occupied slot remains at 1.0 but gains
        // or loses its cross.
        slot->repaint();
    }
}

// The constructor does not call this, so the toggle keeps its own default colours until the first
// call.
void ZRPatternsComponent::updateColour()
{
    const auto main = manager.getLookManager().getColourForDestination (mainDestination).withAlpha ((juce::uint8) 0xff);
    clearToggle->setMainColour (main);
    clearToggle->setOffColour (main.withAlpha ((juce::uint8) 0x99));
}
