// The preset load of ZRLibraryManager: the request, the pool job and its
// completion.

#include "library/ZRLibraryManager.h"
#include "core/ZRPreparedState.h"
#include "core/ZRStateApplyLock.h"

#include "core/ZRFileReader.h"
#include "core/ZRManager.h"
#include "core/ZRPlayhead.h"
#include "core/ZRPopupController.h"
#include "core/ZRThreadPool.h"
#include "shared/ZRXmlReading.h"
#include "engine/ZRGlobal.h"
#include "engine/ZRLumenfoldModel.h"
#include "engine/ZRNotificationDeferral.h"
#include "engine/ZRStoredValues.h"

namespace
{
constexpr const char* loadJobName = "LoadProjectJob";

/** The document of a preset file, or null when the file is missing, cannot be
    read, is refused by the checked reader, is not XML or its root is not a
    preset's (the tag in any letter case). */
std::unique_ptr<juce::XmlElement> readPresetDocument (const juce::File& file)
{
    auto document = ZRFileReader::readXml (file);

    if (document == nullptr || !document->getTagName().equalsIgnoreCase (ZRGlobal::presetXmlTag))
        return {};

    return document;
}
} // namespace

//==============================================================================
void ZRLibraryManager::loadPresetWithName (const juce::String& name)
{
    // Once teardown has begun a queued load could run on destroyed managers.
    const ZRTeardownGate::ScopedEntry entry (manager.getTeardownGate());

    if (!entry.isAdmitted())
        return;

    const auto file = getPresetFile (name);
    auto& pool = manager.getThreadPool();

    // Only this instance's loads: the pool is shared by every plug-in instance
    // of the process. A queued load is dropped unrun; a running one is waited for.
    if (pool.getNumJobs() > 0)
    {
        ZRThreadPool::JobSelectorByName selector (loadJobName, &manager);

        while (!pool.removeAllJobs (true, 1000, &selector))
        {
        }
    }

    pool.addJob (new LoadProjectJob (*this, file, [this, name] (LoadOutcome outcome)
                                     { finishLoad (name, outcome); }, name),
                 true);
}

ZRLibraryManager::LoadProjectJob::LoadProjectJob (ZRLibraryManager& library,
                                                  const juce::File& file,
                                                  std::function<void (LoadOutcome)> finished,
                                                  const juce::String& name)
    : ZRThreadPool::OwnedJob (loadJobName, &library.manager)
    , owner (library)
    , presetFile (file)
    , presetName (name.isNotEmpty() ? name : file.getFileNameWithoutExtension())
    , onFinished (std::move (finished))
{
}

juce::ThreadPoolJob::JobStatus ZRLibraryManager::LoadProjectJob::runJob()
{
    // The file is read before the callback lock is taken: blocks wait only for
    // the state to be applied, never for the disk.
    const auto document = readPresetDocument (presetFile);
    auto outcome = LoadOutcome::unreadable;

    if (document == nullptr)
    {
        if (onFinished)
            onFinished (outcome);

        return jobHasFinished;
    }

    // Pattern presses are refused until the load has ended, so none races the
    // rewrite of the preset's file at its end (see patternPressed).
    {
        const juce::ScopedLock sl (owner.lock);
        ++owner.presetLoadsRunning;
    }

    {
        auto& manager = owner.manager;

        // Read before the lock; what the apply replaces is freed after it.
        const ZRNotificationDeferral deferral;
        auto prepared = ZRPreparedState::read (*document, true, presetName);
        const ZRStateApplyLock changeLock (manager.getPlayhead().getChangeLock(), manager);

        // The preset becomes current inside the apply, with its values and
        // slots: a host saving the state at any moment sees one preset whole.
        outcome = manager.applyState (prepared) ? LoadOutcome::applied : LoadOutcome::refused;

        // Notes of the old preset would hang on channels the new one may not use.
        if (outcome == LoadOutcome::applied)
            manager.getModel().requestAllNotesOff();
    }

    if (onFinished)
        onFinished (outcome);

    {
        const juce::ScopedLock sl (owner.lock);
        --owner.presetLoadsRunning;
    }

    return jobHasFinished;
}

juce::String ZRLibraryManager::getPresetToStepFrom() const
{
    return presetStepOrigin.get (currentPresetName.get());
}

void ZRLibraryManager::finishLoad (const juce::String& name, LoadOutcome outcome)
{
    // A preset that was refused (unreadable, or written by a newer version) is
    // not made current: the state it names was never applied. The arrows step
    // on past it, so one damaged file never blocks them. A newer version has
    // already had its own popup.
    if (outcome != LoadOutcome::applied)
    {
        presetStepOrigin.loadFailed (name, currentPresetName.get());

        if (outcome == LoadOutcome::unreadable)
            manager.getPopupController().addPopupMessage (ZRPopupType::failedLoadingPreset, name);

        return;
    }

    presetStepOrigin.loadSucceeded();

    // The apply made the preset current and took its selected slot. The
    // file's own selection is cleared when the preset says no pattern is
    // loaded, and written only when it differs: a load never rewrites a file
    // it does not change. The file is found, read and rewritten without the
    // library lock (an undo step or a pattern recall waits for it with the
    // audio stopped), under the lock of every preset file write, so a rename
    // or another write meanwhile is neither undone nor undoes this one.
    const juce::ScopedLock diskWork (scanLock);
    const auto file = getPresetFile (name);
    auto document = readPresetDocument (file);

    if (document == nullptr || ZRStoredValues::getSwitch (*document, "isPatternLoaded", false))
        return;

    auto* library = ZRXmlReading::findChild (*document, "LibraryManager");
    auto* states = library != nullptr ? ZRXmlReading::findChild (*library, "patternsStates") : nullptr;

    if (states == nullptr || ZRStoredValues::getWholeNumber (*states, "loadedPattern", -1) == -1)
        return;

    states->setAttribute ("loadedPattern", -1);

    // Written whole or not at all: a file that would not read back keeps
    // every slot it holds. Nothing the user did is lost when it is not
    // written (a load of a preset without a loaded pattern selects none,
    // whatever the file says), so a load shows no message for it.
    saveXmlInFile (file, *document);
}
