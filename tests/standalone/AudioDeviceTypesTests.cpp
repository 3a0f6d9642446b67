#include <JuceHeader.h>
#include <gtest/gtest.h>

namespace
{
// The application must work on plain ALSA machines and on JACK or PipeWire
// setups alike, so both kinds of device are built in. JACK's library is loaded
// only when the list is made, so this also shows that a machine without a JACK
// server still gets its ALSA devices.
TEST (AudioDeviceTypes, OfferAlsaAndJack)
{
    juce::AudioDeviceManager deviceManager;

    juce::StringArray names;

    for (auto* type : deviceManager.getAvailableDeviceTypes())
        names.add (type->getTypeName());

#if JUCE_LINUX
    EXPECT_TRUE (names.contains ("ALSA")) << names.joinIntoString (", ");
    EXPECT_TRUE (names.contains ("JACK")) << names.joinIntoString (", ");
#else
    EXPECT_FALSE (names.isEmpty());
#endif
}
} // namespace
