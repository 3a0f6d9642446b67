/*
 * Shows the MIDI manager's inputs in a list box whose model stores nothing itself: names and row
 * count come from midiInputs, and the on state is asked of the holder at each paint and click. A
 * click flips that state in the holder and repaints the row. The block listens to the MIDI manager
 * from the end of its constructor to the start of its destructor, and the callbacks make the list
 * box count its rows again.
 */
#include "settings/ZRMidiInputComponent.h"

#include "look/ZRFonts.h"
#include "look/ZRTextFit.h"
#include "settings/ZRSettingsBlockFrame.h"
#include "standalone/QDStandaloneHolder.h"

//==============================================================================
ZRMidiInputComponent::MidiInputsListModel::MidiInputsListModel (ZRMidiInputComponent& o, ZRMidiManager& m)
    : owner (o)
    , midiManager (m)
{
}

int ZRMidiInputComponent::MidiInputsListModel::getNumRows()
{
    return midiManager.midiInputs.size();
}

void ZRMidiInputComponent::MidiInputsListModel::paintListBoxItem (int row, juce::Graphics& g, int width, int height, bool)
{
    auto* holder = owner.getHolder();

    if (holder == nullptr || !ZRManager::isStandalone())
        return;

    const auto& inputs = midiManager.midiInputs;
    // The list box can still ask for a row that the manager's list has lost since the last
    // updateContent; such a row gets neither dot nor name.
    const auto inList = juce::isPositiveAndBelow (row, inputs.size());
    const auto name = inList ? inputs.getReference (row).name : juce::String();
    const auto h = (float) height;

    g.setColour (owner.getMainColour());

    // For a row 20 high, the square starts at x = 6 and loses 7 on each side, leaving a dot 6
    // across from x = 13; the name starts at x = 30.
    if (inList && holder->isMidiInputEnabled (inputs.getReference (row).identifier))
        g.fillEllipse (juce::Rectangle<float> (0.3f * h, 0.0f, h, h).reduced (0.35f * h));

    ZRTextFit::draw (g, name, ZRFonts::semiBold (0.7f * h), juce::Rectangle<float> (1.5f * h, 0.0f, juce::jmax (0.0f, (float) width - 1.5f * h), h),
                     juce::Justification::centredLeft);
}

void ZRMidiInputComponent::MidiInputsListModel::listBoxItemClicked (int row, const juce::MouseEvent&)
{
    auto* holder = owner.getHolder();

    if (holder == nullptr || !ZRManager::isStandalone())
        return;

    const auto& inputs = midiManager.midiInputs;

    if (!juce::isPositiveAndBelow (row, inputs.size()))
        return;

    // A copy, so it stays valid for the calls below even if switching an input rebuilds the
    // manager's list.
    const auto identifier = inputs.getReference (row).identifier;
    holder->setMidiInputEnabled (identifier, !holder->isMidiInputEnabled (identifier));
    owner.getInputsList().repaintRow (row);
}

//==============================================================================
ZRMidiInputComponent::ZRMidiInputComponent (ZRManager& owner)
    : manager (owner)
    , midiManager (owner.getMidiManager())
{
    titleLabel = std::make_unique<juce::Label>();
    titleLabel->setText ("MIDI INPUT", juce::dontSendNotification);
    titleLabel->setLookAndFeel (&labelLAF);
    titleLabel->setJustificationType (juce::Justification::centred);
    titleLabel->setEditable (false, false);
    titleLabel->setInterceptsMouseClicks (false, false);
    titleLabel->setMinimumHorizontalScale (1.0f);
    addAndMakeVisible (*titleLabel);

    // Created before the list box, which keeps only a plain pointer to it.
    listModel = std::make_unique<MidiInputsListModel> (*this, midiManager);

    inputsList = std::make_unique<juce::ListBox> ("midiInputs", listModel.get());
    inputsList->setColour (juce::ListBox::outlineColourId, mainColour);
    inputsList->setColour (juce::ListBox::backgroundColourId, mainColour.withAlpha (listTintAlpha));
    addAndMakeVisible (*inputsList);

    // Registered last, when the list that the callbacks update exists.
    midiManager.listeners.add (this);
}

ZRMidiInputComponent::~ZRMidiInputComponent()
{
    midiManager.listeners.remove (this);

    // The list box goes before the model it points to.
    inputsList = nullptr;
    listModel = nullptr;
    titleLabel = nullptr;
}

//==============================================================================
void ZRMidiInputComponent::setHolder (QDStandaloneHolder* newHolder)
{
    holder = newHolder;
    // Names and dots are drawn only with a holder, so gaining or losing one changes the visible
    // rows.
    inputsList->repaint();
}

void ZRMidiInputComponent::midiInputsUpdated()
{
    if (ZRManager::isStandalone() && inputsList != nullptr)
        inputsList->updateContent();
}

void ZRMidiInputComponent::midiConnectionsUpdated()
{
    if (ZRManager::isStandalone() && inputsList != nullptr)
        inputsList->updateContent();
}

void ZRMidiInputComponent::setColours (juce::Colour background, juce::Colour main)
{
    backgroundColour = background.withAlpha ((juce::uint8) 255);
    mainColour = main.withAlpha ((juce::uint8) 255);

    labelLAF.mainColour = mainColour;
    titleLabel->setColour (juce::Label::textColourId, mainColour);
    inputsList->setColour (juce::ListBox::outlineColourId, mainColour);
    inputsList->setColour (juce::ListBox::backgroundColourId, mainColour.withAlpha (listTintAlpha));
}

//==============================================================================
void ZRMidiInputComponent::paint (juce::Graphics& g)
{
    ZRSettingsBlockFrame::paint (g, getLocalBounds(), backgroundColour, mainColour);
}

void ZRMidiInputComponent::resized()
{
    const auto w = getWidth();
    const auto h = getHeight();
    // The proportions follow the width; the height only limits them. At 400 by 300 the title is 50
    // high, the margin 29, the list 342 by 221 and a row 22. The row height never falls below 1,
    // even at zero width.
    const auto titleHeight = juce::jmin (h, juce::roundToInt (0.125f * (float) w));
    const auto margin = juce::roundToInt (0.072f * (float) w);

    titleLabel->setBounds (0, 0, w, titleHeight);
    inputsList->setBounds (margin, titleHeight, juce::jmax (0, w - 2 * margin),
                           juce::jmax (0, juce::jmax (0, h - titleHeight) - margin));
    inputsList->setRowHeight (juce::jmax (1, juce::roundToInt (0.055f * (float) w)));
}
