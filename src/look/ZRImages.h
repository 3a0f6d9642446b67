#pragma once

#include <JuceHeader.h>

#include <memory>
#include <unordered_map>

/**
    The registry of embedded icons, by image name (the resource name without its
    "_svg" or "_png"). Made once on first use; afterwards only read. The drawables
    are shared: a component that recolours one works on its own copy.
*/
class ZRImages
{
public:
    static ZRImages& images();

    /** The registry's drawable, still owned by the registry, or null for a name
        that is not registered or whose data could not be parsed. Callers check. */
    static juce::Drawable* get (const juce::String& imageName);

    std::unordered_map<juce::String, std::unique_ptr<juce::Drawable>> map;

private:
    ZRImages();
};
