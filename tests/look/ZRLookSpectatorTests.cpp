#include <JuceHeader.h>
#include <gtest/gtest.h>

#include "LookManagerRig.h"
#include "TestHelpers.h"
#include "core/CoreTestHelpers.h"
#include "core/ZRProcessor.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

// Spectator mode closes the side panels through the manager while it holds
// the look lock, so the look lock comes before the manager's.

namespace
{
using Calls = std::vector<std::string>;

/** Panel closings and spectator changes in the order they are told. */
struct PanelLog : public ZRManager::Listener, public ZRLookManager::Listener
{
    PanelLog (ZRManager& m, ZRLookManager& l) : manager (m), look (l)
    {
        manager.listeners.add (this);
        look.listeners.add (this);
    }

    ~PanelLog() override
    {
        look.listeners.remove (this);
        manager.listeners.remove (this);
    }

    void showInfoPanelChanged (bool v) override { add ("info", v); }
    void showSettingsPanelChanged (bool v) override { add ("settings", v); }
    void showLibraryPanelChanged (bool v) override { add ("library", v); }
    void showSamplePanelChanged (bool v) override { add ("sample", v); }
    void showSavePresetPanelChanged (bool v) override { add ("savePreset", v); }
    void spectatorModeChanged (bool v) override { add ("spectator", v); }

    void add (const char* name, bool value) { calls.push_back (std::string (name) + "=" + (value ? "1" : "0")); }

    ZRManager& manager;
    ZRLookManager& look;
    Calls calls;
};

struct SpectatorCase
{
    const char* name;
    ZRManager::RunMode mode;
    bool info, settings, library, sample, savePreset; // open before the switch
    Calls expected;

    friend void PrintTo (const SpectatorCase& c, std::ostream* os) { *os << c.name; }
};

class SpectatorMode : public ::testing::TestWithParam<SpectatorCase>
{
};

TEST_P (SpectatorMode, ClosesTheOpenPanelsInOrderBeforeTellingItsListeners)
{
    const auto& c = GetParam();

    for (const auto on : { true, false })
    {
        const ZRManager::ScopedRunModeOverride mode (c.mode);
        ZRPlayhead playhead;
        ZRManager manager (nullptr, playhead);
        auto& look = manager.getLookManager();

        if (! on)
            look.setSpectatorMode (true);

        // Opened without telling anyone, so the sample panel can be open beside
        // the panels whose setters would close it.
        manager.showInfoPanel = c.info;
        manager.showSettingsPanel = c.settings;
        manager.showLibraryPanel = c.library;
        manager.showSamplePanel = c.sample;
        manager.showSavePresetPanel = c.savePreset;

        PanelLog log (manager, look);
        look.setSpectatorMode (on);

        auto expected = c.expected;
        expected.push_back (on ? "spectator=1" : "spectator=0");
        EXPECT_EQ (log.calls, expected) << (on ? "switching on" : "switching off");
        EXPECT_EQ (look.spectatorMode, on);
    }
}

INSTANTIATE_TEST_SUITE_P (Table, SpectatorMode, ::testing::Values (
    SpectatorCase { "plug-in with every panel open", ZRManager::RunMode::plugin, true, true, true, false, true,
                    { "info=0", "settings=0", "library=0", "savePreset=0" } },
    SpectatorCase { "standalone library sample and save preset", ZRManager::RunMode::standalone, false, false, true, true, true,
                    { "library=0", "sample=0", "savePreset=0" } },
    SpectatorCase { "nothing open", ZRManager::RunMode::standalone, false, false, false, false, false, {} }),
    [] (const auto& info) { return lumenfold::test::caseName (info.param.name); });

TEST (SpectatorModeSwitch, TheSameModeAgainDoesNothing)
{
    const ZRManager::ScopedRunModeOverride mode (ZRManager::RunMode::plugin);
    ZRPlayhead playhead;
    ZRManager manager (nullptr, playhead);
    auto& look = manager.getLookManager();
    manager.showInfoPanel = true;

    PanelLog log (manager, look);
    look.setSpectatorMode (false);

    EXPECT_TRUE (log.calls.empty());
    EXPECT_TRUE (manager.showInfoPanel.load());
}

//==============================================================================
/** State loads on the host's thread (callback lock, look lock, manager lock)
    against spectator switches from another thread and from the message thread
    (look lock, manager lock), state saves (manager lock, then look lock, one
    after the other) and audio blocks under the callback lock. Any path taking
    two of these locks the other way round stalls within a few rounds. */
TEST (SpectatorModeSwitch, StateLoadsAgainstSpectatorSwitchesNeverDeadlock)
{
    const ZRManager::ScopedRunModeOverride mode (ZRManager::RunMode::plugin);
    ZRProcessor processor;
    processor.prepareToPlay (48000.0, 64);
    auto& manager = processor.manager;
    auto& look = manager.getLookManager();

    juce::XmlElement states[2] { juce::XmlElement (ZRGlobal::stateXmlTag), juce::XmlElement (ZRGlobal::stateXmlTag) };

    for (int i = 0; i < 2; ++i)
    {
        manager.saveStateToXml (&states[i], false);
        states[i].getChildByName ("lookManager")->setAttribute ("spectatorMode", i);
    }

    // Listeners on the message thread that read the look and the manager.
    PanelLog log (manager, look);

    constexpr int loads = 150;
    constexpr int switches = 3000;
    std::atomic<int> running { 4 };

    std::thread host ([&]
    {
        for (int i = 0; i < loads; ++i)
            manager.loadStateFromXml (&states[i % 2], false);

        --running;
    });

    std::thread other ([&]
    {
        for (int i = 0; i < switches; ++i)
            look.setSpectatorMode ((i % 2) == 0);

        --running;
    });

    std::thread saver ([&]
    {
        for (int i = 0; i < loads; ++i)
        {
            juce::XmlElement state (ZRGlobal::stateXmlTag);
            manager.saveStateToXml (&state, false);
        }

        --running;
    });

    std::thread audio ([&]
    {
        juce::AudioBuffer<float> buffer (2, 64);
        juce::MidiBuffer midi;

        for (int i = 0; i < switches; ++i)
        {
            const juce::ScopedLock block (processor.getCallbackLock());
            midi.clear();
            processor.processBlock (buffer, midi);
        }

        --running;
    });

    const auto deadline = juce::Time::getMillisecondCounter() + 120000;

    for (int i = 0; running > 0; ++i)
    {
        if (juce::Time::getMillisecondCounter() > deadline)
        {
            // The threads wait on each other's locks and cannot be joined.
            std::fprintf (stderr, "state loads and spectator switches deadlocked\n");
            std::_Exit (1);
        }

        look.setSpectatorMode ((i % 3) == 0);
        juce::MessageManager::getInstance()->runDispatchLoopUntil (1);
    }

    host.join();
    other.join();
    saver.join();
    audio.join();
    lumenfold::test::drainMessageQueue();

    EXPECT_FALSE (log.calls.empty());
}
} // namespace
