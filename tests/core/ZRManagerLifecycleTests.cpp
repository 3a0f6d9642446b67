/*
 * Builds real ZRManager and ZRProcessor objects and checks the order in which they come up and go
 * down, what teardown does to jobs on the shared worker pool, which folders construction creates,
 * and how the update alert switch passes through pluginDefault.zrx. Order is seen through step
 * names that the manager reports to a globally registered LifecycleObserver, so a recorder has to
 * exist before the object it watches and outlive it. The default file tests delete the data folder
 * at both ends, because they write to the path held by the ZRStorage singleton. The job tests hold
 * pool threads on events to control what is running when teardown begins.
 */
#include "core/ZRManager.h"
#include "core/ZRPlayhead.h"
#include "core/ZRProcessor.h"
#include "core/ZRStorage.h"
#include "core/ZRThreadPool.h"

#include "TestHelpers.h"
#include "core/CoreTestHelpers.h"
#include "engine/ZRGlobal.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <thread>
#include <string>
#include <vector>

namespace
{
// Registers itself for its own lifetime. The destructor sets the observer to nullptr rather than
// to a previous one, so two recorders must not overlap. The vector has no lock, so this type suits
// steps reported on the test's own thread; the test with a job that reports steps uses a locked
// variant.
struct StepRecorder : public ZRManager::LifecycleObserver
{
    StepRecorder() { ZRManager::setLifecycleObserver (this); }
    ~StepRecorder() override { ZRManager::setLifecycleObserver (nullptr); }

    void managerStep (const char* step) override { steps.push_back (step); }

    std::vector<std::string> steps;
};

juce::File pluginDefaultFile()
{
    return ZRStorage::getInstance().dataFolder.getChildFile ("pluginDefault.zrx");
}

/** Leaves no default file behind, whatever a test wrote. */
struct CleanDataFolder
{
    // Deleting at the start as well keeps a file left by an aborted run from switching alerts off
    // here. Declare this before the manager, so that the manager is gone when the folder is
    // deleted again.
    CleanDataFolder() { ZRStorage::getInstance().dataFolder.deleteRecursively(); }
    ~CleanDataFolder() { ZRStorage::getInstance().dataFolder.deleteRecursively(); }
};

//==============================================================================
TEST (ManagerLifecycle, BuildsItsManagersInOrderAndTearsThemDownInReverseDeclarationOrder)
{
    // The modes differ in one step: standalone reports "sampler" between "members" and "model",
    // plugin mode does not. "~sampler" is in both lists, so that teardown step is reported even
    // when no sampler was built. "~poolJobs" precedes the managers' own steps, so jobs are
    // finished while the managers still exist. "midiRecorder" is built last and also torn down
    // last, which is why the lists are not mirror images.
    const struct
    {
        ZRManager::RunMode mode;
        std::vector<std::string> expected;
    } cases[] = {
        { ZRManager::RunMode::plugin,
          { "members", "model", "libraryManager", "midiMappingsManager", "lookManager", "midiRecorder",
            "pluginDefaultFile", "updateCheck",
            "~versionChecker", "~requests", "~poolJobs", "~sampler", "~lookManager", "~midiMappingsManager",
            "~libraryManager", "~model", "~midiRecorder" } },
        { ZRManager::RunMode::standalone,
          { "members", "sampler", "model", "libraryManager", "midiMappingsManager", "lookManager", "midiRecorder",
            "pluginDefaultFile", "updateCheck",
            "~versionChecker", "~requests", "~poolJobs", "~sampler", "~lookManager", "~midiMappingsManager",
            "~libraryManager", "~model", "~midiRecorder" } },
    };

    for (const auto& c : cases)
    {
        const CleanDataFolder clean;
        // Must be in place before the manager is constructed, because that is when the sampler is
        // built or left out.
        const ZRManager::ScopedRunModeOverride mode (c.mode);
        StepRecorder recorder;
        {
            // The inner scope destroys the manager before the comparison, so the "~" steps are
            // already recorded.
            ZRPlayhead playhead;
            ZRManager manager (nullptr, playhead);
            EXPECT_EQ (manager.getSampler() != nullptr, c.mode == ZRManager::RunMode::standalone);
        }

        EXPECT_EQ (recorder.steps, c.expected);
    }
}

TEST (ManagerLifecycle, TheProcessorBuildsItsManagerBeforeItsPlayhead)
{
    // The processor declares its manager first, so the manager receives a reference to a playhead
    // whose constructor has not run yet. The member's address is already fixed by then, and
    // comparing addresses proves that both sides mean the same object.
    ZRProcessor processor;
    EXPECT_EQ (&processor.manager.getPlayhead(), &processor.playhead);
    EXPECT_EQ (processor.manager.getProcessor(), &processor);
    EXPECT_EQ (processor.playhead.processor, &processor);
}

TEST (ManagerLifecycle, ManagersShareOneWorkerPool)
{
    ZRPlayhead playhead;
    auto first = std::make_unique<ZRManager> (nullptr, playhead);
    auto* pool = &first->getThreadPool();
    {
        ZRManager second (nullptr, playhead);
        EXPECT_EQ (&second.getThreadPool(), pool);
    }

    // Asked again once the second manager is gone: its teardown must not replace the pool that the
    // first one still uses.
    EXPECT_EQ (&first->getThreadPool(), pool);
}

//==============================================================================
/** A pool job of a manager that records whether it ran, and can be held running. */
struct ManagerJob : public ZRThreadPool::OwnedJob
{
    // The owner is the address of the manager the job belongs to. Teardown selects jobs by it, so
    // a wrong owner would leave a job running past its manager or drop it along with another one.
    ManagerJob (const void* owner, std::atomic<int>& runsToCount, juce::WaitableEvent* gateToWaitFor = nullptr)
        : OwnedJob ("LoadProjectJob", owner), runs (runsToCount), gate (gateToWaitFor) {}

    // Signals started before blocking, so a test can tell that a pool thread has really taken the
    // job. The count goes up only after the gate, so a job dropped from the queue leaves it
    // unchanged. The ten-second limit keeps a forgotten gate from blocking a pool thread forever.
    JobStatus runJob() override
    {
        started.signal();

        if (gate != nullptr)
            gate->wait (10000);

        ++runs;
        return jobHasFinished;
    }

    // The counter and the gate belong to the test and must outlive the job.
    std::atomic<int>& runs;
    juce::WaitableEvent* gate;
    juce::WaitableEvent started;
};

TEST (ManagerLifecycle, TeardownWaitsForItsOwnJobsAndDropsQueuedOnesButLeavesOtherInstancesJobs)
{
    ZRPlayhead playhead;
    auto doomed = std::make_unique<ZRManager> (nullptr, playhead);
    ZRManager survivor (nullptr, playhead);
    // Taken from the survivor, so the reference does not depend on the manager that is about to be
    // destroyed.
    auto& pool = survivor.getThreadPool();

    // Hold every pool thread: one with the doomed manager's running job, the others
    // with the survivor's, so both managers' next jobs wait in the queue.
    juce::WaitableEvent release (true);
    std::atomic<int> doomedRuns { 0 }, survivorRuns { 0 };
    // The array owns the jobs, and addJob gets false so that the pool does not delete them. The
    // test can therefore still ask about a dropped job.
    juce::OwnedArray<ManagerJob> jobs;

    // The release event is manual-reset: one signal lets all held jobs go and stays set for any
    // that wait later.
    auto* running = jobs.add (new ManagerJob (doomed.get(), doomedRuns, &release));
    pool.addJob (running, false);
    ASSERT_TRUE (running->started.wait (5000));

    // Starts at 1 because the doomed manager's job already occupies a thread: a pool of four gets
    // three holders. Waiting for each start ensures that no thread is left free to pick up the
    // jobs queued next.
    for (int i = 1; i < pool.getNumThreads(); ++i)
    {
        auto* holder = jobs.add (new ManagerJob (&survivor, survivorRuns, &release));
        pool.addJob (holder, false);
        ASSERT_TRUE (holder->started.wait (5000));
    }

    // These two have no gate, so they would run at once if any pool thread were idle.
    auto* queuedDoomed = jobs.add (new ManagerJob (doomed.get(), doomedRuns));
    auto* queuedSurvivor = jobs.add (new ManagerJob (&survivor, survivorRuns));
    pool.addJob (queuedDoomed, false);
    pool.addJob (queuedSurvivor, false);

    // Let the held jobs go only once the teardown has dropped the queued job and is
    // waiting for the running one (or after five seconds, when it never drops it).
    std::thread releaser ([&]
    {
        for (int i = 0; i < 5000 && pool.contains (queuedDoomed); ++i)
            juce::Thread::sleep (1);

        // The queued job leaving the pool does not prove that teardown has reached its wait for
        // the running one; this pause gives it time to get there.
        juce::Thread::sleep (20);
        release.signal();
    });
    // Blocks until the running job ends, so the gate has to be opened from another thread.
    // Signalling after this line would come too late.
    doomed.reset();

    // The running job was waited for; the queued one never ran and never will.
    EXPECT_EQ (doomedRuns.load(), 1);
    EXPECT_FALSE (pool.contains (queuedDoomed));

    releaser.join();

    for (auto* job : jobs)
    {
        // Teardown has already settled the doomed manager's jobs, so only the survivor's are
        // waited for. The test compares with the survivor because doomed.get() is null by now.
        const auto finished = job->getOwner() != &survivor || pool.waitForJobToFinish (job, 5000);
        EXPECT_TRUE (finished);
    }

    // The holders take all threads but one and the queued job adds one: with four threads, 3 + 1 =
    // 4.
    EXPECT_EQ (survivorRuns.load(), pool.getNumThreads());
    // Repeated after the queue has emptied, to show that the dropped job did not run late.
    EXPECT_EQ (doomedRuns.load(), 1);

    // The jobs array is declared after the survivor and so destroyed before it. The pool must have
    // let go of these jobs by then, which the survivor's own teardown would be too late to ensure.
    pool.removeAndWaitForJobsOf (&survivor, false);
}

TEST (ManagerLifecycle, TheProcessorFinishesItsManagersJobsBeforeItsPlayheadGoes)
{
    // The processor destroys its playhead before its manager (they are declared the
    // other way round), while a preset job of the manager may still be running and
    // reach the playhead: the job must be done before the playhead goes.
    struct Steps : public ZRManager::LifecycleObserver
    {
        Steps() { ZRManager::setLifecycleObserver (this); }
        ~Steps() override { ZRManager::setLifecycleObserver (nullptr); }

        void managerStep (const char* step) override
        {
            // Steps arrive both from the pool thread running the job and from the thread
            // destroying the processor.
            const juce::ScopedLock sl (lock);
            steps.push_back (step);
        }

        // Returns -1 for a step that was not recorded.
        std::ptrdiff_t indexOf (const std::string& step) const
        {
            const juce::ScopedLock sl (lock);
            const auto found = std::find (steps.begin(), steps.end(), step);
            return found == steps.end() ? -1 : found - steps.begin();
        }

        juce::CriticalSection lock;
        std::vector<std::string> steps;
    } recorder;

    auto processor = std::make_unique<ZRProcessor>();

    struct PlayheadJob : public ZRThreadPool::OwnedJob
    {
        PlayheadJob (ZRProcessor& p, juce::WaitableEvent& g)
            : OwnedJob ("LoadProjectJob", &p.manager)
            , playhead (p.playhead)
            , gate (g)
        {
        }

        JobStatus runJob() override
        {
            started.signal();
            gate.wait (10000);

            // What a preset load does: it changes the playhead under its lock.
            const ZRPlayhead::ScopedChangeLock changeLock (playhead);
            // Traced after the change lock is taken, so the step marks a moment when the job was
            // really using the playhead.
            ZRManager::traceStep ("job reached the playhead");
            return jobHasFinished;
        }

        ZRPlayhead& playhead;
        juce::WaitableEvent& gate;
        juce::WaitableEvent started;
    };

    juce::WaitableEvent release (true);
    // Lives on the stack, so the pool must not delete it, and the processor's teardown has to
    // finish it before the test returns.
    PlayheadJob job (*processor, release);
    processor->manager.getThreadPool().addJob (&job, false);
    ASSERT_TRUE (job.started.wait (5000));

    std::thread releaser ([&release]
                          {
                              // Leaves the processor's destruction time to run into the held job.
                              // If it did not wait, "~playhead" would be recorded during this
                              // pause, ahead of the job's step.
                              juce::Thread::sleep (50);
                              release.signal(); });
    processor.reset();
    releaser.join();

    const auto jobDone = recorder.indexOf ("job reached the playhead");
    const auto jobsStopped = recorder.indexOf ("~poolJobs");
    const auto playheadGone = recorder.indexOf ("~playhead");

    // Without this check a job that never ran would give -1 and pass the comparison below as the
    // earliest step.
    ASSERT_GE (jobDone, 0);
    ASSERT_GE (playheadGone, 0);
    EXPECT_LT (jobDone, jobsStopped);
    EXPECT_LT (jobsStopped, playheadGone);
}

//==============================================================================
TEST (ManagerFolders, PresetFoldersExistAfterConstructionAndTheDataFolderOnlyOnceWrittenTo)
{
    const CleanDataFolder clean;
    const auto& storage = ZRStorage::getInstance();
    // Goes two levels above the presets root, so construction has to create the missing parents as
    // well.
    storage.presetsRoot.getParentDirectory().getParentDirectory().deleteRecursively();

    ZRPlayhead playhead;
    ZRManager manager (nullptr, playhead);

    EXPECT_TRUE (storage.presetsRoot.isDirectory());
    EXPECT_TRUE (storage.factoryFolder.isDirectory());
    EXPECT_FALSE (storage.dataFolder.exists());
    EXPECT_FALSE (storage.userFolder.exists());
    EXPECT_FALSE (storage.expansionsFolder.exists());
    EXPECT_EQ (manager.dataFolder, storage.dataFolder);

    // Alerts start on, so switching them off is a real change and causes the first write. Passing
    // true would write nothing and leave the folder missing.
    manager.setUpdateAlertActive (false);
    EXPECT_TRUE (storage.dataFolder.isDirectory());
    EXPECT_TRUE (pluginDefaultFile().existsAsFile());
}

TEST (ManagerFolders, AnExistingFactoryFolderIsLeftAsItIs)
{
    const auto& storage = ZRStorage::getInstance();
    // Emptied and recreated, so that zero children afterwards means construction put nothing into
    // a folder it found.
    storage.factoryFolder.deleteRecursively();
    ASSERT_TRUE (storage.factoryFolder.createDirectory());

    ZRPlayhead playhead;
    ZRManager manager (nullptr, playhead);

    EXPECT_EQ (storage.factoryFolder.getNumberOfChildFiles (juce::File::findFilesAndDirectories), 0);
}

//==============================================================================
struct DefaultFileCase
{
    const char* name;
    // Null means that no file is written at all.
    const char* contents;
    bool expected;

    friend void PrintTo (const DefaultFileCase& c, std::ostream* os) { *os << c.name; }
};

class ManagerDefaultFile : public ::testing::TestWithParam<DefaultFileCase>
{
};

TEST_P (ManagerDefaultFile, UpdateAlertSwitchIsReadFromTheDefaultFile)
{
    const auto& c = GetParam();
    const CleanDataFolder clean;

    if (c.contents != nullptr)
    {
        // The data folder has just been deleted; create() makes the missing parent folder along
        // with the file.
        ASSERT_TRUE (pluginDefaultFile().create());
        ASSERT_TRUE (pluginDefaultFile().replaceWithText (c.contents));
    }

    StepRecorder recorder;
    ZRPlayhead playhead;
    ZRManager manager (nullptr, playhead);

    EXPECT_EQ (manager.updateAlertActive.load(), c.expected);
    // Switching alerts off must also skip the check itself, so the file has to be read before
    // construction reaches that step.
    EXPECT_EQ (std::find (recorder.steps.begin(), recorder.steps.end(), "updateCheck") != recorder.steps.end(), c.expected);
}

// The value is joined to the neighbouring string literals, so it must be a literal itself.
#define LUMENFOLD_DEFAULT_FILE(value) \
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<quorvale.lumenfold_State pv=\"1.3.1\">\r\n" \
    "  <pluginDefaultStateXML updateAlertActive=\"" value "\"/>\r\n</quorvale.lumenfold_State>\r\n"

// Alerts go off only if the attribute is found on the expected child and does not read as true:
// "0", "false", "no" and an empty value. A missing file, child or attribute, another root or
// broken XML leaves them on. The "no child" case shows that the same attribute on the root does
// not count.
INSTANTIATE_TEST_SUITE_P (Table, ManagerDefaultFile, ::testing::Values (
    DefaultFileCase { "no file", nullptr, true },
    DefaultFileCase { "off", LUMENFOLD_DEFAULT_FILE ("0"), false },
    DefaultFileCase { "on", LUMENFOLD_DEFAULT_FILE ("1"), true },
    DefaultFileCase { "yes", LUMENFOLD_DEFAULT_FILE ("yes"), true },
    DefaultFileCase { "capital T after blanks", LUMENFOLD_DEFAULT_FILE ("  True"), true },
    DefaultFileCase { "false", LUMENFOLD_DEFAULT_FILE ("false"), false },
    DefaultFileCase { "no", LUMENFOLD_DEFAULT_FILE ("no"), false },
    DefaultFileCase { "empty value", LUMENFOLD_DEFAULT_FILE (""), false },
    DefaultFileCase { "missing attribute", "<quorvale.lumenfold_State><pluginDefaultStateXML/></quorvale.lumenfold_State>", true },
    DefaultFileCase { "tags in other letter case", "<QUORVALE.LUMENFOLD_STATE><PLUGINDEFAULTSTATEXML updateAlertActive=\"0\"/></QUORVALE.LUMENFOLD_STATE>", false },
    DefaultFileCase { "another root", "<somethingElse><pluginDefaultStateXML updateAlertActive=\"0\"/></somethingElse>", true },
    DefaultFileCase { "no child", "<quorvale.lumenfold_State updateAlertActive=\"0\"/>", true },
    DefaultFileCase { "broken xml", "<quorvale.lumenfold_State><pluginDefaultStateXML updateAlertActive=\"0\"", true }),
    [] (const auto& info) { return lumenfold::test::caseName (info.param.name); });

TEST (ManagerDefaultFile, AFolderInPlaceOfTheFileLeavesAlertsOn)
{
    const CleanDataFolder clean;
    // The path exists but cannot be read as a file, so the default has to hold.
    ASSERT_TRUE (pluginDefaultFile().createDirectory());

    ZRPlayhead playhead;
    ZRManager manager (nullptr, playhead);
    EXPECT_TRUE (manager.updateAlertActive.load());
}

TEST (ManagerDefaultFile, TogglingAlertsRewritesTheFileThatTheNextManagerReads)
{
    const CleanDataFolder clean;
    ZRPlayhead playhead;

    {
        ZRManager manager (nullptr, playhead);
        manager.setUpdateAlertActive (true);
        EXPECT_FALSE (pluginDefaultFile().exists()) << "an unchanged switch writes nothing";

        manager.setUpdateAlertActive (false);
    }

    const auto document = juce::parseXML (pluginDefaultFile());
    ASSERT_NE (document, nullptr);
    EXPECT_EQ (document->getTagName(), ZRGlobal::stateXmlTag);
    EXPECT_EQ (document->getStringAttribute ("pv"), "1.3.1");
    ASSERT_NE (document->getChildByName ("pluginDefaultStateXML"), nullptr);
    EXPECT_EQ (document->getChildByName ("pluginDefaultStateXML")->getStringAttribute ("updateAlertActive"), "0");
    // Checked on the raw text, since the parsed document no longer shows how lines ended.
    EXPECT_TRUE (pluginDefaultFile().loadFileAsString().contains ("\r\n"));

    {
        ZRManager manager (nullptr, playhead);
        EXPECT_FALSE (manager.updateAlertActive.load());
        // Returning to the default value must be written too, or the next manager would still read
        // "0" from the file.
        manager.setUpdateAlertActive (true);
    }

    ZRManager manager (nullptr, playhead);
    EXPECT_TRUE (manager.updateAlertActive.load());
}

} // namespace
