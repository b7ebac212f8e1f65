// Starts a program and waits for the first window it maps, as the X server reports it:
//
//     FirstWindow [--timeout SECONDS] [--output FILE] TITLE PROGRAM [ARGUMENT ...]
//
// When the first window mapped carries TITLE, prints "<milliseconds> <KiB>": the time from the
// program's exec to that map on the monotonic clock, and the program's peak resident memory up to the
// map (the program is stopped as soon as the map is seen, then killed, and wait4 gives its
// ru_maxrss). Any other window mapped first, the program ending first, or no window within the time-out
// (30 s unless given) is told on stderr with exit code 1; a wrong call or no X display, exit code 2.
// The program's own output goes to FILE, or to stderr.

#include <xcb/xcb.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace {

constexpr int failedExit = 1;
constexpr int unusableExit = 2;

// xcb hands replies, errors and events as malloc'd blocks.
struct Free
{
    void operator()(void* block) const { std::free(block); }
};
template <typename T> using Owned = std::unique_ptr<T, Free>;
template <typename T> Owned<T> owned(T* block)
{
    return Owned<T>(block);
}

timespec now()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t;
}

double millisecondsBetween(const timespec& from, const timespec& to)
{
    return double(to.tv_sec - from.tv_sec) * 1e3 + double(to.tv_nsec - from.tv_nsec) / 1e6;
}

struct Display
{
    xcb_connection_t* connection = nullptr;
    xcb_window_t root = XCB_WINDOW_NONE;
    xcb_atom_t netWmName = XCB_ATOM_NONE;
};

xcb_atom_t atomNamed(xcb_connection_t* connection, std::string_view name)
{
    const auto reply = owned(
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, uint16_t(name.size()), name.data()), nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// A window's own title: _NET_WM_NAME (UTF-8), as Qt sets it, else WM_NAME.
std::optional<std::string> ownTitle(const Display& display, xcb_window_t window)
{
    for (const xcb_atom_t property : {display.netWmName, xcb_atom_t(XCB_ATOM_WM_NAME)}) {
        if (property == XCB_ATOM_NONE)
            continue;
        xcb_generic_error_t* error = nullptr;
        const auto reply = owned(xcb_get_property_reply(
            display.connection,
            xcb_get_property(display.connection, 0, window, property, XCB_GET_PROPERTY_TYPE_ANY, 0, 1024), &error));
        std::free(error); // a window already gone has no title
        if (!reply || reply->format != 8)
            continue;
        const int length = xcb_get_property_value_length(reply.get());
        if (length > 0)
            return std::string(static_cast<const char*>(xcb_get_property_value(reply.get())), std::size_t(length));
    }
    return std::nullopt;
}

// The title of a window mapped on the root. Without a window manager, as on a bare Xvfb, that is the
// program's window itself; a reparenting window manager maps its frame there, the program's window
// a child or grandchild of it.
std::optional<std::string> titleWithin(const Display& display, xcb_window_t window, int depth)
{
    if (std::optional<std::string> title = ownTitle(display, window))
        return title;
    if (depth == 0)
        return std::nullopt;
    xcb_generic_error_t* error = nullptr;
    const auto tree =
        owned(xcb_query_tree_reply(display.connection, xcb_query_tree(display.connection, window), &error));
    std::free(error);
    if (!tree)
        return std::nullopt;
    const xcb_window_t* children = xcb_query_tree_children(tree.get());
    for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) {
        if (std::optional<std::string> title = titleWithin(display, children[i], depth - 1))
            return title;
    }
    return std::nullopt;
}

// Ends the program (already ended or not) and gives how it ended and its resource use.
struct Ending
{
    int status = 0;
    rusage usage{};
};
Ending endProgram(pid_t pid)
{
    Ending ending;
    kill(pid, SIGKILL);
    while (wait4(pid, &ending.status, 0, &ending.usage) < 0 && errno == EINTR) { }
    return ending;
}

std::string describe(int status)
{
    if (WIFEXITED(status))
        return "ended with exit code " + std::to_string(WEXITSTATUS(status));
    if (WIFSIGNALED(status))
        return std::string("was ended by signal ") + strsignal(WTERMSIG(status));
    return "ended";
}

// Reads exactly `size` bytes; false at an end of file first.
bool readExactly(int fd, void* into, std::size_t size)
{
    auto* bytes = static_cast<char*>(into);
    while (size > 0) {
        const ssize_t got = read(fd, bytes, size);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return false;
        bytes += got;
        size -= std::size_t(got);
    }
    return true;
}

int usage()
{
    std::fputs("usage: FirstWindow [--timeout SECONDS] [--output FILE] TITLE PROGRAM [ARGUMENT ...]\n", stderr);
    return unusableExit;
}

} // namespace

int main(int argc, char** argv)
{
    double timeoutSeconds = 30;
    const char* outputPath = nullptr;
    int next = 1;
    for (; next + 1 < argc; next += 2) {
        const std::string_view option = argv[next];
        if (option == "--timeout")
            timeoutSeconds = std::strtod(argv[next + 1], nullptr);
        else if (option == "--output")
            outputPath = argv[next + 1];
        else
            break;
    }
    if (argc - next < 2 || !(timeoutSeconds > 0))
        return usage();
    const std::string expected = argv[next];
    char** const program = argv + next + 1;
    const char* const slash = std::strrchr(program[0], '/');
    const std::string name = slash ? slash + 1 : program[0];

    Display display;
    int screenNumber = 0;
    display.connection = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(display.connection)) {
        const char* shown = std::getenv("DISPLAY");
        std::fprintf(stderr, "FirstWindow: cannot open the X display %s\n", shown ? shown : "(DISPLAY unset)");
        return unusableExit;
    }
    fcntl(xcb_get_file_descriptor(display.connection), F_SETFD, FD_CLOEXEC);
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(display.connection));
    for (int i = 0; i < screenNumber; ++i)
        xcb_screen_next(&screens);
    display.root = screens.data->root;
    display.netWmName = atomNamed(display.connection, "_NET_WM_NAME");

    // Every top-level window mapped from here on is reported; the check makes sure the server has the
    // selection before the program starts.
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    if (const auto error = owned(xcb_request_check(
            display.connection,
            xcb_change_window_attributes_checked(display.connection, display.root, XCB_CW_EVENT_MASK, &mask)))) {
        std::fprintf(stderr, "FirstWindow: the root window's map events cannot be selected (X error %d)\n",
                     error->error_code);
        return unusableExit;
    }

    int output = -1;
    if (outputPath && (output = open(outputPath, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644)) < 0) {
        std::fprintf(stderr, "FirstWindow: cannot write %s: %s\n", outputPath, std::strerror(errno));
        return unusableExit;
    }

    // The child sends the time just before its exec, then, only when the exec fails, its errno; the
    // exec closes the pipe.
    int started[2];
    if (pipe2(started, O_CLOEXEC) != 0) {
        std::perror("FirstWindow: pipe");
        return unusableExit;
    }
    const pid_t pid = fork();
    if (pid < 0) {
        std::perror("FirstWindow: fork");
        return unusableExit;
    }
    if (pid == 0) {
        close(started[0]);
        // Our stdout carries the figures alone.
        dup2(output >= 0 ? output : STDERR_FILENO, STDOUT_FILENO);
        if (output >= 0)
            dup2(output, STDERR_FILENO);
        const timespec start = now();
        (void)!write(started[1], &start, sizeof start);
        execvp(program[0], program);
        const int error = errno;
        (void)!write(started[1], &error, sizeof error);
        _exit(127);
    }
    close(started[1]);
    timespec start{};
    int execError = 0;
    const bool startKnown = readExactly(started[0], &start, sizeof start);
    const bool execFailed = readExactly(started[0], &execError, sizeof execError);
    close(started[0]);
    if (!startKnown || execFailed) {
        endProgram(pid);
        std::fprintf(stderr, "%s cannot be started: %s\n", program[0],
                     execFailed ? std::strerror(execError) : "the child ended before its exec");
        return unusableExit;
    }

    // Through syscall(): glibc's pidfd_open is declared without C linkage for C++.
    const int endedFd = int(syscall(SYS_pidfd_open, pid, 0));
    if (endedFd < 0) {
        endProgram(pid);
        std::perror("FirstWindow: pidfd_open");
        return unusableExit;
    }

    const timespec deadline{start.tv_sec + time_t(timeoutSeconds),
                            start.tv_nsec + long(std::fmod(timeoutSeconds, 1.0) * 1e9)};
    bool ended = false;
    for (;;) {
        while (const auto event = owned(xcb_poll_for_event(display.connection))) {
            if ((event->response_type & 0x7f) != XCB_MAP_NOTIFY)
                continue;
            const timespec mapped = now();
            // Stopped at once, so that its peak memory is the peak up to this map.
            kill(pid, SIGSTOP);
            const auto* map = reinterpret_cast<const xcb_map_notify_event_t*>(event.get());
            const std::optional<std::string> title = titleWithin(display, map->window, 3);
            const Ending ending = endProgram(pid);
            if (title == expected) {
                std::printf("%.3f %ld\n", millisecondsBetween(start, mapped), ending.usage.ru_maxrss);
                return 0;
            }
            const std::string shown = title ? "one titled \"" + *title + "\"" : std::string("one without a title");
            std::fprintf(stderr, "%s: the first window mapped is %s%s, not its first window \"%s\"\n", name.c_str(),
                         shown.c_str(), map->override_redirect ? " (override-redirect)" : "", expected.c_str());
            return failedExit;
        }
        if (xcb_connection_has_error(display.connection)) {
            endProgram(pid);
            std::fprintf(stderr, "FirstWindow: the X connection broke while %s started\n", name.c_str());
            return unusableExit;
        }
        if (ended) {
            const Ending ending = endProgram(pid);
            std::fprintf(stderr, "%s %s before mapping any window\n", name.c_str(), describe(ending.status).c_str());
            return failedExit;
        }
        const double left = millisecondsBetween(now(), deadline);
        if (left <= 0) {
            endProgram(pid);
            std::fprintf(stderr, "%s mapped no window within %g s\n", name.c_str(), timeoutSeconds);
            return failedExit;
        }
        pollfd watched[] = {{xcb_get_file_descriptor(display.connection), POLLIN, 0}, {endedFd, POLLIN, 0}};
        if (poll(watched, 2, int(std::ceil(left))) < 0 && errno != EINTR) {
            endProgram(pid);
            std::perror("FirstWindow: poll");
            return unusableExit;
        }
        // Whatever it mapped before it ended is read first.
        ended = watched[1].revents & POLLIN;
    }
}
