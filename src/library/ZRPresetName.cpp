#include "library/ZRPresetName.h"

#include "engine/ZRGlobal.h"

bool ZRPresetName::fitsFileName (const juce::String& name)
{
    if (name.isEmpty() || name.containsChar ('/'))
        return false;

    // Counting stops early: a name of megabytes costs no more than a short one.
    const auto addedBytes = (size_t) ZRGlobal::presetFileExtension.getNumBytesAsUTF8() + 1 + (size_t) temporaryNameBytes;

    if (addedBytes > (size_t) maximumFileNameBytes)
        return false;

    const auto budget = (size_t) maximumFileNameBytes - addedBytes;
    size_t bytes = 0;

    for (auto p = name.getCharPointer(); !p.isEmpty(); ++p)
    {
        bytes += juce::CharPointer_UTF8::getBytesRequiredFor (*p);

        if (bytes > budget)
            return false;
    }

    return true;
}

juce::String ZRPresetName::shownName (const juce::String& name)
{
    auto p = name.getCharPointer();

    for (int i = 0; i < maximumShownCharacters; ++i, ++p)
        if (p.isEmpty())
            return name;

    if (p.isEmpty())
        return name;

    // Three full stops rather than the ellipsis sign, which not every face holds.
    return juce::String (name.getCharPointer(), (size_t) (maximumShownCharacters - 3)) + "...";
}
