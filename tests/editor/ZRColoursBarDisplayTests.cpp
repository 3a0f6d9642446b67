#include <gtest/gtest.h>

#include "TestHelpers.h"
#include "editor/ColoursBarRig.h"
#include "look/ZRColourPicker.h"
#include "support/MouseDriver.h"
#include "support/Painting.h"
#include "support/XErrorTolerance.h"

#include <limits>
#include <memory>


using lumenfold::test::drainMessageQueue;
using lumenfold::test::runMessageLoopUntil;

namespace
{
using lumenfold::test::hasDisplay;
using lumenfold::test::tolerateXErrors;

/** The editor's part in this: it listens to the bar's mouse events, nested
    children included, and opens its menu on the release of a context click. */
struct MenuLog : public juce::MouseListener
{
    void mouseUp (const juce::MouseEvent& e) override
    {
        if (e.mods.isRightButtonDown() || e.mods.isCtrlDown())
            menuFor.add (e.eventComponent->getComponentID());
    }

    juce::StringArray menuFor;
};

/** The look bar in a window of its own on the desktop, in front. */
struct WindowRig : public lumenfold::test::ColoursBarRig
{
    WindowRig()
    {
        tolerateXErrors();
        bar->addMouseListener (&menu, true);

        // Small and in the lower right of the screen, clear of the windows of
        // other display tests that may run at the same time on the same server.
        top.setBounds (650, 500, 600, 500);
        bar->setBounds (0, 40, 600, juce::roundToInt (0.03f * 500.0f));
        top.setVisible (true);
        top.setAlwaysOnTop (true);
        top.addToDesktop (0);

        runMessageLoopUntil ([this]
                             { return top.isShowing(); });
        top.toFront (true);
        shown = runMessageLoopUntil ([]
                                     { return juce::Process::isForegroundProcess(); });
    }

    ~WindowRig()
    {
        if (bar != nullptr)
            bar->removeMouseListener (&menu);

        top.removeFromDesktop();
    }

    /** Presses and releases at a point of a window, through the window's own
        mouse handling, as the windowing system's events would. */
    static void click (juce::Component& window, juce::Point<int> screenPoint, juce::ModifierKeys buttons)
    {
        auto* peer = window.getPeer();
        const auto position = window.getLocalPoint (nullptr, screenPoint).toFloat();
        auto time = juce::Time::currentTimeMillis();

        // The keys held come from the keyboard's state, not from the mouse event.
        const auto keys = juce::ModifierKeys::currentModifiers;
        juce::ModifierKeys::currentModifiers = buttons.withoutMouseButtons();

        for (auto mods : {juce::ModifierKeys(), buttons, juce::ModifierKeys()})
        {
            peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, position, mods,
                                    juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation, ++time);
            drainMessageQueue (20);
        }

        juce::ModifierKeys::currentModifiers = keys;
    }

    /** Drags across a window that may close itself meanwhile. */
    static void drag (juce::Component::SafePointer<juce::CallOutBox>& window, juce::Point<int> from, juce::Point<int> to, int steps)
    {
        auto time = juce::Time::currentTimeMillis();
        const auto send = [&] (juce::Point<int> screenPoint, juce::ModifierKeys mods)
        {
            auto* peer = window != nullptr ? window->getPeer() : nullptr;

            if (peer == nullptr)
                return;

            peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse,
                                    window->getLocalPoint (nullptr, screenPoint).toFloat(), mods,
                                    juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation, ++time);
            drainMessageQueue (30);
        };

        send (from, {});

        for (int i = 0; i <= steps; ++i)
            send (from + (to - from) * i / steps, juce::ModifierKeys::leftButtonModifier);

        send (to, {});
    }

    MenuLog menu;
    bool shown = false;
};

/** Counts the runs a selector starts from now on, and checks that each run
    ended only a run's length after its last change. A machine that stalls
    the test for that long ends a run as a user's pause would, so a test
    expects one undo step per run it was given. */
struct RunLog : private juce::ChangeListener
{
    explicit RunLog (ZRColourSelector& s)
        : selector (&s), start (s.onChangeStart), end (s.onChangeEnd)
    {
        // This hears each change in the same delivery in which the selector
        // restarts its run's timer for it, so a run's end is measured from it.
        s.addChangeListener (this);
        s.onChangeStart = [this]
        {
            ++runs;

            if (start != nullptr)
                start();
        };
        s.onChangeEnd = [this]
        {
            shortestGapBeforeAnEnd = juce::jmin (shortestGapBeforeAnEnd, juce::Time::getMillisecondCounterHiRes() - lastChange);

            if (end != nullptr)
                end();
        };
    }

    /** Gives the selector its own callbacks back, if the box is still open. */
    ~RunLog() override
    {
        if (selector == nullptr)
            return;

        selector->removeChangeListener (this);
        selector->onChangeStart = start;
        selector->onChangeEnd = end;
    }

    void changeListenerCallback (juce::ChangeBroadcaster*) override { lastChange = juce::Time::getMillisecondCounterHiRes(); }

    juce::Component::SafePointer<ZRColourSelector> selector;
    std::function<void()> start, end;
    int runs = 0;
    double lastChange = 0.0;
    double shortestGapBeforeAnEnd = std::numeric_limits<double>::max();
};

/** The colour square: the selector's largest child. */
juce::Component* colourSquare (ZRColourPicker& picker)
{
    juce::Component* largest = nullptr;

    for (auto* child : picker.getSelector().getChildren())
        if (largest == nullptr || child->getHeight() * child->getWidth() > largest->getHeight() * largest->getWidth())
            largest = child;

    return largest;
}
} // namespace

TEST (ZRColoursBarDisplay, ASwatchClickOpensThePickerBesideItAndADragRecoloursLive)
{
    if (!hasDisplay())
        GTEST_SKIP() << "needs a display (run the tests under xvfb-run)";

    WindowRig rig;
    ASSERT_TRUE (rig.shown);
    auto& swatch = *rig.bar->mainColourButton;
    const auto before = rig.look.mainColour;
    const auto index = rig.actions().getCurrentIndex();

    // A right click and a ctrl click go to the editor's menu, not to the picker.
    rig.click (rig.top, swatch.getScreenBounds().getCentre(), juce::ModifierKeys::rightButtonModifier);
    rig.click (rig.top, swatch.getScreenBounds().getCentre(),
               juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::ctrlModifier));
    EXPECT_EQ (rig.menu.menuFor, juce::StringArray ({"main_Color_Selector", "main_Color_Selector"}));
    EXPECT_EQ (rig.bar->getCallOutBox(), nullptr);

    // A left click opens the box, its arrow at the swatch.
    rig.click (rig.top, swatch.getScreenBounds().getCentre(), juce::ModifierKeys::leftButtonModifier);
    ASSERT_TRUE (runMessageLoopUntil ([&rig]
                                      { return rig.bar->getCallOutBox() != nullptr && rig.bar->getCallOutBox()->isShowing(); }));

    // The box closes itself when the process loses the foreground, which
    // another display test on the same server may take at any moment.
    juce::Component::SafePointer<juce::CallOutBox> box (rig.bar->getCallOutBox());
    juce::Component::SafePointer<ZRColourPicker> picker (rig.bar->getColourPicker());
    const auto lostTheForeground = [&box] { return box == nullptr || box->getPeer() == nullptr; };

    if (lostTheForeground())
        GTEST_SKIP() << "another process took the foreground and the box closed itself";

    ASSERT_NE (picker, nullptr);

    const auto boxArea = box->getScreenBounds();
    const auto swatchArea = swatch.getScreenBounds();
    // The framework picks the side; either way the box lies against the swatch
    // without covering it, its arrow reaching the swatch's edge.
    EXPECT_TRUE (boxArea.expanded (30).intersects (swatchArea)) << boxArea.toString() << " / " << swatchArea.toString();
    EXPECT_FALSE (boxArea.contains (swatchArea.getCentre())) << boxArea.toString() << " / " << swatchArea.toString();
    EXPECT_EQ (picker->getBounds().getWidth(), 150);
    EXPECT_EQ (&box->getLookAndFeel(), &rig.bar->callOutBoxLAF);
    lumenfold::test::keepSnapshot (box->createComponentSnapshot (box->getLocalBounds()), "callOutBox");

    // A drag across the colour square recolours the look while it goes on.
    auto* square = colourSquare (*picker);
    ASSERT_NE (square, nullptr);
    const auto area = square->getScreenBounds();
    auto runLog = std::make_unique<RunLog> (picker->getSelector());
    rig.drag (box, area.getRelativePoint (0.2f, 0.2f), area.getRelativePoint (0.8f, 0.5f), 8);

    if (lostTheForeground())
        GTEST_SKIP() << "another process took the foreground and the box closed itself";

    EXPECT_NE (rig.look.mainColour, before);
    EXPECT_EQ (rig.bar->mainColourButton->swatchColour, rig.look.mainColour);

    ASSERT_TRUE (lumenfold::test::drainMessageQueueUntil ([&rig] { return ! rig.actions().isActionOpen(); }));

    // The framework's timer thread counts a new interval from its own last
    // wake, which can lie up to 100 ms before the timer was started.
    EXPECT_GE (runLog->shortestGapBeforeAnEnd, ZRColourSelector::runEndDelayMs - 100.0) << "a run ended before its time";

    // Opening the picker sets its colour, which starts a run; the drag goes on
    // with it. The test never pauses for a run's length, but a stalled machine
    // can, and then the opening's run or the drag ends there, and each further
    // run is one more step.
    const auto steps = 1 + runLog->runs;
    EXPECT_EQ (rig.actions().getCurrentIndex(), index + steps) << "the opening and the drag are one step, but for " << runLog->runs << " stalls";
    runLog.reset();

    if (box != nullptr)
        box->dismiss();

    EXPECT_TRUE (runMessageLoopUntil ([&rig] { return rig.bar->getCallOutBox() == nullptr; }));

    for (int i = 0; i < steps; ++i)
        rig.actions().undo();

    EXPECT_EQ (rig.look.mainColour, before);
}

TEST (ZRColoursBarDisplay, DestroyingTheEditorWithThePickerOpenIsSafe)
{
    if (!hasDisplay())
        GTEST_SKIP() << "needs a display (run the tests under xvfb-run)";

    WindowRig rig;
    ASSERT_TRUE (rig.shown);
    rig.click (rig.top, rig.bar->outerNotesColourButton->getScreenBounds().getCentre(), juce::ModifierKeys::leftButtonModifier);
    const auto opened = runMessageLoopUntil ([&rig] { return rig.bar->getCallOutBox() != nullptr; });

    if (! opened && rig.look.editedDestination == outerNotesDestination)
        GTEST_SKIP() << "another process took the foreground and the box closed itself";

    ASSERT_TRUE (opened);

    juce::Component::SafePointer<juce::CallOutBox> box (rig.bar->getCallOutBox());
    juce::Component::SafePointer<ZRColourPicker> picker (rig.bar->getColourPicker());

    if (box == nullptr || picker == nullptr)
        GTEST_SKIP() << "another process took the foreground and the box closed itself";

    picker->getSelector().setCurrentColour (juce::Colour (0xff123456));
    drainMessageQueue (30);
    ASSERT_TRUE (rig.actions().isActionOpen());

    rig.bar->removeMouseListener (&rig.menu);
    rig.bar.reset();
    EXPECT_FALSE (rig.actions().isActionOpen());

    EXPECT_TRUE (runMessageLoopUntil ([&box]
                                      { return box == nullptr; }))
        << "the box stayed open";
    EXPECT_EQ (picker, nullptr);
    drainMessageQueue (ZRColourSelector::runEndDelayMs + 100);
    EXPECT_FALSE (rig.actions().isActionOpen());
}

TEST (ZRColoursBarDisplay, ImportAndExportOpenTheirDialogsWithoutAnUndoStep)
{
    if (!hasDisplay())
        GTEST_SKIP() << "needs a display (run the tests under xvfb-run)";

    WindowRig rig;
    ASSERT_TRUE (rig.shown);
    const auto index = rig.actions().getCurrentIndex();

    for (auto* button : {rig.bar->importLookButton.get(), rig.bar->exportLookButton.get()})
    {
        rig.look.fileChooser.reset();
        button->triggerClick();
        drainMessageQueue (100);
        EXPECT_NE (rig.look.fileChooser, nullptr) << button->getComponentID();
        EXPECT_EQ (rig.actions().getCurrentIndex(), index) << button->getComponentID();
        EXPECT_FALSE (rig.actions().isActionOpen());

        // Dropping the chooser closes its dialog without a result.
        rig.look.fileChooser.reset();
        drainMessageQueue (50);
    }
}
