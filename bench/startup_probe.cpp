// Measures a program's start from the outside, under an X server: the time
// from starting the process until its first window is mapped and painted,
// and the process's resident memory after one idle second.
//
// Painted means: the pixel at (X, Y) of the window has the colour RRGGBB.
//
// Usage: startup_probe X Y RRGGBB PROGRAM [ARGS...]
// Prints: <milliseconds> <resident kB>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

// Scans the status file line by line and converts what follows the six characters of "VmRSS:";
// strtol skips the padding and stops at the unit. Gives -1 when the file can't be opened or has no
// such line.
long ResidentKb(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::strtol(line.c_str() + 6, nullptr, 10);
    return -1;
}

// False means "not yet" as much as "no": main asks again on every pass. The map state and size are
// checked first because XGetImage fails on an unviewable window or a pixel outside it.
bool Painted(Display* display, Window window, int x, int y, unsigned long rgb)
{
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes) || attributes.map_state != IsViewable ||
        x >= attributes.width || y >= attributes.height)
        return false;
    XImage* image = XGetImage(display, window, x, y, 1, 1, AllPlanes, ZPixmap);
    if (!image)
        return false;
    // Keeps the low 24 bits, so that a filled top byte doesn't spoil the comparison: 0xFF336699
    // becomes 0x336699.
    const unsigned long pixel = XGetPixel(image, 0, 0) & 0xFFFFFFul;
    XDestroyImage(image);
    return pixel == rgb;
}

// Xlib's default handler exits the process, so a window destroyed between its MapNotify and the
// query would end the measurement. With this one the failed call returns and Painted gives false.
int IgnoreXErrors(Display*, XErrorEvent*) { return 0; }  // windows come and go

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 5) {
        std::fprintf(stderr, "usage: startup_probe X Y RRGGBB PROGRAM [ARGS...]\n");
        return 2;
    }
    const int x = std::atoi(argv[1]);
    const int y = std::atoi(argv[2]);
    const unsigned long rgb = std::strtoul(argv[3], nullptr, 16);

    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "startup_probe: no X display\n");
        return 2;
    }
    XSetErrorHandler(IgnoreXErrors);
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    // Makes sure the server has handled the event selection before the program starts; otherwise
    // an early MapNotify could be missed.
    XSync(display, False);

    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        // Returns only on failure; _exit then leaves without running the exit handlers copied from
        // the parent.
        execvp(argv[4], argv + 4);
        _exit(127);
    }

    std::vector<Window> mapped;
    double ms = -1;
    while (ms < 0) {
        // XPending keeps XNextEvent from blocking, so the pixel is still polled when no events
        // come.
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            // Kept for later passes, since a window is mapped before it is painted.
            if (event.type == MapNotify)
                mapped.push_back(event.xmap.window);
        }
        for (const Window window : mapped)
            if (Painted(display, window, x, y, rgb)) {
                ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
                break;
            }
        if (ms < 0) {
            int status = 0;
            if (waitpid(pid, &status, WNOHANG) == pid) {
                std::fprintf(stderr, "startup_probe: the program ended before it painted\n");
                return 1;
            }
            if (std::chrono::steady_clock::now() - start > std::chrono::seconds(30)) {
                kill(pid, SIGKILL);
                std::fprintf(stderr, "startup_probe: nothing painted within 30 s\n");
                return 1;
            }
            // This pause also limits the resolution of the measured time.
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    }

    std::this_thread::sleep_for(std::chrono::seconds(1));
    // Read before the kill, while the process still has memory to report.
    const long rss = ResidentKb(pid);
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    XCloseDisplay(display);
    std::printf("%.1f %ld\n", ms, rss);
    return 0;
}
