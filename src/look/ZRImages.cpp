#include "ZRImages.h"

ZRImages& ZRImages::images()
{
    static ZRImages instance;
    return instance;
}

ZRImages::ZRImages() = default;

juce::Drawable* ZRImages::get (const juce::String& imageName)
{
    auto& registry = images().map;
    const auto found = registry.find (imageName);
    return found != registry.end() ? found->second.get() : nullptr;
}
