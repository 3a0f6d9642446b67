#include "core/VersionChecker.h"
#include "core/ZRFileReader.h"
#include "core/ZRManager.h"
#include "core/ZRPlayhead.h"
#include "engine/ZRGlobal.h"
#include "midi/ZRMidiMappingsManager.h"
#include "shared/ZRVersion.h"

#include <benchmark/benchmark.h>

#include <string>

// Loads and saves of crafted states that a damaged or hostile file may bring:
// each input is made once, and the time per iteration is one load (the checked
// reader, the parser and the manager's load) or one save (the manager's save and
// the text handed to a host). The plain state, as the plug-in writes it, is the
// baseline of both.

namespace
{
std::string plainState()
{
    ZRPlayhead playhead;
    ZRManager manager (nullptr, playhead);
    juce::XmlElement state (ZRGlobal::stateXmlTag);
    manager.saveStateToXml (&state, false);
    return state.toString (juce::XmlElement::TextFormat().singleLine().withoutHeader()).toStdString();
}

/** The text with insertion placed right after the first marker. */
std::string insertedAfter (std::string text, const std::string& marker, const std::string& insertion)
{
    const auto at = text.find (marker);
    return at == std::string::npos ? text : text.insert (at + marker.size(), insertion);
}

/** The text with the first element of that tag replaced by replacement. */
std::string withElementReplaced (std::string text, const std::string& tag, const std::string& replacement)
{
    const auto start = text.find ("<" + tag);

    if (start == std::string::npos)
        return text;

    const auto opened = text.find ('>', start);

    if (opened == std::string::npos)
        return text;

    if (text[opened - 1] == '/')
        return text.replace (start, opened + 1 - start, replacement);

    const auto closing = "</" + tag + ">";
    const auto end = text.find (closing, start);
    return end == std::string::npos ? text : text.replace (start, end + closing.size() - start, replacement);
}

std::string repeated (const std::string& unit, int times)
{
    std::string text;
    text.reserve (unit.size() * (size_t) times);

    for (int i = 0; i < times; ++i)
        text += unit;

    return text;
}

/** The random list holding count distinct entries of about a kilobyte each,
    alike up to their last characters. */
std::string longIdentifiers (int count)
{
    std::string list = "<RANDOMLIST listSize=\"" + std::to_string (count) + "\"";

    for (int i = 0; i < count; ++i)
        list += " componentID" + std::to_string (i) + "=\"" + std::string (1000, 'x') + std::to_string (i) + "\"";

    return list + "/>";
}

std::string mappings (int count)
{
    std::string map = "<midiMappings><Map>";

    for (int i = 0; i < count; ++i)
        map += "<M name=\"id" + std::to_string (i) + "\" cc=\"" + std::to_string (i % 128) + "\"/>";

    return map + "</Map></midiMappings>";
}

std::string crafted (int which)
{
    const auto plain = plainState();
    const auto versionAttribute = std::string ("pv=\"") + ZRVersion::current + "\"";

    switch (which)
    {
        case 1:
            return insertedAfter (plain, "<RANDOMLIST", repeated (" x=\"\"", 60000));
        case 2:
            return insertedAfter (plain, "<RANDOMLIST", repeated (" componentID0=\"a\"", 60000));
        case 3:
            return insertedAfter (plain, "pv=\"", repeated (".", 100000));
        case 4:
            return insertedAfter (plain, "pv=\"", repeated (".", 200000));
        case 5:
            return withElementReplaced (plain, "RANDOMLIST", longIdentifiers (1900));
        case 6:
            return withElementReplaced (plain, "RANDOMLIST", longIdentifiers (3800));
        case 7:
            return withElementReplaced (plain, "midiMappings", mappings (15000));
        case 8:
            return withElementReplaced (plain, "midiMappings", mappings (30000));
        case 9:
            return withElementReplaced (plain, "scalesList", "<scalesList>" + repeated ("<scale/>", 5020) + "</scalesList>");
        default:
            return plain;
    }
}

const char* const craftedNames[] = {"plain",
                                    "60,000 attributes x",
                                    "60,000 attributes componentID0",
                                    "version of 100,000 dots",
                                    "version of 200,000 dots",
                                    "1,900 identifiers of 1 KB",
                                    "3,800 identifiers of 1 KB",
                                    "15,000 mappings",
                                    "30,000 mappings",
                                    "5,020 scales"};

std::string verdictOn (const std::string& text)
{

    return ZRXmlChecker::describe (ZRXmlChecker::check (text.data(), text.size()));
}

/** Loads a state: the checked reader, then the manager (a refused text stops at
    the reader, as in the plug-in). The second argument loads it as a preset. */
void loadCraftedState (benchmark::State& state)
{
    const auto text = crafted ((int) state.range (0));
    const auto asPreset = state.range (1) != 0;
    state.SetLabel (std::string (craftedNames[state.range (0)]) + (asPreset ? ", as a preset" : "") + ": " + verdictOn (text));

    ZRPlayhead playhead;
    ZRManager manager (nullptr, playhead);

    for (auto _ : state)
    {
        auto xml = ZRFileReader::readXmlText (text.data(), text.size());

        if (xml != nullptr)
            manager.loadStateFromXml (xml.get(), asPreset);

        benchmark::DoNotOptimize (xml);
    }
}

BENCHMARK (loadCraftedState)
    ->ArgsProduct ({{0, 1, 2, 3, 4, 5, 6}, {0}})
    ->Args ({0, 1})
    ->Args ({3, 1})
    ->Unit (benchmark::kMillisecond)
    ->Iterations (1);

/** Saves the state a crafted one left behind, as the host asks for it. */
void saveAfterCraftedState (benchmark::State& state)
{
    const auto text = crafted ((int) state.range (0));
    state.SetLabel (std::string (craftedNames[state.range (0)]) + ": " + verdictOn (text));

    ZRPlayhead playhead;
    ZRManager manager (nullptr, playhead);

    if (auto xml = ZRFileReader::readXmlText (text.data(), text.size()))
        manager.loadStateFromXml (xml.get(), false);

    juce::MemoryBlock block;

    for (auto _ : state)
    {
        juce::XmlElement saved (ZRGlobal::stateXmlTag);
        manager.saveStateToXml (&saved, false);

        block.reset();
        juce::AudioProcessor::copyXmlToBinary (saved, block);
        benchmark::DoNotOptimize (block.getData());
    }

    // What the load kept, and what the host is given.
    state.counters["bytes"] = (double) block.getSize();
    state.counters["mappings"] = (double) manager.getMidiMappingsManager().mappings.size();
}

BENCHMARK (saveAfterCraftedState)->Arg (0)->Arg (5)->Arg (7)->Arg (8)->Arg (9)->Unit (benchmark::kMillisecond)->Iterations (1);

/** The version comparison on a published or stored text of many dots. */
void compareLongVersion (benchmark::State& state)
{
    const auto dots = juce::String::repeatedString (".", (int) state.range (0));

    for (auto _ : state)
        benchmark::DoNotOptimize (ZRVersion::isVersionGreater (dots, ZRVersion::current));
}

BENCHMARK (compareLongVersion)->Arg (5)->Arg (100000)->Arg (200000)->Unit (benchmark::kMillisecond)->Iterations (1);

/** The update server's answer with a version of many dots. */
void readLongVersionAnswer (benchmark::State& state)
{
    const auto document = "{\"latest_version\": \"" + juce::String::repeatedString (".", (int) state.range (0))
                        + "\", \"download_url\": \"https://example.com/\"}";

    for (auto _ : state)
        benchmark::DoNotOptimize (VersionChecker::readVersionDocument (document, ZRVersion::current));
}

BENCHMARK (readLongVersionAnswer)->Arg (5)->Arg (100000)->Unit (benchmark::kMillisecond)->Iterations (1);
} // namespace
