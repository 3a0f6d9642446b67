/*
 * Checks which callbacks the manager's setters raise, in what order and on which thread, then how
 * a bypass change asks for all notes off and how version texts compare. Most setter checks are
 * rows of a table: each builds a fresh manager on a known default file, arranges it, attaches a
 * log and compares the logged texts with the expected list. The threaded tests instead call
 * setters from a second thread and drain the message queue to let the posted callbacks run. The
 * fixtures share the storage singleton's data folder, which they delete before and after use.
 */
#include "core/ZRManager.h"
#include "core/ZRPlayhead.h"
#include "core/ZRProcessor.h"
#include "core/ZRStorage.h"

#include "TestHelpers.h"
#include "core/CoreTestHelpers.h"
#include "engine/ZRLumenfoldModel.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace
{
/** Records every manager callback as "name=value". */
struct CallLog : public ZRManager::Listener
{
    // The log adds itself to the manager and removes itself when destroyed, so it must be declared
    // after the manager and go out of scope before it.
    explicit CallLog (ZRManager& m) : manager (m) { manager.listeners.add (this); }
    ~CallLog() override { manager.listeners.remove (this); }

    // The callback carries no size, so both numbers are read from the manager and packed into one:
    // 900 by 810 gives 900 * 10000 + 810 = 9000810. This stays readable while the height is below
    // 10000.
    void editorSizeChanged() override { add ("editorSize", manager.editorWidth.load() * 10000 + manager.editorHeight.load()); }
    void showSettingsPanelChanged (bool v) override { add ("settings", v); }
    void showInfoPanelChanged (bool v) override { add ("info", v); }
    void showToolTipsChnaged (bool v) override { add ("toolTips", v); }
    void showSavePresetPanelChanged (bool v) override { add ("savePreset", v); }
    void showLibraryPanelChanged (bool v) override { add ("library", v); }
    void controlModeChanged (ZRControlMode v) override { add ("controlMode", (int) v); }
    // The cast drops any fraction, so table rows should use whole percentages, such as 55.0 for
    // "bottomArea=55".
    void bottomAreaYPosPercentChanged (float v) override { add ("bottomArea", (int) v); }
    void showLookBarChanged (bool v) override { add ("lookBar", v); }
    void bypassActiveChanged (bool v) override { add ("bypass", v); }
    void versionIsUptoDateChanged (bool v) override { add ("upToDate", v); }
    void updateAlertActiveChanged (bool v) override { add ("updateAlert", v); }
    // This callback has no value, so a constant 1 stands in its entry.
    void autoFitWindowButtonChanged() override { add ("autoFit", 1); }
    void showSamplePanelChanged (bool v) override { add ("sample", v); }

    // Bools arrive here as 0 or 1, which is why the expected texts read "settings=1" rather than
    // "settings=true".
    void add (const char* name, int value) { calls.push_back (std::string (name) + "=" + std::to_string (value)); }

    ZRManager& manager;
    std::vector<std::string> calls;
};

using Calls = std::vector<std::string>;

/** A manager whose default file says "no update check", so a test sees only the
    callbacks it causes. */
struct NoUpdateCheckFile
{
    NoUpdateCheckFile()
    {
        // Starting from an empty folder keeps files left by an earlier test from influencing the
        // manager. Creating the file below also brings back the folder just deleted.
        ZRStorage::getInstance().dataFolder.deleteRecursively();
        auto file = ZRStorage::getInstance().dataFolder.getChildFile ("pluginDefault.zrx");
        file.create();
        file.replaceWithText ("<quorvale.lumenfold_State><pluginDefaultStateXML updateAlertActive=\"0\"/></quorvale.lumenfold_State>");
    }

    ~NoUpdateCheckFile() { ZRStorage::getInstance().dataFolder.deleteRecursively(); }
};

// The member order matters: the file is written first, then the playhead exists before the manager
// that is given it. Destruction runs backwards, so the manager goes first and the folder is
// deleted last.
struct QuietManager
{
    NoUpdateCheckFile file; // written before the manager reads it
    ZRPlayhead playhead;
    ZRManager manager { nullptr, playhead };
};

// expected is compared whole, so it fixes the order and the number of callbacks as well as their
// values. arrange may be empty, but act is called unconditionally and must be set.
struct SetterCase
{
    const char* name;
    ZRManager::RunMode mode;
    std::function<void (ZRManager&)> arrange;
    std::function<void (ZRManager&)> act;
    Calls expected;

    // GoogleTest finds this by argument lookup and prints the row's name in its messages instead
    // of the raw bytes of the struct.
    friend void PrintTo (const SetterCase& c, std::ostream* os) { *os << c.name; }
};

class ManagerEditorState : public ::testing::TestWithParam<SetterCase>
{
};

TEST_P (ManagerEditorState, SettersNotifyAsTheTableSays)
{
    const auto& c = GetParam();
    // The override has to be in place before the manager is built and must outlast it, so it is
    // declared first.
    const ZRManager::ScopedRunModeOverride mode (c.mode);
    QuietManager quiet;
    auto& manager = quiet.manager;

    // Rows with nothing to arrange pass {}, and calling an empty std::function would throw.
    if (c.arrange)
        c.arrange (manager);

    // The log is attached only after arrange. In "settings closes the sample panel first" the
    // opening of the sample panel is therefore not logged, and the list starts with "sample=0".
    CallLog log (manager);
    c.act (manager);

    // The queue is not drained before this comparison: on this thread a setter is expected to
    // notify its listeners before it returns.
    EXPECT_EQ (log.calls, c.expected);
}

const auto plugin = ZRManager::RunMode::plugin;
const auto standalone = ZRManager::RunMode::standalone;

// Rows that call a setter twice show whether it filters repeats: the library and the bypass notify
// once, the control mode and the editor size each time. Rows about the sample panel run as
// standalone, because in plug-in mode opening it is expected to do nothing. The unchanged bottom
// area row relies on a fresh manager starting at 40.
INSTANTIATE_TEST_SUITE_P (Table, ManagerEditorState, ::testing::Values (
    SetterCase { "settings opens", plugin, {}, [] (ZRManager& m) { m.setShowSettingsPanel (true); }, { "settings=1" } },
    SetterCase { "settings already closed does nothing", standalone,
                 [] (ZRManager& m) { m.setShowSamplePanel (true); },
                 [] (ZRManager& m) { m.setShowSettingsPanel (false); }, {} },
    SetterCase { "settings closes the sample panel first", standalone,
                 [] (ZRManager& m) { m.setShowSamplePanel (true); },
                 [] (ZRManager& m) { m.setShowSettingsPanel (true); }, { "sample=0", "settings=1" } },
    SetterCase { "save preset closes the sample panel first", standalone,
                 [] (ZRManager& m) { m.setShowSamplePanel (true); },
                 [] (ZRManager& m) { m.setShowSavePresetPanel (true); }, { "sample=0", "savePreset=1" } },
    SetterCase { "info stores before closing the sample panel", standalone,
                 [] (ZRManager& m) { m.setShowSamplePanel (true); },
                 [] (ZRManager& m) { m.setShowInfoPanel (true); }, { "sample=0", "info=1" } },
    SetterCase { "plug-in has no sample panel", plugin, {},
                 [] (ZRManager& m) { m.setShowSamplePanel (true); }, {} },
    SetterCase { "standalone sample panel", standalone, {},
                 [] (ZRManager& m) { m.setShowSamplePanel (true); }, { "sample=1" } },
    SetterCase { "library", plugin, {}, [] (ZRManager& m) { m.setShowLibraryPanel (true); m.setShowLibraryPanel (true); }, { "library=1" } },
    SetterCase { "look bar", plugin, {}, [] (ZRManager& m) { m.setShowLookBar (true); }, { "lookBar=1" } },
    SetterCase { "tool tips already on", plugin, {}, [] (ZRManager& m) { m.setShowToolTips (true); }, {} },
    SetterCase { "tool tips off", plugin, {}, [] (ZRManager& m) { m.setShowToolTips (false); }, { "toolTips=0" } },
    SetterCase { "control mode notifies every call", plugin, {},
                 [] (ZRManager& m) { m.setControlMode (ZRControlMode::global); m.setControlMode (ZRControlMode::global); },
                 { "controlMode=0", "controlMode=0" } },
    SetterCase { "control mode closes the library first", plugin,
                 [] (ZRManager& m) { m.setShowLibraryPanel (true); },
                 [] (ZRManager& m) { m.setControlMode (ZRControlMode::control); }, { "library=0", "controlMode=1" } },
    SetterCase { "bypass", plugin, {}, [] (ZRManager& m) { m.setBypassActive (true); m.setBypassActive (true); }, { "bypass=1" } },
    SetterCase { "bottom area unchanged", plugin, {}, [] (ZRManager& m) { m.setBottomAreaYPosPercent (40.0f); }, {} },
    SetterCase { "bottom area", plugin, {}, [] (ZRManager& m) { m.setBottomAreaYPosPercent (55.0f); }, { "bottomArea=55" } },
    SetterCase { "update alert", plugin, {}, [] (ZRManager& m) { m.setUpdateAlertActive (true); }, { "updateAlert=1" } },
    SetterCase { "editor size notifies every call", plugin, {},
                 [] (ZRManager& m) { m.setEditorSize (900, 810); m.setEditorSize (1000, 700, true); },
                 { "editorSize=9000810", "editorSize=10000700" } },
    SetterCase { "auto fit", plugin, {}, [] (ZRManager& m) { m.autoFitWindow(); }, { "autoFit=1" } }),
    [] (const auto& info) { return lumenfold::test::caseName (info.param.name); });

//==============================================================================
TEST (ManagerEditorStateThreads, PostedCallsCarryTheValueCurrentWhenTheyRun)
{
    QuietManager quiet;
    auto& manager = quiet.manager;
    CallLog log (manager);

    std::thread other ([&]
    {
        manager.setShowInfoPanel (true);
        manager.setShowInfoPanel (false);
        manager.setShowInfoPanel (true);
    });
    // After the join the three calls are posted and the stored value is finally true, so what the
    // drain delivers does not depend on timing.
    other.join();

    EXPECT_TRUE (log.calls.empty()) << "no callback runs on another thread";

    // A listener added while the calls wait still hears them.
    CallLog late (manager);
    lumenfold::test::drainMessageQueue();

    // The values set were true, false, true, yet each entry is 1: a posted call reads the value
    // when it runs, and by then the last setter has stored true. There are still three entries, so
    // posts are not merged.
    EXPECT_EQ (log.calls, (Calls { "info=1", "info=1", "info=1" }));
    EXPECT_EQ (late.calls, (Calls { "info=1", "info=1", "info=1" }));
}

TEST (ManagerEditorStateThreads, AQueuedCallNeverReachesADestroyedManager)
{
    struct Counter : public ZRManager::Listener
    {
        void showLookBarChanged (bool) override { ++calls; }
        int calls = 0;
    } counter;

    {
        // The inner scope destroys the manager while the call posted by the other thread is still
        // waiting. The counter is declared outside it, so it is still there to be read after the
        // drain.
        QuietManager quiet;
        quiet.manager.listeners.add (&counter);
        std::thread ([&] { quiet.manager.setShowLookBar (true); }).join();
        quiet.manager.listeners.remove (&counter);
    }

    // Draining only after the scope has closed is the point of the test: the queued call now runs
    // with its manager gone and must do nothing.
    lumenfold::test::drainMessageQueue();
    EXPECT_EQ (counter.calls, 0);
}

TEST (ManagerBypass, EitherDirectionRaisesBothAllNotesOffRequests)
{
    const ZRManager::ScopedRunModeOverride mode (ZRManager::RunMode::plugin);
    ZRProcessor processor;
    processor.prepareToPlay (48000.0, 64);
    auto& manager = processor.manager;
    auto& model = manager.getModel();

    for (auto bypass : { true, false })
    {
        juce::AudioBuffer<float> audio (2, 64);
        juce::MidiBuffer midi;
        // A repeated bypass value raises no callback, so the opposite value is set first to make
        // the later call a real change in both rounds.
        manager.setBypassActive (! bypass);
        processor.processBlock (audio, midi); // serve whatever was pending
        // Whatever the first block sent is dropped, so the count below covers only the block after
        // the change.
        midi.clear();

        manager.setBypassActive (bypass);
        // The model's request is checked before the next block runs, since that block may already
        // serve it.
        EXPECT_TRUE (model.getAllNotesOffRequest()) << bypass;

        processor.processBlock (audio, midi);
        int processorBurst = 0;

        for (const auto metadata : midi)
            if (metadata.getMessage().isControllerOfType (123))
                ++processorBurst;

        // Controller 123 is all-notes-off, and one for each of the 16 MIDI channels makes 16. More
        // are accepted, as the model's own request may add messages to the same block.
        EXPECT_GE (processorBurst, 16) << bypass;
    }
}

//==============================================================================
TEST (ManagerVersions, DottedVersionsCompareByTheirNumbers)
{
    const struct
    {
        const char* a;
        const char* b;
        bool greater;
    } cases[] = {
        { "1.3", "1.2.1", true },   { "1.2.1.0", "1.2.1", false }, { "", "1.2.1", false },
        { "1.10", "1.9", true },    { "1.2.1", "1.2.1", false },   { "1.2.2", "1.2.1", true },
        { "v1.4", "1.3.1", false }, { "1..2", "1.0.1", true },     { "", "", false },
    };

    for (const auto& c : cases)
        EXPECT_EQ (ZRManager::isVersionGreater (c.a, c.b), c.greater) << c.a << " > " << c.b;
}
} // namespace
