#include "settings/ZRMidiOutputLayout.h"

namespace
{
/** A fraction of a length, taken to the nearest pixel (halves to even). */
int share (float fraction, int length)
{
    return juce::roundToInt (fraction * (float) length);
}

/** Cuts full-width slots off the top of what is left. */
struct Slots
{
    Slots (int width, int height)
        : margin (share (0.07f, width))
        , fullWidth (juce::jmax (width - 2 * margin, 0))
        , rest (juce::jmax (height, 0))
    {
    }

    juce::Rectangle<int> take (int h)
    {
        const auto slot = juce::jmin (h, rest);
        const juce::Rectangle<int> area (margin, y, fullWidth, slot);
        y += slot;
        rest -= slot;
        return area;
    }

    const int margin;
    const int fullWidth;
    int rest;
    int y = 0;
};
} // namespace

ZRMidiOutputLayout ZRMidiOutputLayout::forSize (int width, int height, bool standalone)
{
    ZRMidiOutputLayout layout;
    Slots slots (width, height);

    const auto headingWidth = juce::jmax (share (0.166075f, width), 0);
    const auto channelX = share (0.281961f, width);
    const auto octaveX = share (0.517477f, width);

    if (standalone)
    {
        layout.midiOutLabel = slots.take (share (0.125f, width));

        const auto r = share (0.061f, height);
        layout.midiOutButton = slots.take (r);
        slots.take (share (0.0165421f, height));

        // The label sits a little lower in its slot, close to the box it names.
        const auto deviceLabelSlot = slots.take (r);
        layout.outputDeviceLabel = deviceLabelSlot.translated (0, (int) (0.022f * (float) slots.rest));

        layout.outputDeviceCombo = slots.take (r);
        layout.triggerBarsLabel = slots.take (share (0.1f, height));

        const auto headerHeight = share (0.0630841f, height);
        slots.take (headerHeight);

        const auto headingY = share (0.366073f, height);
        layout.channelLabel = {channelX, headingY, headingWidth, headerHeight};
        layout.octaveLabel = {octaveX, headingY, headingWidth, headerHeight};
    }
    else
    {
        layout.triggerBarsLabel = slots.take (share (0.1f, height));
        slots.take (share (0.0202788f, height));

        const auto headerHeight = share (0.0812149f, height);
        const auto headingY = slots.take (headerHeight).getY() + share (-0.0186916f, height);
        layout.channelLabel = {channelX, headingY, headingWidth, headerHeight};
        layout.octaveLabel = {octaveX, headingY, headingWidth, headerHeight};
    }

    // Each reset button sits over the right part of its column's heading.
    const auto resetInset = 2 * share (0.064f, width);
    const auto resetShift = share (-0.00588785f, height);

    const auto resetOver = [&] (const juce::Rectangle<int>& heading, float xShare)
    {
        return juce::Rectangle<int> (share (xShare, width), heading.getY() + resetShift,
                                     juce::jmax (heading.getWidth() - resetInset, 0), heading.getHeight());
    };

    layout.resetChannelsButton = resetOver (layout.channelLabel, 0.445514f);
    layout.resetOctavesButton = resetOver (layout.octaveLabel, 0.680095f);

    // The rows sit a little above their slots, closer to the headings.
    const auto rowHeight = slots.rest / ZRGlobal::numTriggerBars;
    const auto rowShift = share (-0.0329906f, height);

    for (auto& row : layout.rows)
        row = slots.take (rowHeight).translated (0, rowShift);

    return layout;
}
