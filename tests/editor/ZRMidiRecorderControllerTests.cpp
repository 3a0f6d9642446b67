/*
 * Exercises the MIDI capture group of the editor: its layout, how the record button shows the
 * recorder's state, and how a take leaves through the save dialog or a drag. CaptureRig plays the
 * host: arm() and transport() change the recorder's state, block() feeds it notes, and the message
 * queue is drained afterwards so that the buttons can catch up. The save dialog and the drag start
 * are replaced by functions that store their callback, so a test decides when the answer comes and
 * what it is. For drags, TMPDIR must point to a scratch folder before the file is written.
 */
#include <gtest/gtest.h>

#include "TestHelpers.h"
#include "core/ZRPlayhead.h"
#include "editor/ZRMidiRecorderController.h"
#include "editor/ZRToolTips.h"
#include "look/ZRColours.h"
#include "shared/ZRParametersIDs.h"
#include "widgets/WidgetTestHelpers.h"
#include "support/EditorEngine.h"
#include "support/MouseDriver.h"
#include "support/Painting.h"

#include <cstdlib>
#include <memory>
#include <optional>
#include <vector>

using namespace lumenfold::test;

namespace
{
/** The capture group over a headless plug-in manager whose transport the test
    runs, as a host would, at 48 kHz and 120 bpm. */
struct CaptureRig
{
    CaptureRig()
    {
        auto& playhead = engine.playhead;
        playhead.setSampleRate (48000.0);
        playhead.setTransportTempo (120.0);

        group = std::make_unique<ZRMidiRecorderController> (manager);
        group->setBounds (0, 0, 242, 36);

        // Stands in for the file chooser: it notes where the dialog would open and keeps the
        // callback until choose() answers it. The lambda holds the rig's address, so the rig must
        // stay where it was built.
        group->saveDialog = [this] (const juce::File& startingPlace, std::function<void (const juce::File&)> chosen)
        {
            dialogs.push_back (startingPlace);
            answer = std::move (chosen);
        };
    }

    void arm (bool on)
    {
        recorder.setArmedRecording (on, false);
        // The tests look at the buttons right after this call, so updates that reach them through
        // the message queue have to be delivered first.
        drainMessageQueue (2);
    }

    void transport (bool running)
    {
        // Setting the flag alone tells the recorder nothing. The empty block that follows is what
        // lets it see the transport start or stop.
        engine.playhead.setTransportRunning (running);
        block ({});
    }

    /** One block at the transport's next position, with a note-on at each offset. */
    void block (std::initializer_list<int> offsets)
    {
        juce::MidiBuffer midi;

        for (const auto offset : offsets)
            midi.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100), offset);

        // The position has to be set before captureBlock(), which runs inside this block's time.
        // It moves on by 512 samples per call, also for the empty blocks of transport(), so the
        // first three calls lie at 0, 512 and 1024.
        engine.playhead.transportPosition = position;
        recorder.captureBlock (midi);
        position += 512;
        drainMessageQueue (2);
    }

    /** Arms, plays a block with two notes and stops: the capture holds events. */
    void captureSomething()
    {
        // The order matters: arming comes before the transport starts, and the notes come while it
        // runs. The closing stop leaves the recorder armed and waiting, with exactly two note-ons,
        // the number the export and drag tests look for in the written file.
        arm (true);
        transport (true);
        block ({0, 100});
        transport (false);
    }

    /** Answers the last dialog. */
    void choose (const juce::File& file)
    {
        // A failed ASSERT leaves only this helper, not the calling test, but it keeps an empty
        // function from being called.
        ASSERT_TRUE (answer != nullptr);
        // The callback is taken out and the member cleared before the call, because the callback
        // may open another dialog at once and store a new answer. Clearing afterwards would throw
        // that new answer away.
        auto chosen = std::move (answer);
        answer = nullptr;
        chosen (file);
        drainMessageQueue (5);
    }

    // Declared first, so the plug-in run mode is in force before the engine is built and until
    // after it is destroyed.
    ZRManager::ScopedRunModeOverride plugin{ZRManager::RunMode::plugin};
    EditorEngine engine;
    ZRManager& manager = engine.manager;
    ZRMidiRecorder& recorder = manager.getMidiRecorder();
    // Held by pointer so that a test can delete the group early, while the recorder and any stored
    // callback live on. Declared after the engine, it is otherwise destroyed before the manager it
    // refers to.
    std::unique_ptr<ZRMidiRecorderController> group;
    juce::int64 position = 0;

    std::vector<juce::File> dialogs;
    // Only the latest dialog's callback is kept; it is null once choose() has used it.
    std::function<void (const juce::File&)> answer;
};

/** A scratch folder in the test process's own home. */
juce::File scratchFolder (const juce::String& name)
{
    auto folder = juce::File::getSpecialLocation (juce::File::userHomeDirectory).getChildFile ("capture-tests").getChildFile (name);
    // Files left by an earlier run would upset the checks that count files or expect a name to be
    // free, so the folder starts out empty.
    folder.deleteRecursively();
    folder.createDirectory();
    return folder;
}

/** The note-ons of a MIDI file, or none when it does not read as one. */
int noteOnsIn (const juce::File& file)
{
    juce::FileInputStream in (file);
    juce::MidiFile midi;

    // An unreadable file gives -1, which keeps it apart from a valid MIDI file without notes,
    // which gives 0.
    if (!in.openedOk() || !midi.readFrom (in))
        return -1;

    int n = 0;

    for (int t = 0; t < midi.getNumTracks(); ++t)
        for (const auto* e : *midi.getTrack (t))
            n += e->message.isNoteOn() ? 1 : 0;

    return n;
}

// Compares red, green and blue separately and ignores alpha. The tolerance absorbs the rounding of
// blended colours: with 2, a red of 100 matches 98 to 102.
bool near (juce::Colour a, juce::Colour b, int tolerance = 2)
{
    return std::abs (a.getRed() - b.getRed()) <= tolerance && std::abs (a.getGreen() - b.getGreen()) <= tolerance && std::abs (a.getBlue() - b.getBlue()) <= tolerance;
}

/** Points TMPDIR, and so the framework's temporary folder, elsewhere while it lives. */
struct ScopedTempFolder
{
    explicit ScopedTempFolder (const juce::File& folder)
    {
        // getenv() returns a pointer into the environment that setenv() may invalidate, so the old
        // value is copied before it is replaced.
        if (const auto* old = std::getenv ("TMPDIR"))
            previous = juce::String (old);

        ::setenv ("TMPDIR", folder.getFullPathName().toRawUTF8(), 1);
    }

    ~ScopedTempFolder()
    {
        // A variable that was unset before is removed again rather than set to an empty text,
        // which would be a different state for later tests.
        if (previous.has_value())
            ::setenv ("TMPDIR", previous->toRawUTF8(), 1);
        else
            ::unsetenv ("TMPDIR");
    }

    std::optional<juce::String> previous;
};
} // namespace

//==============================================================================
TEST (ZRMidiRecorderController, ThreeButtonsWithTheirIdentifiersTipsAndPlaces)
{
    CaptureRig rig;
    auto& g = *rig.group;

    ASSERT_EQ (g.getNumChildComponents(), 3);
    // The child order is fixed here as well as the count: record, export, drag, which is also
    // their order from left to right.
    EXPECT_EQ (g.getChildComponent (0), g.recordButton.get());
    EXPECT_EQ (g.getChildComponent (1), g.exportButton.get());
    EXPECT_EQ (g.getChildComponent (2), g.dragButton.get());

    for (auto [button, identifier] : {std::pair<juce::Button*, juce::String>{g.recordButton.get(), "Capture_Midi"},
                                      std::pair<juce::Button*, juce::String>{g.exportButton.get(), "export_Captured_MidiFile"},
                                      std::pair<juce::Button*, juce::String>{g.dragButton.get(), "dragAndDrop_Captured_MidiFile"}})
    {
        EXPECT_EQ (button->getComponentID(), identifier);
        EXPECT_EQ (button->getTooltip(), ZRToolTips::getToolTipFor (identifier));
        EXPECT_TRUE (button->isVisible());
    }

    EXPECT_TRUE (g.recordButton->getClickingTogglesState());
    EXPECT_FALSE (g.exportButton->getClickingTogglesState());
    EXPECT_FALSE (g.dragButton->getClickingTogglesState());
    EXPECT_EQ (g.exportButton->getImageName(), "export_midi");
    EXPECT_FLOAT_EQ (g.exportButton->iconInsetPercent, 23.0f);
    EXPECT_EQ (g.dragButton->getName(), "drag");
    EXPECT_FLOAT_EQ (g.dragButton->iconInsetPercent, 18.0f);
    EXPECT_NE (g.dragButton->icon, nullptr);
    EXPECT_TRUE (g.isOpaque());

    // Drag-out 1.25 h, export 1.5 h, the record button the rest.
    struct Size
    {
        int w, h, record, exportWidth, drag;
    };

    // Space is handed out from the right, and what runs out is cut. At 242 x 36 the drag button
    // takes 45 and export 54, leaving 143. At 100 x 40 drag takes 50, and export gets the
    // remaining 50 of its 60. At 30 x 40 drag gets just 30 of its 50 and the others nothing.
    for (const auto& s : {Size{242, 36, 143, 54, 45}, Size{100, 40, 0, 50, 50}, Size{30, 40, 0, 0, 30}})
    {
        g.setSize (s.w, s.h);
        EXPECT_EQ (g.recordButton->getBounds(), juce::Rectangle<int> (0, 0, s.record, s.h));
        EXPECT_EQ (g.exportButton->getBounds(), juce::Rectangle<int> (s.record, 0, s.exportWidth, s.h));
        EXPECT_EQ (g.dragButton->getBounds(), juce::Rectangle<int> (s.record + s.exportWidth, 0, s.drag, s.h));
    }
}

//==============================================================================
TEST (ZRMidiRecorderController, EachCaptureStateShowsItsTextTintBlinkAndOffersTheTakeOnlyWhenItHoldsEvents)
{
    CaptureRig rig;
    auto& g = *rig.group;
    auto& record = *g.recordButton;

    // What the group should show in one state. The offered flag is separate from the state,
    // because the same state occurs both with and without a take.
    struct Expect
    {
        ZRRecordState state;
        const char* text;
        bool toggled, blinking, blinkOn;
        bool offered;
    };

    const auto check = [&] (const Expect& e)
    {
        SCOPED_TRACE (e.text + juce::String (e.offered ? ", offered" : ", not offered"));
        // The recorder's own state is compared first, so a failure there shows that the rig did
        // not reach the state, rather than that the button drew it wrongly.
        EXPECT_EQ (rig.recorder.getRecordState(), e.state);
        EXPECT_EQ (ZRRecordButton::faceFor (e.state).text, e.text);
        EXPECT_EQ (record.getToggleState(), e.toggled);
        EXPECT_EQ (record.isTimerRunning(), e.blinking);
        EXPECT_EQ (record.blinkOn, e.blinkOn);

        if (e.blinking)
        {
            EXPECT_EQ (record.getTimerInterval(), 400);
        }

        for (juce::Component* b : {(juce::Component*) g.exportButton.get(), (juce::Component*) g.dragButton.get()})
        {
            EXPECT_EQ (b->isEnabled(), e.offered);
            // Buttons without a take are dimmed to 0.7 as well as disabled. The tolerance is there
            // because a component's alpha is stored in coarse steps.
            EXPECT_NEAR (b->getAlpha(), e.offered ? 1.0f : 0.7f, 0.01f);
        }
    };

    check ({notArmed, "MIDI CAPTURE OFF", false, false, false, false});

    rig.arm (true);
    check ({armedWaiting, "PLAY DAW TO CAPTURE MIDI", true, true, true, false});

    // The pulse flips at each tick of the timer.
    record.timerCallback();
    EXPECT_FALSE (record.blinkOn);
    record.timerCallback();
    EXPECT_TRUE (record.blinkOn);

    rig.transport (true);
    // While capturing, the light stays on without a timer: blinkOn is true but nothing blinks. No
    // note has arrived yet, so the take is still not offered.
    check ({armedCapturing, "CAPTURING MIDI", true, false, true, false});

    // These two notes are what turns the offer on; the stop then returns the recorder to waiting,
    // this time with a take.
    rig.block ({0, 200});
    rig.transport (false);
    check ({armedWaiting, "PLAY DAW TO CAPTURE MIDI", true, true, true, true});

    // Disarming keeps the take.
    rig.arm (false);
    check ({notArmed, "MIDI CAPTURE OFF", false, false, false, true});

    // Arming again empties it.
    rig.arm (true);
    check ({armedWaiting, "PLAY DAW TO CAPTURE MIDI", true, true, true, false});
}

TEST (ZRMidiRecorderController, TheRecordButtonsFaceTintsAndColoursItsTextByState)
{
    CaptureRig rig;
    auto& record = *rig.group->recordButton;
    const juce::Colour background (0xff102030), main (0xffe0c040);
    record.backgroundColour = background;
    record.mainColour = main;
    record.setBounds (0, 0, 143, 36);

    // The number of tint layers follows from the two flags: one for the toggled button and one
    // more for the pulse. Toggled with the pulse off gives 1, with the pulse on 2, and neither
    // gives 0.
    struct Case
    {
        ZRRecordState state;
        bool toggled, blinkOn;
        int layers;
        juce::Colour text;
    };

    const Case cases[] = {
        {notArmed, false, false, 0, main.withAlpha ((juce::uint8) 0xCC)},
        {armedWaiting, true, false, 1, main},
        {armedWaiting, true, true, 2, main},
        {armedCapturing, true, true, 2, background},
    };

    // Indexed by the numeric value of the recorder state, so the order here must follow the order
    // of that enum.
    const juce::uint8 tintAlpha[] = {0x20, 0x80, 0};

    for (const auto& c : cases)
    {
        SCOPED_TRACE ((int) c.state * 10 + c.layers);
        EXPECT_EQ (record.textColourFor (c.state), c.text);

        // Paint as the state would, with the recorder's state forced by arming
        // and playing as needed.
        if (c.state == notArmed)
            rig.arm (false);
        else
            rig.arm (true);

        // The running flag has to be set before the empty block, since the recorder takes in the
        // transport with that block.
        rig.engine.playhead.setTransportRunning (c.state == armedCapturing);
        rig.block ({});
        // The look is forced only now, because arming and the block above drain messages that can
        // update the button themselves. The timer is stopped so that no tick flips blinkOn before
        // the paint.
        record.setToggleState (c.toggled, juce::dontSendNotification);
        record.stopTimer();
        record.blinkOn = c.blinkOn;

        const auto image = paintFrame (record);
        auto expected = background;

        // Layers are blended one over the other, not added up. An alpha of 0x80 covers about 50
        // percent once and 75 percent twice; 0x20 covers about 13 and then 23 percent.
        for (int i = 0; i < c.layers; ++i)
            expected = expected.overlaidWith (main.withAlpha (tintAlpha[c.state]));

        // Left of the text's box, in the middle of the height.
        EXPECT_TRUE (near (image.getPixelAt (5, 18), expected)) << image.getPixelAt (5, 18).toDisplayString (true);
        keepSnapshot (image, "capture-record-state" + juce::String ((int) c.state) + "-layers" + juce::String (c.layers));
    }
}

TEST (ZRMidiRecorderController, TheRecordButtonIsOpaqueSoItsPulseRepaintsOnlyItself)
{
    CaptureRig rig;
    auto& record = *rig.group->recordButton;
    record.setBounds (0, 0, 143, 36);
    // JUCE does not paint what lies behind an opaque component. A pixel left undrawn would
    // therefore show whatever was there before, which is why the whole face is checked below.
    EXPECT_TRUE (record.isOpaque());

    // Opaque means every pixel of the face, corners included, is drawn.
    for (const auto armed : {false, true})
    {
        rig.arm (armed);
        record.setToggleState (armed, juce::dontSendNotification);
        const auto image = paintFrame (record);

        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                ASSERT_EQ (image.getPixelAt (x, y).getAlpha(), 255) << x << ", " << y;
    }
}

//==============================================================================
TEST (ZRMidiRecorderController, ExportNamesAlwaysEndInMid)
{
    // The folder has a dot in its own name to show that only the file name is changed. Nothing
    // needs to exist on disk for this.
    const auto folder = juce::File ("/some/where.d");

    struct Case
    {
        const char* chosen;
        const char* written;
    };

    // An extension of "mid" in any mix of cases is kept as typed. Any other last extension is
    // replaced, and only the last one: "take.final.wav" keeps its "final". "a.midi" shows that a
    // name merely starting with "mid" does not count.
    const Case cases[] = {
        {"a", "a.mid"},
        {"a.mid", "a.mid"},
        {"a.MID", "a.MID"},
        {"a.Mid", "a.Mid"},
        {"a.v2", "a.mid"},
        {"take.final.wav", "take.final.mid"},
        {"a.midi", "a.mid"},
    };

    for (const auto& c : cases)
        EXPECT_EQ (ZRMidiRecorderController::withMidiExtension (folder.getChildFile (c.chosen)), folder.getChildFile (c.written))
            << c.chosen;
}

TEST (ZRMidiRecorderController, TheExportButtonSavesTheTakeWhereTheDialogSays)
{
    CaptureRig rig;
    auto& g = *rig.group;
    const auto folder = scratchFolder ("export");
    // The first dialog should open at this path, so it is set to something recognisable that
    // differs from the folder itself.
    rig.manager.lastPath = folder.getChildFile ("start");

    // Nothing captured: no dialog.
    g.exportButton->triggerClick();
    // triggerClick() only posts the click, so nothing has happened until the queue is drained.
    drainMessageQueue (5);
    EXPECT_TRUE (rig.dialogs.empty());

    rig.captureSomething();
    g.exportButton->triggerClick();
    drainMessageQueue (5);
    ASSERT_EQ (rig.dialogs.size(), 1u);
    EXPECT_EQ (rig.dialogs[0], folder.getChildFile ("start"));

    // Cancelled: nothing written, the last path kept.
    rig.choose ({});
    EXPECT_EQ (rig.manager.lastPath, folder.getChildFile ("start"));
    EXPECT_EQ (folder.getNumberOfChildFiles (juce::File::findFiles), 0);

    g.exportButton->triggerClick();
    drainMessageQueue (5);
    rig.choose (folder.getChildFile ("take"));
    // Both captured notes arrive under the extended name, and the next check makes sure that no
    // file is left under the bare name.
    EXPECT_EQ (noteOnsIn (folder.getChildFile ("take.mid")), 2);
    EXPECT_FALSE (folder.getChildFile ("take").exists());
    EXPECT_EQ (rig.manager.lastPath, folder);

    // The next dialog opens where the last one saved.
    g.exportButton->triggerClick();
    drainMessageQueue (5);
    // The three dialogs so far are the cancelled one, the one that saved "take" and this one.
    ASSERT_EQ (rig.dialogs.size(), 3u);
    EXPECT_EQ (rig.dialogs[2], folder);
    rig.choose (folder.getChildFile ("Loud.MID"));
    EXPECT_EQ (noteOnsIn (folder.getChildFile ("Loud.MID")), 2);
    // "Loud.MID" needs no change of name, so it is written straight away without a further dialog.
    EXPECT_EQ (rig.dialogs.size(), 3u);
}

TEST (ZRMidiRecorderController, ANameChangedToAnExistingFileIsAskedAgainAndNeverOverwrittenUnasked)
{
    CaptureRig rig;
    auto& g = *rig.group;
    const auto folder = scratchFolder ("ask-again");
    const auto existing = folder.getChildFile ("song.mid");
    // The content is plain text, so the tests can tell an untouched file from one replaced by MIDI
    // data.
    ASSERT_TRUE (existing.replaceWithText ("keep me"));

    rig.captureSomething();
    g.exportButton->triggerClick();
    drainMessageQueue (5);

    // "song.v2" would become "song.mid", which is there: the dialog opens again
    // on that name, so its overwrite question is about the file written.
    rig.choose (folder.getChildFile ("song.v2"));
    EXPECT_EQ (existing.loadFileAsString(), "keep me");
    EXPECT_FALSE (folder.getChildFile ("song.v2").exists());
    // The second dialog was opened from within the first answer, without another click.
    ASSERT_EQ (rig.dialogs.size(), 2u);
    EXPECT_EQ (rig.dialogs[1], existing);

    // Confirmed there: written.
    rig.choose (existing);
    EXPECT_EQ (noteOnsIn (existing), 2);
    // The name chosen now is exactly the one to be written, so it is not asked a third time even
    // though the file exists. Otherwise the user could never get past the question.
    EXPECT_EQ (rig.dialogs.size(), 2u);

    // A name without extension whose ".mid" file exists is asked again too.
    ASSERT_TRUE (existing.replaceWithText ("keep me too"));
    g.exportButton->triggerClick();
    drainMessageQueue (5);
    rig.choose (folder.getChildFile ("song"));
    EXPECT_EQ (existing.loadFileAsString(), "keep me too");
    ASSERT_EQ (rig.dialogs.size(), 4u);
    EXPECT_EQ (rig.dialogs[3], existing);

    // Cancelled the second time: still nothing written.
    rig.choose ({});
    EXPECT_EQ (existing.loadFileAsString(), "keep me too");
}

TEST (ZRMidiRecorderController, AnAnswerArrivingAfterTheGroupWentDoesNothing)
{
    CaptureRig rig;
    const auto folder = scratchFolder ("late");
    rig.captureSomething();
    rig.group->exportButton->triggerClick();
    drainMessageQueue (5);

    // The group is deleted while its dialog is still open. The callback lives on in the rig, so it
    // has to notice by itself that the group is gone before using it.
    rig.group = nullptr;
    rig.choose (folder.getChildFile ("late"));
    EXPECT_FALSE (folder.getChildFile ("late.mid").exists());
}

//==============================================================================
namespace
{
// Replaces the start of a drag out of the window. It records the arguments and keeps the
// end-of-drag callback, so a test can hold a drag open for as long as it likes. The returned
// function points back to this object, which must therefore outlive its last call.
struct DragCalls
{
    ZRMidiExportButton::DragStarter starter (bool accept)
    {
        return [this, accept] (const juce::StringArray& files, bool canMove, juce::Component* source, std::function<void()> done)
        {
            // The call is recorded before the answer is given, so refused starts count too.
            calls.push_back ({files, canMove, source});
            finish = std::move (done);
            return accept;
        };
    }

    struct Call
    {
        juce::StringArray files;
        bool canMove;
        juce::Component* source;
    };

    std::vector<Call> calls;
    std::function<void()> finish;
};

// Calls mouseDrag() directly with a made-up event, so no window or real pointer is needed. The
// position is relative to the button, the press is placed at (10, 10) inside it, and the event is
// marked as a drag.
void dragTo (ZRMidiExportButton& button, juce::Point<int> at)
{
    const auto now = juce::Time::getCurrentTime();
    button.mouseDrag (juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), at.toFloat(),
                                        juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier),
                                        juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                                        juce::MouseInputSource::defaultRotation, juce::MouseInputSource::defaultTiltX,
                                        juce::MouseInputSource::defaultTiltY, &button, &button, now,
                                        juce::Point<float> (10.0f, 10.0f), now, 1, true));
}
} // namespace

TEST (ZRMidiRecorderController, DraggingOutWritesTheTakeToATimeNamedTemporaryFileAndDragsIt)
{
    CaptureRig rig;
    auto& drag = *rig.group->dragButton;
    const auto temp = scratchFolder ("temp");
    const ScopedTempFolder tmp (temp);
    DragCalls calls;
    drag.startDrag = calls.starter (true);

    // Nothing captured: nothing written, nothing dragged.
    dragTo (drag, {200, 10});
    EXPECT_TRUE (calls.calls.empty());

    rig.captureSomething();

    // Still inside the button.
    for (const auto& at : {juce::Point<int>{10, 10}, juce::Point<int>{0, 0}, juce::Point<int>{44, 35}})
        dragTo (drag, at);

    EXPECT_TRUE (calls.calls.empty());
    EXPECT_EQ (temp.getNumberOfChildFiles (juce::File::findFiles), 0);

    // The file name depends on the time of writing, which may tick over during the call. Taking
    // the time on both sides allows either name.
    const auto before = juce::Time::getCurrentTime();
    dragTo (drag, {45, 10});
    const auto after = juce::Time::getCurrentTime();

    ASSERT_EQ (calls.calls.size(), 1u);
    ASSERT_EQ (calls.calls[0].files.size(), 1);
    const juce::File file (calls.calls[0].files[0]);
    EXPECT_TRUE (file == ZRMidiExportButton::dragFileFor (before) || file == ZRMidiExportButton::dragFileFor (after));
    EXPECT_EQ (file.getParentDirectory(), temp);
    EXPECT_TRUE (file.getFileName().startsWith ("Lumenfold_"));
    // The target may only copy the file, not move it away.
    EXPECT_FALSE (calls.calls[0].canMove);
    EXPECT_EQ (calls.calls[0].source, nullptr);
    EXPECT_EQ (noteOnsIn (file), 2);

    // One drag at a time, until the running one reports its end.
    EXPECT_FALSE (drag.dragReady);
    // This position is outside the button too, so only the drag still in progress holds back a
    // second one.
    dragTo (drag, {100, -40});
    EXPECT_EQ (calls.calls.size(), 1u);

    calls.finish();
    EXPECT_TRUE (drag.dragReady);
    dragTo (drag, {100, -40});
    EXPECT_EQ (calls.calls.size(), 2u);
    calls.finish();
}

TEST (ZRMidiRecorderController, AFailedDragStartLeavesTheButtonReady)
{
    CaptureRig rig;
    auto& drag = *rig.group->dragButton;
    const ScopedTempFolder tmp (scratchFolder ("refused"));
    DragCalls calls;
    drag.startDrag = calls.starter (false);
    rig.captureSomething();

    dragTo (drag, {-5, 10});
    // The refused start never calls its end callback, so the button has to become ready again from
    // the return value alone. If it did not, the second drag below would not be attempted.
    EXPECT_EQ (calls.calls.size(), 1u);
    EXPECT_TRUE (drag.dragReady);

    dragTo (drag, {-6, 10});
    EXPECT_EQ (calls.calls.size(), 2u);
    EXPECT_TRUE (drag.dragReady);
}

TEST (ZRMidiRecorderController, NoDragStartsWhenTheTemporaryFileCannotBeWritten)
{
    CaptureRig rig;
    auto& drag = *rig.group->dragButton;
    // A temporary folder that cannot exist: a file stands where it would be.
    const auto blocker = scratchFolder ("blocked").getChildFile ("file");
    // A path below an ordinary file can be neither created nor written, which makes the write fail
    // without touching permissions.
    ASSERT_TRUE (blocker.replaceWithText ("x"));
    const ScopedTempFolder tmp (blocker.getChildFile ("temp"));
    DragCalls calls;
    drag.startDrag = calls.starter (true);
    rig.captureSomething();

    dragTo (drag, {300, 10});
    EXPECT_TRUE (calls.calls.empty());
    // The button must stay ready after the failed write, so that a later drag can try again.
    EXPECT_TRUE (drag.dragReady);
}

TEST (ZRMidiRecorderController, ADragEndingAfterTheButtonWentIsHarmless)
{
    CaptureRig rig;
    const ScopedTempFolder tmp (scratchFolder ("late-drag"));
    DragCalls calls;
    rig.group->dragButton->startDrag = calls.starter (true);
    rig.captureSomething();
    dragTo (*rig.group->dragButton, {300, 10});
    ASSERT_EQ (calls.calls.size(), 1u);

    // The button goes while its drag is still open, so the end callback must not touch it. Getting
    // past the call without a crash is the whole check.
    rig.group = nullptr;
    calls.finish();
    SUCCEED();
}

//==============================================================================
TEST (ZRMidiRecorderController, MouseRightClickNeverTogglesTheCaptureButALeftOrCtrlClickDoes)
{
    if (!hasDisplay())
        GTEST_SKIP() << "needs a display";

    CaptureRig rig;
    auto& record = *rig.group->recordButton;
    MouseRig mouse (false, 242, 36);
    mouse.window.addAndMakeVisible (*rig.group);

    struct Step
    {
        juce::ModifierKeys mods;
        bool armedAfter;
    };

    // The steps build on one another: a right click leaves it off, a left click arms it, a right
    // click leaves it armed, and a ctrl click disarms it.
    const Step steps[] = {
        {MouseRig::right(), false},
        {MouseRig::left(), true},
        {MouseRig::right(), true},
        {MouseRig::ctrlLeft(), false},
    };

    for (const auto& s : steps)
    {
        mouse.click (record, s.mods);
        drainMessageQueue (5);
        EXPECT_EQ (rig.recorder.isArmed(), s.armedAfter);
        EXPECT_EQ (record.getToggleState(), s.armedAfter);
    }

    // The group belongs to the rig, not to the window, so it is taken out before the window is
    // destroyed.
    mouse.window.removeChildComponent (rig.group.get());
}

TEST (ZRMidiRecorderController, SnapshotOfTheGroupInEachState)
{
    CaptureRig rig;
    auto& g = *rig.group;
    keepSnapshot (paintFrame (g), "capture-off-empty");

    rig.arm (true);
    keepSnapshot (paintFrame (g), "capture-waiting");

    rig.transport (true);
    keepSnapshot (paintFrame (g), "capture-capturing");

    rig.block ({0});
    rig.transport (false);
    // Disarmed, the face has no tint, so the text colour can be worked out from the plain
    // background. The take from the block above survives for the picture.
    rig.arm (false);
    const auto image = paintFrame (g);
    keepSnapshot (image, "capture-off-with-take");

    // The text is drawn in the main colour at 0xCC over the background.
    const auto textColour = ZRColours::background.overlaidWith (ZRColours::mainColour.withAlpha ((juce::uint8) 0xCC));
    int textPixels = 0;

    for (int y = 0; y < 36; ++y)
        for (int x = 10; x < 133; ++x)
            if (near (image.getPixelAt (x, y), textColour, 3))
                ++textPixels;

    EXPECT_GT (textPixels, 30);
}
