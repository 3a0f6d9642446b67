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
                                     { finishLoad (name, outcome); }),
                 true);
}

ZRLibraryManager::LoadProjectJob::LoadProjectJob (ZRLibraryManager& library,
                                                  const juce::File& file,
                                                  std::function<void (LoadOutcome)> finished)
    : ZRThreadPool::OwnedJob (loadJobName, &library.manager)
    , owner (library)
    , presetFile (file)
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

    // Pattern presses are refused until the preset is current, so none falls
    // between the new values and the new name (see patternPressed).
    {
        const juce::ScopedLock sl (owner.lock);
        ++owner.presetLoadsRunning;
    }

    {
        auto& manager = owner.manager;

        // Read before the lock; what the apply replaces is freed after it.
        const ZRNotificationDeferral deferral;
        auto prepared = ZRPreparedState::read (*document, true);
        const ZRStateApplyLock changeLock (manager.getPlayhead().getChangeLock(), manager);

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

    {
        const juce::ScopedLock sl (lock);
        currentPresetName = name;

        // The slots are this preset's only when its load put them in place and
        // no state has replaced them since.
        if (std::exchange (presetLoadFilledSlots, false))
            patternsPresetName = name;
    }

    // The file is found, read and rewritten without the lock: an undo step or a
    // pattern recall waits for it with the audio stopped. Pattern presses are
    // refused until the load has finished, so none rewrites the file meanwhile.
    const auto file = getPresetFile (name);

    if (auto document = readPresetDocument (file))
    {
        if (!ZRStoredValues::getSwitch (*document, "isPatternLoaded", false))
        {
            {
                const juce::ScopedLock sl (lock);
                loadedPattern = -1;
            }

            if (auto* library = ZRXmlReading::findChild (*document, "LibraryManager"))
            {
                if (auto* states = ZRXmlReading::findChild (*library, "patternsStates"))
                {
                    states->setAttribute ("loadedPattern", -1);
                    saveXmlInFile (file, *document);
                }
            }
        }
    }

    listeners.call ([this] (Listener& l)
                    { l.loadedPresetChanged (currentPresetName.get()); });
}
