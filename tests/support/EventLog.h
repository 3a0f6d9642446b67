#pragma once

#include <JuceHeader.h>

#include <initializer_list>
#include <vector>

namespace lumenfold::test
{
/**
    What a listener was told: one text per call, in the order the calls came.
    A recording listener derives from it and records, as a text naming the
    call and its value, only the kinds of call its test asks about; the test
    compares calls with the texts it expects.
*/
template <typename Kind>
class EventLog
{
public:
    /** Records the kinds listed and ignores the others. */
    explicit EventLog (std::initializer_list<Kind> kindsToRecord) : recorded (kindsToRecord) {}

    juce::StringArray calls;

protected:
    void record (Kind kind, const juce::String& text)
    {
        for (auto k : recorded)
            if (k == kind)
            {
                calls.add (text);
                return;
            }
    }

private:
    std::vector<Kind> recorded;
};
} // namespace lumenfold::test
