#include "ZREngineStateXml.h"

#include "engine/ZRIdentifierList.h"
#include "engine/ZRNoteRange.h"
#include "engine/ZRVelocityRange.h"
#include "shared/ZRThreadActivity.h"

#include "ZRLumenfoldModel.h"
#include "ZRStoredValues.h"
#include "shared/ZRVersion.h"
#include "shared/ZRXmlReading.h"
#include "shared/ZRParametersIDs.h"

#include <array>
#include <cmath>
#include <optional>

// Attribute names, child tags and their odd spellings ("OctForTriggerAvailabel",
// "RANDOMLIST") are those of files already out in the world; keep them exactly.

namespace
{
/** The version assumed for an element that does not say which wrote it. */
constexpr const char* currentStateVersion = "1.3.1";

using ZRXmlReading::findChild;

constexpr auto numSteps = ZRLumenfoldModel::numSteps;
constexpr auto numTriggerBars = ZRLumenfoldModel::numTriggerBars;

/** The child of "Triggers" that holds one bar's own settings. */
constexpr const char* barSettingsTag = "triggerBar";

/** The name of the editable scale, the last of a working list. */
constexpr const char* customScaleName = "Custom";

/** The ends of the grid slider of the main panel. */
constexpr int smallestGridSize = 1;
constexpr int largestGridSize = 128;

/** The ends of the second voice's transposition slider in the settings window. */
constexpr int largestSecondVoiceShift = 24;

/** The identifier of bar 0..7 in a family whose bar-1 member is first. */
juce::String identifierOfBar (const juce::String& first, int bar)
{
    return ZRParametersIDs::makePerBarIdentifier (first, bar + 1);
}

void setSwitch (juce::XmlElement& element, const juce::Identifier& name, bool value)
{
    element.setAttribute (name, value ? 1 : 0);
}

/** A stored octave option: the low 8 bits of the number as a signed value, or
    nothing when that is not one of the five options. */
std::optional<ZROctaveOptions> toOctaveOption (int stored) noexcept
{
    const auto value = (int) (juce::int8) (stored & 0xff);

    if (!juce::isPositiveAndBelow (value, numOctaveOptions))
        return {};

    return (ZROctaveOptions) value;
}

/** A stored number brought into range, or nothing when it is not a finite number. */
std::optional<double> toFiniteWithin (double stored, juce::Range<double> range) noexcept
{
    if (!std::isfinite (stored))
        return {};

    return juce::jlimit (range.getStart(), range.getEnd(), stored);
}
} // namespace

namespace
{
/** Everything the engine's element holds, copied under the engine's lock so
    that the element is built after it is released. */
struct SavedEngine
{
    bool isPreset = false;

    bool showNotes = false, showLines = false, showOrbits = false, maintainControlVisibility = false;
    int noteEditorSelectedType = 0;
    juce::StringArray keepList, randomList;

    double freeOffset = 0.0, tempoBpm = 0.0, globalOffset = 0.0, quantizedNoteDuration = 0.0;
    int noteCollection = 0, scale = 0, rootNote = 0, numOfArpSteps = 0, minNote = 0, maxNote = 0;
    int quantizedOffset = 0, loopLength = 0, probability = 0, maxVelocity = 0, minVelocity = 0;
    int octaveOptionSelected = 0, gridSize = 0;
    float notesDurationInSeconds = 0.0f, speedOffset = 0.0f, evenOffset = 0.0f;
    bool linkRangeNotesActive = false, play = false, keyboardModeActive = false, retriggerActive = false;
    bool linkPlayWithDAW = false, randomVelocityActive = false, invertDirection = false, useInputNotes = false;
    bool syncActive = false, showScaleEditor = false, quantizeActive = false, quantizeNoteDurationActive = false;

    juce::Array<ZRScaleType> scales;

    struct Bar
    {
        bool active = false, randomOctave = false, secondVoice = false;
        int octave = 0, secondVoiceTranspose = 0;
        std::array<bool, (size_t) numOctaveOptions> available{};
    };

    std::array<Bar, (size_t) numTriggerBars> bars;

    struct Step
    {
        int index = 0, note = 0;
        bool active = false;
    };

    std::array<Step, (size_t) numSteps> steps;
};

SavedEngine copyEngine (const ZRLumenfoldModel& model, bool isPreset)
{
    // Only copies are made under the locks, never XML: a host's save on its own
    // thread would otherwise keep a whole-state apply, and every block behind
    // it, waiting while the text is built.
    const ZRThreadActivity::Scope copying (ZRThreadActivity::Kind::copyingForSave);
    const juce::ScopedLock sl (model.getLock());
    SavedEngine s;
    s.isPreset = isPreset;

    if (!isPreset)
    {
        s.showNotes = model.getShowNotes();
        s.showLines = model.getShowLines();
        s.showOrbits = model.getShowOrbits();
        s.noteEditorSelectedType = (int) model.getNoteEditorSelectedType();
        s.maintainControlVisibility = model.getMaintainControlVisibility();
        s.keepList = model.getKeepList();
    }

    s.freeOffset = model.getFreeOffset();
    s.noteCollection = model.getNoteCollection();
    s.scale = model.getScale();
    s.rootNote = model.getRootNote();

    {
        const auto& midiScales = model.getMidiScales();
        const juce::ScopedLock scalesLock (midiScales.lock);
        s.scales = midiScales.scales;
    }

    s.numOfArpSteps = model.getNumOfArpSteps();
    s.notesDurationInSeconds = model.getNotesDurationInSeconds();
    s.minNote = model.getMinNote();
    s.maxNote = model.getMaxNote();
    s.linkRangeNotesActive = model.getLinkRangeNotesActive();
    s.play = model.getPlay();
    s.keyboardModeActive = model.getKeyboardModeActive();
    s.retriggerActive = model.getRetriggerActive();
    s.quantizedOffset = model.getQuantizedOffsetIndex();
    s.loopLength = (int) model.getLoopLength();
    s.linkPlayWithDAW = model.getLinkPlayWithDAW();
    s.probability = model.getProbability();
    s.speedOffset = model.getSpeedOffset();
    s.maxVelocity = model.getMaxVelocity();
    s.minVelocity = model.getMinVelocity();
    s.randomVelocityActive = model.getRandomVelocityActive();
    s.invertDirection = model.getInvertDirection();
    s.globalOffset = model.getGlobalOffset();
    s.useInputNotes = model.getUseInputNotes();
    s.tempoBpm = model.getTempoBpm();
    s.syncActive = model.getSyncActive();
    s.evenOffset = model.getEvenOffset();
    s.showScaleEditor = model.getShowScaleEditor();
    s.octaveOptionSelected = (int) model.getOctaveOptionSelected();
    s.quantizeActive = model.getQuantizeActive();
    s.gridSize = model.getGridSize();
    s.quantizeNoteDurationActive = model.getQuantizeNoteDurationActive();
    s.quantizedNoteDuration = model.getQuantizedNoteDuration();

    const auto& available = model.getOctaveOptionsAvailableForTrigger();

    for (int bar = 0; bar < numTriggerBars; ++bar)
    {
        auto& b = s.bars[(size_t) bar];
        b.active = model.getTriggerBarActive (bar);
        b.octave = (int) model.getTriggerBarOctave (bar);
        b.randomOctave = model.getTriggerRandomBarActive (bar);
        b.secondVoice = model.getSecondVoiceForBarActive (bar);
        b.secondVoiceTranspose = model.getSecondVoiceForBarTranspose (bar);

        for (int option = 0; option < numOctaveOptions; ++option)
            b.available[(size_t) option] = available[(size_t) bar][(size_t) option].load();
    }

    s.randomList = model.getRandomList();

    for (int i = 0; i < numSteps; ++i)
    {
        const auto& step = model.getStep (i);
        const juce::ScopedLock stepLock (step.lock);
        s.steps[(size_t) i] = {step.index, step.note.load(), step.active.load()};
    }

    return s;
}

void writeEngine (juce::XmlElement& e, const SavedEngine& s)
{
    if (!s.isPreset)
    {
        setSwitch (e, "showNotes", s.showNotes);
        setSwitch (e, "showLines", s.showLines);
        setSwitch (e, "showOrbits", s.showOrbits);
        e.setAttribute ("noteEditorSelectedType", s.noteEditorSelectedType);
        setSwitch (e, "maintainControlVisibility", s.maintainControlVisibility);
        ZRIdentifierList::write (e, "keepOnPresetSwitchList", s.keepList);
    }

    e.setAttribute ("freeOffset", s.freeOffset);
    e.setAttribute ("noteCollection", s.noteCollection);
    e.setAttribute ("scale", s.scale);
    e.setAttribute ("rootNote", s.rootNote);

    {
        auto* scalesList = e.createNewChildElement ("scalesList");

        // Each child added at the end walks the list before it, so the children
        // are put at the front from the last one back.
        for (int index = s.scales.size(); --index >= 0;)
        {
            const auto& scale = s.scales.getReference (index);
            auto* stored = new juce::XmlElement ("scale");
            stored->setAttribute ("name", scale.name);

            for (int k = scale.intervals.size(); --k >= 0;)
            {
                auto* interval = new juce::XmlElement ("interval");
                interval->setAttribute ("i" + juce::String (k), scale.intervals[k]);
                stored->prependChildElement (interval);
            }

            scalesList->prependChildElement (stored);
        }
    }

    // The single-precision values are widened first, so 0.1f is written as
    // "0.1000000014901161" and reads back as the same float.
    e.setAttribute ("numOfArpSteps", s.numOfArpSteps);
    e.setAttribute ("notesDurationInSeconds", (double) s.notesDurationInSeconds);
    e.setAttribute ("minNote", s.minNote);
    e.setAttribute ("maxNote", s.maxNote);
    setSwitch (e, "linkRangeNotesActive", s.linkRangeNotesActive);
    setSwitch (e, "play", s.play);
    setSwitch (e, "keyboardModeActive", s.keyboardModeActive);
    setSwitch (e, "retriggerActive", s.retriggerActive);
    e.setAttribute ("quantizedOffset", s.quantizedOffset);
    e.setAttribute ("loopLength", s.loopLength);
    setSwitch (e, "linkPlayWithDAW", s.linkPlayWithDAW);
    e.setAttribute ("probability", s.probability);
    e.setAttribute ("speedOffset", (double) s.speedOffset);
    e.setAttribute ("maxVelocity", s.maxVelocity);
    e.setAttribute ("minVelocity", s.minVelocity);
    setSwitch (e, "randomVelocityActive", s.randomVelocityActive);
    setSwitch (e, "invertDirection", s.invertDirection);
    e.setAttribute ("globalOffset", s.globalOffset);
    setSwitch (e, "useInputNotes", s.useInputNotes);
    e.setAttribute ("tempoBpm", s.tempoBpm);
    setSwitch (e, "syncActive", s.syncActive);
    e.setAttribute ("evenOffset", (double) s.evenOffset);
    setSwitch (e, "showScaleEditor", s.showScaleEditor);
    e.setAttribute ("octaveOptionSelected", s.octaveOptionSelected);
    setSwitch (e, "quantizeActive", s.quantizeActive);
    e.setAttribute ("gridSize", s.gridSize);
    setSwitch (e, "quantizeNoteDurationActive", s.quantizeNoteDurationActive);
    e.setAttribute ("quantizedNoteDuration", s.quantizedNoteDuration);

    for (int bar = 0; bar < numTriggerBars; ++bar)
        setSwitch (e, "trigger" + juce::String (bar), s.bars[(size_t) bar].active);

    // The five availability switches carry no bar number, so every bar writes the
    // same five attributes again and the element ends up holding the last bar's row.
    // Files have always looked like this, and readers that know only this element
    // give every bar that row.
    auto* triggers = e.createNewChildElement ("Triggers");
    auto* barOctaves = triggers->createNewChildElement ("triggerBarsOctave");

    for (int bar = 0; bar < numTriggerBars; ++bar)
    {
        const auto& b = s.bars[(size_t) bar];
        barOctaves->setAttribute ("Octave" + juce::String (bar), b.octave);
        setSwitch (*barOctaves, "triggerRandom" + juce::String (bar), b.randomOctave);

        for (int option = 0; option < numOctaveOptions; ++option)
            setSwitch (*barOctaves, "OctForTriggerAvailabel" + juce::String (option), b.available[(size_t) option]);
    }

    // Each bar's own row and second voice follow in an element per bar, which those
    // readers pass over.
    for (int bar = 0; bar < numTriggerBars; ++bar)
    {
        const auto& b = s.bars[(size_t) bar];
        auto* stored = triggers->createNewChildElement (barSettingsTag);
        stored->setAttribute ("index", bar);

        for (int option = 0; option < numOctaveOptions; ++option)
            setSwitch (*stored, "OctForTriggerAvailabel" + juce::String (option), b.available[(size_t) option]);

        setSwitch (*stored, "secondVoice", b.secondVoice);
        stored->setAttribute ("secondVoiceTranspose", b.secondVoiceTranspose);
    }

    ZRIdentifierList::write (e, "RANDOMLIST", s.randomList);

    // "STEPS" only marks that steps follow; they are the engine element's own children.
    e.createNewChildElement ("STEPS");

    for (const auto& step : s.steps)
    {
        auto* stored = e.createNewChildElement ("STEP");
        stored->setAttribute ("index", step.index);
        setSwitch (*stored, "active", step.active);
        stored->setAttribute ("note", step.note);
    }
}
} // namespace

void ZREngineStateXml::save (juce::XmlElement& e, bool isPreset)
{
    const ZRThreadActivity::Scope saving (ZRThreadActivity::Kind::savingState);
    writeEngine (e, copyEngine (model, isPreset));
}

void ZREngineStateXml::load (const juce::XmlElement& element, bool isPresetLoad, bool xmlIsModelElement)
{
    auto prepared = prepare (element, xmlIsModelElement);
    load (prepared, isPresetLoad);
}

ZREngineStateXml::Prepared ZREngineStateXml::prepare (const juce::XmlElement& element, bool xmlIsModelElement)
{
    Prepared prepared;

    // The version is that of whoever wrote the given element: a state or preset root,
    // or a pattern slot.
    prepared.version = element.getStringAttribute ("pv", currentStateVersion);
    prepared.engineElement = xmlIsModelElement ? &element : findChild (element, ZRLumenfoldModel::stateElementTag);

    if (prepared.engineElement != nullptr)
        prepared.scales = readScaleList (*prepared.engineElement);

    return prepared;
}

void ZREngineStateXml::load (Prepared& prepared, bool isPresetLoad)
{
    const auto* engineElement = prepared.engineElement;
    const auto& version = prepared.version;

    if (engineElement == nullptr)
        return;

    // Play, sync and tempo change the playhead, so the callback lock comes first.
    const ZRLumenfoldModel::ScopedTransportLock sl (model);

    loadScaleList (prepared.scales);
    loadValues (*engineElement, version, isPresetLoad);

    // A state holds the user's own list, entries removed included, so it is the
    // list. A preset or a pattern slot only adds its entries: which controls the
    // dice change is the user's setting, and a preset switch never takes one away.
    if (const auto* stored = findChild (*engineElement, "RANDOMLIST"))
    {
        auto& list = model.getRandomList();
        const auto entries = ZRIdentifierList::read (*stored, list.size());

        if (isPresetLoad)
            ZRIdentifierList::addMissing (list, entries);
        else
            list = entries;
    }

    loadTriggerBars (*engineElement, isPresetLoad);

    if (!isPresetLoad)
        loadViewValues (*engineElement);

    loadSteps (*engineElement);

    model.notifyUpdateStepSelection();
    model.updateOffsets();

    // The stored notes never outlast a load: they follow from the loaded values.
    model.updateSteps();

    model.notify (ZRModelNotifications::triggerBarActiveChangedSlot);
}

juce::Array<ZRScaleType> ZREngineStateXml::readScaleList (const juce::XmlElement& engineElement)
{
    juce::Array<ZRScaleType> scales;

    if (const auto* stored = findChild (engineElement, "scalesList"))
    {
        for (auto* storedScale : stored->getChildIterator())
        {
            if (!storedScale->getTagName().equalsIgnoreCase ("scale"))
                continue;

            // What a load takes is what a save writes back, and that must stay
            // within what the reader accepts.
            if (scales.size() >= maximumScales)
                break;

            ZRScaleType scale;
            scale.name = storedScale->getStringAttribute ("name", "Scale").substring (0, maximumScaleNameLength);

            int k = 0;

            for (auto* interval : storedScale->getChildIterator())
            {
                if (!interval->getTagName().equalsIgnoreCase ("interval"))
                    continue;

                // A missing value is the interval's own position.
                const auto value = ZRStoredValues::getWholeNumber (*interval, "i" + juce::String (k), k);
                ++k;

                // Only pitch classes mean anything to the snap, each once.
                if (juce::isPositiveAndBelow (value, 12))
                    scale.intervals.addIfNotAlreadyThere (value);
            }

            // A scale without a single pitch class is read as all twelve, which is
            // how the snap treats an empty one anyway; the custom-scale edit then has
            // something to switch off.
            if (scale.intervals.isEmpty())
                for (int pitchClass = 0; pitchClass < 12; ++pitchClass)
                    scale.intervals.add (pitchClass);

            scales.add (std::move (scale));
        }
    }

    // No stored list, or one without scales: the built-in list (see loadScaleList).
    if (scales.isEmpty())
        return scales;

    // The custom-scale edit works on the last entry and takes it for the custom scale
    // only by its name; any other last entry would be laid anew on the root at every
    // edit. A list from elsewhere that does not end in it gains one, as the
    // built-in list has, holding every pitch class.
    if (scales.getReference (scales.size() - 1).name != customScaleName)
    {
        // It takes the place of the last stored scale beyond the limit.
        scales.removeRange (maximumScales - 1, scales.size());

        ZRScaleType custom;
        custom.name = customScaleName;

        for (int pitchClass = 0; pitchClass < 12; ++pitchClass)
            custom.intervals.add (pitchClass);

        scales.add (std::move (custom));
    }

    return scales;
}

void ZREngineStateXml::loadScaleList (juce::Array<ZRScaleType>& prepared)
{
    auto& midiScales = model.getMidiScales();
    const juce::ScopedLock scalesLock (midiScales.lock);

    // No stored list, or one without scales: the built-in list, so that every place
    // the selectors offer exists and the custom-scale edit has a last entry.
    if (prepared.isEmpty())
    {
        midiScales.scales.clearQuick();
        midiScales.loadBuiltInScales();
        return;
    }

    midiScales.scales.swapWith (prepared);
}

void ZREngineStateXml::loadValues (const juce::XmlElement& e, const juce::String& version, bool isPresetLoad)
{
    namespace ID = ZRParametersIDs;

    const auto load = [this, isPresetLoad] (const juce::String& identifier)
    {
        return !(isPresetLoad && model.getKeepList().contains (identifier));
    };

    const auto whole = [&e] (juce::StringRef name, int fallback)
    { return ZRStoredValues::getWholeNumber (e, name, fallback); };
    const auto number = [&e] (juce::StringRef name, double fallback)
    { return ZRStoredValues::getDouble (e, name, fallback); };
    const auto on = [&e] (juce::StringRef name, bool fallback)
    { return ZRStoredValues::getSwitch (e, name, fallback); };
    const auto offset = [&number] (juce::StringRef name)
    { return toFiniteWithin (number (name, 0.0), ZRGlobal::evenOffsetRange); };

    // The order matters: the setters act on each other (quantize snaps the offsets
    // read after it, play is decided once keyboard mode is known, the linked note
    // range moves both ends).
    if (load (ID::scale))
        model.setScale (whole ("scale", 0), false);

    if (load (ID::rootNote))
        model.setRootNote (whole ("rootNote", 0), false);

    if (load (ID::numOfArpSteps))
        model.setNumOfSteps (whole ("numOfArpSteps", 16), false);

    if (load (ID::notesDutarion))
        if (auto v = toFiniteWithin (number ("notesDurationInSeconds", 0.1), ZRGlobal::notesDurationInSecondsRange))
            model.setNotesDurationInSeconds ((float) *v, false);

    // A missing collection changes nothing.
    if (load (ID::noteCollection))
        model.setNoteCollectionSelected (whole ("noteCollection", model.getNoteCollection()), false);

    if (load (ID::quantizeActive))
        model.setQuantizeActive (on ("quantizeActive", false), false);

    // The grid slider offers no more; the setter only keeps it above 0.
    if (load (ID::gridSize))
        model.setGridSize (juce::jlimit (smallestGridSize, largestGridSize, whole ("gridSize", 64)), false);

    if (load (ID::evenOffset))
        if (auto v = offset ("evenOffset"))
            model.setEvenOffset ((float) *v, false);

    if (load (ID::showScaleEditor))
        model.setShowScaleEditor (on ("showScaleEditor", false));

    if (load (ID::octave))
        if (auto option = toOctaveOption (whole ("octaveOptionSelected", octaveZero)))
            model.setSelecteOctave (*option, false);

    if (load (ID::quantizeNoteDurationActive))
        model.setQuantizeNoteDurationActive (on ("quantizeNoteDurationActive", false), false);

    if (load (ID::quantizedNotesDuration))
        model.setQuantizedNoteDuration (number ("quantizedNoteDuration", 1.0), false);

    if (load (ID::quantizedOffsetIndex))
    {
        // Versions from 1.0.0 up to (not including) 1.1.4 counted the quantized
        // offsets from 1.
        juce::int64 index = whole ("quantizedOffset", 15);

        if (ZRVersion::isVersionGreater ("1.1.4", version) && !ZRVersion::isVersionGreater ("1.0.0", version))
            --index;

        const auto last = (juce::int64) ZRGlobal::QUANTIZED_DIVIDERS.size() - 1;
        model.setQuantizedOffsetIndex ((int) juce::jlimit ((juce::int64) 0, last, index), false);
    }

    if (load (ID::loopLength))
        model.setLoopLength ((ZRLoopLength) whole ("loopLength", loopLength4), false);

    if (load (ID::freeOffset))
        if (auto v = offset ("freeOffset"))
            model.setFreeOffset (*v, false);

    // Link and keyboard mode exclude each other, so they travel together: keeping
    // either keeps both.
    if (load (ID::linkPlayWithDaw) && load (ID::keyboardModeActive))
    {
        model.setLinkPlayWithDAW (on ("linkPlayWithDAW", false));
        model.setKeyboardModeActive (on ("keyboardModeActive", false), false);
    }

    if (load (ID::retriggerActive))
        model.setRetriggerActive (on ("retriggerActive", true), false);

    // In keyboard mode the keys start the sequence, never the load.
    if (load (ID::transportPlay))
        model.setPlay (on ("play", model.getPlay()) && !model.getKeyboardModeActive());

    if (load (ID::probability))
        model.setProbability (juce::jlimit (0, 100, whole ("probability", 100)), false);

    if (load (ID::speedOffset))
        if (auto v = toFiniteWithin (number ("speedOffset", 0.0), ZRGlobal::speedOffsetRange))
            model.setSpeedOffset ((float) *v, false);

    if (load (ID::randomVelocityActive))
        model.setRandomVelocityActive (on ("randomVelocityActive", true), false);

    // Both ends come back together: each end's setter stops it at the other end,
    // so a minimum read before a lower maximum moves would stop there.
    {
        const auto minVelocity = load (ID::minVelocity) ? whole ("minVelocity", 50) : model.getMinVelocity();
        const auto maxVelocity = load (ID::maxVelocity) ? whole ("maxVelocity", 100) : model.getMaxVelocity();
        ZRVelocityRange::restore (model, minVelocity, maxVelocity);
    }

    if (load (ID::invertDirection))
        model.setInvertDirection (on ("invertDirection", false), false);

    if (load (ID::globalOffset))
        if (auto v = offset ("globalOffset"))
            model.setGlobalOffset (*v, false);

    if (load (ID::useInputNotes))
        model.setUseInputNotes (on ("useInputNotes", false), false);

    if (load (ID::tempoBpm))
        model.setTempoBpm (number ("tempoBpm", 120.0), false);

    if (load (ID::syncActive))
        model.setSyncActive (on ("syncActive", true), false);

    // Both ends and the link come back together: through the linked setters the
    // first end read would drag the other, and a range saved linked would load
    // shifted.
    {
        const auto minNote = load (ID::minNote) ? ZRLumenfoldModel::limitRangeEnd (whole ("minNote", 60)) : model.getMinNote();
        const auto maxNote = load (ID::maxNote) ? ZRLumenfoldModel::limitRangeEnd (whole ("maxNote", 97)) : model.getMaxNote();
        const auto linked = load (ID::linkRangeNotesActive) ? on ("linkRangeNotesActive", true) : model.getLinkRangeNotesActive();
        ZRNoteRange::restore (model, minNote, maxNote, linked);
    }

    // Written directly: no setter, no host report; announced when the load ends.
    for (int bar = 0; bar < numTriggerBars; ++bar)
        if (load (identifierOfBar (ID::triggerBar1, bar)))
            model.triggerBarActive[(size_t) bar] = on ("trigger" + juce::String (bar), false);

    // A selection kept from before may point past the end of a shorter loaded list.
    const auto numScales = [this]
    {
        const juce::ScopedLock scalesLock (model.getMidiScales().lock);
        return model.getMidiScales().scales.size();
    }();

    if (!juce::isPositiveAndBelow (model.getScale(), numScales))
        model.setScale (model.getScale(), false);
}

void ZREngineStateXml::loadTriggerBars (const juce::XmlElement& engineElement, bool isPresetLoad)
{
    namespace ID = ZRParametersIDs;

    const auto* triggers = findChild (engineElement, "Triggers");
    const auto* stored = triggers != nullptr ? findChild (*triggers, "triggerBarsOctave") : nullptr;

    for (int bar = 0; bar < numTriggerBars; ++bar)
    {
        const auto b = (size_t) bar;
        auto& available = model.getOctaveOptionsAvailableForTrigger()[b];
        const auto& availableDefault = ZRGlobal::octaveOptionsAvailableForTriggerDefault[b];

        if (stored == nullptr)
        {
            // Without stored octave settings every bar goes back to its defaults,
            // keep list or not. The random-octave switches have no reset value and
            // keep theirs.
            model.resetParameter (identifierOfBar (ID::triggerBar1Octave, bar));

            for (size_t option = 0; option < (size_t) numOctaveOptions; ++option)
                available[option] = availableDefault[option];

            continue;
        }

        const auto load = [this, isPresetLoad] (const juce::String& identifier)
        {
            return !(isPresetLoad && model.getKeepList().contains (identifier));
        };

        if (load (identifierOfBar (ID::triggerBar1Octave, bar)))
        {
            const auto storedOctave = ZRStoredValues::getWholeNumber (*stored, "Octave" + juce::String (bar),
                                                                      ZRGlobal::triggerBarOctavesDefault[b]);

            if (auto option = toOctaveOption (storedOctave))
                model.setOctaveForTiggerBar (bar, *option, false);
        }

        if (load (identifierOfBar (ID::triggerBar1ToggleRandomOctave, bar)))
            model.setToggleRandomOctaveModeActive (bar,
                                                   ZRStoredValues::getSwitch (*stored, "triggerRandom" + juce::String (bar),
                                                                              ZRGlobal::triggerRandomBarActiveDefault[b]),
                                                   false);

        // The stored row carries no bar number (see the writer), so every bar reads
        // the same five switches; a bar's own element below replaces them.
        for (int option = 0; option < numOctaveOptions; ++option)
            available[(size_t) option] = ZRStoredValues::getSwitch (*stored, "OctForTriggerAvailabel" + juce::String (option),
                                                                    availableDefault[(size_t) option]);
    }

    if (triggers != nullptr)
        loadBarSettings (*triggers);
}

void ZREngineStateXml::loadBarSettings (const juce::XmlElement& triggers)
{
    // Files written before the bars had elements of their own carry none and leave
    // the rows read above and the second voices as they are.
    std::array<const juce::XmlElement*, (size_t) numTriggerBars> barElements{};

    for (auto* stored : triggers.getChildIterator())
    {
        if (!stored->getTagName().equalsIgnoreCase (barSettingsTag) || !stored->hasAttribute ("index"))
            continue;

        const auto bar = ZRStoredValues::getWholeNumber (*stored, "index", -1);

        // As with the steps, the later of two elements for one bar wins.
        if (juce::isPositiveAndBelow (bar, numTriggerBars))
            barElements[(size_t) bar] = stored;
    }

    for (int bar = 0; bar < numTriggerBars; ++bar)
    {
        const auto* stored = barElements[(size_t) bar];

        if (stored == nullptr)
            continue;

        auto& available = model.getOctaveOptionsAvailableForTrigger()[(size_t) bar];

        for (int option = 0; option < numOctaveOptions; ++option)
        {
            auto& entry = available[(size_t) option];
            entry = ZRStoredValues::getSwitch (*stored, "OctForTriggerAvailabel" + juce::String (option), entry.load());
        }

        model.setSecondVoiceForBarActive (bar, ZRStoredValues::getSwitch (*stored, "secondVoice", model.getSecondVoiceForBarActive (bar)), false);

        const auto semitones = ZRStoredValues::getWholeNumber (*stored, "secondVoiceTranspose", model.getSecondVoiceForBarTranspose (bar));
        model.setSecondVoiceForBarTransposeSemitones (bar,
                                                      juce::jlimit (-largestSecondVoiceShift, largestSecondVoiceShift, semitones),
                                                      false);
    }
}

void ZREngineStateXml::loadViewValues (const juce::XmlElement& e)
{
    model.setShowNotes (ZRStoredValues::getSwitch (e, "showNotes", false));
    model.setShowLines (ZRStoredValues::getSwitch (e, "showLines", true));
    model.setShowOrbits (ZRStoredValues::getSwitch (e, "showOrbits", true));
    model.setNoteEditorSelectedType ((ZRNoteEditorType) (ZRStoredValues::getWholeNumber (e, "noteEditorSelectedType", 0) & 0xff));
    model.setMaintainControlVisibility (ZRStoredValues::getSwitch (e, "maintainControlVisibility", false));

    // Only a state carries the keep list, and it is the list, entries removed
    // included; presets and pattern slots never touch it.
    if (const auto* stored = findChild (e, "keepOnPresetSwitchList"))
    {
        auto& list = model.getKeepList();
        list = ZRIdentifierList::read (*stored, list.size());
    }
}

void ZREngineStateXml::loadSteps (const juce::XmlElement& engineElement)
{
    // Without stored steps every step sounds; their notes stay as they are.
    if (findChild (engineElement, "STEPS") == nullptr)
    {
        for (int i = 0; i < numSteps; ++i)
        {
            auto& step = model.getStep (i);

            if (!step.active.load())
            {
                const juce::ScopedLock stepLock (step.lock);
                step.active = true;
            }
        }

        return;
    }

    for (auto* stored : engineElement.getChildIterator())
    {
        if (!stored->getTagName().equalsIgnoreCase ("STEP"))
            continue;

        const auto index = ZRStoredValues::getWholeNumber (*stored, "index", 0);

        if (!juce::isPositiveAndBelow (index, numSteps))
            continue;

        const auto active = ZRStoredValues::getSwitch (*stored, "active", true);
        const auto note = juce::jlimit (0, 127, ZRStoredValues::getWholeNumber (*stored, "note", 60));

        auto& step = model.getStep (index);
        const juce::ScopedLock stepLock (step.lock);

        if (step.active.load() != active)
            step.active = active;

        if (step.note.load() != note)
            step.note = note;
    }
}
