/*
 * Builds one trigger bar's row, lays it out by shares of its width, and links its octave list to
 * the engine model. Picking an item in that list sets the octave combo inside an undo action,
 * whereas clicking an item's include toggle writes the model's table straight away. The list does
 * not track those changes by itself: updateOctaveCustomItems reads octave and table back from the
 * model. Options count from 0 and item identifiers from 1, so code crossing between the two adds
 * or takes away one.
 */
#include "settings/ZRTriggerBarInfoComponent.h"

#include "core/ZRManager.h"
#include "engine/ZRGlobal.h"
#include "engine/ZRLumenfoldModel.h"
#include "look/ZRColours.h"

namespace
{
/** The octave list's items ask for this size; the list may widen them. */
constexpr int itemIdealWidth = 80;
constexpr int itemIdealHeight = 30;

/** The channel box is pulled left, towards the row's number, by this share
    of the widget's height. */
constexpr float channelComboOffsetPercent = -15.0f;

/** Channel items carry identifiers from 2 on, so that no item has 1, which
    the octave list gives option 0. */
constexpr int firstChannelItemId = 2;
} // namespace

ZRTriggerBarInfoComponent::ZRTriggerBarInfoComponent (ZRManager& owner, unsigned char bar)
    : manager (owner)
    , barIndex (bar)
    , backgroundColour (ZRColours::background)
    , mainColour (ZRColours::mainColour)
{
    indexLook.fontPercentage = 40.0f;
    indexLook.backgroundColour = backgroundColour;
    indexLook.mainColour = mainColour;
    // JUCE does not paint what lies behind an opaque component, so paint has to cover the whole
    // row. It does so by filling with backgroundColour, which must therefore have no transparency.
    setOpaque (true);

    indexButton = std::make_unique<ZRTextButton>();
    indexButton->setMouseCursor (juce::MouseCursor::PointingHandCursor);
    indexButton->setButtonText (juce::String ((int) barIndex + 1));
    indexButton->setClickingTogglesState (true);
    indexButton->setLookAndFeel (&indexLook);
    addAndMakeVisible (*indexButton);

    led = std::make_unique<ZRLed>();
    led->mainColour = mainColour;
    led->backgroundColour = backgroundColour;
    addAndMakeVisible (*led);

    channelCombo = std::make_unique<ZRLFComboBoxComponent> ("dice_param");
    channelCombo->hasIcon = false;
    channelCombo->icon->setVisible (false);
    addAndMakeVisible (*channelCombo);

    // Channel 1 gets identifier 2 and channel 16 gets 17, so whoever reads the selected identifier
    // takes away one to get the channel.
    for (int channel = 1; channel <= 16; ++channel)
        channelCombo->comboBox->addItem (juce::String (channel), channel - 1 + firstChannelItemId);

    octaveCombo = std::make_unique<ZRLFComboBoxComponent> ("randomTrigger");
    auto& randomToggle = *octaveCombo->icon;
    // Here the widget's icon stays visible and serves as the random-octave toggle, dimmed while
    // off; the channel widget hides its icon.
    randomToggle.setClickingTogglesState (true);
    randomToggle.iconInsetPercent = 28.0f;
    randomToggle.offAlpha = 0.3f;
    randomToggle.onAlpha = 1.0f;
    addAndMakeVisible (*octaveCombo);

    auto* octaveMenu = octaveCombo->comboBox->getRootMenu();

    for (int option = 0; option < numOctaveOptions; ++option)
    {
        const auto& text = ZRGlobal::octaveStrings[option];
        auto* item = octaveItems.add (std::make_unique<ZRComboCustomItemWithButton> ("randomTrigger", text, option + 1));
        item->includeToggle->iconInsetPercent = 24.0f;

        // The menu only refers to the item, so octaveItems must keep it alive. The false argument
        // stops a click from choosing the entry automatically, which would also happen when the
        // include toggle is meant; the choice arrives through onItemSelected instead. Identifiers
        // start at 1 because JUCE reserves 0 for no choice.
        octaveMenu->addCustomItem (option + 1, *item, itemIdealWidth, itemIdealHeight, false, nullptr, text);
        item->includeToggle->addListener (this);
        item->onItemSelected = [this] (int itemId)
        { selectOctaveItem (itemId); };
    }

    octaveCombo->comboBox->callback = [this]
    { updateOctaveCustomItems(); };

    channelCombo->comboOffsetPercent = channelComboOffsetPercent;
    octaveCombo->comboOffsetPercent = 0.0f;
    channelCombo->comboLook.textMarginPercent = 0.0f;
    octaveCombo->comboLook.textMarginPercent = 0.0f;

    secondVoice = std::make_unique<ZRLFSliderComponent> (false, false, true, false);
    secondVoice->icon->setClickingTogglesState (true);
    // Whole steps from -24 to 24 mean that the cast to int in onValueChange loses no fraction.
    secondVoice->slider->setRange (-24.0, 24.0, 1.0);
    secondVoice->icon->onClick = [this]
    { manager.getModel().setSecondVoiceForBarActive (barIndex, secondVoice->icon->getToggleState(), false); };
    secondVoice->slider->onValueChange = [this]
    { manager.getModel().setSecondVoiceForBarTransposeSemitones (barIndex, (int) secondVoice->slider->getValue(), false); };
    addAndMakeVisible (*secondVoice);
}

ZRTriggerBarInfoComponent::~ZRTriggerBarInfoComponent()
{
    // The toggles hold a plain pointer to this row as their listener, so it is withdrawn while
    // both still exist.
    for (auto* item : octaveItems)
        item->includeToggle->removeListener (this);

    // The button uses a look that is a member of this row, and JUCE requires a look to be let go
    // of before it is destroyed.
    indexButton->setLookAndFeel (nullptr);
}

//==============================================================================
void ZRTriggerBarInfoComponent::selectOctaveItem (int itemId)
{
    // Called by an item with its own identifier, which is the option plus one: option 3 arrives as
    // 4 and is passed to the combo unchanged.
    auto& actions = manager.getActionManager();

    // The combo tells its listener, the block, later: the step records the
    // state from before the change, which is what undo must bring back.
    actions.startAction();
    octaveCombo->comboBox->setSelectedId (itemId, juce::sendNotificationAsync);
    actions.endAction();
}

void ZRTriggerBarInfoComponent::updateOctaveCustomItems()
{
    auto& model = manager.getModel();
    const auto option = (int) model.getTriggerBarOctave (barIndex);
    // Row of the table for this bar, indexed by option. Its entries are atomic and are loaded one
    // at a time below, so each is read whole, but the row is not a single snapshot.
    const auto& allowed = model.getOctaveOptionsAvailableForTrigger()[barIndex];

    for (int k = 0; k < octaveItems.size(); ++k)
    {
        auto* item = octaveItems.getUnchecked (k);
        // With option 2 stored in the model, the item with identifier 3 is marked and the others
        // are unmarked.
        item->setSelected (item->getItemId() == option + 1);
        // A notification here would reach buttonClicked and write the value just read back into
        // the model.
        item->includeToggle->setToggleState (allowed[(size_t) k].load(), juce::dontSendNotification);
    }
}

void ZRTriggerBarInfoComponent::buttonClicked (juce::Button* button)
{
    // The button is found by its address, and its position is the option because the constructor
    // added the items in option order. A button that belongs to no item changes nothing.
    for (int k = 0; k < octaveItems.size(); ++k)
    {
        if (octaveItems.getUnchecked (k)->includeToggle.get() != button)
            continue;

        manager.getModel().setOctaveOptionAvailableForTrigger (barIndex, k, button->getToggleState());
        return;
    }
}

//==============================================================================
void ZRTriggerBarInfoComponent::setMainColour (const juce::Colour& colour)
{
    // The colour is copied into each part, so a new coloured child has to be added here and in
    // setBackgroundColour, or it keeps its old colour when the theme changes.
    mainColour = colour;
    indexLook.mainColour = colour;
    channelCombo->setMainColour (colour);
    octaveCombo->setMainColour (colour);
    led->mainColour = colour;
    secondVoice->setMainColour (colour);

    for (auto* item : octaveItems)
        item->setMainColour (colour);
}

void ZRTriggerBarInfoComponent::setBackgroundColour (juce::Colour colour)
{
    backgroundColour = colour;
    indexLook.backgroundColour = colour;

    for (auto* combo : { channelCombo.get(), octaveCombo.get() })
        combo->comboLook.comboBackgroundColour = colour;

    led->backgroundColour = colour;
    secondVoice->backgroundColour = colour;
    secondVoice->stepperLook.backgroundColour = colour;

    for (auto* item : octaveItems)
        item->setBackgroundColour (colour);
}

//==============================================================================
void ZRTriggerBarInfoComponent::paint (juce::Graphics& g)
{
    g.fillAll (backgroundColour);
}

void ZRTriggerBarInfoComponent::resized()
{
    const auto w = getWidth();
    const auto h = getHeight();
    auto left = w;
    auto x = 0;

    // Each element takes its share of the width, never more than is left.
    const auto take = [&] (float share)
    {
        // At a width of 1000 the gap takes 100, the light 35, the number 110 and each combo 276,
        // so the octave combo spans 521 to 797 and the last 203 pixels stay empty. The minimum
        // keeps rounding from pushing an element past the right edge.
        const auto width = juce::jmin (left, juce::roundToInt ((float) w * share));
        const auto start = x;
        x += width;
        left -= width;
        return juce::Rectangle<int> (start, 0, width, h);
    };

    take (0.1f);
    led->setBounds (take (0.035f));
    indexButton->setBounds (take (0.11f));
    channelCombo->setBounds (take (0.276355f));
    octaveCombo->setBounds (take (0.276355f));
}
