#pragma once

#include <JuceHeader.h>

#include <memory>

class ZRManager;

/**
    Builds a preset file's document from the current state: the root element with
    the preset's own attributes, then the manager's state in its preset form. The
    one builder behind saving a preset and writing the built-in presets.
*/
class ZRPresetDocument
{
public:
    /** The root "ZRPresetTag" with "plugin-version", "name", "author", "favorite"
        "0" and "isPatternLoaded", followed by what ZRManager::saveStateToXml
        writes in preset form. */
    static std::unique_ptr<juce::XmlElement> create (ZRManager& manager,
                                                     const juce::String& name,
                                                     const juce::String& author,
                                                     bool isPatternLoaded);

private:
    ZRPresetDocument() = delete;
};
