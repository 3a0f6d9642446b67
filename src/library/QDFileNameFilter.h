#pragma once

#include <JuceHeader.h>

#include "library/ZRTextFilter.h"

//==============================================================================
/**
    The input filter of the save dialog's fields: the search box's rule with
    the characters a preset file name may hold besides letters and digits, so
    a typed name never loses characters when it becomes a file name.
*/
class QDFileNameFilter : public ZRTextFilter
{
public:
    /** Letters, digits and these. */
    static constexpr const char* fileNameCharacters = " -_()";

    explicit QDFileNameFilter (const juce::String& allowed = fileNameCharacters);
    ~QDFileNameFilter() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QDFileNameFilter)
};
