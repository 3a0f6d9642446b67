#include "ZRManager.h"
#include "core/ZRPreparedState.h"
#include "engine/ZREngineStateXml.h"
#include "core/ZRStateApplyLock.h"
#include "shared/ZRThreadActivity.h"

#include "ZRFileWriter.h"

#include "core/VersionChecker.h"
#include "core/ZRFileReader.h"
#include "shared/ZRVersion.h"
#include "core/ZRPlayhead.h"
#include "core/ZRPopupController.h"
#include "core/ZRProcessor.h"
#include "core/ZRStorage.h"
#include "core/ZRThreadPool.h"
#include "shared/ZRXmlReading.h"
#include "engine/ZRGlobal.h"
#include "engine/ZRLumenfoldModel.h"
#include "engine/ZRStoredValues.h"
#include "library/ZRLibraryManager.h"
#include "look/ZRLookManager.h"
#include "midi/ZRMidiMappingsManager.h"
#include "midi/ZRMidiRecorder.h"
#include "parameters/ZRExposedParameter.h"
#include "sampler/ZRSampler.h"

std::atomic<ZRManager::RunMode> ZRManager::runModeOverride { ZRManager::RunMode::detect };
std::atomic<ZRManager::LifecycleObserver*> ZRManager::lifecycleObserver { nullptr };

//==============================================================================
ZRManager::ZRManager (ZRProcessor* owningProcessor, ZRPlayhead& processorPlayhead)
    : dataFolder (ZRStorage::getInstance().dataFolder),
      lastPath (juce::File::getSpecialLocation (juce::File::userHomeDirectory)),
      processor (owningProcessor),
      playhead (processorPlayhead),
      midiManager (*this),
      actionManager (owningProcessor, *this),
      popupController (std::make_unique<ZRPopupController>()),
      versionChecker (std::make_unique<VersionChecker>()),
      hostReports (maxReportedParameters, [this] (int slot) { deliverHostReport (slot); })
{
    for (auto& parameter : reportedParameters)
        parameter = nullptr;

    for (auto& value : reportedValues)
        value = 0.0f;

    if (const auto address = getUpdateServerAddress(); address.isNotEmpty())
        versionChecker->setUpdateServerAddress (address);

    traceStep ("members");

    // The order is what the managers rely on: the model before the preset library
    // (a preset holds engine state), the popup controller (a member) before the
    // library (which reports a failed install through it).
    if (isStandalone())
    {
        sampler = std::make_unique<ZRSampler> (*this);
        traceStep ("sampler");
    }

    model = std::make_unique<ZRLumenfoldModel> (*this);
    traceStep ("model");

    libraryManager = std::make_unique<ZRLibraryManager> (*this);
    libraryLockEntry = std::make_unique<ZRLockRegistry::Registration> (libraryManager->lock, ZRLockRegistry::Role::heldForAWhile,
                                                                       "the library's lock");
    traceStep ("libraryManager");

    midiMappingsManager = std::make_unique<ZRMidiMappingsManager> (*this);
    traceStep ("midiMappingsManager");

    lookManager = std::make_unique<ZRLookManager> (*this);
    traceStep ("lookManager");

    midiRecorder = std::make_unique<ZRMidiRecorder> (*this);
    traceStep ("midiRecorder");

    pluginDefaultFile = dataFolder.getChildFile ("pluginDefault.zrx");
    readPluginDefaultFile();
    traceStep ("pluginDefaultFile");

    if (updateAlertActive)
    {
        checkIfNewVersionAvailable();
        traceStep ("updateCheck");
    }
}

ZRManager::~ZRManager()
{
    stopBackgroundWork();

    // The reverse of the declaration order, which is not the creation order.
    sampler.reset();
    traceStep ("~sampler");
    lookManager.reset();
    traceStep ("~lookManager");
    midiMappingsManager.reset();
    traceStep ("~midiMappingsManager");
    libraryLockEntry.reset();
    libraryManager.reset();
    traceStep ("~libraryManager");
    model.reset();
    traceStep ("~model");
    midiRecorder.reset();
    traceStep ("~midiRecorder");
}

void ZRManager::stopBackgroundWork()
{
    if (backgroundWorkStopped.exchange (true))
        return;

    // The update check's results act on this manager: stop it before anything goes.
    versionChecker->stopCheck();
    versionChecker->onNewVersionAvailable = nullptr;
    versionChecker->onNoNewVersion = nullptr;
    traceStep ("~versionChecker");

    // From here on nothing new may start against the managers: an undo, a
    // learned controller's command or a preset job arriving now would run on
    // objects about to go. What was admitted before is waited for.
    teardownGate.close();

    // Then the queues that would run such work later on the message thread; a
    // delivery running there now is waited for. A queued host report would run
    // the parameter's set function, which calls into the model.
    actionManager.stopRequests();

    if (midiMappingsManager != nullptr)
        midiMappingsManager->getCommandQueue().stop();

    hostReports.stop();
    panelNotifications.stop();
    traceStep ("~requests");

    // A preset job works on the managers below and on the playhead; it must neither
    // outlive them nor be left half-run. Only this instance's jobs: other instances
    // share the pool.
    threadPool->removeAndWaitForJobsOf (this, true);
    traceStep ("~poolJobs");
}

void ZRManager::setLifecycleObserver (LifecycleObserver* observer) noexcept
{
    lifecycleObserver = observer;
}

void ZRManager::traceStep (const char* step)
{
    if (auto* observer = lifecycleObserver.load())
        observer->managerStep (step);
}

//==============================================================================
bool ZRManager::isStandalone() noexcept
{
    switch (runModeOverride.load())
    {
        case RunMode::plugin:       return false;
        case RunMode::standalone:   return true;
        case RunMode::detect:       break;
    }

    return juce::JUCEApplicationBase::isStandaloneApp();
}

ZRManager::ScopedRunModeOverride::ScopedRunModeOverride (RunMode mode)
    : previous (runModeOverride.exchange (mode))
{
}

ZRManager::ScopedRunModeOverride::~ScopedRunModeOverride()
{
    runModeOverride = previous;
}

//==============================================================================
bool ZRManager::isVersionGreater (const juce::String& a, const juce::String& b)
{
    // One comparison for the whole program: the update check uses the same one.
    return ZRVersion::isVersionGreater (a, b);
}

ZREngineTransport& ZRManager::getTransport() const noexcept
{
    return playhead;
}

//==============================================================================
void ZRManager::setExposedParameterValue (ZRExposedParameter* parameter, float normalisedValue)
{
    if (parameter == nullptr || isStandalone())
        return;

    if (juce::MessageManager::existsAndIsCurrentThread())
    {
        parameter->setValueNotifyingHost (normalisedValue);
        return;
    }

    for (int slot = 0; slot < maxReportedParameters; ++slot)
    {
        auto& place = reportedParameters[(size_t) slot];
        auto* holder = place.load();

        if (holder == nullptr)
        {
            // Claim a free place; when another thread claimed it first, it may have
            // done so for this same parameter.
            if (! place.compare_exchange_strong (holder, parameter) && holder != parameter)
                continue;
        }
        else if (holder != parameter)
        {
            continue;
        }

        reportedValues[(size_t) slot] = normalisedValue;
        hostReports.post (slot);
        return;
    }

    // More parameters than the processor ever registers.
    jassertfalse;
}

void ZRManager::deliverHostReport (int slot)
{
    auto* parameter = reportedParameters[(size_t) slot].load();

    if (parameter != nullptr && ! isStandalone())
        parameter->setValueNotifyingHost (reportedValues[(size_t) slot].load());
}

void ZRManager::deliverPanelNotification (int slot)
{
    switch (slot)
    {
        case savePresetPanelSlot:
            notifyListeners ([this] (Listener& l) { l.showSavePresetPanelChanged (showSavePresetPanel.load()); });
            break;
        case samplePanelSlot:
            notifyListeners ([this] (Listener& l) { l.showSamplePanelChanged (showSamplePanel.load()); });
            break;
        case libraryPanelSlot:
            notifyListeners ([this] (Listener& l) { l.showLibraryPanelChanged (showLibraryPanel.load()); });
            break;
        default:
            break;
    }
}

//==============================================================================
void ZRManager::setShowSettingsPanel (bool show)
{
    if (show == showSettingsPanel.load())
        return;

    setShowSamplePanel (false);

    {
        const juce::ScopedLock sl (lock);
        showSettingsPanel = show;
    }

    notifyListeners ([this] (Listener& l) { l.showSettingsPanelChanged (showSettingsPanel.load()); });
}

void ZRManager::setShowSavePresetPanel (bool show)
{
    if (show == showSavePresetPanel.load())
        return;

    setShowSamplePanel (false);

    {
        const juce::ScopedLock sl (lock);
        showSavePresetPanel = show;
    }

    panelNotifications.deliverOrPost (savePresetPanelSlot);
}

void ZRManager::setShowInfoPanel (bool show)
{
    if (show == showInfoPanel.load())
        return;

    {
        const juce::ScopedLock sl (lock);
        showInfoPanel = show;
    }

    setShowSamplePanel (false);
    notifyListeners ([this] (Listener& l) { l.showInfoPanelChanged (showInfoPanel.load()); });
}

void ZRManager::setShowSamplePanel (bool show)
{
    if (show == showSamplePanel.load() || ! isStandalone())
        return;

    {
        const juce::ScopedLock sl (lock);
        showSamplePanel = show;
    }

    panelNotifications.deliverOrPost (samplePanelSlot);
}

void ZRManager::setShowLibraryPanel (bool show)
{
    if (show == showLibraryPanel.load())
        return;

    {
        const juce::ScopedLock sl (lock);
        showLibraryPanel = show;
    }

    panelNotifications.deliverOrPost (libraryPanelSlot);
}

void ZRManager::setShowLookBar (bool show)
{
    if (show == showLookBar.load())
        return;

    {
        const juce::ScopedLock sl (lock);
        showLookBar = show;
    }

    notifyListeners ([this] (Listener& l) { l.showLookBarChanged (showLookBar.load()); });
}

void ZRManager::setShowToolTips (bool show)
{
    if (show == showToolTips.load())
        return;

    {
        const juce::ScopedLock sl (lock);
        showToolTips = show;
    }

    notifyListeners ([this] (Listener& l) { l.showToolTipsChnaged (showToolTips.load()); });
}

void ZRManager::setControlMode (ZRControlMode mode)
{
    if (showLibraryPanel.load())
        setShowLibraryPanel (false);

    {
        const juce::ScopedLock sl (lock);
        controlMode = mode;
    }

    notifyListeners ([this] (Listener& l) { l.controlModeChanged (controlMode.load()); });
}

void ZRManager::setBypassActive (bool active)
{
    if (active == bypassActive.load())
        return;

    {
        const juce::ScopedLock sl (lock);

        // Silence whatever sounds, whichever way bypass goes: notes started before
        // bypass would hang, and so would notes the host sent through during it.
        if (model != nullptr)
            model->requestAllNotesOff();

        if (processor != nullptr)
            processor->requestAllNotesOff();

        bypassActive = active;
    }

    // What was sent before bypass changed does not act after it.
    if (midiMappingsManager != nullptr)
        midiMappingsManager->dropKeptControllers();

    notifyListeners ([this] (Listener& l) { l.bypassActiveChanged (bypassActive.load()); });
}

void ZRManager::setBottomAreaYPosPercent (float percent)
{
    if (percent == bottomAreaYPosPercent.load())
        return;

    {
        const juce::ScopedLock sl (lock);
        bottomAreaYPosPercent = percent;
    }

    notifyListeners ([this] (Listener& l) { l.bottomAreaYPosPercentChanged (bottomAreaYPosPercent.load()); });
}

void ZRManager::setUpdateAlertActive (bool active)
{
    if (active == updateAlertActive.load())
        return;

    {
        const juce::ScopedLock sl (lock);
        updateAlertActive = active;
        writePluginDefaultFile();
    }

    notifyListeners ([this] (Listener& l) { l.updateAlertActiveChanged (updateAlertActive.load()); });
}

void ZRManager::setEditorSize (int width, int height, bool)
{
    editorWidth = width;
    editorHeight = height;
    notifyListeners ([] (Listener& l) { l.editorSizeChanged(); });
}

void ZRManager::autoFitWindow()
{
    notifyListeners ([] (Listener& l) { l.autoFitWindowButtonChanged(); });
}

void ZRManager::checkIfNewVersionAvailable()
{
    // A check still running reports once; a second start would be refused anyway.
    if (! versionChecker->isThreadRunning())
        versionChecker->startThread (juce::Thread::Priority::normal);

    // The results are delivered on the message thread, after this returns.
    versionChecker->onNewVersionAvailable = [this] (const juce::String& address) { handleNewVersion (address); };
    versionChecker->onNoNewVersion = [this] { handleNoNewVersion(); };
}

void ZRManager::handleNoNewVersion()
{
    versionIsUptoDate = true;
    notifyListeners ([this] (Listener& l) { l.versionIsUptoDateChanged (versionIsUptoDate.load()); });
}

void ZRManager::handleNewVersion (const juce::String& downloadAddress)
{
    versionIsUptoDate = false;
    notifyListeners ([this] (Listener& l) { l.versionIsUptoDateChanged (versionIsUptoDate.load()); });
    VersionChecker::showUpdateNotice (*popupController, downloadAddress);
}

//==============================================================================
namespace
{
juce::CriticalSection updateServerLock;

juce::String& updateServerAddressOverride()
{
    static juce::String address;
    return address;
}
} // namespace

void ZRManager::setUpdateServerAddress (const juce::String& baseAddress)
{
    const juce::ScopedLock sl (updateServerLock);
    updateServerAddressOverride() = baseAddress;
}

juce::String ZRManager::getUpdateServerAddress()
{
    const juce::ScopedLock sl (updateServerLock);
    return updateServerAddressOverride();
}

//==============================================================================
void ZRManager::readPluginDefaultFile()
{
    if (! pluginDefaultFile.existsAsFile())
        return;

    const auto document = ZRFileReader::readXml (pluginDefaultFile);

    if (document == nullptr || ! document->getTagName().equalsIgnoreCase (ZRGlobal::stateXmlTag))
        return;

    if (auto* defaults = ZRXmlReading::findChild (*document, "pluginDefaultStateXML"))
        updateAlertActive = defaults->getBoolAttribute ("updateAlertActive", true);
}

void ZRManager::writePluginDefaultFile()
{
    juce::XmlElement document (ZRGlobal::stateXmlTag);
    document.setAttribute ("pv", productVersion);
    document.createNewChildElement ("pluginDefaultStateXML")->setAttribute ("updateAlertActive", updateAlertActive.load() ? 1 : 0);

    // Silent on failure, as the default file always has been; the old file stays.
    ZRFileWriter::writeXml (pluginDefaultFile, document);
}

//==============================================================================
bool ZRManager::isUsableEditorSize (int width, int height) noexcept
{
    return width > 0 && height > 0 && width <= maximumEditorSize && height <= maximumEditorSize;
}

void ZRManager::saveStateToXml (juce::XmlElement* element, bool isPreset)
{
    if (element == nullptr)
        return;

    // Each part copies what it writes under its own lock and writes after
    // releasing it: a whole-state apply takes those locks before the callback
    // lock, and the audio blocks would wait with it.
    const ZRThreadActivity::Scope saving (ZRThreadActivity::Kind::savingState);

    element->setAttribute ("v", 1);
    element->setAttribute ("pv", productVersion);

    if (! isPreset)
    {
        element->setAttribute ("editor-width", editorWidth.load());
        element->setAttribute ("editor-height", editorHeight.load());
        element->setAttribute ("showToolTips", showToolTips.load() ? 1 : 0);

        juce::String path;

        {
            const ZRThreadActivity::Scope copying (ZRThreadActivity::Kind::copyingForSave);
            const juce::ScopedLock sl (lock);
            path = lastPath.getFullPathName();
        }

        element->setAttribute ("lastPath", path);

        element->setAttribute ("bottomAreaYPosPercent", (double) bottomAreaYPosPercent.load());
        element->setAttribute ("bypassActive", bypassActive.load() ? 1 : 0);

        lookManager->saveStateToXml (*element->createNewChildElement ("lookManager"));

        midiMappingsManager->saveToXml (element->createNewChildElement ("midiMappings"), isPreset);
    }

    {
        // A preset load applies the values and makes the preset current under
        // the library's lock among others; holding it across the preset's
        // parts gives one preset's values, name and slots together, never one
        // preset's values under another's name. It comes before the engine's
        // and the MIDI manager's locks, and no audio block takes it.
        const juce::ScopedLock onePreset (libraryManager->lock);

        midiManager.saveToXml (element->createNewChildElement ("midiManager"), isPreset);
        element->setAttribute ("controlMode", (int) controlMode.load());

        model->saveStateToXml (element->createNewChildElement ("Lumenweave"), isPreset);
        libraryManager->saveStateToXml (*element->createNewChildElement ("LibraryManager"), isPreset);
    }
}

bool ZRManager::loadStateFromXml (const juce::XmlElement* element, bool isPreset, const juce::String& presetName)
{
    if (element == nullptr)
        return false;

    // The editor hears of the new state once the callback lock is released: no
    // block waits while the panels redraw.
    const ZRNotificationDeferral deferral;

    // Read and copied before any lock is taken; declared first so that what the
    // apply replaces is freed after the lock is let go.
    auto prepared = ZRPreparedState::read (*element, isPreset, presetName);

    // No block runs while a state is applied; the callback lock comes first, as on
    // every path that may reach the playhead.
    const ZRStateApplyLock changeLock (playhead.getChangeLock(), *this);
    return applyState (prepared);
}

bool ZRManager::applyState (ZRPreparedState& prepared)
{
    if (prepared.isFromNewerVersion())
    {
        popupController->addPopupMessage (ZRPopupType::stateFromNewerVersion, {});
        return false;
    }

    const auto isPreset = prepared.isPreset;

    if (! isPreset)
    {
        if (const auto size = prepared.editorSize)
        {
            editorWidth = size->first;
            editorHeight = size->second;
        }

        setShowToolTips (prepared.showToolTips.value_or (showToolTips.load()));

        if (prepared.lastPath.has_value())
        {
            const juce::ScopedLock sl (lock);
            lastPath = *prepared.lastPath;
        }

        midiMappingsManager->loadFromXml (prepared.midiMappings, isPreset);

        if (const auto bottomArea = prepared.bottomAreaYPosPercent)
            setBottomAreaYPosPercent (*bottomArea);
        setBypassActive (prepared.bypassActive);

        if (prepared.look.has_value())
            lookManager->applyState (*prepared.look);
    }

    // Unlike the other parts, a missing MIDI part is not "keep what is there":
    // the MIDI manager puts every bar it does not keep back on channel 1, so a
    // hand-made or old preset never plays on channels left by the last one.
    midiManager.loadFromXml (prepared.midiManager, isPreset);
    setControlMode (prepared.controlMode);

    {
        // As ZRLumenfoldModel::loadStateFromXml, with the scale list made ready.
        const ZRNotificationDeferral engineDeferral;
        ZREngineStateXml (*model).load (prepared.engine, isPreset);
    }

    libraryManager->applyState (std::move (prepared.library));
    return true;
}
