#include "widgets/ZRSliderValueTexts.h"

#include "engine/ZRGlobal.h"
#include "engine/ZRStoredValues.h"

juce::String ZRSliderValueTexts::noteNameFromValue (double value)
{
    const auto note = juce::roundToInt (value);

    if (note < 0 || note > 127)
        return {};

    return juce::MidiMessage::getMidiNoteName (note, true, true, 3);
}

double ZRSliderValueTexts::valueFromNoteName (const juce::String& text)
{
    const auto numberStart = text.indexOfAnyOf ("01234567890-");

    if (numberStart == 0)
        return ZRStoredValues::toWholeNumber (text);

    // Octave numbers count from -2, so a typed octave 3 is 5 octaves above note 0;
    // without a number the name is taken in octave 1.
    int octave = 3;
    auto name = text;

    if (numberStart > 0)
    {
        name = text.substring (0, numberStart);
        octave = juce::jlimit (-octaveLimit, octaveLimit, ZRStoredValues::toWholeNumber (text.substring (numberStart))) + 2;
    }

    // An empty name matches the first empty entry of the table, which stands for C.
    int pitchClass = -1;
    const auto trimmed = name.trim();

    for (int i = 0; i < ZRGlobal::noteNames.size(); ++i)
    {
        if (ZRGlobal::noteNames[i].equalsIgnoreCase (trimmed))
        {
            pitchClass = i % 12;
            break;
        }
    }

    return pitchClass + 12 * octave;
}

juce::String ZRSliderValueTexts::fractionFromValue (double value)
{
    return "1/" + juce::String (value);
}

double ZRSliderValueTexts::valueFromFraction (const juce::String& text)
{
    return text.startsWith ("1/") ? text.substring (2).getDoubleValue() : text.getDoubleValue();
}
