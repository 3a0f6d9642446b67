#include "LibraryTestTree.h"

#include "TestHelpers.h"
#include "core/StoredFileSamples.h"
#include "core/ZRFileReader.h"
#include "core/ZRPopupController.h"
#include "core/ZRProcessor.h"
#include "engine/PlayableModelChecks.h"
#include "engine/ZRLumenfoldModel.h"
#include "look/ZRLookManager.h"

#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

// Every reader of stored files meets a few hundred damaged copies of real files:
// the presets scan, a load, the edits, a pattern slot, a look import, the default
// look and the state a host hands back. The damage is drawn from a fixed seed, so
// every run sees the same files. Nothing may crash or hang, nothing may be written
// outside the presets folder, every load must leave the engine in range, and no
// file may be lost or rewritten into one the reader refuses.

namespace
{
using namespace lumenfold::test;

/** Damages text the way a broken disk, a bad transfer or a hostile hand would. */
class Mutator
{
public:
    explicit Mutator (juce::int64 seed)
        : random (seed)
    {
    }

    /** Values stay inside well-formed text: the file still parses and the damage
        reaches the engine. */
    std::string withExtremeNumbers (std::string text)
    {
        for (int n = 1 + random.nextInt (6); --n >= 0;)
            replaceANumber (text);

        return text;
    }

    /** Anything at all, most often no longer XML. */
    std::string damaged (std::string text)
    {
        for (int n = 1 + random.nextInt (4); --n >= 0;)
        {
            const auto at = (size_t) random.nextInt ((int) text.size() + 1);

            switch (random.nextInt (7))
            {
                case 0:
                    if (!text.empty())
                        text[juce::jmin (at, text.size() - 1)] = (char) random.nextInt (256);
                    break;
                case 1:
                    text.insert (at, 1, interestingBytes[(size_t) random.nextInt ((int) std::size (interestingBytes))]);
                    break;
                case 2:
                    text.erase (at, (size_t) (1 + random.nextInt (64)));
                    break;
                case 3:
                {
                    const auto length = juce::jmin ((size_t) random.nextInt (512), text.size() - at);
                    text.insert ((size_t) random.nextInt ((int) text.size() + 1), text.substr (at, length));
                    break;
                }
                case 4:
                    text.resize (at);
                    break;
                case 5:
                    text.insert (at, snippet());
                    break;
                default:
                    replaceANumber (text);
                    break;
            }
        }

        return text;
    }

private:
    juce::Random random;

    static constexpr char interestingBytes[] = {'<', '>', '&', ';', '"', '\'', '/', '=', '#', '\0', '\n',
                                                '\x1b', '\x80', '\xbf', '\xc3', '\xe2', '\xf0', '\xff'};

    void replaceANumber (std::string& text)
    {
        static const char* const extremes[] = {"2147483647", "-2147483648", "-1", "0", "101", "99999999999999999999",
                                               "nan", "inf", "-inf", "1e999", "1e-300", "0.0099999", "-0", ""};

        // Somewhere after a random point, the next run of digits.
        auto start = text.find_first_of ("0123456789", (size_t) random.nextInt ((int) text.size() + 1));

        if (start == std::string::npos)
            start = text.find_first_of ("0123456789");

        if (start == std::string::npos)
            return;

        const auto end = text.find_first_not_of ("0123456789.-", start);
        text.replace (start, (end == std::string::npos ? text.size() : end) - start,
                      extremes[(size_t) random.nextInt ((int) std::size (extremes))]);
    }

    std::string snippet()
    {
        switch (random.nextInt (9))
        {
            case 0:
                return "<!DOCTYPE a [<!ENTITY e \"&e;&e;\">]>";
            case 1:
                return "&e;";
            case 2:
                return random.nextBool() ? "&#0;" : "&#xD800;";
            case 3:
                return "<![CDATA[";
            case 4:
                return "<!--";
            case 5:
                return "<?pi";
            case 6:
                return "\xc3";
            case 7:
            {
                // Around the nesting limit, closed or not.
                const auto depth = 20 + random.nextInt (30);
                std::string nested;

                for (int i = 0; i < depth; ++i)
                    nested += "<n>";

                if (random.nextBool())
                    for (int i = 0; i < depth; ++i)
                        nested += "</n>";

                return nested;
            }
            default:
            {
                std::string attribute = " fuzz=\"";

                for (int i = 1 + random.nextInt (2000); --i >= 0;)
                    attribute += "x&lt;";

                return attribute + "\"";
            }
        }
    }
};

/** Every file below folder with its bytes, by its path relative to base. */
void addFilesBelow (const juce::File& folder, const juce::File& base, const juce::File& skipped,
                    std::map<juce::String, juce::MemoryBlock>& files)
{
    for (const auto& entry : juce::RangedDirectoryIterator (folder, true, "*", juce::File::findFiles,
                                                            juce::File::FollowSymlinks::no))
    {
        if (entry.getFile().isAChildOf (skipped))
            continue;

        juce::MemoryBlock bytes;
        entry.getFile().loadFileAsData (bytes);
        files[entry.getFile().getRelativePathFrom (base)] = bytes;
    }
}

struct StoredFileFuzz : public LibraryTreeFixture
{
    static constexpr int numPresets = 240;
    static constexpr int numLooks = 150;
    static constexpr int numDefaultLooks = 100;
    static constexpr int numStates = 120;

    const juce::File home = juce::File::getSpecialLocation (juce::File::userHomeDirectory);

    void SetUp() override
    {
        LibraryTreeFixture::SetUp();
        ASSERT_TRUE (factory.createDirectory().wasOk());
    }

    bool waitForJobs() const
    {
        return runMessageLoopUntil ([this]
                                    { return manager->getThreadPool().getNumJobs() == 0; },
                                    20000);
    }

    static std::string bytesOf (const juce::File& file)
    {
        juce::MemoryBlock block;
        file.loadFileAsData (block);
        return std::string (static_cast<const char*> (block.getData()), block.getSize());
    }

    static void writeBytes (const juce::File& file, const std::string& bytes)
    {
        ASSERT_TRUE (file.getParentDirectory().createDirectory().wasOk());
        ASSERT_TRUE (file.replaceWithData (bytes.data(), bytes.size()));
    }

    /** Each file either stands as it was or is one the reader still accepts. */
    static void expectKeptOrReadable (const juce::File& file, const std::string& before, const juce::String& what)
    {
        ASSERT_TRUE (file.existsAsFile()) << what << " lost " << file.getFullPathName();
        const auto now = bytesOf (file);

        if (now != before)
        {
            EXPECT_EQ (ZRFileReader::checkFile (file), ZRXmlChecker::Verdict::accepted) << what << " rewrote " << file.getFileName() << " into a file the reader refuses";
        }
    }

    std::vector<std::string> corpusOf (const std::string& seed, juce::int64 randomSeed, int count) const
    {
        Mutator mutator (randomSeed);
        std::vector<std::string> corpus;

        for (const auto& sample : hostileStoredFiles())
            corpus.push_back (sample.bytes());

        for (const auto& sample : edgeStoredFiles())
            corpus.push_back (sample.bytes());

        for (int i = (int) corpus.size(); i < count; ++i)
            corpus.push_back (i % 2 == 0 ? mutator.withExtremeNumbers (seed) : mutator.damaged (seed));

        return corpus;
    }
};
} // namespace

TEST_F (StoredFileFuzz, DamagedPresetsLooksAndStatesNeverTakeTheProgramDown)
{
    auto& lib = startManager();
    auto& model = manager->getModel();

    // The seeds: a preset with a stored pattern slot, and one that must survive.
    model.setProbability (60, false);
    ASSERT_TRUE (lib.savePreset ("Seed", "fuzz"));
    lib.patternPressed (0);
    model.setProbability (30, false);
    lib.patternPressed (1);
    ASSERT_TRUE (lib.savePreset ("Keep", "fuzz"));

    const auto presetSeed = bytesOf (presetFile ("Seed"));
    const auto keptPreset = bytesOf (presetFile ("Keep"));
    ASSERT_NE (presetSeed.find ("pattern0"), std::string::npos);

    // Everything outside the presets folder, to see that nothing there is written.
    std::map<juce::String, juce::MemoryBlock> outsideBefore;
    addFilesBelow (home, home, root, outsideBefore);

    //==============================================================================
    // The scan, a load, a pattern slot and the edits.
    const auto presets = corpusOf (presetSeed, 38001, numPresets);
    std::map<juce::String, std::string> written;

    for (size_t i = 0; i < presets.size(); ++i)
    {
        const auto name = "Fuzz" + juce::String ((int) i).paddedLeft ('0', 3);
        const auto file = presetFile ((i % 7 == 0 ? "sub/" : "") + name);
        writeBytes (file, presets[i]);
        written[name] = presets[i];
    }

    // A fixed case beside the damage: a whole preset whose file name is Latin-1,
    // not UTF-8, listed under the Latin-1 reading of its name.
    const auto latin1Name = juce::String::fromUTF8 ("Caf\xc3\xa9");
    {
        const auto path = root.getFullPathName().toStdString() + "/Caf\xe9." + ZRGlobal::presetFileExtension.toStdString();
        std::ofstream (path, std::ios::binary) << presetSeed;
        written[latin1Name] = presetSeed;
    }

    lib.updatePresetList();
    ASSERT_TRUE (namesOf (lib.allPresets).contains ("Keep"));
    ASSERT_TRUE (namesOf (lib.allPresets).contains (latin1Name));

    int loaded = 0;
    int renamed = 0;

    for (auto& [name, bytes] : written)
    {
        SCOPED_TRACE (name);
        const auto file = lib.getPresetFile (name);
        const auto accepted = ZRFileReader::checkFile (file) == ZRXmlChecker::Verdict::accepted;

        lib.loadPresetWithName (name);
        ASSERT_TRUE (waitForJobs()) << "the load hung";
        expectPlayable (model);
        loaded += lib.currentPresetName.get() == name ? 1 : 0;

        // A refused file is read as an unreadable one: never loaded, never written.
        if (!accepted)
        {
            EXPECT_NE (lib.currentPresetName.get(), name);
            EXPECT_EQ (bytesOf (file), bytes);
        }

        expectKeptOrReadable (file, bytes, "a load");
        bytes = bytesOf (file);

        // A slot of the loaded preset: recalled when stored, else stored into it.
        lib.patternPressed (0);
        expectPlayable (model);
        expectKeptOrReadable (file, bytes, "a pattern slot");
        bytes = bytesOf (file);

        lib.setPresetFavorite (name);
        expectKeptOrReadable (file, bytes, "the favourite mark");
        bytes = bytesOf (file);

        if (!accepted)
        {
            EXPECT_EQ (bytesOf (file), written[name]);
        }
    }

    // Only files that read as presets are listed; the rest are left alone.
    lib.updatePresetList();
    juce::StringArray listedFuzz;

    for (const auto& [name, bytes] : written)
    {
        const auto listed = namesOf (lib.allPresets).contains (name);
        EXPECT_EQ (listed, ZRLibraryManager::readsAsPreset (lib.getPresetFile (name))) << name;

        if (listed && listedFuzz.size() < 6)
            listedFuzz.add (name);
    }

    ASSERT_EQ (listedFuzz.size(), 6);

    // A few renames of listed ones, each rescanning the whole folder.
    for (const auto& name : listedFuzz)
    {
        const auto row = namesOf (lib.filteredPresets).indexOf (name);
        ASSERT_GE (row, 0) << name;
        const auto before = bytesOf (lib.getPresetFile (name));

        lib.renamePreset (row, juce::String (name) + " renamed");

        const auto target = lib.getPresetFile (juce::String (name) + " renamed");

        if (target.existsAsFile())
        {
            ++renamed;
            EXPECT_EQ (ZRFileReader::checkFile (target), ZRXmlChecker::Verdict::accepted) << name;
            EXPECT_FALSE (lib.getPresetFile (name).existsAsFile()) << name;
        }
        else
        {
            expectKeptOrReadable (lib.getPresetFile (name), before, "a rename");
        }
    }

    // The damage reached the engine in some files and stopped others at the door.
    EXPECT_GT (loaded, numPresets / 4);
    EXPECT_LT (loaded, numPresets);
    EXPECT_GT (renamed, 0);

    EXPECT_EQ (bytesOf (presetFile ("Keep")), keptPreset);

    for (const auto& [name, bytes] : written)
        EXPECT_TRUE (lib.getPresetFile (name).existsAsFile() || lib.getPresetFile (name + " renamed").existsAsFile()) << name << " was lost";

    //==============================================================================
    // Look imports, and the default look read when a look manager is made.
    auto& look = manager->getLookManager();
    const auto lookFolder = root.getChildFile ("looks");
    const auto lookSeedFile = lookFolder.getChildFile ("seed." + ZRGlobal::lookFileExtension);
    ASSERT_TRUE (lookFolder.createDirectory().wasOk());
    ASSERT_TRUE (look.exportLookFile (lookSeedFile));

    const auto looks = corpusOf (bytesOf (lookSeedFile), 38002, numLooks);

    for (size_t i = 0; i < looks.size(); ++i)
    {
        const auto file = lookFolder.getChildFile ("fuzz" + juce::String ((int) i) + "." + ZRGlobal::lookFileExtension);
        writeBytes (file, looks[i]);
        look.importLookFile (file);
        EXPECT_EQ (bytesOf (file), looks[i]);
    }

    const auto defaultLook = look.defaultLookFile;
    const auto defaultBefore = defaultLook.existsAsFile() ? std::optional<std::string> (bytesOf (defaultLook)) : std::nullopt;
    look.handleSetAsDefaultAnswer (ZRPopupController::yesResult);
    ASSERT_TRUE (defaultLook.existsAsFile());

    for (const auto& bytes : corpusOf (bytesOf (defaultLook), 38003, numDefaultLooks))
    {
        writeBytes (defaultLook, bytes);
        const ZRLookManager fresh (*manager);
        EXPECT_EQ (bytesOf (defaultLook), bytes);
    }

    if (defaultBefore.has_value())
        writeBytes (defaultLook, *defaultBefore);
    else
        defaultLook.deleteFile();

    //==============================================================================
    // The state a host hands back, on a plug-in with its own engine.
    {
        ZRProcessor processor;
        processor.manager.getModel().setProbability (40, false);

        juce::MemoryBlock saved;
        processor.getStateInformation (saved);
        const std::string stateText (static_cast<const char*> (saved.getData()) + 8, saved.getSize() - 9);

        for (const auto& text : corpusOf (stateText, 38004, numStates))
        {
            juce::MemoryBlock block;
            block.append ("\0\0\0\0\0\0\0\0", 8);
            block.append (text.data(), text.size());
            *static_cast<juce::uint32*> (block.getData()) = juce::ByteOrder::swapIfBigEndian ((juce::uint32) 0x21324356);
            *static_cast<juce::uint32*> (juce::addBytesToPointer (block.getData(), 4)) = juce::ByteOrder::swapIfBigEndian ((juce::uint32) text.size());

            processor.setStateInformation (block.getData(), (int) block.getSize());
            ASSERT_TRUE (runMessageLoopUntil ([&]
                                              { return processor.manager.getThreadPool().getNumJobs() == 0; },
                                              20000));
            expectPlayable (processor.manager.getModel());

            // What it saves afterwards reads back.
            juce::MemoryBlock again;
            processor.getStateInformation (again);
            EXPECT_NE (ZRFileReader::readBinaryXml (again.getData(), (int) again.getSize()), nullptr);
        }
    }

    //==============================================================================
    std::map<juce::String, juce::MemoryBlock> outsideAfter;
    addFilesBelow (home, home, root, outsideAfter);

    // A failed load shows a popup; the framework's desktop, made for it, runs
    // the system's settings tool once to learn the theme, and that tool keeps
    // its own cache in the home folder, at a time of its choosing. Not ours.
    for (auto* files : {&outsideBefore, &outsideAfter})
        for (auto it = files->begin(); it != files->end();)
            it = it->first.startsWith (".cache/dconf/") ? files->erase (it) : std::next (it);

    for (const auto& [path, bytes] : outsideAfter)
    {
        const auto before = outsideBefore.find (path);
        EXPECT_TRUE (before != outsideBefore.end() && before->second == bytes) << "written outside the presets folder: " << path;
    }

    EXPECT_EQ (outsideAfter.size(), outsideBefore.size());
}

//==============================================================================
TEST_F (StoredFileFuzz, APresetNestedThousandsDeepIsNeitherLoadedNorRewritten)
{
    // Each level of a rewrite indents every line below it: 2,000 levels in a
    // factory-shaped preset made a plain load write back eight megabytes.
    auto& lib = startManager();
    ASSERT_TRUE (lib.savePreset ("Deep", "fuzz"));
    ASSERT_TRUE (lib.savePreset ("Other", "fuzz"));

    auto text = bytesOf (presetFile ("Deep"));
    std::string nested;

    for (int i = 0; i < 2000; ++i)
        nested += "<n>";

    for (int i = 0; i < 2000; ++i)
        nested += "</n>";

    const auto at = text.find ("</ZRPresetTag>");
    ASSERT_NE (at, std::string::npos);
    text.insert (at, nested);
    writeBytes (presetFile ("Deep"), text);

    lib.loadPresetWithName ("Deep");
    ASSERT_TRUE (waitForJobs());
    lib.setPresetFavorite ("Deep");
    lib.patternPressed (0);

    EXPECT_EQ (lib.currentPresetName.get(), "Other");
    EXPECT_EQ (bytesOf (presetFile ("Deep")), text);
}

TEST_F (StoredFileFuzz, AnEditThatWouldGrowAPresetPastTheReaderLeavesItAsItIs)
{
    // Raw UTF-8 is read at no cost, but a rewrite escapes every non-ASCII
    // character: this name would come back as 30,000 references in one value.
    std::string name;

    for (int i = 0; i < 30000; ++i)
        name += "\xe6\x97\xa5";

    const auto text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ZRPresetTag name=\"" + name + "\" favorite=\"0\" v=\"1\"><Lumenweave probability=\"40\"/>"
                                                                                                  "<LibraryManager><patternsStates loadedPattern=\"3\"/></LibraryManager></ZRPresetTag>\n";
    writeBytes (presetFile ("Wide"), text);
    ASSERT_EQ (ZRFileReader::checkFile (presetFile ("Wide")), ZRXmlChecker::Verdict::accepted);

    auto& lib = startManager();

    // The load writes back the slot it leaves, the favourite mark the file.
    lib.loadPresetWithName ("Wide");
    ASSERT_TRUE (waitForJobs());
    EXPECT_EQ (manager->getModel().getProbability(), 40);

    lib.setPresetFavorite ("Wide");

    EXPECT_EQ (bytesOf (presetFile ("Wide")), text);
    EXPECT_TRUE (drainMessageQueueUntil ([this]
                                         { return manager->getPopupController().getNumPopups() > 0; }));
    EXPECT_EQ (popupKinds (*manager), std::vector<juce::String>{juce::String ((int) ZRPopupType::failedSavingPreset)});
}

TEST_F (StoredFileFuzz, TextBesideElementsNeverReachesTheHostsState)
{
    // The stored pattern slots travel verbatim into the state the host saves,
    // and JUCE's one-line writer of that state crashes on an element that holds
    // text before an element.
    const std::string mixed = "<patterns>text<pattern0 index=\"0\"><Lumenweave/></pattern0></patterns>";
    writeBytes (presetFile ("Mixed"), "<ZRPresetTag v=\"1\" isPatternLoaded=\"0\"><Lumenweave probability=\"40\"/>"
                                      "<LibraryManager>" +
                                          mixed + "</LibraryManager></ZRPresetTag>");

    ZRProcessor processor;
    auto& lib = processor.manager.getLibraryManager();
    lib.updatePresetList();

    lib.loadPresetWithName ("Mixed");
    ASSERT_TRUE (runMessageLoopUntil ([&]
                                      { return processor.manager.getThreadPool().getNumJobs() == 0; },
                                      20000));

    juce::MemoryBlock saved;
    processor.getStateInformation (saved);
    EXPECT_NE (ZRFileReader::readBinaryXml (saved.getData(), (int) saved.getSize()), nullptr);

    // The same through the state a host hands back.
    juce::MemoryBlock handed;
    const std::string state = "<ZRStateTag><LibraryManager>" + mixed + "</LibraryManager></ZRStateTag>";
    handed.append ("\x56\x43\x32\x21\0\0\0\0", 8);
    handed.append (state.data(), state.size());
    *static_cast<juce::uint32*> (juce::addBytesToPointer (handed.getData(), 4)) = juce::ByteOrder::swapIfBigEndian ((juce::uint32) state.size());
    processor.setStateInformation (handed.getData(), (int) handed.getSize());

    processor.getStateInformation (saved);
    EXPECT_NE (ZRFileReader::readBinaryXml (saved.getData(), (int) saved.getSize()), nullptr);
}
