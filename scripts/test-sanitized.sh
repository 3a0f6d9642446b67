#!/usr/bin/env bash
# Builds the tests under a sanitizer in a build folder of its own and runs them.
#
#   scripts/test-sanitized.sh address [ctest arguments...]
#       AddressSanitizer with UndefinedBehaviorSanitizer, in build-asan: the
#       whole suite.
#   scripts/test-sanitized.sh thread [ctest arguments...]
#       ThreadSanitizer, in build-tsan: the tests that run work on several
#       threads at once (LUMENFOLD_TSAN_TESTS, a ctest regular expression,
#       chooses others).
#
# Any report fails the test that made it. What the framework or the system
# libraries report, and why it is none of ours, is listed with its reason in
# scripts/sanitizers/. JOBS sets the build's and the run's parallel jobs (3).
set -euo pipefail
cd "$(dirname "$0")/.."

kind="${1:-}"
shift || true
root="$(pwd)"
supp="$root/scripts/sanitizers"
jobs="${JOBS:-3}"

# The suites whose tests start threads, hand work between threads or run the
# block beside the message thread, and those of the managers they reach.
threadSuites='(^|/)(AllocationCounter|CaptureFixture|CaptureSwitchFixture|SmallRingFixture|CaptureRingSize|DuplicateTable|EngineState|FixedFifo|HostParameters|HostParametersFixture|HostReports|ImportRig|ListenerChangesDuringACall|ListenerList|LoadFixture|SlotFixture|SlotFilesFixture|LoadRaceFixture|StateRaceFixture|LibraryStateFixture|ManagerBypass|ManagerConstruction|ManagerDefaultFile|ManagerEditorState|ManagerEditorStateThreads|ManagerFolders|ManagerHostReports|ManagerLifecycle|ManagerRunMode|ManagerVersions|MidiCommandRows|MidiCommands|MidiLearn|MidiControlTable|MidiDeviceChange|MidiDevicePoll|MidiDevices|MidiRecorder|ModelConstruction|ModelDefaults|NoteEngineRealtime|NoteOffSweep|PendingCalls|Playhead|PlayheadLockOrder|PlayheadNoteLengths|PlayheadSetPlaying|PlayheadTempoRescale|PopupController|PostedCalls|RandomAll|RandomButtons|SamplerLimits|SetterPattern|SpectatorMode|SpectatorModeSwitch|StoredDeviceName|ThreadPool|TransportLockOrder|TransportModes|TransportPlay|TransportSync|TransportTempo|UndoFixture|UndoInThePlugin|UndoOfOneField|UndoScenario|UndoWithHost|VersionChecker|VersionCheckerTeardown|VersionCheckerTeardownInside|ZRSamplerConcurrency|ZRSamplerSettings|ZRSampler|ZRSamplerState|ZRActionManagerSampler|ZRStep|ZRStepTrigger|ProcessorRealtime|ProcessorBlock|ProcessorState|HostBypass|HostBypassWhilePlaying|HostBypassBookkeeping|PluginHosting|PluginProgram|SavedStateFixture|ExportFixture|PresetEditsRig|ProcessorTeardown|TeardownGate|TeardownLock|ProcessorHostThreads|StateApplyLock|LocksTakenTogether|ListenersAfterLocks|NotificationDeferral|MidiBusyEngine|DeferredNotes|DeferredNotesShrink|PresetEditsLock|KeptControllers|KeptControllerInterrupted)\.'

case "$kind" in
    address)
        build=build-asan
        export ASAN_OPTIONS="halt_on_error=1:detect_leaks=1:check_initialization_order=1"
        export LSAN_OPTIONS="suppressions=$supp/lsan.supp:print_suppressions=0"
        export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1:suppressions=$supp/ubsan.supp"
        filter=()
        ;;
    thread)
        build=build-tsan
        export TSAN_OPTIONS="halt_on_error=0:exitcode=66:second_deadlock_stack=1:suppressions=$supp/tsan.supp"
        filter=(-R "${LUMENFOLD_TSAN_TESTS:-$threadSuites}")
        ;;
    *)
        echo "usage: $0 address|thread [ctest arguments...]" >&2
        exit 2
        ;;
esac

# The sanitizer's options are set before the build: the tests are listed by
# running the test binary right after it is linked.
cmake -S . -B "$build" -G Ninja -DLUMENFOLD_SANITIZE="$kind" \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG" \
    -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG" -DLUMENFOLD_BUILD_BENCHMARKS=OFF >/dev/null
nice cmake --build "$build" -j "$jobs" --target LumenfoldTests

cd "$build"
xvfb-run -a ctest --output-on-failure --no-tests=error --timeout 900 -j "$jobs" "${filter[@]}" "$@"
