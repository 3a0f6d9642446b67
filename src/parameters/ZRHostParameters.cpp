#include "ZRHostParameters.h"

#include "ZRExposedParameter.h"
#include "core/ZRManager.h"
#include "engine/ZRLumenfoldModel.h"
#include "midi/ZRMidiRecorder.h"

namespace ZRHostParameters
{
namespace
{
using Builder = std::unique_ptr<ZRExposedParameter> (ZRLumenfoldModel::*)();

// Host order: part of every saved host project, so entries are only ever appended.
const Builder engineBuilders[] = {
    &ZRLumenfoldModel::getNumOfArpStepsParameter,                // 0
    &ZRLumenfoldModel::getLinkRangeNotesActiveParameter,         // 1
    &ZRLumenfoldModel::getKeyboardModeActiveParameter,           // 2
    &ZRLumenfoldModel::getRetriggerActiveParameter,              // 3
    &ZRLumenfoldModel::getSyncActiveParameter,                   // 4
    &ZRLumenfoldModel::getArpSpeedParameter,                     // 5
    &ZRLumenfoldModel::getFreeOffsetParameter,                   // 6
    &ZRLumenfoldModel::getNotesDutarionParameter,                // 7
    &ZRLumenfoldModel::getQuantizedNotesDutarionParameter,       // 8
    &ZRLumenfoldModel::getQuantizedNotesDutarionActiveParameter, // 9
    &ZRLumenfoldModel::getScaleParameter,                        // 10
    &ZRLumenfoldModel::getRootNoteParameter,                     // 11
    &ZRLumenfoldModel::getNoteCollectionSelectedParameter,       // 12
    &ZRLumenfoldModel::getLoopLengthParameter,                   // 13
    &ZRLumenfoldModel::getQuantizedOffsetIndexParameter,         // 14
    &ZRLumenfoldModel::getTriggerBar1Parameter,                  // 15
    &ZRLumenfoldModel::getTriggerBar2Parameter,
    &ZRLumenfoldModel::getTriggerBar3Parameter,
    &ZRLumenfoldModel::getTriggerBar4Parameter,
    &ZRLumenfoldModel::getTriggerBar5Parameter,
    &ZRLumenfoldModel::getTriggerBar6Parameter,
    &ZRLumenfoldModel::getTriggerBar7Parameter,
    &ZRLumenfoldModel::getTriggerBar8Parameter,            // 22
    &ZRLumenfoldModel::getProbabilityParameter,            // 23
    &ZRLumenfoldModel::getSpeedOffsetParameter,            // 24
    &ZRLumenfoldModel::getTriggerBar1OctSelectorParameter, // 25
    &ZRLumenfoldModel::getTriggerBar2OctSelectorParameter,
    &ZRLumenfoldModel::getTriggerBar3OctSelectorParameter,
    &ZRLumenfoldModel::getTriggerBar4OctSelectorParameter,
    &ZRLumenfoldModel::getTriggerBar5OctSelectorParameter,
    &ZRLumenfoldModel::getTriggerBar6OctSelectorParameter,
    &ZRLumenfoldModel::getTriggerBar7OctSelectorParameter,
    &ZRLumenfoldModel::getTriggerBar8OctSelectorParameter,  // 32
    &ZRLumenfoldModel::getTriggerBar1ToggleRandomParameter, // 33
    &ZRLumenfoldModel::getTriggerBar2ToggleRandomParameter,
    &ZRLumenfoldModel::getTriggerBar3ToggleRandomParameter,
    &ZRLumenfoldModel::getTriggerBar4ToggleRandomParameter,
    &ZRLumenfoldModel::getTriggerBar5ToggleRandomParameter,
    &ZRLumenfoldModel::getTriggerBar6ToggleRandomParameter,
    &ZRLumenfoldModel::getTriggerBar7ToggleRandomParameter,
    &ZRLumenfoldModel::getTriggerBar8ToggleRandomParameter, // 40
    &ZRLumenfoldModel::getRandomVelocityActiveParameter,    // 41
    &ZRLumenfoldModel::getMinVelocityParameter,             // 42
    &ZRLumenfoldModel::getMaxVelocityParameter,             // 43
    &ZRLumenfoldModel::getInvertDirectionParameter,         // 44
    &ZRLumenfoldModel::getGlobalOffsetParameter,            // 45
    &ZRLumenfoldModel::getUseInputNotesParameter,           // 46
    &ZRLumenfoldModel::getEvenOffsetParameter,              // 47
    &ZRLumenfoldModel::getOctaveSelectorParameter,          // 48
    &ZRLumenfoldModel::getQuantizeActiveParameter,          // 49
};

static_assert (std::size (engineBuilders) + 1 == numParameters, "the capture switch comes last, at 50");
} // namespace

std::vector<std::unique_ptr<ZRExposedParameter>> createAll (ZRLumenfoldModel& model, ZRMidiRecorder& recorder)
{
    std::vector<std::unique_ptr<ZRExposedParameter>> parameters;
    parameters.reserve ((size_t) numParameters);

    for (const auto builder : engineBuilders)
        parameters.push_back ((model.*builder)());

    parameters.push_back (recorder.getCaptureMidiRecordActiveParameter());
    return parameters;
}

void registerAll (juce::AudioProcessor& processor, ZRLumenfoldModel& model, ZRMidiRecorder& recorder)
{
    if (ZRManager::isStandalone())
        return;

    for (auto& parameter : createAll (model, recorder))
        processor.addParameter (parameter.release());
}
} // namespace ZRHostParameters
