#pragma once

#include <JuceHeader.h>

#include <optional>

class ZRLumenfoldModel;

//==============================================================================
/**
    Gives a model's values new random values: randomAll and the random buttons
    beside the main panel's controls.

    ZRLumenfoldModel's random functions are the way in; they make one of these for
    the call. It keeps nothing but the model and allocates nothing, so randomAll may
    run in the audio block (a mapped controller).

    Every change goes through the model's setters with fromHost false, so it is
    stored, announced and reported exactly like a user's edit. The draws come from
    the model's generator, under the model lock.
*/
class ZREngineRandomiser
{
public:
    explicit ZREngineRandomiser (ZRLumenfoldModel& modelToUse) noexcept : model (modelToUse) {}

    /** See ZRLumenfoldModel::randomAll. */
    void randomAll();

    /** See ZRLumenfoldModel's random buttons of the same names. */
    void randomNoteCollectionSelected();
    void randomScale();
    void randomRootNote();
    void randomGlobalOffset();
    void randomNoteLength();
    void randomProbability();
    void randomSpeedOffset();
    void randomNotesDuration();
    void randomQuantizeNoteDuration();

private:
    /** Draws from the model's generator under the model lock. */
    int nextRandomInt (int bound);
    double nextRandomDouble();

    /** When the random list holds identifier, a draw from the model's generator;
        otherwise nothing, and the generator does not advance. The list test and the
        draw share one hold of the model lock: the editor edits the list on the
        message thread while randomAll may run in the audio block. */
    std::optional<int> nextRandomIntIfListed (const juce::String& identifier, int bound);
    std::optional<double> nextRandomDoubleIfListed (const juce::String& identifier);
    std::optional<float> nextRandomFloatIfListed (const juce::String& identifier);
    std::optional<bool> nextRandomBoolIfListed (const juce::String& identifier);

    /** Whether the random list holds identifier, read under the model lock. */
    bool isInRandomList (const juce::String& identifier) const;

    ZRLumenfoldModel& model;

    JUCE_DECLARE_NON_COPYABLE (ZREngineRandomiser)
};
