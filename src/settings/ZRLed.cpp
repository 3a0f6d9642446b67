/*
 * Shows a disc for a fixed time: light() sets lit and arms offTimer, whose function clears lit and
 * repaints.
 */
#include "settings/ZRLed.h"

#include "look/ZRColours.h"

ZRLed::ZRLed()
    : mainColour (ZRColours::mainColour)
    , backgroundColour (ZRColours::background)
    , offTimer (std::make_unique<ZRCallAfterDelay> (offDelayMs, [this]
                                                    {
                                                        lit = false;
                                                        repaint();
                                                    }))
{
    setOpaque (true);
    setInterceptsMouseClicks (false, false);
}

ZRLed::~ZRLed()
{
    // The timer's function captures this, so it must not run once destruction has begun.
    offTimer->stopTimer();
}

void ZRLed::light()
{
    if (lit)
        return;

    lit = true;
    repaint();
    offTimer->start();
}

void ZRLed::paint (juce::Graphics& g)
{
    g.fillAll (backgroundColour);

    if (!lit)
        return;

    const auto w = (float) getWidth();
    const auto h = (float) getHeight();
    // Half the shorter side: 40 by 20 gives a disc 10 across at (15, 5).
    const auto d = juce::jmin (w * 0.5f, h * 0.5f);

    g.setColour (mainColour);
    g.fillEllipse ((w - d) * 0.5f, (h - d) * 0.5f, d, d);
}
