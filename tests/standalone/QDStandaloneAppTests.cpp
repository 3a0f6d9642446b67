/*
 * Runs the built application as a child process in a temporary home folder and judges it by how it
 * exits and what it leaves there. A typical test puts a state file or a sound configuration into
 * the home, calls runOnce, which starts the application, signals it to quit and waits, and then
 * parses the state file written at quit. The order matters: input has to be in place before the
 * start, and the file is read back after the process has ended. Parameterised fixtures repeat this
 * sequence over tables of stored sizes, signals and device names, with a new home for each case.
 */
#include "editor/ZREditorLayout.h"
#include "standalone/LumenfoldAppProcess.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace
{
using lumenfold::test::LumenfoldAppProcess;

const juce::String stateTag{"quorvale.lumenfold_State"};
// Serves both as the description in the ALSA configuration below and as the name expected in the
// state file, so the two cannot drift apart.
constexpr const char* testDeviceName = "Lumenfold Test Output";

//==============================================================================
/** A home folder of its own for each run of the application, removed afterwards. */
class StandaloneAppTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The child inherits this process's environment, DISPLAY included, so without one here its
        // window could not open. Skipping before home is assigned leaves it an empty File, which
        // TearDown has to allow for.
        if (std::getenv ("DISPLAY") == nullptr)
            GTEST_SKIP() << "the application needs a display (run the tests under xvfb-run)";

        // createTempFile only picks an unused name; nothing exists on disk until createDirectory
        // is called.
        home = juce::File::createTempFile ("lumenfold-app-home");
        ASSERT_TRUE (home.createDirectory());
    }

    void TearDown() override
    {
        // GoogleTest calls TearDown after a skipped SetUp too. The check keeps the recursive
        // delete away from a File that was never set.
        if (home != juce::File())
            home.deleteRecursively();
    }

    // The child gets HOME pointing here and loses its XDG_ variables, so its configuration folder
    // falls under this home whatever the developer's own settings are.
    juce::File dataFolder() const { return home.getChildFile (".config/Brannock/Lumenfold"); }
    juce::File stateFile() const { return dataFolder().getChildFile ("state.qdx"); }

    // Returns void because the ASSERT macros need it. A failure here leaves just this helper: the
    // calling test is marked as failed but carries on with its next line.
    void writeStateFile (const juce::String& text) const
    {
        ASSERT_TRUE (dataFolder().createDirectory());
        ASSERT_TRUE (stateFile().replaceWithText (text));
    }

    // Gives null when the file is missing or does not parse, so callers assert on the pointer
    // before they use it.
    std::unique_ptr<juce::XmlElement> readStateFile() const
    {
        return juce::parseXML (stateFile());
    }

    /** Two ALSA devices that discard what they are given, the default one and one
        named testDeviceName, so the application has devices to open and play
        through without a sound card. */
    void giveTheApplicationAudioDevices() const
    {
        // ALSA looks for .asoundrc in the home folder, so this has to be written before the
        // application starts. The hint block is what gives the second device a listed description;
        // the default one has none.
        ASSERT_TRUE (home.getChildFile (".asoundrc").replaceWithText ("pcm.!default {\n"
                                                                      "    type null\n"
                                                                      "}\n"
                                                                      "pcm.lumenfoldtest {\n"
                                                                      "    type null\n"
                                                                      "    hint {\n"
                                                                      "        show on\n"
                                                                      "        description \"" +
                                                                      juce::String (testDeviceName) + "\"\n"
                                                                                                      "    }\n"
                                                                                                      "}\n"));
    }

    juce::File home;
};

// Walks down from element one tag at a time and reads an attribute of the last one. For "Map/M" it
// takes the first child called Map, then the first M inside that. A missing step returns a text
// naming the tag, so a failed expectation shows where the path broke off instead of crashing on
// null.
juce::String storedText (const juce::XmlElement& element, const char* path, const char* attribute)
{
    const auto* current = &element;

    for (const auto& tag : juce::StringArray::fromTokens (path, "/", {}))
    {
        current = current->getChildByName (tag);

        if (current == nullptr)
            return "<missing " + tag + ">";
    }

    // The fallback applies just when the attribute is absent. One that is present but empty gives
    // "", so comparing with "" also proves that the attribute was written.
    return current->getStringAttribute (attribute, "<missing " + juce::String (attribute) + ">");
}

//==============================================================================
TEST_F (StandaloneAppTest, FirstStartWithoutStateFileWritesTheFullLayoutOnQuit)
{
    // Confirms that the new home holds no state, so what is read after the run can only be the
    // application's own defaults.
    ASSERT_FALSE (stateFile().exists());

    const auto failure = LumenfoldAppProcess::runOnce (home);
    ASSERT_TRUE (failure.isEmpty()) << failure;

    const auto state = readStateFile();
    ASSERT_NE (state, nullptr) << stateFile().loadFileAsString();

    EXPECT_EQ (state->getTagName(), stateTag);
    EXPECT_EQ (state->getStringAttribute ("pv"), "1.3.1");
    EXPECT_EQ (state->getIntAttribute ("e-width"), 900);
    EXPECT_EQ (state->getIntAttribute ("e-height"), 810);

    juce::StringArray rootChildren, settingsChildren, midiChildren;

    for (auto* child : state->getChildIterator())
        rootChildren.add (child->getTagName());

    // Comparing the joined tag names checks presence, order and count at once: a swapped pair or
    // one extra child changes the text.
    EXPECT_EQ (rootChildren.joinIntoString (","), "Settings,state");

    const auto* settings = state->getChildByName ("Settings");
    ASSERT_NE (settings, nullptr);
    EXPECT_TRUE (settings->getStringAttribute ("audio-device").isNotEmpty());

    for (auto* child : settings->getChildIterator())
        settingsChildren.add (child->getTagName());

    EXPECT_EQ (settingsChildren.joinIntoString (","), "Midi,MIDI-Inputs");

    const auto* midi = settings->getChildByName ("Midi");
    ASSERT_NE (midi, nullptr);

    for (auto* child : midi->getChildIterator())
        midiChildren.add (child->getTagName());

    EXPECT_EQ (midiChildren.joinIntoString (","), "Outputs,MidiOutputs");
    EXPECT_EQ (storedText (*midi, "Outputs", "output-device"), "");
    EXPECT_EQ (storedText (*midi, "Outputs", "output-channel"), "1");
    EXPECT_EQ (storedText (*midi, "MidiOutputs", "midiOutputEnable"), "0");

    // The String built for the attribute name lives until the end of the full expression, so the
    // raw pointer stays valid throughout the call to storedText.
    for (int bar = 0; bar < 8; ++bar)
        EXPECT_EQ (storedText (*midi, "MidiOutputs/triggerBarsMidiOutput", ("triggerBar" + juce::String (bar)).toRawUTF8()), "1")
            << "bar " << bar;

    EXPECT_EQ (settings->getChildByName ("MIDI-Inputs")->getNumChildElements(), 0);

    const auto* mappings = state->getChildByName ("state");
    ASSERT_NE (mappings, nullptr);
    EXPECT_NE (mappings->getChildByName ("midiMappings"), nullptr);
}

TEST_F (StandaloneAppTest, StateFileIsUtf8XmlWithCrLfLineEnds)
{
    const auto failure = LumenfoldAppProcess::runOnce (home);
    ASSERT_TRUE (failure.isEmpty()) << failure;

    juce::MemoryBlock bytes;
    ASSERT_TRUE (stateFile().loadFileAsData (bytes));
    const auto text = bytes.toString();

    EXPECT_TRUE (text.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n")) << text;
    EXPECT_TRUE (text.contains ("\r\n"));
    // With the CR LF pairs removed, whatever CR or LF remains was standing alone. For example
    // "a\r\nb\nc" becomes "ab\nc" and fails here.
    EXPECT_FALSE (text.replace ("\r\n", "").contains ("\n")) << "a line ends without CR";
    EXPECT_FALSE (text.replace ("\r\n", "").contains ("\r"));

    // Nothing but the state file is left behind in the folder by the write.
    for (const auto& file : dataFolder().findChildFiles (juce::File::findFiles, false))
        EXPECT_FALSE (file.getFileName().startsWith ("state") && file.getFileName() != "state.qdx") << file.getFileName();
}

//==============================================================================
TEST_F (StandaloneAppTest, NextStartGetsTheSameEditorSizeAndSettingsBack)
{
    // The checked values differ from the first-start defaults: 1000 x 900 instead of 900 x 810,
    // output channel 5 instead of 1, outputs enabled instead of 0 and no bar on 1. An application
    // that ignored the file and wrote its defaults would therefore fail.
    writeStateFile (R"(<?xml version="1.0" encoding="UTF-8"?>
<quorvale.lumenfold_State pv="1.3.1" e-width="1000" e-height="900">
  <Settings audio-device="DeviceDefault">
    <Midi>
      <Outputs output-device="" output-channel="5"/>
      <MidiOutputs midiOutputEnable="1">
        <triggerBarsMidiOutput triggerBar0="2" triggerBar1="3" triggerBar2="4" triggerBar3="5"
                               triggerBar4="6" triggerBar5="7" triggerBar6="8" triggerBar7="16"/>
      </MidiOutputs>
    </Midi>
    <MIDI-Inputs/>
  </Settings>
  <state>
    <midiMappings>
      <Map>
        <M name="Scale" cc="20"/>
      </Map>
    </midiMappings>
  </state>
</quorvale.lumenfold_State>
)");

    // Two runs: the first reads the hand-written file and writes its own, the
    // second reads that one back.
    for (int run = 0; run < 2; ++run)
    {
        const auto failure = LumenfoldAppProcess::runOnce (home);
        ASSERT_TRUE (failure.isEmpty()) << "run " << run << ": " << failure;

        const auto state = readStateFile();
        ASSERT_NE (state, nullptr);

        EXPECT_EQ (state->getIntAttribute ("e-width"), 1000) << "run " << run;
        EXPECT_EQ (state->getIntAttribute ("e-height"), 900) << "run " << run;

        const auto* midi = state->getChildByName ("Settings")->getChildByName ("Midi");
        ASSERT_NE (midi, nullptr);
        EXPECT_EQ (storedText (*midi, "Outputs", "output-channel"), "5");
        EXPECT_EQ (storedText (*midi, "MidiOutputs", "midiOutputEnable"), "1");

        // The last channel is 16 and breaks the run from 2 to 8, so a value derived from the bar
        // number would not pass.
        const char* expectedChannels[] = {"2", "3", "4", "5", "6", "7", "8", "16"};

        for (int bar = 0; bar < 8; ++bar)
            EXPECT_EQ (storedText (*midi, "MidiOutputs/triggerBarsMidiOutput", ("triggerBar" + juce::String (bar)).toRawUTF8()),
                       expectedChannels[bar])
                << "run " << run << ", bar " << bar;

        EXPECT_EQ (storedText (*state, "state/midiMappings/Map/M", "name"), "Scale");
        EXPECT_EQ (storedText (*state, "state/midiMappings/Map/M", "cc"), "20");
    }
}

//==============================================================================
struct StoredSizeCase
{
    // Becomes the last part of the test's name, so it has to be unique in the table and made of
    // letters and digits.
    const char* description;
    // Null means that no file is written at all, whereas "" writes an empty one; the two are
    // separate cases.
    const char* stateFileText;
    int expectedWidth;
    int expectedHeight;
};

class StoredEditorSize : public StandaloneAppTest,
                         public ::testing::WithParamInterface<StoredSizeCase>
{
};

// Compares the size stored at quit, not the live window, so a case passes when the stored size was
// read, turned into an allowed one and written again.
TEST_P (StoredEditorSize, IsReadBackOrReplacedByTheDefault)
{
    const auto& testCase = GetParam();

    if (testCase.stateFileText != nullptr)
        writeStateFile (testCase.stateFileText);

    const auto failure = LumenfoldAppProcess::runOnce (home);
    ASSERT_TRUE (failure.isEmpty()) << failure;

    const auto state = readStateFile();
    ASSERT_NE (state, nullptr) << "the application did not write a readable state file";
    EXPECT_EQ (state->getTagName(), stateTag);
    EXPECT_EQ (state->getIntAttribute ("e-width"), testCase.expectedWidth);
    EXPECT_EQ (state->getIntAttribute ("e-height"), testCase.expectedHeight);
}

// Cases that should fall back expect 900 x 810, and those that should be read expect another size,
// so the two outcomes cannot be confused. The capitals and foreign tag cases store the same 700 x
// 630, which leaves the root tag as the one difference. For the missing height, the default 810
// gives 810 * 10 / 9 = 900, so the largest 10:9 size inside 1000 x 810 is again 900 x 810.
const StoredSizeCase storedSizeCases[] = {
    {"NoFile", nullptr, 900, 810},
    // Within what a display 1000 pixels high allows: the tests' displays are larger.
    {"StoredSize", R"(<quorvale.lumenfold_State e-width="1000" e-height="900"/>)", 1000, 900},
    {"RootTagInCapitals", R"(<QUORVALE.LUMENFOLD_STATE e-width="700" e-height="630"/>)", 700, 630},
    {"ForeignRootTag", R"(<somethingElse e-width="700" e-height="630"/>)", 900, 810},
    // A size away from 10:9 opens, and is stored, as the largest 10:9 size inside it.
    {"HeightMissing", R"(<quorvale.lumenfold_State e-width="1000"/>)", 900, 810},
    {"NotXml", "this is not a state file", 900, 810},
    {"EmptyFile", "", 900, 810},
    {"NegativeAndZero", R"(<quorvale.lumenfold_State e-width="-400" e-height="0"/>)", 900, 810},
    {"Enormous", R"(<quorvale.lumenfold_State e-width="2000000" e-height="99999999999999"/>)", 900, 810},
    {"NotNumbers", R"(<quorvale.lumenfold_State e-width="wide" e-height=""/>)", 900, 810},
    {"OneValueDamaged", R"(<quorvale.lumenfold_State e-width="1100" e-height="-1"/>)", 900, 810},
};

INSTANTIATE_TEST_SUITE_P (StandaloneApp, StoredEditorSize, ::testing::ValuesIn (storedSizeCases),
                          [] (const auto& info)
                          { return std::string (info.param.description); });

/** A size far beyond the screen (a damaged or hand-edited file, or one from a
    far larger screen) opens at the largest size this screen allows, which is
    what the next start gets. */
TEST_F (StandaloneAppTest, AStoredSizeBeyondTheScreenIsFittedAndStored)
{
    // This process and the child use the same DISPLAY, so the limits worked out here are for the
    // screen the application opens on.
    const auto* display = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay();

    if (display == nullptr)
        GTEST_SKIP() << "no display to fit to";

    const auto limits = ZREditorLayout::limitsForUserAreaHeight (display->userArea.getHeight());
    // Were the screen large enough for the stored height, nothing would have to be fitted and the
    // test would prove nothing.
    ASSERT_LT (limits.maximumHeight, 14746);

    // This is itself a 10:9 size, as 16384 * 9 / 10 = 14745.6 rounds to 14746, so the screen's
    // limits are what changes it and not the ratio.
    writeStateFile (R"(<quorvale.lumenfold_State e-width="16384" e-height="14746"/>)");

    const auto failure = LumenfoldAppProcess::runOnce (home);
    ASSERT_TRUE (failure.isEmpty()) << failure;

    const auto state = readStateFile();
    ASSERT_NE (state, nullptr);
    EXPECT_EQ (state->getIntAttribute ("e-height"), limits.maximumHeight);
    EXPECT_EQ (state->getIntAttribute ("e-width"), limits.maximumWidth);
}

//==============================================================================
struct QuitSignalCase
{
    const char* description;
    int signal;
};

class QuitSignal : public StandaloneAppTest,
                   public ::testing::WithParamInterface<QuitSignalCase>
{
};

TEST_P (QuitSignal, EndsTheApplicationCleanlyAndSavesItsState)
{
    // Leaves out the Settings element on purpose: finding one after the run shows that the
    // application rewrote the file, which the width alone could not, as it is the same before and
    // after.
    writeStateFile (R"(<quorvale.lumenfold_State e-width="1000" e-height="900"/>)");

    const auto failure = LumenfoldAppProcess::runOnce (home, GetParam().signal);
    ASSERT_TRUE (failure.isEmpty()) << failure;

    const auto state = readStateFile();
    ASSERT_NE (state, nullptr);
    EXPECT_NE (state->getChildByName ("Settings"), nullptr) << "the state was not written at quit";
    EXPECT_EQ (state->getIntAttribute ("e-width"), 1000);
}

const QuitSignalCase quitSignalCases[] = {
    {"Terminate", SIGTERM},
    {"Interrupt", SIGINT},
};

INSTANTIATE_TEST_SUITE_P (StandaloneApp, QuitSignal, ::testing::ValuesIn (quitSignalCases),
                          [] (const auto& info)
                          { return std::string (info.param.description); });

//==============================================================================
TEST_F (StandaloneAppTest, FailedStateWriteKeepsThePreviousSettings)
{
    const juce::String previous = R"(<quorvale.lumenfold_State e-width="1000" e-height="900">)"
                                  R"(<Settings audio-device="DeviceDefault"/>)"
                                  R"(<!-- padding so the old file is larger than the new one may grow -->)"
                                  R"(</quorvale.lumenfold_State>)";
    writeStateFile (previous);

    // The application may write only tiny files: the new state does not fit.
    LumenfoldAppProcess::Options options;
    // The previous file is longer than 64 bytes, so it could not be written again under this limit
    // either. The limit holds for each file the child writes, its log included, so a failure
    // message shows at most the first 64 bytes of output.
    options.fileSizeLimit = 64;

    const auto failure = LumenfoldAppProcess::runOnce (home, SIGTERM, options);
    // A failed save must not change how the application ends: runOnce still demands exit code 0.
    ASSERT_TRUE (failure.isEmpty()) << failure;

    EXPECT_EQ (stateFile().loadFileAsString(), previous);

    for (const auto& file : dataFolder().findChildFiles (juce::File::findFiles, false))
        EXPECT_FALSE (file.getFileName().startsWith ("state") && file.getFileName() != "state.qdx")
            << "left behind: " << file.getFileName();
}

TEST_F (StandaloneAppTest, StateFileNameTakenByAFolderLeavesTheFolderAndStillQuits)
{
    // createDirectory also makes the missing parent folders, so the data folder exists and its
    // state.qdx entry is a directory that cannot be opened as a file.
    ASSERT_TRUE (stateFile().createDirectory());

    const auto failure = LumenfoldAppProcess::runOnce (home);
    ASSERT_TRUE (failure.isEmpty()) << failure;

    EXPECT_TRUE (stateFile().isDirectory());
}

//==============================================================================
TEST_F (StandaloneAppTest, PlaysTheEngineThroughTheDefaultAudioDevice)
{
    giveTheApplicationAudioDevices();

    // Driven step by step instead of through runOnce, because the audio thread has to be looked
    // for while the application is still running.
    LumenfoldAppProcess app (home, {});
    ASSERT_TRUE (app.started());
    // Until the application has its own handler, SIGTERM would simply kill it, and the clean exit
    // expected below would fail.
    ASSERT_TRUE (app.waitUntilQuitRequestsAreHandled()) << app.describeExit() << "\n"
                                                        << app.getLog();

    // The device's own thread runs the audio callbacks, and with them the engine.
    EXPECT_TRUE (app.waitForThread ("JUCE ALSA")) << "no audio device is running\n"
                                                  << app.getLog();

    app.sendSignal (SIGTERM);
    ASSERT_TRUE (app.waitForCleanExit()) << app.describeExit() << "\n"
                                         << app.getLog();

    const auto state = readStateFile();
    ASSERT_NE (state, nullptr);
    const auto written = storedText (*state, "Settings", "audio-device");
    // "DeviceDefault" is also what gets stored when no device could be opened, so another value is
    // needed as proof that one was.
    EXPECT_NE (written, "DeviceDefault") << "the open device was not recorded";
    EXPECT_NE (written, testDeviceName) << "the default device was not the one opened";
}

//==============================================================================
struct StoredDeviceCase
{
    const char* description;
    const char* storedName;
    // False does not mean silence: the test then expects some other device to be opened and
    // recorded.
    bool opensTheTestDevice;
};

class StoredAudioDevice : public StandaloneAppTest,
                          public ::testing::WithParamInterface<StoredDeviceCase>
{
};

TEST_P (StoredAudioDevice, OpensTheNamedDeviceOnlyWhenItIsPresent)
{
    giveTheApplicationAudioDevices();

    // The name is pasted into the XML unescaped, so names in the table must not contain a double
    // quote, an ampersand or a less-than sign.
    writeStateFile (R"(<quorvale.lumenfold_State><Settings audio-device=")" + juce::String (GetParam().storedName) + R"("/></quorvale.lumenfold_State>)");

    const auto failure = LumenfoldAppProcess::runOnce (home);
    ASSERT_TRUE (failure.isEmpty()) << failure;

    const auto state = readStateFile();
    ASSERT_NE (state, nullptr);
    const auto written = storedText (*state, "Settings", "audio-device");

    if (GetParam().opensTheTestDevice)
    {
        // The comparison is case-sensitive, so for the stored "LUMENFOLD TEST OUTPUT" the file
        // must now hold the device's own spelling.
        EXPECT_EQ (written, testDeviceName);
    }
    else
    {
        EXPECT_NE (written, testDeviceName);
        EXPECT_NE (written, "DeviceDefault") << "the default device was not opened";
    }
}

const StoredDeviceCase storedDeviceCases[] = {
    {"ExactName", testDeviceName, true},
    {"OtherLetterCase", "LUMENFOLD TEST OUTPUT", true},
    {"NoDevice", "DeviceDefault", false},
    {"Absent", "Unplugged Interface", false},
    {"Empty", "", false},
    // Read as patterns, these would open the test device.
    {"QuestionMarkIsNoPattern", "Lumenfold Test Outp?t", false},
    {"StarIsNoPattern", "Lumenfold*", false},
};

INSTANTIATE_TEST_SUITE_P (StandaloneApp, StoredAudioDevice, ::testing::ValuesIn (storedDeviceCases),
                          [] (const auto& info)
                          { return std::string (info.param.description); });

TEST_F (StandaloneAppTest, RunsWithoutAnyAudioDevice)
{
    // The default device cannot open; on a machine without sound cards (CI) that
    // leaves no device at all.
    ASSERT_TRUE (home.getChildFile (".asoundrc").replaceWithText ("pcm.!default { type hw card 99 }\n"));

    const auto failure = LumenfoldAppProcess::runOnce (home);
    ASSERT_TRUE (failure.isEmpty()) << failure;

    const auto state = readStateFile();
    ASSERT_NE (state, nullptr);

    // A machine with sound hardware may offer another device that opens, so the stored name is
    // predictable only without /dev/snd. The clean run above is required either way.
    if (!juce::File ("/dev/snd").exists())
    {
        EXPECT_EQ (storedText (*state, "Settings", "audio-device"), "DeviceDefault");
    }
}
} // namespace
