#include "ZRImages.h"

#include <BinaryData.h>

ZRImages& ZRImages::images()
{
    static ZRImages instance;
    return instance;
}

ZRImages::ZRImages()
{
    // Every vector and raster resource, parsed once. The image name drops the
    // four characters of the extension, so "import_svg" is "import"; the second
    // magnifier ("magnify_svg2") ends otherwise and stays out of the registry.
    for (int i = 0; i < BinaryData::namedResourceListSize; ++i)
    {
        const auto* resourceName = BinaryData::namedResourceList[i];
        const juce::String name (resourceName);

        if (! (name.endsWithIgnoreCase ("_svg") || name.endsWithIgnoreCase ("_png")))
            continue;

        int size = 0;
        const auto* data = BinaryData::getNamedResource (resourceName, size);
        auto drawable = data != nullptr ? juce::Drawable::createFromImageData (data, (size_t) size) : nullptr;

        // An unparseable image keeps an empty entry, which get() reports as null.
        map[name.dropLastCharacters (4)] = std::move (drawable);
    }
}

juce::Drawable* ZRImages::get (const juce::String& imageName)
{
    auto& registry = images().map;
    const auto found = registry.find (imageName);
    return found != registry.end() ? found->second.get() : nullptr;
}
