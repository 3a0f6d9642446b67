/*
 * Turns clicks on five radio buttons into the library's sort key, and shows the key and direction
 * the library holds. A click goes through buttonClicked to the library, while the toggles and the
 * direction are set in sortPresetsByTypeChanged, which the constructor also calls for the starting
 * state. Both use getButtonFor, which ties a key to its button. Colours come separately, from the
 * look manager through colourWasUpdated into the buttons and the look that the four text buttons
 * share.
 */
#include "library/ZRPresetAttributesRow.h"

#include "core/ZRManager.h"
#include "library/ZRPresetItem.h"
#include "widgets/ZRButtonWithOneIconCustomColour.h"

ZRPresetAttributesRow::ZRPresetAttributesRow (ZRManager& owner)
    : manager (owner)
    , library (owner.getLibraryManager())
{
    favouriteButton = std::make_unique<ZRButtonWithOneIconCustomColour> ("fav");
    favouriteButton->iconInsetPercent = 29.0f;
    favouriteButton->setClickingTogglesState (true);
    favouriteButton->setRadioGroupId (radioGroup);
    favouriteButton->setMouseCursor (juce::MouseCursor::PointingHandCursor);
    favouriteButton->addListener (this);
    addAndMakeVisible (*favouriteButton);

    addTextButton (nameButton, "NAME");
    addTextButton (authorButton, "AUTHOR");
    addTextButton (scaleButton, "SCALE");
    addTextButton (rootButton, "ROOT");

    // Pulls the key in force by hand, since the listener added below hears only of later changes.
    // getButtonFor dereferences the buttons, so all five must exist by now.
    sortPresetsByTypeChanged (library.sortPresetsByType.load());

    library.listeners.add (this);
    manager.getLookManager().listeners.add (this);
    colourWasUpdated();
}

ZRPresetAttributesRow::~ZRPresetAttributesRow()
{
    // The callbacks dereference the buttons, so both registrations end before the buttons are
    // released.
    manager.getLookManager().listeners.remove (this);
    library.listeners.remove (this);

    favouriteButton = nullptr;
    nameButton = nullptr;
    authorButton = nullptr;
    scaleButton = nullptr;
    rootButton = nullptr;
}

void ZRPresetAttributesRow::addTextButton (std::unique_ptr<SortButton>& button, const juce::String& text)
{
    button = std::make_unique<SortButton>();
    button->setButtonText (text);
    button->setMouseCursor (juce::MouseCursor::PointingHandCursor);

    textButtonLook.onColour = ZRColours::mainColour;
    textButtonLook.showsSortArrow = true;
    button->setLookAndFeel (&textButtonLook);

    button->setClickingTogglesState (true);
    button->hideBackground = true;
    button->setOpaque (false);
    button->addListener (this);
    button->textHeightPercent = 35.0f;
    // JUCE applies a radio group among siblings, so the text buttons and the favourite button must
    // share this parent as well as the number.
    button->setRadioGroupId (radioGroup);
    addAndMakeVisible (*button);
}

juce::Button& ZRPresetAttributesRow::getButtonFor (ZRSortPresetsByTypes key) const noexcept
{
    switch (key)
    {
        case byAuthor:
            return *authorButton;
        case byRootNote:
            return *rootButton;
        case byScale:
            return *scaleButton;
        case byFavorite:
            return *favouriteButton;
        case byName:
        default:
            return *nameButton;
    }
}

//==============================================================================
void ZRPresetAttributesRow::buttonClicked (juce::Button* button)
{
    // Turning one radio button on first turns the others off, with a click
    // each: only the button now on chooses the key.
    if (!button->getToggleState())
        return;

    for (const auto key : {byName, byAuthor, byRootNote, byScale, byFavorite})
        if (button == &getButtonFor (key))
            library.setSortPresetsByType (key);
}

void ZRPresetAttributesRow::sortPresetsByTypeChanged (ZRSortPresetsByTypes key)
{
    for (auto* button : {(juce::Button*) nameButton.get(), (juce::Button*) authorButton.get(),
                         (juce::Button*) scaleButton.get(), (juce::Button*) rootButton.get(),
                         (juce::Button*) favouriteButton.get()})
    {
        // Reversing the direction of the same key changes no toggle state, and JUCE does not
        // repaint when a property is set, so the repaint below is what lets the arrow turn.
        button->getProperties().set ("invertList", library.sortAscending.load());
        button->repaint();
    }

    // Without notification, because a click sent from here would reach buttonClicked and set the
    // key again, and choosing the key in force reverses the direction.
    for (const auto k : {byName, byAuthor, byScale, byRootNote, byFavorite})
        getButtonFor (k).setToggleState (k == key, juce::dontSendNotification);
}

void ZRPresetAttributesRow::colourWasUpdated()
{
    auto& look = manager.getLookManager();
    const auto background = look.getColourForDestination (backgroundDestination).withAlpha ((juce::uint8) 0xff);
    const auto main = look.getColourForDestination (mainDestination).withAlpha ((juce::uint8) 0xff);

    textButtonLook.onColour = main;

    for (auto* button : {nameButton.get(), authorButton.get(), scaleButton.get(), rootButton.get()})
    {
        button->backgroundColour = background;
        button->mainColour = main;
        button->repaint();
    }

    favouriteButton->setMainColour (main);
    favouriteButton->setOffColour (main.withAlpha ((juce::uint8) 0x80));
}

void ZRPresetAttributesRow::resized()
{
    const auto c = ZRPresetItem::columnsFor (getWidth(), getHeight());

    favouriteButton->setBounds (c.favourite);
    nameButton->setBounds (c.name);
    authorButton->setBounds (c.author);
    rootButton->setBounds (c.rootNote);
    scaleButton->setBounds (c.scale);
}

//==============================================================================
void ZRPresetAttributesRow::SortButton::paintButton (juce::Graphics& g, bool highlighted, bool down)
{
    {
        // Undoes any clip, transform or colour the radial painting leaves in g, so the arrow is
        // drawn from the state this method was given.
        const juce::Graphics::ScopedSaveState state (g);
        ZRRadialGradientTextButton::paintButton (g, highlighted, down);
    }

    // The text-button look draws only the arrow here: its outline is off.
    getLookAndFeel().drawButtonBackground (g, *this, backgroundColour, highlighted, down);
}
