#pragma once

#include <JuceHeader.h>

#include "engine/ZRScaleType.h"

class ZRLumenfoldModel;

//==============================================================================
/**
    Writes the engine's saved element ("Lumenweave") from a model and applies one
    to it: every sequencer value as an attribute, the scale list, the bars' octave
    settings and second voices, the random list, the view values, the keep list
    and the steps.

    The bars' settings are written twice: once in the single row of octave choices
    that files have always carried (the last bar's), and once per bar in elements
    that readers of that row pass over; a file without the per-bar elements loads
    as it always did.

    ZRLumenfoldModel::saveStateToXml and ZRLumenfoldModel::loadStateFromXml are the
    way in; they make one of these for the call. It keeps nothing but the model.

    Values go back through the model's setters (with fromHost false), so a load is
    stored, announced and reported like any other change. The bars' on switches are
    the exception: they are written directly and announced once when the load ends.
*/
class ZREngineStateXml
{
public:
    /** The most scales a load takes: the built-in table has 58, and nothing but a
        load adds to the list. */
    static constexpr int maximumScales = 128;

    /** The longest scale name a load takes, in characters; the built-in names
        have fewer than 30. */
    static constexpr int maximumScaleNameLength = 64;

    explicit ZREngineStateXml (ZRLumenfoldModel& modelToUse) noexcept : model (modelToUse) {}

    /** See ZRLumenfoldModel::saveStateToXml. */
    void save (juce::XmlElement& element, bool isPreset);

    /** See ZRLumenfoldModel::loadStateFromXml. */
    void load (const juce::XmlElement& element, bool isPresetLoad, bool xmlIsModelElement);

    /** What a load converts before any lock is taken, so that a whole-state
        apply does not build it while every block waits: the engine's element
        found and the scale list made from it. */
    struct Prepared
    {
        /** Null: the state has no engine part, and the load changes nothing. */
        const juce::XmlElement* engineElement = nullptr;
        juce::String version;
        /** The list the load puts in place (empty: the built-in list); after
            the load, the list it replaced. */
        juce::Array<ZRScaleType> scales;
    };

    /** Reads what load would from element; no lock is taken. element must
        outlive the result. */
    static Prepared prepare (const juce::XmlElement& element, bool xmlIsModelElement);

    /** load with what prepare made ready: the scale list is exchanged rather
        than built, and the one replaced goes back into prepared, to be freed
        once the locks are let go. */
    void load (Prepared& prepared, bool isPresetLoad);

private:
    /** The parts of load; each runs under the model lock. */
    static juce::Array<ZRScaleType> readScaleList (const juce::XmlElement& engineElement);
    void loadScaleList (juce::Array<ZRScaleType>& prepared);
    void loadValues (const juce::XmlElement& engineElement, const juce::String& version, bool isPresetLoad);
    void loadTriggerBars (const juce::XmlElement& engineElement, bool isPresetLoad);
    void loadBarSettings (const juce::XmlElement& triggers);
    void loadViewValues (const juce::XmlElement& engineElement);
    void loadSteps (const juce::XmlElement& engineElement);

    ZRLumenfoldModel& model;

    JUCE_DECLARE_NON_COPYABLE (ZREngineStateXml)
};
