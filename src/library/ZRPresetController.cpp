/*
 * Runs the preset bar: three icon buttons load a preset from the library's filtered list, and the
 * name button opens and closes the library panel. The arrows share stepThroughPresets, which finds
 * its start with positionOf and its goal with targetPosition; the dice draws a position at random.
 * Presets are loaded by name, and the text in the bar is set by the library's callback
 * loadedPresetChanged, not by the loading code. New colours reach the controls through
 * updateColour.
 */
#include "library/ZRPresetController.h"

#include "editor/ZRToolTips.h"
#include "library/ZRPresetName.h"
#include "look/ZRFonts.h"
#include "look/ZRTextFit.h"
#include "shared/ZRParametersIDs.h"
#include "widgets/ZRButtonWithOneIconCustomColour.h"
#include "widgets/ZRTextButton.h"

#include <algorithm>

namespace
{

std::unique_ptr<ZRButtonWithOneIconCustomColour> makeIconButton (const juce::String& imageName, const juce::String& identifier,
                                                                 float insetPercent, float offsetXPercent)
{
    auto button = std::make_unique<ZRButtonWithOneIconCustomColour> (imageName);
    button->setComponentID (identifier);
    button->setTooltip (ZRToolTips::getToolTipFor (identifier));
    button->iconInsetPercent = insetPercent;
    button->iconOffsetXPercent = offsetXPercent;
    button->onAlpha = 0.5f;
    button->offAlpha = 1.0f;
    button->colourFollowsToggle = true;

    // The icon takes the main colour while the mouse holds the button down.
    auto* b = button.get();
    // A plain pointer is enough, as the button owns this callback and so outlives it.
    button->onStateChange = [b]
    { b->updateColour(); };
    return button;
}
} // namespace

//==============================================================================
void ZRPresetController::QDPresetButtonLAF::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool down)
{
    g.setColour (button.getToggleState() || down ? mainColour : backgroundColour);
    // Inside the outline the controller draws across 21 % to 79 % of the
    // height, in at most two lines.
    const auto h = (float) button.getHeight();
    // At a height of 40 the font is 10 high and the text area 40 - 2 * 9.2 = 21.6, enough for two
    // lines of 10.
    ZRTextFit::draw (g, button.getButtonText(), ZRFonts::medium (0.25f * h), button.getLocalBounds().toFloat().reduced (0.0f, 0.23f * h),
                     juce::Justification::centred, 2);
}

//==============================================================================
ZRPresetController::ZRPresetController (ZRManager& owner)
    : manager (owner)
    , library (owner.getLibraryManager())
{
    presetNameButton = std::make_unique<ZRTextButton>();
    presetNameButton->setMouseCursor (juce::MouseCursor::PointingHandCursor);
    presetNameButton->setClickingTogglesState (true);
    presetNameButton->ignoreContextClicks = false;
    presetNameButton->setLookAndFeel (&presetButtonLook);
    presetNameButton->setComponentID (ZRParametersIDs::save);
    presetNameButton->setTooltip (ZRToolTips::getToolTipFor (ZRParametersIDs::save));
    addAndMakeVisible (*presetNameButton);
    // JUCE flips the toggle before it calls onClick, so the state read here is already the wanted
    // one.
    presetNameButton->onClick = [this]
    { manager.setShowLibraryPanel (presetNameButton->getToggleState()); };

    nextPresetButton = makeIconButton ("arrow_right", ZRParametersIDs::incrementPreset, 18.5048f, -8.0f);
    nextPresetButton->onClick = [this]
    { loadNextPreset(); };
    addAndMakeVisible (*nextPresetButton);

    previousPresetButton = makeIconButton ("arrow_left", ZRParametersIDs::decrementPreset, 18.5048f, 0.0f);
    previousPresetButton->onClick = [this]
    { loadPreviousPreset(); };
    addAndMakeVisible (*previousPresetButton);

    randomPresetButton = makeIconButton ("dice_black_off", ZRParametersIDs::randomPresetLoaded, 18.6916f, 0.0f);
    randomPresetButton->onClick = [this]
    { loadRandomPreset(); };
    addAndMakeVisible (*randomPresetButton);

    // Shows the present name by hand, since the callbacks report only later changes. Registering
    // comes last, when the controls they touch exist.
    loadedPresetChanged (library.currentPresetName.get());
    updateColour();

    manager.listeners.add (this);
    library.listeners.add (this);
}

ZRPresetController::~ZRPresetController()
{
    library.listeners.remove (this);
    manager.listeners.remove (this);

    randomPresetButton = nullptr;
    presetNameButton = nullptr;
    previousPresetButton = nullptr;
    nextPresetButton = nullptr;
}

//==============================================================================
void ZRPresetController::updateColour()
{
    presetButtonLook.backgroundColour = backgroundColour;
    presetButtonLook.mainColour = mainColour;

    for (auto* button : {nextPresetButton.get(), previousPresetButton.get(), randomPresetButton.get()})
    {
        button->setMainColour (mainColour);
        button->setOffColour (backgroundColour);
    }

    // Changing the look's colours repaints nothing by itself.
    presetNameButton->repaint();
    repaint();
}

void ZRPresetController::showLibraryPanelChanged (bool shown)
{
    // Only mirrors the panel's state: a notification would run onClick and send the manager the
    // same request again.
    presetNameButton->setToggleState (shown, juce::dontSendNotification);
}

void ZRPresetController::loadedPresetChanged (juce::String name)
{
    // The framework's button repaints only when its text changes. The text is
    // fitted into the bar on every paint, so it is bounded here.
    presetNameButton->setButtonText (name.isEmpty() ? juce::String (noPresetText) : ZRPresetName::shownName (name));
}

//==============================================================================
int ZRPresetController::positionOf (const std::vector<ZRPresetItemWithOptions>& items, const juce::String& name) noexcept
{
    const auto found = std::find_if (items.begin(), items.end(), [&name] (const ZRPresetItemWithOptions& item)
                                     { return item.name == name; });
    return found != items.end() ? (int) std::distance (items.begin(), found) : -1;
}

int ZRPresetController::targetPosition (int n, int current, int step) noexcept
{
    // Also keeps the remainder below from dividing by zero.
    if (n <= 0)
        return -1;

    // Without a current preset the last one counts as current: next gives the
    // first, previous the second-to-last.
    const auto from = current >= 0 ? current : n - 1;
    // The remainder keeps the sign of the dividend, hence the correction below. With n = 5, next
    // from 4 gives 5 % 5 = 0, and previous from 0 gives -1, then 4. Without a current preset from
    // is 4, so next gives 0 and previous 3.
    const auto target = (from + step) % n;
    return target < 0 ? target + n : target;
}

void ZRPresetController::stepThroughPresets (int step)
{
    auto& actions = manager.getActionManager();

    // The step opens before anything else, so that even a click that finds
    // nothing to load leaves exactly one undo step.
    actions.startAction();

    if (!library.allPresets.empty() && !library.filteredPresets.empty())
    {
        const auto& filtered = library.filteredPresets;
        // A name that the filter leaves out gives -1, which targetPosition treats as no current
        // preset. The list is not empty here, so target is a valid index.
        const auto target = targetPosition ((int) filtered.size(), positionOf (filtered, library.getPresetToStepFrom()), step);
        library.loadPresetWithName (filtered[(size_t) target].name);
    }

    actions.endAction();
}

void ZRPresetController::loadNextPreset()
{
    stepThroughPresets (1);
}

void ZRPresetController::loadPreviousPreset()
{
    stepThroughPresets (-1);
}

void ZRPresetController::loadRandomPreset()
{
    auto& actions = manager.getActionManager();
    actions.startAction();

    // nextInt needs n above zero and gives 0 to n - 1. An empty list loads nothing, yet the action
    // is still opened and closed. The current preset is not excluded and may be drawn again.
    if (const auto n = (int) library.filteredPresets.size(); n > 0)
    {
        juce::Random random;
        random.setSeedRandomly();
        library.loadPresetWithName (library.filteredPresets[(size_t) random.nextInt (n)].name);
    }

    actions.endAction();
}

//==============================================================================
void ZRPresetController::paint (juce::Graphics& g)
{
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();
    const auto m = 0.21f * h;

    juce::Path outline;
    outline.addRoundedRectangle (0.0f, m, juce::jmax (0.0f, w), juce::jmax (0.0f, h - 2.0f * m), 0.12f * h);

    // Clipping to the outline hides the outer half of the stroke: at a height of 40 the line is
    // 1.8 wide and 0.9 of it shows.
    g.reduceClipRegion (outline);
    g.setColour (backgroundColour);
    g.strokePath (outline, juce::PathStrokeType (0.045f * h));
}

void ZRPresetController::resized()
{
    auto area = getLocalBounds();
    const auto h = (float) getHeight();

    // Each cut shrinks area, so the order sets the places: next at the far right, previous to its
    // left, the name in the rest. At 300 by 40 the dice takes 24, the arrows 20 each and the name
    // 236. At a width of 50 previous gets the last 6 and the name 0.
    randomPresetButton->setBounds (area.removeFromLeft (juce::jmin (area.getWidth(), juce::roundToInt (0.605327f * h))));
    nextPresetButton->setBounds (area.removeFromRight (juce::jmin (area.getWidth(), juce::roundToInt (0.5f * h))));
    previousPresetButton->setBounds (area.removeFromRight (juce::jmin (area.getWidth(), juce::roundToInt (0.5f * h))));
    presetNameButton->setBounds (area);
}
