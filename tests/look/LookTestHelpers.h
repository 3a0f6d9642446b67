#pragma once

#include <JuceHeader.h>

#include "look/ZRImages.h"
#include "support/FileBytes.h"
#include "support/Painting.h"

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdlib>
#include <initializer_list>
#include <memory>
#include <thread>
#include <vector>

namespace lumenfold::test
{
//==============================================================================
/** Puts an image into the process-wide icon registry for the lifetime of this
    object, then puts back whatever was registered under the name before. */
class ScopedRegistryImage
{
public:
    ScopedRegistryImage (const juce::String& imageName, std::unique_ptr<juce::Drawable> image)
        : name (imageName)
    {
        auto& map = ZRImages::images().map;

        if (auto found = map.find (name); found != map.end())
            previous = std::move (found->second);

        map[name] = std::move (image);
    }

    ~ScopedRegistryImage()
    {
        auto& map = ZRImages::images().map;

        if (previous != nullptr)
            map[name] = std::move (previous);
        else
            map.erase (name);
    }

private:
    juce::String name;
    std::unique_ptr<juce::Drawable> previous;

    JUCE_DECLARE_NON_COPYABLE (ScopedRegistryImage)
};

/** A square 10 by 10 image filled with one colour, as the icons are drawn. */
inline std::unique_ptr<juce::Drawable> makeSquareImage (juce::Colour colour)
{
    auto square = std::make_unique<juce::DrawablePath>();
    juce::Path path;
    path.addRectangle (0.0f, 0.0f, 10.0f, 10.0f);
    square->setPath (path);
    square->setFill (colour);
    return square;
}

//==============================================================================
/** A software renderer that keeps the height of every font set on it, so a test
    can tell the size a look draws its text at. */
class FontRecordingContext : public juce::LowLevelGraphicsSoftwareRenderer
{
public:
    explicit FontRecordingContext (const juce::Image& image)
        : juce::LowLevelGraphicsSoftwareRenderer (image)
    {
    }

    void setFont (const juce::Font& font) override
    {
        heights.push_back (font.getHeight());
        juce::LowLevelGraphicsSoftwareRenderer::setFont (font);
    }

    std::vector<float> heights;
};

//==============================================================================
/** Runs fn on a thread of its own that is refused writes to read-only folders
    even when the tests run as the superuser, whose capabilities would
    otherwise override the folder's permissions. Capabilities belong to the
    thread, so the rest of the process keeps its own. */
template <typename Fn>
void runWithFolderPermissionsEnforced (Fn&& fn)
{
    std::thread worker ([&]
                        {
        __user_cap_header_struct header { _LINUX_CAPABILITY_VERSION_3, 0 };
        __user_cap_data_struct data[2] {};

        if (::syscall (SYS_capget, &header, data) == 0)
        {
            for (auto capability : { CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER })
                data[capability / 32].effective &= ~(1u << (capability % 32));

            ::syscall (SYS_capset, &header, data);
        }

        fn(); });

    worker.join();
}

} // namespace lumenfold::test
