/*
 * Loads presets through the manager's thread pool and checks what reaches the model, the current
 * name, the listeners and the file on disk. Presets are mostly made by saving the model with a
 * known probability, sometimes edited as text, and then loaded by name. A load finishes on another
 * thread, so a test calls waitForLoads() before it looks at results, and also drains or runs the
 * message loop where it expects a popup or a listener call. The probability serves as the marker
 * that tells which file was loaded.
 */
#include "LibraryTestTree.h"

#include "TestHelpers.h"
#include "shared/ZRXmlReading.h"
#include "engine/ZRLumenfoldModel.h"

namespace
{
using lumenfold::test::LibraryTreeFixture;
using lumenfold::test::runMessageLoopUntil;

/** Holds a pool thread until released, so loads queued behind it stay queued. */
class BlockingJob : public juce::ThreadPoolJob
{
public:
    // Keeps a reference to the event, so the event must outlive the job; the test waits for the
    // pool to empty before its local event goes away.
    explicit BlockingJob (juce::WaitableEvent& releaseEvent) : juce::ThreadPoolJob ("Blocker"), release (releaseEvent) {}

    JobStatus runJob() override
    {
        // The wait gives up after ten seconds, so a test that never signals cannot hold the pool
        // thread for good.
        release.wait (10000);
        return jobHasFinished;
    }

private:
    juce::WaitableEvent& release;
};

// Creates the factory folder empty before starting the manager, so no factory presets are
// installed and the library holds just what a test puts there.
struct LoadFixture : public LibraryTreeFixture
{
    struct Log : public ZRLibraryManager::Listener
    {
        juce::StringArray loaded;
        void loadedPresetChanged (juce::String name) override { loaded.add (name); }
    };

    Log log;

    void SetUp() override
    {
        LibraryTreeFixture::SetUp();
        ASSERT_TRUE (factory.createDirectory().wasOk());
        startManager();
    }

    void TearDown() override
    {
        // The log is a member of this class and is destroyed before the members of the base class,
        // manager included, so it is taken off the listener list here. This runs after each test,
        // also after those that never added it.
        library().listeners.remove (&log);
        LibraryTreeFixture::TearDown();
    }

    ZRLumenfoldModel& model() const { return manager->getModel(); }

    /** Saves the current state as a preset with this probability, then sets
        the probability to 100 again. */
    void savePresetWithProbability (const juce::String& name, int probability)
    {
        // Saving also makes the preset the current one, so tests that check the name afterwards
        // clear or replace it first. With the model back at 100, a later reading of, say, 40 can
        // only come from the load.
        model().setProbability (probability, false);
        ASSERT_TRUE (library().savePreset (name, "test"));
        model().setProbability (100, false);
    }

    // Runs the message loop while it waits and returns false if jobs remain after five seconds. An
    // empty pool does not mean that messages posted by the loads have been delivered.
    bool waitForLoads()
    {
        return runMessageLoopUntil ([this]
                                    { return manager->getThreadPool().getNumJobs() == 0; },
                                    5000);
    }

    // Edits a saved file behind the manager's back. The null line ending keeps the text's own CR
    // LF pairs as they are. A failed ASSERT leaves this helper but not the test that called it.
    void rewrite (const juce::String& name, const std::function<juce::String (juce::String)>& change)
    {
        const auto file = presetFile (name);
        ASSERT_TRUE (file.replaceWithText (change (file.loadFileAsString()), false, false, nullptr));
    }
};
} // namespace

TEST_F (LoadFixture, OfTwoQueuedLoadsOnlyTheLastRuns)
{
    savePresetWithProbability ("First", 70);
    savePresetWithProbability ("Second", 40);
    library().currentPresetName = "";
    library().listeners.add (&log);

    auto& pool = manager->getThreadPool();
    // Manual reset: a single signal() then frees the blockers on all threads, where an automatic
    // event would free one.
    juce::WaitableEvent release { true };

    // One blocker per pool thread leaves no thread free, so both loads are still queued when the
    // second is requested. The pool deletes the jobs itself.
    for (int i = 0; i < pool.getNumThreads(); ++i)
        pool.addJob (new BlockingJob (release), true);

    library().loadPresetWithName ("First");
    library().loadPresetWithName ("Second");
    release.signal();

    ASSERT_TRUE (waitForLoads());
    lumenfold::test::drainMessageQueue();

    EXPECT_EQ (model().getProbability(), 40);
    EXPECT_EQ (library().currentPresetName, "Second");
    EXPECT_TRUE (model().getAllNotesOffRequest());
    EXPECT_FALSE (log.loaded.isEmpty());

    // The name may be reported more than once, so the entries are checked one by one rather than
    // counted; First must not be among them.
    for (const auto& name : log.loaded)
        EXPECT_EQ (name, "Second");
}

// Nothing holds the pool here, so the first load may already be running when the second is
// requested. Whichever way that falls, the second has to finish last and leave its 40.
TEST_F (LoadFixture, ALoadAfterARunningOneWaitsAndBothBecomeCurrentInTurn)
{
    savePresetWithProbability ("First", 70);
    savePresetWithProbability ("Second", 40);

    library().loadPresetWithName ("First");
    library().loadPresetWithName ("Second");
    ASSERT_TRUE (waitForLoads());

    EXPECT_EQ (model().getProbability(), 40);
    EXPECT_EQ (library().currentPresetName, "Second");
}

TEST_F (LoadFixture, ARootTagInAnotherLetterCaseLoads)
{
    savePresetWithProbability ("Cased", 55);
    // The replacement hits the opening and the closing tag alike, so the text stays well-formed
    // XML.
    rewrite ("Cased", [] (juce::String text)
             { return text.replace ("ZRPresetTag", "zrpresetTAG"); });
    library().currentPresetName = "";

    library().loadPresetWithName ("Cased");
    ASSERT_TRUE (waitForLoads());

    EXPECT_EQ (model().getProbability(), 55);
    EXPECT_EQ (library().currentPresetName, "Cased");
}

TEST_F (LoadFixture, WithoutALoadedPatternTheFileIsWrittenBackWithNone)
{
    savePresetWithProbability ("Slots", 60);
    // Makes the file contradict itself: no flag for a loaded pattern, yet slot 5 is named. The
    // missing flag wins, so loading gives -1 and corrects the file. Slot 2 is set in memory to
    // show that the old value is dropped.
    rewrite ("Slots", [] (juce::String text)
             { return text.replace (" isPatternLoaded=\"0\"", "").replace ("loadedPattern=\"-1\"", "loadedPattern=\"5\""); });
    library().loadedPattern = 2;

    library().loadPresetWithName ("Slots");
    ASSERT_TRUE (waitForLoads());

    EXPECT_EQ (library().loadedPattern, -1);
    const auto text = presetFile ("Slots").loadFileAsString();
    EXPECT_TRUE (text.contains ("loadedPattern=\"-1\""));
    EXPECT_TRUE (text.contains ("\r\n")) << "in the writer's form";
}

TEST_F (LoadFixture, WithALoadedPatternTheSlotIsTakenAndTheFileLeftAlone)
{
    savePresetWithProbability ("Slots", 60);
    rewrite ("Slots", [] (juce::String text)
             { return text.replace ("isPatternLoaded=\"0\"", "isPatternLoaded=\"1\"").replace ("loadedPattern=\"-1\"", "loadedPattern=\"5\""); });
    const auto before = presetFile ("Slots").loadFileAsString();

    library().loadPresetWithName ("Slots");
    ASSERT_TRUE (waitForLoads());

    EXPECT_EQ (library().loadedPattern, 5);
    EXPECT_EQ (presetFile ("Slots").loadFileAsString(), before);
}

TEST_F (LoadFixture, AMissingOrForeignFileChangesNothingAndSaysSoByName)
{
    savePresetWithProbability ("Current", 60);
    writeFile (presetFile ("Foreign"), "<Other v=\"1\"><Lumenweave probability=\"10\"/></Other>");
    writeFile (presetFile ("Broken"), "not xml at all");
    // 80 differs from the saved 60, from the 10 in the foreign file and from the default of 100,
    // so any load that slipped through would show.
    model().setProbability (80, false);

    for (const auto* name : {"Missing", "Foreign", "Broken"})
    {
        library().loadPresetWithName (name);
        ASSERT_TRUE (waitForLoads());
        lumenfold::test::drainMessageQueue();

        EXPECT_EQ (library().currentPresetName, "Current") << name;
        EXPECT_EQ (model().getProbability(), 80) << name;

        auto& popups = manager->getPopupController();
        ASSERT_EQ (popupKinds (*manager), std::vector<juce::String> { "9" }) << name;
        EXPECT_EQ (popups.getTopPopup()->getLabel().getText(), "Failed to load preset with name:\r\n\r\n" + juce::String (name));
        // Closes the popup so that the next name again finds exactly one.
        popups.getTopPopup()->pressButton (ZRPopupController::ButtonSlot::ok);
    }
}

TEST_F (LoadFixture, APresetOfANewerVersionShowsPopup11AndLeavesNameAndFileAlone)
{
    savePresetWithProbability ("Current", 60);
    savePresetWithProbability ("Newer", 20);
    // Besides the higher version this adds a blank inside the tag. XML parsing does not keep such
    // a blank, so if the file were written back, the comparison of the text would fail.
    rewrite ("Newer", [] (juce::String text)
             { return text.replace (" v=\"1\"", " v=\"2\"").replace ("isPatternLoaded=\"0\"", "isPatternLoaded=\"0\" "); });
    library().currentPresetName = "Current";
    library().listeners.add (&log);
    const auto before = presetFile ("Newer").loadFileAsString();

    library().loadPresetWithName ("Newer");
    ASSERT_TRUE (waitForLoads());
    ASSERT_TRUE (runMessageLoopUntil ([this]
                                      { return manager->getPopupController().getNumPopups() > 0; }));

    EXPECT_EQ (popupKinds (*manager), std::vector<juce::String> { "11" });
    EXPECT_EQ (library().currentPresetName, "Current");
    EXPECT_EQ (model().getProbability(), 100);
    EXPECT_EQ (presetFile ("Newer").loadFileAsString(), before);
    EXPECT_TRUE (log.loaded.isEmpty());
}

TEST_F (LoadFixture, TwoFilesOfOneNameLoadTheOneTheWalkMeetsFirst)
{
    savePresetWithProbability ("Twin", 30);
    const auto other = presetFile ("Sub/Twin");
    ASSERT_TRUE (other.getParentDirectory().createDirectory().wasOk());
    ASSERT_TRUE (other.replaceWithText (presetFile ("Twin").loadFileAsString().replace ("probability=\"30\"", "probability=\"75\""),
                                        false, false, nullptr));
    // The second file was written without the manager, so the list has to be rescanned. Which twin
    // the walk meets first depends on the folder order, and the expected value, 75 or 30, follows
    // from what getPresetFile returns.
    library().updatePresetList();

    library().loadPresetWithName ("Twin");
    ASSERT_TRUE (waitForLoads());

    EXPECT_EQ (model().getProbability(), library().getPresetFile ("Twin") == other ? 75 : 30);
}
