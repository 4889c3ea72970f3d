#include "app/CPennantApp.h"

#include <cstdio>

int main(int argc, char **argv)
{
    if (!CPennantApp::HasDisplay()) {
        std::fputs("Pennant needs a graphical display, and none was found (DISPLAY and "
                   "WAYLAND_DISPLAY are not set).\n"
                   "To run it on a virtual display: xvfb-run -a ./build/pennant\n",
                   stderr);
        return 1;
    }
    CPennantApp app(argc, argv);
    return app.InitInstance();
}
