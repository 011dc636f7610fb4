// An Xvfb server of the test's own on a free display, read and driven through
// Xlib: screenshots of the whole screen, windows found by their caption and
// closed as a window manager's close button does (WM_DELETE_WINDOW).
// Header-only so that only the test program that includes it links Xlib.
#pragma once

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <poll.h>
#include <unistd.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "tests/platform/png_fixture_writer.h"
#include "tests/support/child_process.h"

struct Screenshot {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;  // 0xRRGGBB

    uint32_t at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }

    bool savePng(const std::string& path) const {
        PngFixture png;
        png.width = width;
        png.height = height;
        png.colourType = PNG_COLOR_TYPE_RGB;
        for (int y = 0; y < height; ++y) {
            std::vector<unsigned char> row;
            for (int x = 0; x < width; ++x) {
                const uint32_t colour = at(x, y);
                row.push_back(static_cast<unsigned char>(colour >> 16));
                row.push_back(static_cast<unsigned char>(colour >> 8));
                row.push_back(static_cast<unsigned char>(colour));
            }
            png.rows.push_back(std::move(row));
        }
        return writePngFixture(path, png);
    }
};

class VirtualDisplay {
public:
    // Starts Xvfb with one screen of the given size and 24-bit colour; it
    // picks a free display number and tells it through a pipe.
    VirtualDisplay(const std::string& xvfb, int width, int height) {
        int pipeFds[2];
        if (::pipe(pipeFds) != 0) return;
        ChildOptions options;
        options.passedFd = pipeFds[1];
        server_ = std::make_unique<ChildProcess>(
            std::vector<std::string>{xvfb, "-displayfd", "3", "-screen", "0",
                                     std::to_string(width) + "x" + std::to_string(height) + "x24",
                                     "-nolisten", "tcp", "-noreset"},
            options);
        ::close(pipeFds[1]);
        std::string number;
        pollfd wait{pipeFds[0], POLLIN, 0};
        char c = 0;
        while (::poll(&wait, 1, 10000) > 0 && ::read(pipeFds[0], &c, 1) == 1 && c != '\n') {
            number += c;
        }
        ::close(pipeFds[0]);
        if (number.empty()) return;
        name_ = ":" + number;
        connection_ = XOpenDisplay(name_.c_str());
        // Xlib's own handler ends the process on any error, such as a window
        // that went away between finding and closing it.
        XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    }
    ~VirtualDisplay() {
        if (connection_) XCloseDisplay(connection_);
    }
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    bool ready() const { return connection_ != nullptr; }
    // For DISPLAY, e.g. ":3".
    const std::string& name() const { return name_; }

    Screenshot grab() const {
        Screenshot shot;
        const Window root = DefaultRootWindow(connection_);
        XWindowAttributes attributes{};
        XGetWindowAttributes(connection_, root, &attributes);
        XImage* image = XGetImage(connection_, root, 0, 0, attributes.width, attributes.height,
                                  AllPlanes, ZPixmap);
        if (!image) return shot;
        shot.width = attributes.width;
        shot.height = attributes.height;
        for (int y = 0; y < shot.height; ++y) {
            for (int x = 0; x < shot.width; ++x) {
                shot.pixels.push_back(static_cast<uint32_t>(XGetPixel(image, x, y)) & 0xFFFFFF);
            }
        }
        XDestroyImage(image);
        return shot;
    }

    // A top-level window with this caption, or 0.
    Window findWindow(const std::string& caption) const {
        Window root = 0;
        Window parent = 0;
        Window* children = nullptr;
        unsigned int count = 0;
        Window found = 0;
        if (!XQueryTree(connection_, DefaultRootWindow(connection_), &root, &parent, &children,
                        &count)) {
            return 0;
        }
        for (unsigned int i = 0; i < count && !found; ++i) {
            char* name = nullptr;
            if (XFetchName(connection_, children[i], &name) && name) {
                if (caption == name) found = children[i];
                XFree(name);
            }
        }
        if (children) XFree(children);
        return found;
    }

    // What a window manager sends when the window's close button is pressed.
    void requestClose(Window window) const {
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = window;
        event.xclient.message_type = XInternAtom(connection_, "WM_PROTOCOLS", False);
        event.xclient.format = 32;
        event.xclient.data.l[0] =
            static_cast<long>(XInternAtom(connection_, "WM_DELETE_WINDOW", False));
        event.xclient.data.l[1] = CurrentTime;
        XSendEvent(connection_, window, False, NoEventMask, &event);
        XFlush(connection_);
    }

private:
    std::unique_ptr<ChildProcess> server_;
    std::string name_;
    Display* connection_ = nullptr;
};
