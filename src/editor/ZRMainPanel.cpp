#include "editor/ZRMainPanel.h"

#include "editor/ZRLumenfoldPanel.h"
#include "editor/ZRMainPanelLayout.h"
#include "editor/ZROctaveSelectorComponent.h"
#include "editor/ZROpenGLProbe.h"
#include "editor/ZRPatternsComponent.h"
#include "editor/ZRScaleKeyboard.h"
#include "editor/ZRStepsActionsButtons.h"
#include "editor/ZRToolTips.h"
#include "look/ZRColours.h"
#include "parameters/ZRParametersIDs.h"

namespace IDs = ZRParametersIDs;

namespace
{
/** The dimmed strength of off buttons and of the look-bar toggle. */
constexpr juce::uint8 offAlpha = 0x99;
} // namespace

ZRMainPanel::ZRMainPanel (ZRManager& owner)
    : manager (owner)
    , model (&owner.getModel())
{
    labelLook.fontHeightPercent = 35.5f;
    textButtonLook.onColour = ZRColours::mainColour;
    textButtonLook.offColour = ZRColours::mainColour.withAlpha ((juce::uint8) 0x80);
    gridLook.fontHeightPercent = 47.6168f;

    setOpaque (true);
    setComponentID ("MAINPANEL");

    buildChildren();
    showModelValues();

    lasso.setColour (juce::LassoComponent<void*>::lassoFillColourId, ZRColours::mainColour.withAlpha ((juce::uint8) 0x1A));
    lasso.setColour (juce::LassoComponent<void*>::lassoOutlineColourId, ZRColours::mainColour);

    model->listeners.add (this);
    manager.listeners.add (this);
    manager.getLookManager().listeners.add (this);

    colourWasUpdated();
}

ZRMainPanel::~ZRMainPanel()
{
    if (openGLContext.isAttached())
        openGLContext.detach();

    model->listeners.remove (this);
    manager.listeners.remove (this);
    manager.getLookManager().listeners.remove (this);

    gridSizeSlider->setLookAndFeel (nullptr);
    quantizeNoteDurationButton->setLookAndFeel (nullptr);
}

//==============================================================================
void ZRMainPanel::buildChildren()
{
    lumenfoldPanel = std::make_unique<ZRLumenfoldPanel> (manager);
    addAndMakeVisible (*lumenfoldPanel);

    addLabel (noteCollectionLabel, "NOTE COLLECTION");
    addComboWidget (noteCollectionWidget, {IDs::noteCollection, IDs::randomNoteCollection, IDs::incrementNoteCollection, IDs::decrementNoteCollection});

    for (const auto& [key, collection] : ZRGlobal::notesCollectionsMap)
        noteCollectionWidget->comboBox->addItem (collection.name.toUpperCase(), key + 1);

    addDrawableButton (useInputNotesButton, "input");
    addButtonIdAndToolTip (useInputNotesButton.get(), IDs::useInputNotes);

    addLabel (scaleLabel, "SCALE");
    addComboWidget (scaleWidget, {IDs::scale, IDs::randomScale, IDs::incrementScale, IDs::decrementScale});
    scaleWidget->setComponentID (IDs::scale);
    {
        // Built once: a scale list read later from a stored state keeps these
        // items, and the box still selects by place. The list is copied under its
        // own lock, since a state load may be resizing it.
        juce::Array<ZRScaleType> scales;
        {
            auto& midiScales = model->getMidiScales();
            const juce::ScopedLock sl (midiScales.lock);
            scales = midiScales.scales;
        }

        for (int i = 0; i < scales.size(); ++i)
            scaleWidget->comboBox->addItem (scales.getReference (i).name.toUpperCase(), i + 1);
    }

    addLabel (rootNoteLabel, "ROOT");
    addComboWidget (rootNoteWidget, {IDs::rootNote, IDs::randomRootNote, IDs::incrementRootNote, IDs::decrementRootNote});
    rootNoteWidget->comboBox->addItemList (ZRGlobal::rootNoteNames, 1);
    rootNoteWidget->comboLook.textMarginPercent = 0.0f;

    addDrawableButton (randomButton, "dice");
    randomButton->setClickingTogglesState (false);
    randomButton->iconInsetPercent = 0.0f;
    addButtonIdAndToolTip (randomButton.get(), IDs::random);

    addLabel (numOfArpStepsLabel, "NUMBER NOTES");
    addLFSliderComponent (numOfArpStepsWidget, false, false);
    numOfArpStepsWidget->slider->setRange (2.0, 82.0, 1.0);
    numOfArpStepsWidget->slider->setNumDecimalPlacesToDisplay (0);
    addSliderWidgetIds (*numOfArpStepsWidget, {IDs::numOfArpSteps, IDs::randomNumOfArpSteps, IDs::incrementNumOfNotes, IDs::decrementNumOfNotes});

    addDrawableButton (quantizeButton, "grid");
    quantizeButton->iconInsetPercent = 20.0f;
    addButtonIdAndToolTip (quantizeButton.get(), IDs::quantizeActive);

    gridSizeSlider = std::make_unique<ZRFineSlider>();
    gridSizeSlider->setSliderStyle (juce::Slider::LinearBarVertical);
    gridSizeSlider->setSliderSnapsToMousePosition (false);
    gridSizeSlider->setRange (1.0, 128.0, 1.0);
    gridSizeSlider->setLookAndFeel (&gridLook);
    gridSizeSlider->setMouseCursor (juce::MouseCursor::UpDownResizeCursor);
    gridSizeSlider->setMouseDragSensitivity (1250);
    gridSizeSlider->setComponentID (IDs::gridSize);
    gridSizeSlider->setTooltip (ZRToolTips::getToolTipFor (IDs::gridSize));
    gridSizeSlider->addListener (this);
    gridSizeSlider->addMouseListener (this, true);
    addAndMakeVisible (*gridSizeSlider);

    addLabel (quantizedOffsetLabel, "QUANTIZED OFFSET");
    addComboWidget (quantizedOffsetWidget, {IDs::quantizedOffsetIndex, IDs::randomQuantizedOffset, IDs::incrementQuantizedOffset, IDs::decrementQuantizedOffset});
    quantizedOffsetWidget->comboBox->addItemList (ZRGlobal::quantizedOffsetStrings, 1);

    const auto addOffsetSlider = [this] (std::unique_ptr<juce::Label>& label, const juce::String& text,
                                         std::unique_ptr<ZRLFSliderComponent>& widget, const juce::StringArray& ids)
    {
        addLabel (label, text);
        addLFSliderComponent (widget, false, false);
        widget->slider->setRange (0.0, 1.0, 0.001);
        widget->slider->setNumDecimalPlacesToDisplay (3);
        addSliderWidgetIds (*widget, ids);
    };

    addOffsetSlider (freeOffsetLabel, "FREE OFFSET", freeOffsetWidget,
                     {IDs::freeOffset, IDs::randomFreeOffset, IDs::incrementFreeOffset, IDs::decrementFreeOffset});
    addOffsetSlider (globalOffsetLabel, "GLOBAL OFFSET", globalOffsetWidget,
                     {IDs::globalOffset, IDs::randomGlobalOffset, IDs::incrementGlobalOffset, IDs::decrementGlobalOffset});
    addOffsetSlider (evenOffsetLabel, "EVEN OFFSET", evenOffsetWidget,
                     {IDs::evenOffset, IDs::randomEvenOffset, IDs::incrementEvenOffset, IDs::decrementEvenOffset});

    addLabel (tempoLabel, "TEMPO");
    addLFSliderComponent (tempoWidget, true, false);
    tempoWidget->slider->setRange (0.1, 999.0, 0.01);
    tempoWidget->slider->setNumDecimalPlacesToDisplay (2);
    addSliderWidgetIds (*tempoWidget, {IDs::tempoBpm, IDs::syncActive, IDs::incrementTempo, IDs::decrementTempo});

    quantizeNoteDurationButton = std::make_unique<ZRTextButton>();
    quantizeNoteDurationButton->setButtonText ("Q");
    quantizeNoteDurationButton->setClickingTogglesState (true);
    quantizeNoteDurationButton->setLookAndFeel (&textButtonLook);
    quantizeNoteDurationButton->setMouseCursor (juce::MouseCursor::PointingHandCursor);
    quantizeNoteDurationButton->addListener (this);
    addButtonIdAndToolTip (quantizeNoteDurationButton.get(), IDs::quantizeNoteDurationActive);
    addAndMakeVisible (*quantizeNoteDurationButton);

    addLabel (notesDurationLabel, "NOTE DURATION");
    addLFSliderComponent (notesDurationWidget, false, false);
    notesDurationWidget->slider->setRange (0.01, 10.0, 0.01);
    notesDurationWidget->slider->setNumDecimalPlacesToDisplay (2);
    addSliderWidgetIds (*notesDurationWidget, {IDs::notesDutarion, IDs::randomNotesDutarion, IDs::incrementNotesDuration, IDs::decrementNotesDuration});

    addLFSliderComponent (quantizedNotesDurationWidget, false, true);
    quantizedNotesDurationWidget->slider->setRange (1.0, 1024.0, 0.01);
    quantizedNotesDurationWidget->slider->setNumDecimalPlacesToDisplay (2);
    quantizedNotesDurationWidget->slider->setMouseDragSensitivity (500);
    addSliderWidgetIds (*quantizedNotesDurationWidget, {IDs::quantizedNotesDuration, IDs::randomNotesDutarion, IDs::incrementNotesDuration, IDs::decrementNotesDuration});

    addLabel (probabilityLabel, "PROBABILITY");
    addLFSliderComponent (probabilityWidget, false, false);
    probabilityWidget->slider->setRange (0.0, 100.0, 1.0);
    probabilityWidget->slider->setNumDecimalPlacesToDisplay (0);
    addSliderWidgetIds (*probabilityWidget, {IDs::probability, IDs::randomNotesProbability, IDs::incrementProbability, IDs::decrementProbability});

    addLabel (speedOffsetLabel, "SPEED OFFSET");
    addLFSliderComponent (speedOffsetWidget, false, false);
    speedOffsetWidget->slider->setRange (-1.0, 1.0, 0.001);
    speedOffsetWidget->slider->setNumDecimalPlacesToDisplay (3);
    addSliderWidgetIds (*speedOffsetWidget, {IDs::speedOffset, IDs::randomSpeedOffset, IDs::incrementSpeedOffset, IDs::decrementSpeedOffset});

    addLabel (loopLengthLabel, "LOOP LENGTH");
    addComboWidget (loopLengthWidget, {IDs::loopLength, IDs::randomLoopLength, IDs::incrementLoopLength, IDs::decrementLoopLength});
    loopLengthWidget->comboBox->addItemList (ZRGlobal::loopLengthStrings, 1);

    scaleKeyboard = std::make_unique<ZRScaleKeyboard> (manager);
    addAndMakeVisible (*scaleKeyboard);

    addDrawableButton (showScaleEditorButton, "edit");
    showScaleEditorButton->iconInsetPercent = 27.0f;
    addButtonIdAndToolTip (showScaleEditorButton.get(), IDs::showScaleEditor);

    addDrawableButton (showColoursEditorButton, "paint");
    showColoursEditorButton->iconInsetPercent = 0.0f;
    addButtonIdAndToolTip (showColoursEditorButton.get(), IDs::showColoursEditor);

    addDrawableButton (maintainControlVisibilityButton, "pin_panel");
    maintainControlVisibilityButton->iconInsetPercent = 26.0f;
    addButtonIdAndToolTip (maintainControlVisibilityButton.get(), IDs::maintainControlVisibility);

    octaveSelector = std::make_unique<ZROctaveSelectorComponent> (manager);
    addAndMakeVisible (*octaveSelector);
    addLabel (octaveLabel, IDs::octave);

    stepsActionsButtons = std::make_unique<ZRStepsActionsButtons> (manager);
    addAndMakeVisible (*stepsActionsButtons);

    patterns = std::make_unique<ZRPatternsComponent> (manager);
    addAndMakeVisible (*patterns);
}

void ZRMainPanel::showModelValues()
{
    const auto standalone = ZRManager::isStandalone();

    arpSpeedChanged (model->getTempoBpm());
    freeOffsetChanged (model->getFreeOffset());
    numOfArpStepsChanged (model->getNumOfArpSteps());
    quantizedOffsetIndexChanged (model->getQuantizedOffsetIndex());
    loopLengthChanged (model->getLoopLength());
    syncActiveChanged (standalone ? false : model->getSyncActive());
    loopLengthChanged (model->getLoopLength());
    probabilityChanged (model->getProbability());
    speedOffsetChanged (model->getSpeedOffset());
    globalOffsetChanged (model->getGlobalOffset());
    noteCollectionChanged (model->getNoteCollection());
    scaleChanged (model->getScale());
    rootNoteChanged (model->getRootNote());
    useInputNotesChanged (model->getUseInputNotes());
    evenOffsetChanged (model->getEvenOffset());
    showScaleEditorChanged (model->getShowScaleEditor());
    showLookBarChanged (manager.showLookBar.load());
    stepsSelectedChanged();
    maintainControlVisibilityChanged (model->getMaintainControlVisibility());
    spectatorModeChanged (isSpectatorMode());
    quantizeActiveChanged (model->getQuantizeActive());
    gridSizeChanged (model->getGridSize());
    quantizeNoteDurationActivechanged (model->getQuantizeNoteDurationActive());
    notesDutarionChanged (model->getNotesDurationInSeconds());
    quantizedNoteDurationChanged (model->getQuantizedNoteDuration());
}

//==============================================================================
void ZRMainPanel::addLabel (std::unique_ptr<juce::Label>& label, const juce::String& text)
{
    label = std::make_unique<juce::Label> (juce::String(), juce::String());
    label->setText (text.replace ("_", " ").toUpperCase(), juce::dontSendNotification);
    label->setJustificationType (juce::Justification::centred);

    // Presses on a label belong to the panel: they select steps like any press
    // beside the orbit.
    label->setInterceptsMouseClicks (false, false);
    label->setLookAndFeel (&labelLook);
    addAndMakeVisible (*label);
}

void ZRMainPanel::addDrawableButton (std::unique_ptr<ZRButtonWithOneIconCustomColour>& button, const juce::String& imageName)
{
    button = std::make_unique<ZRButtonWithOneIconCustomColour> (imageName);
    button->iconInsetPercent = 25.0f;
    button->addListener (this);
    button->setClickingTogglesState (true);
    addAndMakeVisible (*button);
}

void ZRMainPanel::addLFSliderComponent (std::unique_ptr<ZRLFSliderComponent>& widget, bool fineDrag, bool fractionText)
{
    widget = std::make_unique<ZRLFSliderComponent> (fineDrag, false, true, fractionText);
    widget->icon->addListener (this);
    widget->slider->addListener (this);
    widget->slider->setRange (0.0, 1.0, 0.001);
    widget->addMouseListener (this, true);
    addAndMakeVisible (*widget);
}

void ZRMainPanel::addComboWidget (std::unique_ptr<ZRLFComboBoxComponent>& widget, const juce::StringArray& ids)
{
    widget = std::make_unique<ZRLFComboBoxComponent> ("dice_param");
    widget->comboBox->addListener (this);
    widget->icon->addListener (this);
    widget->upArrow->addListener (this);
    widget->downArrow->addListener (this);

    addComboBoxIdAndToolTip (widget->comboBox.get(), ids[0]);
    addButtonIdAndToolTip (widget->icon.get(), ids[1]);
    addButtonIdAndToolTip (widget->upArrow.get(), ids[2]);
    addButtonIdAndToolTip (widget->downArrow.get(), ids[3]);
    addAndMakeVisible (*widget);
}

void ZRMainPanel::addSliderWidgetIds (ZRLFSliderComponent& widget, const juce::StringArray& ids)
{
    widget.addSliderIdAndToolTip (ids[0]);
    addButtonIdAndToolTip (widget.icon.get(), ids[1]);
    addButtonIdAndToolTip (widget.upArrow.get(), ids[2]);
    addButtonIdAndToolTip (widget.downArrow.get(), ids[3]);
}

void ZRMainPanel::addComboBoxIdAndToolTip (juce::ComboBox* comboBox, const juce::String& identifier)
{
    if (comboBox == nullptr || identifier.isEmpty())
        return;

    comboBox->setComponentID (identifier);
    comboBox->setTooltip (ZRToolTips::getToolTipFor (identifier));
}

void ZRMainPanel::addButtonIdAndToolTip (juce::Button* button, const juce::String& identifier)
{
    if (button == nullptr || identifier.isEmpty())
        return;

    button->setComponentID (identifier);
    button->setTooltip (ZRToolTips::getToolTipFor (identifier));
}

//==============================================================================
bool ZRMainPanel::isSpectatorMode() const noexcept
{
    return manager.getLookManager().spectatorMode;
}

bool ZRMainPanel::anyStepSelected() const noexcept
{
    for (int i = 0; i < ZRLumenfoldModel::numSteps; ++i)
        if (model->getStep (i).selected.load())
            return true;

    return false;
}

//==============================================================================
void ZRMainPanel::resized()
{
    const ZRMainPanelLayout layout (getWidth(), getHeight(), isSpectatorMode());

    randomButton->setBounds (layout.randomButton);
    lumenfoldPanel->setBounds (layout.orbitArea);
    showColoursEditorButton->setBounds (layout.lookBarToggle);

    speedOffsetWidget->setBounds (layout.leftLevels[0]);
    quantizedOffsetWidget->setBounds (layout.leftLevels[1]);
    freeOffsetWidget->setBounds (layout.leftLevels[2]);
    evenOffsetWidget->setBounds (layout.leftLevels[3]);
    globalOffsetWidget->setBounds (layout.leftLevels[4]);

    quantizeButton->setBounds (layout.gridToggle);
    gridSizeSlider->setBounds (layout.gridSizeSlider);

    numOfArpStepsWidget->setBounds (layout.rightLevels[0]);
    notesDurationWidget->setBounds (layout.rightLevels[1]);
    quantizedNotesDurationWidget->setBounds (layout.rightLevels[1]);
    quantizeNoteDurationButton->setBounds (layout.durationQuantizeToggle);
    loopLengthWidget->setBounds (layout.rightLevels[2]);
    probabilityWidget->setBounds (layout.rightLevels[3]);
    tempoWidget->setBounds (layout.rightLevels[4]);

    octaveSelector->setBounds (layout.octaveSelector);
    useInputNotesButton->setBounds (layout.useInputNotesToggle);
    noteCollectionWidget->setBounds (layout.noteCollection);
    rootNoteWidget->setBounds (layout.rootNote);
    scaleWidget->setBounds (layout.scale);
    showScaleEditorButton->setBounds (layout.showScaleEditorToggle);
    scaleKeyboard->setBounds (layout.scaleKeyboard);
    stepsActionsButtons->setBounds (layout.stepActions);
    maintainControlVisibilityButton->setBounds (layout.pinToggle);
    patterns->setBounds (layout.patterns);

    placeLabels (layout);
}

void ZRMainPanel::placeLabels (const ZRMainPanelLayout& layout)
{
    const std::pair<juce::Label*, juce::Component*> pairs[] = {
        {numOfArpStepsLabel.get(), numOfArpStepsWidget.get()},
        {quantizedOffsetLabel.get(), quantizedOffsetWidget.get()},
        {freeOffsetLabel.get(), freeOffsetWidget.get()},
        {notesDurationLabel.get(), notesDurationWidget.get()},
        {tempoLabel.get(), tempoWidget.get()},
        {loopLengthLabel.get(), loopLengthWidget.get()},
        {probabilityLabel.get(), probabilityWidget.get()},
        {speedOffsetLabel.get(), speedOffsetWidget.get()},
        {scaleLabel.get(), scaleWidget.get()},
        {rootNoteLabel.get(), rootNoteWidget.get()},
        {noteCollectionLabel.get(), noteCollectionWidget.get()},
        {globalOffsetLabel.get(), globalOffsetWidget.get()},
        {evenOffsetLabel.get(), evenOffsetWidget.get()},
        {octaveLabel.get(), octaveSelector.get()},
    };

    for (const auto& [label, widget] : pairs)
        label->setBounds (layout.labelFor (widget->getBounds()));
}

//==============================================================================
void ZRMainPanel::paint (juce::Graphics& g)
{
    const auto& look = manager.getLookManager();
    const auto bg = look.backgroundColour.withAlpha ((juce::uint8) 0xff);
    const auto main = look.mainColour.withAlpha ((juce::uint8) 0xff);
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();
    const auto corner = 0.007f * w;

    g.fillAll (bg);

    juce::Path frame;
    frame.addRoundedRectangle (0.0f, 0.0f, w, h, corner);
    g.saveState();
    g.reduceClipRegion (frame);

    const auto orbit = lumenfoldPanel->getBounds().toFloat();
    const juce::Point<float> centre (orbit.getX() + orbit.getWidth() * 0.5f, orbit.getY() + orbit.getHeight() * 0.5f);
    g.setGradientFill (juce::ColourGradient (main.interpolatedWith (bg, 0.9f), centre, bg, {0.0f, h}, true));
    g.fillPath (frame);

    g.setColour (main.interpolatedWith (bg, 0.45f));
    g.strokePath (frame, juce::PathStrokeType (1.0f));

    if (model->getQuantizeActive() && ! isSpectatorMode())
        paintQuantizeBracket (g, main.interpolatedWith (bg, 0.8f));

    g.restoreState();
}

void ZRMainPanel::paintQuantizeBracket (juce::Graphics& g, juce::Colour colour) const
{
    // Joins the three offsets that snap to the grid with the grid toggle.
    const auto x = (float) ZRMainPanelLayout::r (0.0315f * (float) getWidth());
    const auto radius = 0.01f * (float) getHeight();
    const auto leftMiddle = [] (const juce::Component& c)
    { return juce::Point<float> ((float) c.getX(), (float) c.getY() + (float) c.getHeight() / 2.0f); };
    const auto f = leftMiddle (*freeOffsetWidget);
    const auto gridPoint = leftMiddle (*quantizeButton);

    juce::Path bracket;
    bracket.startNewSubPath (f);
    bracket.lineTo (x + radius, f.y);
    bracket.quadraticTo (x, f.y, x, f.y + radius);
    bracket.lineTo (x, gridPoint.y - radius);
    bracket.quadraticTo (x, gridPoint.y, x + radius, gridPoint.y);
    bracket.lineTo (gridPoint);

    g.setColour (colour);
    g.strokePath (bracket, juce::PathStrokeType (1.0f));

    for (const auto* widget : {globalOffsetWidget.get(), evenOffsetWidget.get()})
    {
        const auto wx = (float) widget->getX();
        const auto y = (float) widget->getY() + (float) widget->getHeight() * 0.5f - 0.5f;
        g.fillRect (juce::Rectangle<float> (juce::jmin (x, wx), y, juce::jmax (0.0f, wx - x), 1.0f));
    }
}

//==============================================================================
void ZRMainPanel::colourWasUpdated()
{
    const auto& look = manager.getLookManager();
    const auto bg = look.backgroundColour.withAlpha ((juce::uint8) 0xff);
    const auto main = look.mainColour.withAlpha ((juce::uint8) 0xff);
    const auto dimmed = main.withAlpha (offAlpha);

    lasso.setColour (juce::LassoComponent<void*>::lassoFillColourId, main.withAlpha ((juce::uint8) 0x1A));
    lasso.setColour (juce::LassoComponent<void*>::lassoOutlineColourId, main);

    labelLook.mainColour = main;
    labelLook.setColour (juce::Label::textColourId, main);

    quantizeButton->setMainColour (main);
    gridSizeSlider->setColour (juce::Slider::textBoxTextColourId, main);

    for (auto* widget : {numOfArpStepsWidget.get(), freeOffsetWidget.get(), globalOffsetWidget.get(), evenOffsetWidget.get(),
                         tempoWidget.get(), notesDurationWidget.get(), quantizedNotesDurationWidget.get(),
                         probabilityWidget.get(), speedOffsetWidget.get()})
    {
        widget->backgroundColour = bg;
        widget->stepperLook.backgroundColour = bg;
        widget->setMainColour (main);
    }

    for (auto* widget : {noteCollectionWidget.get(), scaleWidget.get(), rootNoteWidget.get(),
                         quantizedOffsetWidget.get(), loopLengthWidget.get()})
    {
        widget->comboLook.comboBackgroundColour = bg;
        widget->setMainColour (main);
    }

    scaleKeyboard->setColours (bg, main);

    for (auto* button : {randomButton.get(), useInputNotesButton.get(), showScaleEditorButton.get()})
    {
        button->setMainColour (main);
        button->setOffColour (dimmed);
    }

    textButtonLook.onColour = main;
    textButtonLook.offColour = main;
    showColoursEditorButton->setMainColour (dimmed);

    octaveSelector->setMainColour (main);
    octaveSelector->setBackgroundColour (bg);
    stepsActionsButtons->setMainColour (main);
    maintainControlVisibilityButton->setMainColour (main);

    patterns->getClearToggle().setMainColour (main);
    patterns->getClearToggle().setOffColour (dimmed);

    // A look set on a component repaints only when the component does.
    for (auto* label : {noteCollectionLabel.get(), scaleLabel.get(), rootNoteLabel.get(), numOfArpStepsLabel.get(),
                        quantizedOffsetLabel.get(), freeOffsetLabel.get(), globalOffsetLabel.get(), evenOffsetLabel.get(),
                        tempoLabel.get(), notesDurationLabel.get(), probabilityLabel.get(), speedOffsetLabel.get(),
                        loopLengthLabel.get(), octaveLabel.get()})
        label->setColour (juce::Label::textColourId, main);

    repaint();
}

//==============================================================================
void ZRMainPanel::spectatorModeChanged (bool on)
{
    const auto off = ! on;

    for (juce::Component* c : {(juce::Component*) noteCollectionWidget.get(), (juce::Component*) scaleWidget.get(),
                               (juce::Component*) rootNoteWidget.get(), (juce::Component*) quantizedOffsetWidget.get(),
                               (juce::Component*) loopLengthWidget.get(), (juce::Component*) patterns.get(),
                               (juce::Component*) numOfArpStepsWidget.get(), (juce::Component*) freeOffsetWidget.get(),
                               (juce::Component*) tempoWidget.get(), (juce::Component*) probabilityWidget.get(),
                               (juce::Component*) speedOffsetWidget.get(), (juce::Component*) globalOffsetWidget.get(),
                               (juce::Component*) evenOffsetWidget.get(), (juce::Component*) quantizeNoteDurationButton.get(),
                               (juce::Component*) randomButton.get(), (juce::Component*) useInputNotesButton.get(),
                               (juce::Component*) showScaleEditorButton.get(), (juce::Component*) octaveSelector.get(),
                               (juce::Component*) quantizeButton.get(), (juce::Component*) gridSizeSlider.get()})
        c->setVisible (off);

    for (auto* label : {noteCollectionLabel.get(), scaleLabel.get(), rootNoteLabel.get(), numOfArpStepsLabel.get(),
                        quantizedOffsetLabel.get(), freeOffsetLabel.get(), globalOffsetLabel.get(), evenOffsetLabel.get(),
                        tempoLabel.get(), notesDurationLabel.get(), probabilityLabel.get(), speedOffsetLabel.get(),
                        loopLengthLabel.get(), octaveLabel.get()})
        label->setVisible (off);

    const auto durationQuantized = model->getQuantizeNoteDurationActive();
    notesDurationWidget->setVisible (off && ! durationQuantized);
    quantizedNotesDurationWidget->setVisible (off && durationQuantized);
    scaleKeyboard->setVisible (off && model->getShowScaleEditor());
    showColoursEditorButton->setVisible (on);

    const auto pinned = model->getMaintainControlVisibility();

    if (on)
    {
        stepsActionsButtons->setVisible (true);
        maintainControlVisibilityButton->setVisible (anyStepSelected() || pinned);
        stepsSelectedChanged();
        repaint();

        if (openGLInSpectatorMode.load() && ! openGLContext.isAttached() && getPeer() != nullptr
            && ZROpenGLProbe::contextCanBeCreated())
            openGLContext.attachTo (*this);
    }
    else
    {
        stepsActionsButtons->setVisible (anyStepSelected() || pinned);
        maintainControlVisibilityButton->setVisible (false);
        stepsSelectedChanged();

        if (openGLContext.isAttached())
            openGLContext.detach();
    }

    resized();
}

void ZRMainPanel::stepsSelectedChanged()
{
    const auto spectator = isSpectatorMode();
    const auto selected = anyStepSelected();
    const auto pinned = model->getMaintainControlVisibility();

    stepsActionsButtons->setVisible (! (spectator && ! selected && ! pinned));
    maintainControlVisibilityButton->setVisible (spectator && (selected || pinned));
}

void ZRMainPanel::maintainControlVisibilityChanged (bool pinned)
{
    maintainControlVisibilityButton->setToggleState (pinned, juce::dontSendNotification);

    // Only spectator mode hides the step actions: outside it they stay, pinned
    // or not.
    stepsSelectedChanged();
}

void ZRMainPanel::showScaleEditorChanged (bool show)
{
    showScaleEditorButton->setToggleState (show, juce::dontSendNotification);
    scaleKeyboard->setVisible (show && ! isSpectatorMode());
}

void ZRMainPanel::showLookBarChanged (bool show)
{
    showColoursEditorButton->setToggleState (show, juce::dontSendNotification);
}

void ZRMainPanel::quantizeNoteDurationActivechanged (bool on)
{
    notesDurationLabel->setText (on ? "QUANT. NOTE DURATION" : "NOTE DURATION", juce::dontSendNotification);

    const auto spectator = isSpectatorMode();
    notesDurationWidget->setVisible (! spectator && ! on);
    quantizedNotesDurationWidget->setVisible (! spectator && on);
    quantizeNoteDurationButton->setToggleState (on, juce::dontSendNotification);
}
