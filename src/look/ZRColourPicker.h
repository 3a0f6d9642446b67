#pragma once

#include <JuceHeader.h>

#include <memory>

#include "look/ZRColourSelector.h"
#include "look/ZRColourSelectorLAF.h"

/**
    The content of the colour picker's call-out box: one ZRColourSelector over
    the picker's whole area, in the fixed factory colours and the picker's own
    look. The picker itself never sends a change message; its selector does.
*/
class ZRColourPicker : public juce::Component,
                       public juce::ChangeBroadcaster
{
public:
    using ZRColourSelectorLAF = ::ZRColourSelectorLAF;

    /** Builds the selector, starting at the framework's button colour. */
    ZRColourPicker();

    /** Destroys the selector before the look it uses. */
    ~ZRColourPicker() override;

    void resized() override;

    ZRColourSelector& getSelector() noexcept { return *selector; }

private:
    ZRColourSelectorLAF lookAndFeel;
    std::unique_ptr<ZRColourSelector> selector;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRColourPicker)
};
