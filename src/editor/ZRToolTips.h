#pragma once

#include <JuceHeader.h>

#include <unordered_map>

/**
    The help texts of the controls, keyed by the control's identifier (a
    ZRParametersIDs string, which is also its component identifier).

    Whoever builds a control sets its identifier and then its tooltip from this
    table; the control keeps its own copy, so the table is read only while
    controls are built, on the message thread.
*/
class ZRToolTips
{
public:
    using Table = std::unordered_map<juce::String, juce::String>;

    /** The one table of the process, built on first use and never changed
        afterwards. Look a text up with find and take the empty text on a miss;
        the table is const, so a lookup can never add an entry. */
    static const Table& toolTipsForIDs();

    /** The help text of an identifier, or the empty text when it has none. */
    static juce::String getToolTipFor (const juce::String& identifier);

private:
    ZRToolTips() = delete;
};
