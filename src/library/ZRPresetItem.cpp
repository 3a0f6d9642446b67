/*
 * Builds the fixed set of labels and buttons of one list row, places them and paints what lies
 * beneath them. The constructor creates the children once, resized() hands each the rectangle that
 * columnsFor() computed, and paint() draws its separators from the bounds resized() left on those
 * children. Texts, colours and state flags come from outside through public members, so whoever
 * changes a value that paint() reads must also see to a repaint.
 */
#include "library/ZRPresetItem.h"

#include "widgets/ZRButtonWithOneIconCustomColour.h"

ZRPresetItem::ZRPresetItem()
{
    labelLook.fontHeightPercent = 45.0f;

    // An opaque component has to fill its whole area in paint(); fillAll() does so only while
    // backgroundColour has full alpha, which the list enforces.
    setOpaque (true);
    setMouseCursor (juce::MouseCursor::PointingHandCursor);
    setInterceptsMouseClicks (false, true);

    nameLabel = addLabel ({});
    authorLabel = addLabel ({});
    rootNoteLabel = addLabel ({});
    scaleLabel = addLabel ({});

    trashButton = std::make_unique<ZRButtonWithOneIconCustomColour> ("trash");
    trashButton->iconInsetPercent = 35.0f;
    trashButton->colourFollowsToggle = true;
    trashButton->setWantsKeyboardFocus (false);
    trashButton->updateColour();
    addAndMakeVisible (*trashButton);

    favouriteButton = std::make_unique<ZRButtonWithOneIconCustomColour> ("fav");
    favouriteButton->iconInsetPercent = 36.0f;
    favouriteButton->setClickingTogglesState (true);
    favouriteButton->setToggleState (false, juce::dontSendNotification);
    favouriteButton->offAlpha = 0.4f;
    favouriteButton->setWantsKeyboardFocus (false);
    addAndMakeVisible (*favouriteButton);

    // The trash icon takes the main colour while it is held, as a release
    // would remove the preset.
    trashButton->onStateChange = [this]
    { trashButton->updateColour(); };
}

ZRPresetItem::~ZRPresetItem()
{
    // The labels refer to labelLook, so they are destroyed while it still exists.
    trashButton = nullptr;
    favouriteButton = nullptr;
    nameLabel = nullptr;
    authorLabel = nullptr;
    scaleLabel = nullptr;
    rootNoteLabel = nullptr;
}

std::unique_ptr<juce::Label> ZRPresetItem::addLabel (const juce::String& text)
{
    auto label = std::make_unique<juce::Label>();
    label->setMouseCursor (juce::MouseCursor::PointingHandCursor);
    label->setLookAndFeel (&labelLook);
    label->setInterceptsMouseClicks (false, false);
    label->setJustificationType (juce::Justification::centred);
    // No click opens an editor, so an edit needs a call to showEditor(); the last false makes a
    // loss of focus commit the typed text.
    label->setEditable (false, false, false);
    label->setMinimumHorizontalScale (1.0f);
    label->setText (text, juce::dontSendNotification);
    addAndMakeVisible (*label);
    return label;
}

//==============================================================================
ZRPresetItem::Columns ZRPresetItem::columnsFor (int width, int height) noexcept
{
    auto area = juce::Rectangle<int> (0, 0, juce::jmax (0, width), juce::jmax (0, height));
    const auto fullWidth = (float) area.getWidth();
    const auto part = [fullWidth] (float fraction)
    { return juce::roundToInt (fraction * fullWidth); };

    // With 400 by 30 the squares take x 370 to 400 and 0 to 30, the name 124 pixels, the author
    // 100, the root note 34 and the scale the remaining 82. With 50 by 30 the favourite square
    // gets the 20 pixels left and the other columns are empty.
    Columns c;
    c.trash = area.removeFromRight (juce::jmin (area.getWidth(), area.getHeight()));
    c.favourite = area.removeFromLeft (juce::jmin (area.getWidth(), area.getHeight()));
    c.name = area.removeFromLeft (juce::jmin (area.getWidth(), part (0.31f)));
    c.author = area.removeFromLeft (juce::jmin (area.getWidth(), part (0.25f)));
    c.rootNote = area.removeFromLeft (juce::jmin (area.getWidth(), part (0.085f)));
    c.scale = area;
    return c;
}

void ZRPresetItem::resized()
{
    const auto c = columnsFor (getWidth(), getHeight());

    trashButton->setBounds (c.trash);
    favouriteButton->setBounds (c.favourite);
    nameLabel->setBounds (c.name);
    authorLabel->setBounds (c.author);
    rootNoteLabel->setBounds (c.rootNote);
    scaleLabel->setBounds (c.scale);
}

void ZRPresetItem::paint (juce::Graphics& g)
{
    const auto w = getWidth();
    const auto h = getHeight();

    g.fillAll (backgroundColour);

    g.setColour (mainColour.withAlpha ((juce::uint8) 0x1a));

    const auto inset = juce::roundToInt (0.15f * (float) h);
    g.fillRect (inset, h - 1, juce::jmax (0, w - 2 * inset), 1);

    const auto margin = juce::roundToInt (0.3f * (float) h);

    // At height 40 each separator runs from y 12 to 28, in the pixel column just right of its
    // component. The casts give the braced list one element type.
    for (auto* column : {(juce::Component*) favouriteButton.get(), (juce::Component*) nameLabel.get(),
                         (juce::Component*) authorLabel.get(), (juce::Component*) rootNoteLabel.get(),
                         (juce::Component*) scaleLabel.get()})
        g.fillRect (column->getRight(), margin, 1, juce::jmax (0, h - 2 * margin));

    // Keeps the one-pixel outline, which is centred on its path, inside the row's bounds.
    const auto frame = getLocalBounds().toFloat().reduced (1.0f);
    const auto corner = 0.15f * (float) h;

    if (isSelected)
    {
        g.setColour (mainColour.withAlpha ((juce::uint8) 0x80));
        g.drawRoundedRectangle (frame, corner, 1.0f);
    }

    if (isCurrentPreset)
    {
        g.setColour (mainColour.withAlpha ((juce::uint8) 0x0d));
        g.fillRoundedRectangle (frame, corner);
    }
}
