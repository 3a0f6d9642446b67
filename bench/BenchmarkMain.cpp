#include <JuceHeader.h>
#include <benchmark/benchmark.h>

/** The benchmarks run with the framework initialised, as the plug-in and the
    application do: the engine's timers and message posting need it. */
int main (int argc, char** argv)
{
    const juce::ScopedJuceInitialiser_GUI juceInitialiser;

    benchmark::Initialize (&argc, argv);

    if (benchmark::ReportUnrecognizedArguments (argc, argv))
        return 1;

    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
