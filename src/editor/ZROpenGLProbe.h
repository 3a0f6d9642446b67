#pragma once

/**
    Whether this process can create an OpenGL context on its display.

    The framework's context on this platform builds its native context on a
    render thread and does not survive a display without a suitable GLX
    configuration, so callers ask here first. The answer is found once, by
    opening a display of its own and making and destroying a context there,
    with the system's X and GL libraries loaded at run time; anything missing
    answers false.
*/
class ZROpenGLProbe
{
public:
    /** Message thread. The first call may take a few milliseconds. */
    static bool contextCanBeCreated();

private:
    static bool probe();
};
