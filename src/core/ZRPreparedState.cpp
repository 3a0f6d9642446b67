#include "core/ZRPreparedState.h"

#include "core/ZRManager.h"
#include "engine/ZRStoredValues.h"
#include "shared/ZRXmlReading.h"

#include <cmath>

ZRPreparedState::ZRPreparedState (bool preset, ZRLibraryStateLoad&& libraryPart)
    : isPreset (preset)
    , library (std::move (libraryPart))
{
}

ZRPreparedState::~ZRPreparedState() = default;

ZRPreparedState ZRPreparedState::read (const juce::XmlElement& element, bool isPreset, const juce::String& presetName)
{
    ZRPreparedState prepared (isPreset, ZRLibraryStateLoad::read (element, isPreset, presetName));

    if (ZRStoredValues::getWholeNumber (element, "v", 1) >= 2)
    {
        prepared.fromNewerVersion = true;
        return prepared;
    }

    const auto writtenBy = element.getStringAttribute ("pv", ZRManager::productVersion);

    if (!isPreset)
    {
        // A size no editor can take comes only from a damaged or foreign file;
        // the editor keeps the size it has rather than open at one it cannot show.
        const auto width = ZRStoredValues::getWholeNumber (element, "editor-width", 900);
        const auto height = ZRStoredValues::getWholeNumber (element, "editor-height", 810);

        if (ZRManager::isUsableEditorSize (width, height))
            prepared.editorSize = std::make_pair (width, height);

        // Without the attribute the switch is set to what it is.
        if (element.hasAttribute ("showToolTips"))
            prepared.showToolTips = element.getBoolAttribute ("showToolTips");

        // A relative path would name a folder below wherever the host happens to
        // run; only an absolute one names the folder that was meant.
        if (element.hasAttribute ("lastPath"))
        {
            const auto path = element.getStringAttribute ("lastPath");

            // A longer text is no folder this system can open, and a save would
            // write it back escaped, several times its size.
            if (juce::File::isAbsolutePath (path) && path.length() <= ZRManager::maximumLastPathLength)
                prepared.lastPath = juce::File (path);
        }

        prepared.midiMappings = ZRXmlReading::findChild (element, "midiMappings");

        // Limited before it is narrowed: a double beyond the float range would
        // become infinite, be written as "inf" and be dropped by the next load.
        const auto bottomArea = element.getDoubleAttribute ("bottomAreaYPosPercent", 40.0);

        if (std::isfinite (bottomArea))
            prepared.bottomAreaYPosPercent = (float) juce::jlimit (0.0, 100.0, bottomArea);

        prepared.bypassActive = element.getBoolAttribute ("bypassActive", false);

        // Looks saved before 1.2.2 are not read: their colours meant something else.
        if (auto* look = ZRXmlReading::findChild (element, "lookManager"); look != nullptr && ZRManager::isVersionGreater (writtenBy, "1.2.1"))
            prepared.look = ZRLookManager::readState (*look);
    }

    prepared.midiManager = ZRXmlReading::findChild (element, "midiManager");

    // Only the two known modes; anything else would leave the mode buttons
    // showing neither, so it reads as the global mode.
    const auto mode = ZRStoredValues::getWholeNumber (element, "controlMode", 0);
    prepared.controlMode = mode == 1 ? ZRControlMode::control : ZRControlMode::global;
    prepared.engine = ZREngineStateXml::prepare (element, false);

    return prepared;
}
