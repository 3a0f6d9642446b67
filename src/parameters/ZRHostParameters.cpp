/*
 * Builds the plug-in's host parameters from a fixed table of pointers to builder methods and hands
 * them to the processor. createAll runs the table from top to bottom on one
 * ZRHostParameterBuilders made for the model, then adds the recorder's capture switch, so a
 * parameter's place in the returned vector is its host position. registerAll passes the vector on
 * in that same order.
 */
#include "ZRHostParameters.h"

#include "ZRExposedParameter.h"
#include "ZRHostParameterBuilders.h"
#include "core/ZRManager.h"
#include "engine/ZRLumenfoldModel.h"
#include "midi/ZRMidiRecorder.h"

namespace ZRHostParameters
{
namespace
{
using Builder = std::unique_ptr<ZRExposedParameter> (ZRHostParameterBuilders::*)();

// Host order: part of every saved host project, so entries are only ever appended.
const Builder engineBuilders[] = {
    &ZRHostParameterBuilders::getNumOfArpStepsParameter,                // 0
    &ZRHostParameterBuilders::getLinkRangeNotesActiveParameter,         // 1
    &ZRHostParameterBuilders::getKeyboardModeActiveParameter,           // 2
    &ZRHostParameterBuilders::getRetriggerActiveParameter,              // 3
    &ZRHostParameterBuilders::getSyncActiveParameter,                   // 4
    &ZRHostParameterBuilders::getArpSpeedParameter,                     // 5
    &ZRHostParameterBuilders::getFreeOffsetParameter,                   // 6
    &ZRHostParameterBuilders::getNotesDutarionParameter,                // 7
    &ZRHostParameterBuilders::getQuantizedNotesDutarionParameter,       // 8
    &ZRHostParameterBuilders::getQuantizedNotesDutarionActiveParameter, // 9
    &ZRHostParameterBuilders::getScaleParameter,                        // 10
    &ZRHostParameterBuilders::getRootNoteParameter,                     // 11
    &ZRHostParameterBuilders::getNoteCollectionSelectedParameter,       // 12
    &ZRHostParameterBuilders::getLoopLengthParameter,                   // 13
    &ZRHostParameterBuilders::getQuantizedOffsetIndexParameter,         // 14
    &ZRHostParameterBuilders::getTriggerBar1Parameter,                  // 15
    &ZRHostParameterBuilders::getTriggerBar2Parameter,
    &ZRHostParameterBuilders::getTriggerBar3Parameter,
    &ZRHostParameterBuilders::getTriggerBar4Parameter,
    &ZRHostParameterBuilders::getTriggerBar5Parameter,
    &ZRHostParameterBuilders::getTriggerBar6Parameter,
    &ZRHostParameterBuilders::getTriggerBar7Parameter,
    &ZRHostParameterBuilders::getTriggerBar8Parameter,            // 22
    &ZRHostParameterBuilders::getProbabilityParameter,            // 23
    &ZRHostParameterBuilders::getSpeedOffsetParameter,            // 24
    &ZRHostParameterBuilders::getTriggerBar1OctSelectorParameter, // 25
    &ZRHostParameterBuilders::getTriggerBar2OctSelectorParameter,
    &ZRHostParameterBuilders::getTriggerBar3OctSelectorParameter,
    &ZRHostParameterBuilders::getTriggerBar4OctSelectorParameter,
    &ZRHostParameterBuilders::getTriggerBar5OctSelectorParameter,
    &ZRHostParameterBuilders::getTriggerBar6OctSelectorParameter,
    &ZRHostParameterBuilders::getTriggerBar7OctSelectorParameter,
    &ZRHostParameterBuilders::getTriggerBar8OctSelectorParameter,  // 32
    &ZRHostParameterBuilders::getTriggerBar1ToggleRandomParameter, // 33
    &ZRHostParameterBuilders::getTriggerBar2ToggleRandomParameter,
    &ZRHostParameterBuilders::getTriggerBar3ToggleRandomParameter,
    &ZRHostParameterBuilders::getTriggerBar4ToggleRandomParameter,
    &ZRHostParameterBuilders::getTriggerBar5ToggleRandomParameter,
    &ZRHostParameterBuilders::getTriggerBar6ToggleRandomParameter,
    &ZRHostParameterBuilders::getTriggerBar7ToggleRandomParameter,
    &ZRHostParameterBuilders::getTriggerBar8ToggleRandomParameter, // 40
    &ZRHostParameterBuilders::getRandomVelocityActiveParameter,    // 41
    &ZRHostParameterBuilders::getMinVelocityParameter,             // 42
    &ZRHostParameterBuilders::getMaxVelocityParameter,             // 43
    &ZRHostParameterBuilders::getInvertDirectionParameter,         // 44
    &ZRHostParameterBuilders::getGlobalOffsetParameter,            // 45
    &ZRHostParameterBuilders::getUseInputNotesParameter,           // 46
    &ZRHostParameterBuilders::getEvenOffsetParameter,              // 47
    &ZRHostParameterBuilders::getOctaveSelectorParameter,          // 48
    &ZRHostParameterBuilders::getQuantizeActiveParameter,          // 49
};

// The table's 50 entries plus the capture switch make 51, so adding or dropping an entry without
// changing numParameters stops the build. Only the number is checked: two swapped entries would
// still compile and would exchange their places in saved projects. A 51st table entry would also
// take position 50 and push the capture switch to 51.
static_assert (std::size (engineBuilders) + 1 == numParameters, "the capture switch comes last, at 50");
} // namespace

std::vector<std::unique_ptr<ZRExposedParameter>> createAll (ZRLumenfoldModel& model, ZRMidiRecorder& recorder)
{
    std::vector<std::unique_ptr<ZRExposedParameter>> parameters;
    parameters.reserve ((size_t) numParameters);

    // One builder object serves the whole table and is gone when this function returns, while the
    // parameters live on.
    ZRHostParameterBuilders builders (model);

    // Each entry is a pointer to a member function, called on builders; the inner parentheses are
    // needed because a call binds tighter than .* does.
    for (const auto builder : engineBuilders)
        parameters.push_back ((builders.*builder)());

    // Comes from the recorder, not the table, and has to follow the loop to land on position 50.
    parameters.push_back (recorder.getCaptureMidiRecordActiveParameter());
    return parameters;
}

void registerAll (juce::AudioProcessor& processor, ZRLumenfoldModel& model, ZRMidiRecorder& recorder)
{
    // Tested before createAll runs, so in the standalone application no builder is called either.
    if (ZRManager::isStandalone())
        return;

    // The processor gives out indices in the order of these calls. release() leaves a null pointer
    // in the vector, so the vector's destructor does not delete a parameter the processor now
    // owns.
    for (auto& parameter : createAll (model, recorder))
        processor.addParameter (parameter.release());
}
} // namespace ZRHostParameters
