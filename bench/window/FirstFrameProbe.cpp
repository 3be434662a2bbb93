// Process start to the first frames a program shows in its window, seen from outside the
// same way for any program: it starts the command, finds the window that the process maps
// (by _NET_WM_PID), and reads the window's pixels as fast as the X server gives them. Two
// moments: the first frame that is not blank (not all one colour: a loading screen's text
// on black counts), and the first full frame, one of many colours (a menu's pictures: about
// a thousand or more on a grid of samples, against a few dozen for text on a plain
// background, X-Moto's loading screens included). Prints one
// JSON line; --save FILE writes the full frame as a PPM picture, --save-first FILE the first
// frame. The program is ended once the full frame is seen.
//   first_frame_probe [--timeout SECONDS] [--save FILE.ppm] [--save-first FILE.ppm]
//                     -- COMMAND [ARG ...]
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <signal.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// A frame is blank while fewer than this share of its pixels differ from its first pixel:
// a window freshly mapped is one colour.
constexpr double kShownShare = 0.001;
// A frame is full once this many colours are found on the grid of samples.
constexpr size_t kFullColours = 256;
// Pixels sampled, on a grid, for the colours.
constexpr int kSampleStep = 7;

// The largest viewable window under `parent` whose _NET_WM_PID is pid, or 0.
Window FindWindowOf(Display* display, Window parent, long pid, Atom pidAtom, int depth,
                    long& bestArea) {
    Window root = 0, up = 0, best = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, parent, &root, &up, &children, &count)) return 0;
    for (unsigned i = 0; i < count; ++i) {
        Atom type = 0;
        int format = 0;
        unsigned long items = 0, left = 0;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(display, children[i], pidAtom, 0, 1, False, XA_CARDINAL, &type,
                               &format, &items, &left, &data) == Success && data) {
            const long owner = items ? static_cast<long>(*reinterpret_cast<unsigned long*>(data)) : -1;
            XFree(data);
            XWindowAttributes a;
            if (owner == pid && XGetWindowAttributes(display, children[i], &a) &&
                a.map_state == IsViewable && static_cast<long>(a.width) * a.height > bestArea) {
                bestArea = static_cast<long>(a.width) * a.height;
                best = children[i];
            }
        }
        if (depth > 0) {
            if (Window w = FindWindowOf(display, children[i], pid, pidAtom, depth - 1, bestArea)) {
                best = w;
            }
        }
    }
    if (children) XFree(children);
    return best;
}

struct Capture {
    XImage* image = nullptr;
    XShmSegmentInfo shm{};
    int width = 0, height = 0;

    void Make(Display* display, int w, int h) {
        Drop(display);
        const int screen = DefaultScreen(display);
        image = XShmCreateImage(display, DefaultVisual(display, screen), DefaultDepth(display, screen),
                                ZPixmap, nullptr, &shm, w, h);
        shm.shmid = shmget(IPC_PRIVATE, static_cast<size_t>(image->bytes_per_line) * h, IPC_CREAT | 0600);
        shm.shmaddr = image->data = static_cast<char*>(shmat(shm.shmid, nullptr, 0));
        shm.readOnly = False;
        XShmAttach(display, &shm);
        shmctl(shm.shmid, IPC_RMID, nullptr);  // gone once both sides detach
        width = w;
        height = h;
    }
    void Drop(Display* display) {
        if (!image) return;
        XShmDetach(display, &shm);
        XDestroyImage(image);
        shmdt(shm.shmaddr);
        image = nullptr;
    }
    // Pixels that differ from the first one.
    long Differing() const {
        const unsigned long first = XGetPixel(image, 0, 0);
        long n = 0;
        for (int y = 0; y < height; ++y) {
            const auto* row = reinterpret_cast<const std::uint32_t*>(image->data + y * image->bytes_per_line);
            for (int x = 0; x < width; ++x) n += (row[x] & 0xffffff) != (first & 0xffffff);
        }
        return n;
    }
    // The colours on a grid of samples of the window.
    size_t Colours() const {
        std::vector<std::uint32_t> samples;
        for (int y = 0; y < height; y += kSampleStep) {
            const auto* row = reinterpret_cast<const std::uint32_t*>(image->data + y * image->bytes_per_line);
            for (int x = 0; x < width; x += kSampleStep) samples.push_back(row[x] & 0xffffff);
        }
        std::sort(samples.begin(), samples.end());
        return static_cast<size_t>(std::unique(samples.begin(), samples.end()) - samples.begin());
    }
    bool SavePpm(const char* file) const {
        std::FILE* out = std::fopen(file, "wb");
        if (!out) return false;
        std::fprintf(out, "P6\n%d %d\n255\n", width, height);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const unsigned long p = XGetPixel(image, x, y);
                const unsigned char rgb[3] = {static_cast<unsigned char>(p >> 16),
                                              static_cast<unsigned char>(p >> 8),
                                              static_cast<unsigned char>(p)};
                std::fwrite(rgb, 1, 3, out);
            }
        }
        return std::fclose(out) == 0;
    }
};

// Windows come and go while the tree is walked; a window gone meanwhile is skipped.
int IgnoreGoneWindows(Display*, XErrorEvent*) { return 0; }

void Stop(pid_t child) {
    kill(child, SIGTERM);
    for (int i = 0; i < 200; ++i) {
        if (waitpid(child, nullptr, WNOHANG) == child) return;
        usleep(10000);
    }
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
}

}  // namespace

int main(int argc, char** argv) {
    double timeout = 30.0;
    const char* save = nullptr;
    const char* saveFirst = nullptr;
    int i = 1;
    for (; i < argc && std::strcmp(argv[i], "--") != 0; ++i) {
        if (!std::strcmp(argv[i], "--timeout") && i + 1 < argc) timeout = std::atof(argv[++i]);
        else if (!std::strcmp(argv[i], "--save") && i + 1 < argc) save = argv[++i];
        else if (!std::strcmp(argv[i], "--save-first") && i + 1 < argc) saveFirst = argv[++i];
    }
    if (i + 1 >= argc) {
        std::fprintf(stderr, "usage: first_frame_probe [--timeout S] [--save FILE.ppm] [--save-first FILE.ppm] -- COMMAND ...\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display || !XShmQueryExtension(display)) {
        std::fprintf(stderr, "first_frame_probe: no X display with MIT-SHM\n");
        return 2;
    }
    XSetErrorHandler(IgnoreGoneWindows);
    const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", False);
    // A window mapped with no background shows what the screen held; without a background
    // of its own the root keeps the last program's frame there, which would count as shown.
    const Window screenRoot = DefaultRootWindow(display);
    XSetWindowBackground(display, screenRoot, BlackPixel(display, DefaultScreen(display)));
    XClearWindow(display, screenRoot);
    XSync(display, False);
    const auto start = Clock::now();
    const pid_t child = fork();
    if (child == 0) {
        execvp(argv[i + 1], argv + i + 1);
        std::_Exit(127);
    }
    auto seconds = [&] { return std::chrono::duration<double>(Clock::now() - start).count(); };
    Capture capture;
    double mapped = -1.0;
    double shown = -1.0;
    while (seconds() < timeout) {
        if (waitpid(child, nullptr, WNOHANG) == child) {
            std::fprintf(stderr, "first_frame_probe: the program ended before showing a frame\n");
            return 1;
        }
        long area = 0;
        const Window window = FindWindowOf(display, DefaultRootWindow(display), child, pidAtom, 3, area);
        XWindowAttributes a;
        if (!window || !XGetWindowAttributes(display, window, &a)) {
            usleep(1000);
            continue;
        }
        if (mapped < 0) mapped = seconds();
        // Read from the screen: the part of the window on it (a window manager may have put
        // a "full screen" window's frame on the screen and pushed its bottom off it).
        const Window root = DefaultRootWindow(display);
        int x = 0, y = 0;
        Window unused = 0;
        XTranslateCoordinates(display, window, root, 0, 0, &x, &y, &unused);
        const int screenW = DisplayWidth(display, DefaultScreen(display));
        const int screenH = DisplayHeight(display, DefaultScreen(display));
        const int left = std::max(x, 0), top = std::max(y, 0);
        const int w = std::min(x + a.width, screenW) - left, h = std::min(y + a.height, screenH) - top;
        if (w <= 0 || h <= 0) continue;
        if (w != capture.width || h != capture.height) capture.Make(display, w, h);
        if (!XShmGetImage(display, root, capture.image, left, top, AllPlanes)) continue;
        const double now = seconds();
        if (shown < 0 && capture.Differing() >= kShownShare * capture.width * capture.height) {
            shown = now;
            if (saveFirst) capture.SavePpm(saveFirst);
        }
        if (shown < 0) continue;
        const size_t colours = capture.Colours();
        if (colours >= kFullColours) {
            if (save) capture.SavePpm(save);
            Stop(child);
            std::printf("{\"window_mapped_s\": %.4f, \"first_frame_s\": %.4f, "
                        "\"full_frame_s\": %.4f, \"width\": %d, \"height\": %d, "
                        "\"colours\": %zu}\n",
                        mapped, shown, now, capture.width, capture.height, colours);
            return 0;
        }
    }
    Stop(child);
    std::fprintf(stderr, "first_frame_probe: no frame shown in %.0f s\n", timeout);
    return 1;
}
