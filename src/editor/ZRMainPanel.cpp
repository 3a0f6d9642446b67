/*
 * Builds the editor's main control surface and fills it with the model's current values.
 * buildChildren creates the widgets, mostly through the add helpers, which tie them to parameter
 * identifiers, tooltips and the panel's own callbacks. showModelValues then sends the current
 * state through the same change handlers that later notifications use, so first display and
 * updates share one path. The panel joins the model, manager and look manager lists once both
 * steps are done, and leaves them again in the destructor.
 */
#include "editor/ZRMainPanel.h"

#include "editor/ZRLumenfoldPanel.h"
#include "editor/ZROctaveSelectorComponent.h"
#include "editor/ZRPatternsComponent.h"
#include "editor/ZRScaleKeyboard.h"
#include "editor/ZRStepsActionsButtons.h"
#include "editor/ZRToolTips.h"
#include "look/ZRColours.h"
#include "shared/ZRParametersIDs.h"

namespace IDs = ZRParametersIDs;

ZRMainPanel::ZRMainPanel (ZRManager& owner)
    : manager (owner)
    , model (&owner.getModel())
{
    labelLook.fontHeightPercent = 35.5f;
    textButtonLook.onColour = ZRColours::mainColour;
    textButtonLook.offColour = ZRColours::mainColour.withAlpha ((juce::uint8) 0x80);
    gridLook.fontHeightPercent = 47.6168f;

    // An opaque component promises JUCE that it covers its whole area, so nothing behind it is
    // drawn; painting must therefore leave no gap.
    setOpaque (true);
    setComponentID ("MAINPANEL");

    // The order matters: the change handlers called by showModelValues run with the widgets
    // already in place, and no listener is registered until both calls have returned.
    buildChildren();
    showModelValues();

    // The fill alpha 0x1A is 26 of 255, about a tenth, so whatever lies under the lasso stays
    // visible while the outline is drawn in the full colour.
    lasso.setColour (juce::LassoComponent<void*>::lassoFillColourId, ZRColours::mainColour.withAlpha ((juce::uint8) 0x1A));
    lasso.setColour (juce::LassoComponent<void*>::lassoOutlineColourId, ZRColours::mainColour);

    model->listeners.add (this);
    manager.listeners.add (this);
    manager.getLookManager().listeners.add (this);

    colourWasUpdated();
}

ZRMainPanel::~ZRMainPanel()
{
    // Detached before anything else is taken down, so that the context is no longer rendering this
    // component while its listeners and children go away.
    openGLContext.detach();

    model->listeners.remove (this);
    manager.listeners.remove (this);
    manager.getLookManager().listeners.remove (this);

    // Both widgets use looks held by the panel, and JUCE expects a look-and-feel to have no users
    // left when it is destroyed.
    gridSizeSlider->setLookAndFeel (nullptr);
    quantizeNoteDurationButton->setLookAndFeel (nullptr);
}

//==============================================================================
void ZRMainPanel::buildChildren()
{
    // Added first, so it sits at the back of the child order and the controls added after it lie
    // on top wherever they overlap it.
    lumenfoldPanel = std::make_unique<ZRLumenfoldPanel> (manager);
    addAndMakeVisible (*lumenfoldPanel);

    addLabel (noteCollectionLabel, "NOTE COLLECTION");
    addComboWidget (noteCollectionWidget, {IDs::noteCollection, IDs::randomNoteCollection, IDs::incrementNoteCollection, IDs::decrementNoteCollection});

    // A JUCE combo box reserves item ID 0 for "nothing selected", so the ID is the map key plus
    // one: key 0 becomes item 1. Going from an item ID back to a collection means taking that one
    // off again.
    for (const auto& [key, collection] : ZRGlobal::notesCollectionsMap)
        noteCollectionWidget->comboBox->addItem (collection.name.toUpperCase(), key + 1);

    addDrawableButton (useInputNotesButton, "input");
    addButtonIdAndToolTip (useInputNotesButton.get(), IDs::useInputNotes);

    addLabel (scaleLabel, "SCALE");
    addComboWidget (scaleWidget, {IDs::scale, IDs::randomScale, IDs::incrementScale, IDs::decrementScale});
    // The combo box inside already has this ID from addComboWidget; here the surrounding widget
    // gets it as well.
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

        // The lock is released by now, so filling the box works on the private copy and does not
        // hold up a state load. Item IDs are the place in the list plus one, so scale 0 is item 1.
        for (int i = 0; i < scales.size(); ++i)
            scaleWidget->comboBox->addItem (scales.getReference (i).name.toUpperCase(), i + 1);
    }

    addLabel (rootNoteLabel, "ROOT");
    addComboWidget (rootNoteWidget, {IDs::rootNote, IDs::randomRootNote, IDs::incrementRootNote, IDs::decrementRootNote});
    rootNoteWidget->comboBox->addItemList (ZRGlobal::rootNoteNames, 1);
    rootNoteWidget->comboLook.textMarginPercent = 0.0f;

    addDrawableButton (randomButton, "dice");
    // Undoes the toggling that addDrawableButton switches on: the dice triggers an action and has
    // no on state to keep.
    randomButton->setClickingTogglesState (false);
    randomButton->iconInsetPercent = 0.0f;
    addButtonIdAndToolTip (randomButton.get(), IDs::random);

    addLabel (numOfArpStepsLabel, "NUMBER NOTES");
    addLFSliderComponent (numOfArpStepsWidget, false, false);
    // Replaces the 0 to 1 range that addLFSliderComponent gives every slider. A step of 1 keeps
    // the value whole, which is why no decimals are shown; the other sliders below set their own
    // range in the same way, after the helper call.
    numOfArpStepsWidget->slider->setRange (2.0, 82.0, 1.0);
    numOfArpStepsWidget->slider->setNumDecimalPlacesToDisplay (0);
    addSliderWidgetIds (*numOfArpStepsWidget, {IDs::numOfArpSteps, IDs::randomNumOfArpSteps, IDs::incrementNumOfNotes, IDs::decrementNumOfNotes});

    addDrawableButton (quantizeButton, "grid");
    quantizeButton->iconInsetPercent = 20.0f;
    addButtonIdAndToolTip (quantizeButton.get(), IDs::quantizeActive);

    // Set up by hand because it is a bare slider with no icon or arrows, so neither widget helper
    // fits.
    gridSizeSlider = std::make_unique<ZRFineSlider>();
    gridSizeSlider->setSliderStyle (juce::Slider::LinearBarVertical);
    // A press leaves the value where it is and the drag works relative to it; with snapping on, a
    // click would jump the grid size to the pointer's height.
    gridSizeSlider->setSliderSnapsToMousePosition (false);
    gridSizeSlider->setRange (1.0, 128.0, 1.0);
    gridSizeSlider->setLookAndFeel (&gridLook);
    gridSizeSlider->setMouseCursor (juce::MouseCursor::UpDownResizeCursor);
    // The number is the drag distance in pixels for the full range. The range 1 to 128 has 127
    // steps, so 1250 pixels come to nearly 10 per step.
    gridSizeSlider->setMouseDragSensitivity (1250);
    gridSizeSlider->setComponentID (IDs::gridSize);
    gridSizeSlider->setTooltip (ZRToolTips::getToolTipFor (IDs::gridSize));
    gridSizeSlider->addListener (this);
    // The second argument extends this to nested children, so the panel also hears mouse events
    // that land on the slider's text box.
    gridSizeSlider->addMouseListener (this, true);
    addAndMakeVisible (*gridSizeSlider);

    addLabel (quantizedOffsetLabel, "QUANTIZED OFFSET");
    addComboWidget (quantizedOffsetWidget, {IDs::quantizedOffsetIndex, IDs::randomQuantizedOffset, IDs::incrementQuantizedOffset, IDs::decrementQuantizedOffset});
    quantizedOffsetWidget->comboBox->addItemList (ZRGlobal::quantizedOffsetStrings, 1);

    // The three offset sliders differ in label and identifiers alone; sharing the setup keeps
    // their range and three-decimal display the same.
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
    // Here the icon is the sync switch: the second identifier is syncActive, where the other
    // slider widgets have a randomise action.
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

    // Second duration widget, for the quantised value. Its icon and arrows carry the same
    // identifiers as those of notesDurationWidget and just the slider's own ID differs, so a
    // button's ID alone does not tell which of the two widgets it belongs to.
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
    // The text comes from the identifier itself; addLabel turns it into capitals and any
    // underscores into spaces.
    addLabel (octaveLabel, IDs::octave);

    stepsActionsButtons = std::make_unique<ZRStepsActionsButtons> (manager);
    addAndMakeVisible (*stepsActionsButtons);

    patterns = std::make_unique<ZRPatternsComponent> (manager);
    addAndMakeVisible (*patterns);

    // The groups take references to the labels, so this has to come after the addLabel calls:
    // until then the pointers are null. The octave label joins none of the three groups.
    for (auto* label : {speedOffsetLabel.get(), quantizedOffsetLabel.get(), freeOffsetLabel.get(),
                        evenOffsetLabel.get(), globalOffsetLabel.get()})
        leftColumnLabels->add (*label);

    for (auto* label : {numOfArpStepsLabel.get(), notesDurationLabel.get(), loopLengthLabel.get(),
                        probabilityLabel.get(), tempoLabel.get()})
        rightColumnLabels->add (*label);

    for (auto* label : {noteCollectionLabel.get(), rootNoteLabel.get(), scaleLabel.get()})
        scaleRowLabels->add (*label);
}

// Calls the change handlers directly, as if each value had just changed. A new model value that
// the panel displays needs a call here too, or its control keeps its built-in default until the
// first notification.
void ZRMainPanel::showModelValues()
{
    const auto standalone = ZRManager::isStandalone();

    arpSpeedChanged (model->getTempoBpm());
    freeOffsetChanged (model->getFreeOffset());
    numOfArpStepsChanged (model->getNumOfArpSteps());
    quantizedOffsetIndexChanged (model->getQuantizedOffsetIndex());
    loopLengthChanged (model->getLoopLength());
    // In the standalone build the handler is given false whatever the model has stored; the stored
    // flag itself is not altered here.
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
    // This flag lives in the manager rather than the model and is atomic, hence the explicit load.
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

// Sets defaults that callers then adjust: a 25 percent icon inset and toggling on click. Any
// override must follow the call, since the button does not exist before it.
void ZRMainPanel::addDrawableButton (std::unique_ptr<ZRButtonWithOneIconCustomColour>& button, const juce::String& imageName)
{
    button = std::make_unique<ZRButtonWithOneIconCustomColour> (imageName);
    button->iconInsetPercent = 25.0f;
    button->addListener (this);
    button->setClickingTogglesState (true);
    addAndMakeVisible (*button);
}

// Registers the panel with the icon and the slider but, unlike addComboWidget, not with the two
// arrows. The mouse listener covers nested children, so the panel also sees presses on the parts
// inside the widget. The range set here is a starting value for callers to replace.
void ZRMainPanel::addLFSliderComponent (std::unique_ptr<ZRLFSliderComponent>& widget, bool fineDrag, bool fractionText)
{
    widget = std::make_unique<ZRLFSliderComponent> (fineDrag, false, true, fractionText);
    widget->icon->addListener (this);
    widget->slider->addListener (this);
    widget->slider->setRange (0.0, 1.0, 0.001);
    widget->addMouseListener (this, true);
    addAndMakeVisible (*widget);
}

// The identifiers go by position: value, icon, up arrow, down arrow. Swapping two would compile
// and quietly give a button the wrong ID and help text. A list that is too short does not crash,
// because StringArray returns an empty string past its end and the ID helpers skip empty
// identifiers.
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

// Takes its identifiers in the same order as addComboWidget: slider, icon, up arrow, down arrow.
void ZRMainPanel::addSliderWidgetIds (ZRLFSliderComponent& widget, const juce::StringArray& ids)
{
    widget.addSliderIdAndToolTip (ids[0]);
    addButtonIdAndToolTip (widget.icon.get(), ids[1]);
    addButtonIdAndToolTip (widget.upArrow.get(), ids[2]);
    addButtonIdAndToolTip (widget.downArrow.get(), ids[3]);
}

// ID and tooltip come from one identifier, so they cannot drift apart. A null box or an empty
// identifier leaves everything as it was.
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

// Stops at the first selected step and returns false when there is none. Each flag is loaded
// separately, so the answer is not a snapshot of all steps at one instant if another thread
// changes them meanwhile.
bool ZRMainPanel::anyStepSelected() const noexcept
{
    for (int i = 0; i < ZRLumenfoldModel::numSteps; ++i)
        if (model->getStep (i).selected.load())
            return true;

    return false;
}

// The pointers do not own the labels and are null until buildChildren has run. The size is part of
// the type: a fifteenth entry without raising it fails to compile, while raising it without adding
// an entry leaves a null pointer at the end.
std::array<juce::Label*, 14> ZRMainPanel::allLabels() const
{
    return {noteCollectionLabel.get(), scaleLabel.get(), rootNoteLabel.get(), numOfArpStepsLabel.get(),
            quantizedOffsetLabel.get(), freeOffsetLabel.get(), globalOffsetLabel.get(), evenOffsetLabel.get(),
            tempoLabel.get(), notesDurationLabel.get(), probabilityLabel.get(), speedOffsetLabel.get(),
            loopLengthLabel.get(), octaveLabel.get()};
}

// The same size rule as in allLabels applies. The two note duration widgets, the scale keyboard,
// the step action buttons and the colour editor and pin buttons are not in this list, so code that
// walks it leaves them alone. A new control has to be added here by hand to be treated like the
// others.
std::array<juce::Component*, 20> ZRMainPanel::spectatorHiddenControls() const
{
    return {noteCollectionWidget.get(), scaleWidget.get(), rootNoteWidget.get(), quantizedOffsetWidget.get(),
            loopLengthWidget.get(), patterns.get(), numOfArpStepsWidget.get(), freeOffsetWidget.get(),
            tempoWidget.get(), probabilityWidget.get(), speedOffsetWidget.get(), globalOffsetWidget.get(),
            evenOffsetWidget.get(), quantizeNoteDurationButton.get(), randomButton.get(), useInputNotesButton.get(),
            showScaleEditorButton.get(), octaveSelector.get(), quantizeButton.get(), gridSizeSlider.get()};
}
