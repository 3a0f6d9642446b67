#include "widgets/ZRLFSliderComponent.h"

#include "editor/ZRToolTips.h"
#include "look/ZRColours.h"
#include "widgets/ZRStepperArrows.h"
#include "widgets/ZRSliderValueTexts.h"

ZRLFSliderComponent::ZRLFSliderComponent (bool fineDrag, bool showNoteNames, bool showIcon, bool fractionText)
    : backgroundColour (ZRColours::background)
    , mainColour (ZRColours::mainColour)
{
    slider = std::make_unique<ZRFineSlider>();
    slider->setSliderStyle (juce::Slider::LinearBarVertical);
    slider->setColour (juce::Slider::textBoxTextColourId, mainColour);

    // A press never jumps the value to the mouse: the value follows the
    // vertical distance dragged, upwards increasing it.
    slider->setSliderSnapsToMousePosition (false);

    if (fineDrag)
        slider->setMouseDragSensitivity (1000);

    slider->snapToIntegersWhileDragging = fineDrag || fractionText;

    stepperLook.fontHeightPercent = 37.0f;
    slider->setLookAndFeel (&stepperLook);
    slider->setMouseCursor (juce::MouseCursor::UpDownResizeCursor);
    addAndMakeVisible (*slider);

    if (showNoteNames)
    {
        slider->textFromValueFunction = [] (double v)
        { return ZRSliderValueTexts::noteNameFromValue (v); };
        slider->valueFromTextFunction = [] (const juce::String& t)
        { return ZRSliderValueTexts::valueFromNoteName (t); };
    }
    else if (fractionText)
    {
        slider->textFromValueFunction = [] (double v)
        { return ZRSliderValueTexts::fractionFromValue (v); };
        slider->valueFromTextFunction = [] (const juce::String& t)
        { return ZRSliderValueTexts::valueFromFraction (t); };
    }

    // The conversions only take effect with the next text the slider makes.
    slider->updateText();

    icon = std::make_unique<ZRButtonWithOneIconCustomColour> (fineDrag ? "metro" : "dice_param");
    icon->iconInsetPercent = fineDrag ? 30.0f : 31.0f;
    icon->setClickingTogglesState (fineDrag);
    addAndMakeVisible (*icon);
    icon->setVisible (showIcon);

    if (showArrows)
    {
        upArrow = ZRStepperArrows::make (true);
        downArrow = ZRStepperArrows::make (false);
        addAndMakeVisible (*upArrow);
        addAndMakeVisible (*downArrow);

        upArrow->onClick = [this]
        { stepBy (true); };
        downArrow->onClick = [this]
        { stepBy (false); };
    }
}

ZRLFSliderComponent::~ZRLFSliderComponent()
{
    // The children go before the look they are drawn with: the members are
    // declared in that order. The slider lets go of the look explicitly.
    slider->setLookAndFeel (nullptr);
}

//==============================================================================
void ZRLFSliderComponent::stepBy (bool up)
{
    const auto value = slider->getValue();
    const auto interval = slider->getInterval();

    // Listeners hear of the change asynchronously, as of any other edit.
    if (up && slider->getMaximum() > value)
        slider->setValue (value + interval, juce::sendNotification);
    else if (!up && value > slider->getMinimum())
        slider->setValue (value - interval, juce::sendNotification);
}

void ZRLFSliderComponent::setMainColour (juce::Colour colour)
{
    mainColour = colour;
    stepperLook.mainColour = colour;
    slider->setColour (juce::Slider::textBoxTextColourId, colour);

    for (auto* button : {icon.get(), downArrow.get(), upArrow.get()})
    {
        if (button == nullptr)
            continue;

        button->setMainColour (colour);
        button->setOffColour (colour.withAlpha ((juce::uint8) 0x80));
    }
}

void ZRLFSliderComponent::addSliderIdAndToolTip (const juce::String& identifier)
{
    setComponentID (identifier);
    slider->setComponentID (identifier);

    // The text box copies the slider's tip only when it is made, and setting
    // the look again is what makes it anew.
    slider->setLookAndFeel (nullptr);
    slider->setTooltip (ZRToolTips::getToolTipFor (identifier));
    slider->setLookAndFeel (&stepperLook);
}

juce::Rectangle<int> ZRLFSliderComponent::getSliderBounds() const
{
    const auto bounds = slider->getBounds();
    const auto left = icon->getRight();
    const auto right = upArrow != nullptr ? upArrow->getX() : bounds.getRight();

    return {juce::jmin (left, right), bounds.getY(), juce::jmax (0, right - left), bounds.getHeight()};
}

//==============================================================================
void ZRLFSliderComponent::paint (juce::Graphics& g)
{
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();
    const auto corner = 0.21f * h;

    juce::Path face;
    face.addRoundedRectangle (0.0f, 0.0f, w, h, corner);
    g.reduceClipRegion (face);

    if (fillBackground)
        g.fillAll (backgroundColour);

    g.setColour (mainColour);
    g.drawRoundedRectangle (0.0f, 0.0f, w, h, corner, 0.045f * h);
}

void ZRLFSliderComponent::resized()
{
    const auto w = getWidth();
    const auto h = getHeight();

    const auto iconW = juce::jmin (w, h);
    icon->setBounds (0, 0, iconW, h);

    if (showArrows && upArrow != nullptr && downArrow != nullptr)
    {
        const auto arrowW = juce::jmin (w - iconW, h);
        const auto x = w - arrowW;
        const auto upH = juce::jmin (h, (int) ((float) h * 0.5f));
        upArrow->setBounds (x, 0, arrowW, upH);
        downArrow->setBounds (x, upH, arrowW, h - upH);
    }

    // The slider spans the whole face; the icon and arrows lie over its ends.
    slider->setBounds (juce::roundToInt ((float) h * sliderOffsetPercent / 100.0f), 0, w, h);
}
