#include "core/ZRFileReader.h"
#include "core/ZRFileWriter.h"
#include "core/ZRManager.h"
#include "core/ZRPlayhead.h"
#include "core/ZRProcessor.h"
#include "core/ZRStorage.h"
#include "editor/ZREditor.h"
#include "engine/ZRGlobal.h"
#include "library/ZRLibraryManager.h"
#include "library/ZRPresetDocument.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <thread>

namespace
{
/** Lays out the presets root afresh: n ordinary presets as a save writes them,
    and numLarge valid presets of about 3.4 MB each, whose stored pattern slots
    hold some 50,000 elements. */
void layOutPresets (ZRManager& manager, int n, int numLarge)
{
    const auto root = ZRStorage::getInstance().presetsRoot;
    root.deleteRecursively();
    root.createDirectory();

    for (int i = 0; i < n; ++i)
    {
        const auto name = "Preset " + juce::String (i).paddedLeft ('0', 4);
        const auto document = ZRPresetDocument::create (manager, name, "Bench", false);
        ZRFileWriter::writeXml (root.getChildFile (name + "." + ZRGlobal::presetFileExtension), *document,
                                ZRFileWriter::storedXmlFormat());
    }

    for (int i = 0; i < numLarge; ++i)
    {
        const auto name = "Large " + juce::String (i).paddedLeft ('0', 2);
        auto document = ZRPresetDocument::create (manager, name, "Bench", false);
        auto* patterns = new juce::XmlElement ("patterns");

        for (int e = 0; e < 50000; ++e)
            patterns->createNewChildElement ("S")->setAttribute ("v", juce::String (e).paddedLeft ('0', 50));

        if (auto* library = document->getChildByName ("LibraryManager"))
            library->addChildElement (patterns);
        else
            delete patterns;

        const auto file = root.getChildFile (name + "." + ZRGlobal::presetFileExtension);

        if (!ZRFileWriter::writeXml (file, *document, ZRFileWriter::storedXmlFormat()))
            throw std::runtime_error ("a large preset was refused");
    }

    // The files must look settled: a file changed moments ago may be read
    // again on every scan, as its time stamp cannot yet tell a second change
    // within the same tick from none.
    std::this_thread::sleep_for (std::chrono::milliseconds (2500));
}
} // namespace

/** One edit of the search box's text: the library rescans the presets folder,
    then filters. The arguments are the number of ordinary presets and of
    valid 3.4 MB presets in the folder. */
static void librarySearchKeystroke (benchmark::State& state)
{
    ZRPlayhead playhead;
    ZRManager manager (nullptr, playhead);
    layOutPresets (manager, (int) state.range (0), (int) state.range (1));

    auto& library = manager.getLibraryManager();
    library.updatePresetList();

    const juce::String texts[] = {"e", "es", "e", ""};
    size_t next = 0;

    for (auto _ : state)
    {
        library.setSearchFilterText (texts[next]);
        next = (next + 1) % 4;
        benchmark::DoNotOptimize (library.filteredPresets.size());
    }

    state.counters["listed"] = (double) library.allPresets.size();
    ZRStorage::getInstance().presetsRoot.deleteRecursively();
}

BENCHMARK (librarySearchKeystroke)
    ->Args ({1000, 0})
    ->Args ({0, 20})
    ->Unit (benchmark::kMillisecond);

/** One edit of the search box's text right after the given number of presets
    were copied into the folder and the library listed them once, as the end of
    an import does: every keystroke falls while the copies are still younger
    than the time a file's stamps take to settle. The copy is made again, with
    the clock stopped, whenever the last one is about to settle. */
static void librarySearchKeystrokeAfterCopy (benchmark::State& state)
{
    ZRPlayhead playhead;
    ZRManager manager (nullptr, playhead);
    const auto n = (int) state.range (0);
    layOutPresets (manager, n, 0);

    // The presets to copy wait beside the presets root, outside every scan.
    const auto root = ZRStorage::getInstance().presetsRoot;
    const auto source = root.getSiblingFile ("Copied presets");
    source.deleteRecursively();
    root.moveFileTo (source);
    root.createDirectory();

    auto& library = manager.getLibraryManager();
    library.updatePresetList();

    using Clock = std::chrono::steady_clock;

    // Well inside the settle time, so that a keystroke begun in it ends in it.
    const auto young = std::chrono::milliseconds (1000);
    auto copiedAt = Clock::now() - 2 * young;

    const juce::String texts[] = {"e", "es", "e", ""};
    size_t next = 0;
    int copies = 0;

    for (auto _ : state)
    {
        if (Clock::now() - copiedAt > young)
        {
            state.PauseTiming();
            copiedAt = Clock::now();

            for (const auto& entry : juce::RangedDirectoryIterator (source, false, "*", juce::File::findFiles))
                entry.getFile().copyFileTo (root.getChildFile (entry.getFile().getFileName()));

            library.updatePresetList();
            ++copies;
            state.ResumeTiming();
        }

        library.setSearchFilterText (texts[next]);
        next = (next + 1) % 4;
        benchmark::DoNotOptimize (library.filteredPresets.size());
    }

    state.counters["listed"] = (double) library.allPresets.size();
    state.counters["copies"] = (double) copies;
    root.deleteRecursively();
    source.deleteRecursively();
}

BENCHMARK (librarySearchKeystrokeAfterCopy)
    ->Arg (1000)
    ->Unit (benchmark::kMillisecond);

namespace
{
/** A plug-in whose host restored a state naming a preset of nameLength characters. */
struct NamedStateBench
{
    explicit NamedStateBench (int nameLength)
    {
        ZREditor::setDisplayFinder ([] (juce::Rectangle<int>)
                                    { return std::optional<juce::Rectangle<int>> ({0, 0, 2560, 1600}); });

        juce::MemoryBlock block;
        processor.getStateInformation (block);
        auto stateXml = ZRFileReader::readBinaryXml (block.getData(), (int) block.getSize());
        auto* library = stateXml->getChildByName ("LibraryManager");

        if (library == nullptr)
            library = stateXml->createNewChildElement ("LibraryManager");

        library->setAttribute ("loadedPreset", juce::String::repeatedString ("Long name ", nameLength / 10));
        juce::MemoryBlock crafted;
        juce::AudioProcessor::copyXmlToBinary (*stateXml, crafted);
        processor.setStateInformation (crafted.getData(), (int) crafted.getSize());
    }

    ~NamedStateBench() { ZREditor::setDisplayFinder ({}); }

    /** Opens the editor at its default size and paints it whole, as its window
        first shows. */
    std::unique_ptr<juce::AudioProcessorEditor> openAndPaint()
    {
        std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditorIfNeeded());
        paint (*editor);
        return editor;
    }

    static void paint (juce::Component& editor)
    {
        const auto image = editor.createComponentSnapshot (editor.getLocalBounds(), true, 1.0f);
        benchmark::DoNotOptimize (image.getPixelAt (1, 1));
    }

    const ZRManager::ScopedRunModeOverride runMode{ZRManager::RunMode::plugin};
    ZRProcessor processor;
};
} // namespace

/** Opening the editor and painting it once, after a state that names a preset
    of the given length. */
static void libraryLongPresetNameEditor (benchmark::State& state)
{
    NamedStateBench bench ((int) state.range (0));

    for (auto _ : state)
    {
        auto editor = bench.openAndPaint();
        bench.processor.editorBeingDeleted (editor.get());
    }
}

BENCHMARK (libraryLongPresetNameEditor)
    ->Arg (20)
    ->Arg (3000000)
    ->Unit (benchmark::kMillisecond);

/** One more paint of the whole open editor, as every repaint of the window does. */
static void libraryLongPresetNameRepaint (benchmark::State& state)
{
    NamedStateBench bench ((int) state.range (0));
    auto editor = bench.openAndPaint();

    for (auto _ : state)
        NamedStateBench::paint (*editor);

    bench.processor.editorBeingDeleted (editor.get());
}

BENCHMARK (libraryLongPresetNameRepaint)
    ->Arg (20)
    ->Arg (3000000)
    ->Unit (benchmark::kMillisecond);
