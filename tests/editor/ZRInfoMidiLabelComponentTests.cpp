/*
 * Checks the status line that reports MIDI learning: a pulsing text while a learn waits for a
 * controller, then a result text that fades and takes the line away with it. StatusLineRig builds
 * the line alone on a manager, while the tests that need the real editor open it through
 * ParameterMenuRig. Learning, cancelling and clearing go through the mappings object, and the line
 * reacts to it. Two timers are involved, the line's own for the pulse and the fade animator's, and
 * calling their callbacks by hand makes the number of steps exact.
 */
#include <gtest/gtest.h>

#include "ParameterMenuRig.h"
#include "TestHelpers.h"
#include "editor/ZRInfoMidiLabelComponent.h"

#include <cmath>

// The MIDI-learn status line: its texts, the pulse while a learn waits and the
// fade of a result, driven tick by tick through the timers' callbacks.

namespace
{
using lumenfold::test::drainMessageQueueUntil;
using lumenfold::test::ParameterMenuRig;

// Just the parameter's name is put into display form here; the words around it keep their case.
// Result texts are upper case throughout.
constexpr const char* waitingText = "Waiting for cc to map NUMBER OF ARP NOTES...";

/** The line built from the rig's manager, as the editor builds and shows it. */
struct StatusLineRig : public ParameterMenuRig
{
    StatusLineRig()
    {
        line = std::make_unique<ZRInfoMidiLabelComponent> (manager);
        line->setVisible (true);
        line->setBounds (0, 0, 600, 30);
    }

    // Deletes the line before the base class is torn down, so the manager it was built from
    // outlives it.
    ~StatusLineRig() { line = nullptr; }

    const juce::Label& waiting() const { return line->getWaitingLabel(); }
    const juce::Label& result() const { return line->getMapLabel(); }

    /** Runs the fade's ticks until it stops; returns how many it took. */
    int runFade()
    {
        // No message loop runs in here, so each step comes from the explicit call. The limit of
        // 1000, ten times a full fade, ends the loop should the animator never stop.
        auto& fade = line->getFadeAnimator();
        int ticks = 0;

        while (fade.isTimerRunning() && ticks < 1000)
        {
            fade.timerCallback();
            ++ticks;
        }

        return ticks;
    }

    std::unique_ptr<ZRInfoMidiLabelComponent> line;
};

// JUCE stores a component's alpha in 8 bits, so a value read back can differ from the one set by
// up to one such step.
constexpr float alphaStep = 1.0f / 255.0f;

//==============================================================================
TEST (ZRInfoMidiLabelComponent, StartsVisibleWithBothTextsHiddenAndTakesNoClicks)
{
    StatusLineRig rig;
    EXPECT_TRUE (rig.line->isVisible());
    EXPECT_FALSE (rig.waiting().isVisible());
    EXPECT_FALSE (rig.result().isVisible());
    EXPECT_FALSE (rig.line->isTimerRunning());

    for (const auto* label : {&rig.waiting(), &rig.result()})
    {
        // Both start as true, so the call has to change them for the checks to pass.
        bool self = true, children = true;
        label->getInterceptsMouseClicks (self, children);
        EXPECT_FALSE (self);
        EXPECT_FALSE (children);
        EXPECT_EQ (label->getBounds(), rig.line->getLocalBounds());
        EXPECT_EQ (label->getJustificationType(), juce::Justification::centred);
    }
}

TEST (ZRInfoMidiLabelComponent, ALearnShowsTheWaitingTextPulsingBetweenFortyAndHundredPercent)
{
    StatusLineRig rig;
    // Hidden first, so that the checks below prove the learn itself shows the line.
    rig.line->setVisible (false);
    rig.mappings().learnMidiAssignment ("Number_Of_Arp_Notes");

    EXPECT_TRUE (rig.line->isVisible());
    EXPECT_TRUE (rig.waiting().isVisible());
    EXPECT_FALSE (rig.result().isVisible());
    EXPECT_EQ (rig.waiting().getText(), waitingText);
    EXPECT_TRUE (rig.line->isTimerRunning());
    EXPECT_EQ (rig.line->getTimerInterval(), 20);

    float phase = 0.0f, lowest = 1.0f, highest = 0.0f;

    // Two whole periods of about 63 ticks.
    for (int tick = 1; tick <= 126; ++tick)
    {
        rig.line->timerCallback();
        // Added up in float just as the line is expected to do; tick * 0.1f would round
        // differently. The phase is not wrapped at a full turn: after 126 ticks it stands near
        // 12.6. The sine is scaled to 0.4 to 1.0, so the first tick gives (0.0998 + 1) * 0.3 +
        // 0.4, about 0.73.
        phase += 0.1f;
        const auto expected = (std::sin (phase) + 1.0f) * 0.6f * 0.5f + 0.4f;

        ASSERT_FLOAT_EQ (rig.line->getPhase(), phase) << tick;
        ASSERT_NEAR (rig.waiting().getAlpha(), expected, alphaStep) << tick;
        lowest = juce::jmin (lowest, rig.waiting().getAlpha());
        highest = juce::jmax (highest, rig.waiting().getAlpha());
    }

    // Ticks are 0.1 apart, so one falls within 0.05 of each extreme of the sine. That costs about
    // 0.0004 of alpha, far less than one 8-bit step.
    EXPECT_NEAR (lowest, 0.4f, 2 * alphaStep);
    EXPECT_NEAR (highest, 1.0f, 2 * alphaStep);
    EXPECT_GE (lowest, 0.4f - alphaStep);
    EXPECT_LE (highest, 1.0f);

    // A new learn starts the pulse again from its beginning.
    rig.mappings().learnMidiAssignment ("Loop_Length");
    EXPECT_EQ (rig.line->getPhase(), 0.0f);
    EXPECT_EQ (rig.waiting().getText(), "Waiting for cc to map LOOP LENGTH...");
}

TEST (ZRInfoMidiLabelComponent, CancellingALearnHidesTheLineAtOnce)
{
    StatusLineRig rig;
    rig.mappings().learnMidiAssignment ("Number_Of_Arp_Notes");
    rig.line->timerCallback();

    rig.mappings().stopLearn();

    // No messages are dispatched after stopLearn, so the line has to be hidden within that call.
    EXPECT_FALSE (rig.line->isVisible());
    EXPECT_FALSE (rig.waiting().isVisible());
    EXPECT_FALSE (rig.line->isTimerRunning());
}

TEST (ZRInfoMidiLabelComponent, AResultShowsAndFadesOverAHundredStepsThenHidesTheLine)
{
    StatusLineRig rig;
    rig.mappings().learnMidiAssignment ("Number_Of_Arp_Notes");

    // Ends the learn after its text, as a binding made by the block does.
    rig.mappings().clearMidiAssignment ("Number_Of_Arp_Notes");

    EXPECT_TRUE (rig.line->isVisible()) << "the learn ended during the fade";
    EXPECT_FALSE (rig.waiting().isVisible());
    EXPECT_TRUE (rig.result().isVisible());
    EXPECT_EQ (rig.result().getText(), "CLEAR MAP FOR NUMBER OF ARP NOTES");
    EXPECT_FALSE (rig.line->isTimerRunning()) << "the pulse stops with the learn";

    auto& fade = rig.line->getFadeAnimator();
    ASSERT_TRUE (fade.isTimerRunning());
    EXPECT_EQ (fade.getTimerInterval(), 50) << "20 steps a second";

    // Stops at tick 99, where the alpha is down to 0.01 but label and line must still be visible.
    // The hundredth call below ends the fade and hides both. At 50 ms a step the whole fade lasts
    // five seconds.
    for (int tick = 1; tick < 100; ++tick)
    {
        fade.timerCallback();
        ASSERT_NEAR (rig.result().getAlpha(), 1.0f - 0.01f * (float) tick, alphaStep) << tick;
        ASSERT_TRUE (rig.result().isVisible()) << tick;
        ASSERT_TRUE (rig.line->isVisible()) << tick;
    }

    fade.timerCallback();
    EXPECT_FALSE (fade.isTimerRunning());
    EXPECT_FALSE (rig.result().isVisible());
    EXPECT_FALSE (rig.line->isVisible());
}

TEST (ZRInfoMidiLabelComponent, AResultArrivingWhileTheLineIsHiddenShowsIt)
{
    StatusLineRig rig;
    // Clearing yields a result text without a controller message, even though this test maps
    // nothing first. The completed fade leaves the line hidden and the label almost transparent,
    // which is the state the next result has to undo.
    rig.mappings().clearMidiAssignment ("Scale");
    rig.runFade();
    ASSERT_FALSE (rig.line->isVisible());

    rig.mappings().clearMidiAssignment ("Root_Note");

    EXPECT_TRUE (rig.line->isVisible());
    EXPECT_TRUE (rig.result().isVisible());
    EXPECT_EQ (rig.result().getAlpha(), 1.0f) << "not left faded out by the last result";
    EXPECT_EQ (rig.result().getText(), "CLEAR MAP FOR ROOT NOTE");
}

TEST (ZRInfoMidiLabelComponent, ANewLearnStopsAFadeStillRunning)
{
    StatusLineRig rig;
    rig.mappings().clearMidiAssignment ("Scale");
    ASSERT_TRUE (rig.line->getFadeAnimator().isTimerRunning());

    rig.mappings().learnMidiAssignment ("Number_Of_Arp_Notes");

    // A fade left running would hide the whole line at its last step and take the new waiting text
    // with it.
    EXPECT_FALSE (rig.line->getFadeAnimator().isTimerRunning());
    EXPECT_FALSE (rig.result().isVisible());
    EXPECT_TRUE (rig.waiting().isVisible());

    // Five seconds of real time would have ended the old fade: the line stays.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (300);
    EXPECT_TRUE (rig.line->isVisible());
    EXPECT_TRUE (rig.waiting().isVisible());

    // And with no fade running, cancelling hides the line at once.
    rig.mappings().stopLearn();
    EXPECT_FALSE (rig.line->isVisible());
}

TEST (ZRInfoMidiLabelComponent, AnEditorBuiltDuringALearnShowsTheWaitingText)
{
    // Uses the base rig because the learn has to start before the line exists. The line then gets
    // no start notification and must take the state from the manager when it is built.
    ParameterMenuRig rig;
    rig.mappings().learnMidiAssignment ("Number_Of_Arp_Notes");

    auto& line = rig.openEditor().getInfoMidiLabel();

    EXPECT_TRUE (line.isVisible());
    EXPECT_TRUE (line.getWaitingLabel().isVisible());
    EXPECT_EQ (line.getWaitingLabel().getText(), waitingText);
    EXPECT_TRUE (line.isTimerRunning());
}

TEST (ZRInfoMidiLabelComponent, DisplayFormTurnsUnderscoresToBlanksAndUpperCase)
{
    EXPECT_EQ (ZRInfoMidiLabelComponent::displayForm ("Number_Of_Arp_Notes mapped to 74 CC"),
               "NUMBER OF ARP NOTES MAPPED TO 74 CC");
    // Upper case is applied letter by letter: no blank is inserted inside triggerBar, and digits
    // and slashes pass through unchanged.
    EXPECT_EQ (ZRInfoMidiLabelComponent::displayForm ("triggerBar_MidiChannel_1"), "TRIGGERBAR MIDICHANNEL 1");
    EXPECT_EQ (ZRInfoMidiLabelComponent::displayForm ("Toggle Active/Inactive Notes"), "TOGGLE ACTIVE/INACTIVE NOTES");
}

//==============================================================================
TEST (ZRInfoMidiLabelComponent, LearnChosenFromTheMenuThenAControllerEndToEnd)
{
    ParameterMenuRig rig;
    auto& line = rig.openEditor().getInfoMidiLabel();
    rig.processor.prepareToPlay (44100.0, 512);

    const auto built = ZRParameterMenu::build (rig.manager, "Number_Of_Arp_Notes");
    ASSERT_TRUE (built.has_value());
    EXPECT_EQ (lumenfold::test::describeMenu (built->menu)[3], "2 LEARN MIDI ASSIGNMENT");
    // makeResultHandler returns a callable, invoked here at once with the chosen item, so no menu
    // has to be shown.
    ZRParameterMenu::makeResultHandler (rig.manager, "Number_Of_Arp_Notes", built->flags) (ZRParameterMenu::midiLearnItem);

    EXPECT_TRUE (line.getWaitingLabel().isVisible());
    EXPECT_EQ (line.getWaitingLabel().getText(), waitingText);
    EXPECT_FALSE (line.getMapLabel().isVisible());

    juce::AudioBuffer<float> audio (2, 512);
    juce::MidiBuffer midi;
    midi.addEvent (juce::MidiMessage::controllerEvent (1, 74, 64), 0);
    {
        // Holds the processor's callback lock around the block, as JUCE's plug-in wrappers do when
        // they process audio.
        const juce::ScopedLock sl (rig.processor.getCallbackLock());
        rig.processor.processBlock (audio, midi);
    }

    // The controller message that completes the learn also sets the parameter, and it does so
    // within the block, before any message has been dispatched.
    EXPECT_EQ (rig.manager.getModel().getNumOfArpSteps(), 42);
    // The text, the end of the learn and the stop of the pulse may arrive in separate messages, so
    // the wait covers all three conditions.
    ASSERT_TRUE (drainMessageQueueUntil ([&] { return line.getMapLabel().isVisible() && ! rig.mappings().isLearning()
                                                      && ! line.isTimerRunning(); }));

    EXPECT_FALSE (line.getWaitingLabel().isVisible());
    EXPECT_EQ (line.getMapLabel().getText(), "NUMBER OF ARP NOTES MAPPED TO 74 CC");
    EXPECT_TRUE (line.isVisible()) << "the end of the learn leaves the fading result";

    // The rest of the fade, at most the hundred steps (some may have run while waiting).
    auto& fade = line.getFadeAnimator();
    int ticks = 0;

    while (fade.isTimerRunning() && ticks < 1000)
    {
        fade.timerCallback();
        ++ticks;
    }

    EXPECT_GT (ticks, 0);
    EXPECT_LE (ticks, 100);
    EXPECT_FALSE (line.isVisible());

    // The menu now offers removing it, and removing says so with the identifier as is.
    const auto again = ZRParameterMenu::build (rig.manager, "Number_Of_Arp_Notes");
    ASSERT_TRUE (again.has_value());
    EXPECT_EQ (lumenfold::test::describeMenu (again->menu)[3], "2 [x] REMOVE MIDI ASSIGNMENT");
    // The same menu item now removes the assignment. The flags from the second build tell the
    // handler so, which is why those of the first build cannot be reused.
    ZRParameterMenu::makeResultHandler (rig.manager, "Number_Of_Arp_Notes", again->flags) (ZRParameterMenu::midiLearnItem);

    EXPECT_TRUE (line.isVisible());
    EXPECT_EQ (line.getMapLabel().getText(), "CLEAR MAP FOR NUMBER OF ARP NOTES");
    EXPECT_FALSE (rig.mappings().isParamInCCAssigned ("Number_Of_Arp_Notes"));
}
} // namespace
