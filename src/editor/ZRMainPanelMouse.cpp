// Step selection on the orbit and the right-click road of the main panel's
// numeric widgets.

#include "editor/ZRMainPanel.h"

#include "editor/ZRLumenfoldPanel.h"

namespace
{
/** A step's hit box reaches this far beyond the circle drawn for it. */
constexpr float hitMargin = 8.0f;

// An event that reaches the panel as a mouse listener still names the component it happened on.
// Comparing the ID keeps presses on child controls from selecting steps or starting a lasso.
bool isOnPanelItself (const juce::MouseEvent& e)
{
    return e.eventComponent != nullptr && e.eventComponent->getComponentID() == "MAINPANEL";
}

// The left and top edges belong to the box, the right and bottom ones do not: a box from 100 to
// 120 accepts 92 up to, but not including, 128. A box of size 0 still catches 16 pixels.
bool hitBoxContains (const juce::Rectangle<float>& box, juce::Point<float> p) noexcept
{
    const auto left = box.getX() - hitMargin;
    const auto top = box.getY() - hitMargin;
    return left <= p.x && p.x < left + juce::jmax (0.0f, box.getWidth() + 2.0f * hitMargin)
           && top <= p.y && p.y < top + juce::jmax (0.0f, box.getHeight() + 2.0f * hitMargin);
}
} // namespace

//==============================================================================
int ZRMainPanel::stepAt (juce::Point<float> panelPoint) const
{
    const auto& view = lumenfoldPanel->getSequencer();
    // Step bounds are kept in the sequencer view's coordinates, so the point has to be converted
    // before it is compared.
    const auto p = view.getLocalPoint (this, panelPoint);
    const auto count = juce::jlimit (0, ZRLumenfoldModel::numSteps, model->getNumOfArpSteps());

    // The lower index wins where boxes overlap.
    for (int i = 0; i < count; ++i)
        if (hitBoxContains (model->getStep (i).bounds, p))
            return i;

    return -1;
}

// Notes where a lasso would start. A shift-click toggles its step here on the press, while a plain
// click waits for mouseUp, because it may still turn into a lasso.
void ZRMainPanel::mouseDown (const juce::MouseEvent& e)
{
    if (! isOnPanelItself (e))
        return;

    const auto pos = e.getEventRelativeTo (this).getPosition();
    lassoStartX = pos.x;
    lassoStartY = pos.y;
    lassoShown = false;

    if (! e.mods.isShiftDown())
        return;

    const auto index = stepAt (e.getEventRelativeTo (this).position);

    if (index < 0)
        return;

    model->toggleStepSelected (index);
}

void ZRMainPanel::mouseDrag (const juce::MouseEvent& e)
{
    if (! isOnPanelItself (e))
        return;

    if (! lassoShown)
    {
        // The lasso joins the panel on the first drag event, not on the press, so a click without
        // movement leaves lassoShown false and mouseUp treats it as a click.
        addAndMakeVisible (lasso);
        lassoShown = true;
    }

    const auto pos = e.getEventRelativeTo (this).getPosition();
    const auto w = getWidth();
    const auto h = getHeight();
    const auto cx = pos.x < 0 ? 0 : juce::jmin (pos.x, w);
    const auto cy = pos.y < 0 ? 0 : juce::jmin (pos.y, h);

    // Sorting the corners lets the drag go in any direction. From a start at (300, 200), a pointer
    // at (-20, 150) is held at x 0 and gives the rectangle from (0, 150) to (300, 200).
    const auto left = juce::jmin (cx, lassoStartX);
    const auto top = juce::jmin (cy, lassoStartY);
    const auto right = juce::jmin (juce::jmax (cx, lassoStartX), w);
    const auto bottom = juce::jmin (juce::jmax (cy, lassoStartY), h);
    lasso.setBounds (juce::Rectangle<int>::leftTopRightBottom (left, top, right, bottom));
}

void ZRMainPanel::mouseUp (const juce::MouseEvent& e)
{
    if (! isSpectatorMode() && (e.mods.isRightButtonDown() || e.mods.isCtrlDown()))
        showContextMenuFor (e);

    // Has to come before the shift test below: a lasso drawn with shift held must also reach
    // finishLasso, which removes it from the panel.
    if (lassoShown)
    {
        finishLasso (e);
        return;
    }

    if (e.mods.isShiftDown() || ! isOnPanelItself (e))
    {
        lassoShown = false;
        return;
    }

    // A click beside every step passes -1 on to the model.
    model->setSelectedAStep (stepAt (e.getEventRelativeTo (this).position));
    lassoShown = false;
}

void ZRMainPanel::showContextMenuFor (const juce::MouseEvent& e)
{
    juce::Component* target = nullptr;
    // Only the duration widget that matches the model's quantize flag is tested, so the menu never
    // opens for the other one.
    const auto durationWidget = model->getQuantizeNoteDurationActive() ? quantizedNotesDurationWidget.get()
                                                                       : notesDurationWidget.get();

    // Only the value area offers the menu: the icon and the arrows are
    // buttons of their own.
    for (auto* widget : {numOfArpStepsWidget.get(), evenOffsetWidget.get(), freeOffsetWidget.get(), durationWidget,
                         tempoWidget.get(), probabilityWidget.get(), speedOffsetWidget.get(), globalOffsetWidget.get()})
    {
        if (widget->getSliderBounds().contains (e.getEventRelativeTo (widget).getPosition()))
        {
            target = widget->slider.get();
            break;
        }
    }

    if (target == nullptr && gridSizeSlider->getLocalBounds().contains (e.getEventRelativeTo (gridSizeSlider.get()).getPosition()))
        target = gridSizeSlider.get();

    // A control without an identifier gets no menu.
    if (target != nullptr && target->getComponentID().isNotEmpty() && onShowPopupForComponent)
        onShowPopupForComponent (target->getComponentID(), target);
}

void ZRMainPanel::finishLasso (const juce::MouseEvent& e)
{
    const auto& view = lumenfoldPanel->getSequencer();
    const auto area = view.getLocalArea (this, lasso.getBounds());
    ZRLumenfoldModel::StepSet hits;

    for (int i = 0; i < model->getNumOfArpSteps() && i < ZRLumenfoldModel::numSteps; ++i)
    {
        const auto box = model->getStep (i).bounds;
        const auto bx = juce::roundToInt (box.getX());
        const auto by = juce::roundToInt (box.getY());
        // The lasso works in whole pixels, unlike stepAt: a box at 100.4 with width 20.3 becomes
        // 92 with width 36. The floor of -16 keeps the grown size from falling below 0.
        const auto bw = juce::jmax (-16, juce::roundToInt (box.getWidth()));
        const auto bh = juce::jmax (-16, juce::roundToInt (box.getHeight()));
        const juce::Rectangle<int> hitBox (bx - 8, by - 8, bw + 16, bh + 16);
        // Touching part of a step's box is enough. A drag along a straight line leaves an area
        // without width or height and hits nothing.
        hits[(size_t) i] = ! hitBox.isEmpty() && ! area.isEmpty() && hitBox.intersects (area);
    }

    // With shift held the lasso adds to the selection.
    model->selectSteps (hits, e.mods.isShiftDown());

    lasso.setBounds ({});
    // The lasso is a member of the panel, so this only detaches it, and the next drag adds the
    // same object again.
    removeChildComponent (&lasso);
    lassoShown = false;
}

// The first click of the pair has already gone through mouseUp, so the step is selected as well as
// toggled. Shift is left out because each shift press already toggles the selection.
void ZRMainPanel::mouseDoubleClick (const juce::MouseEvent& e)
{
    if (e.mods.isShiftDown() || ! isOnPanelItself (e))
        return;

    const auto index = stepAt (e.getEventRelativeTo (this).position);

    if (index < 0)
        return;

    model->toggleStepActive (index);
}
