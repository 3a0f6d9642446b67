/*
 * Passes the allowed extra characters on to the text filter it extends.
 */
#include "library/QDFileNameFilter.h"

QDFileNameFilter::QDFileNameFilter (const juce::String& allowed)
    : ZRTextFilter (allowed)
{
}

QDFileNameFilter::~QDFileNameFilter() = default;
