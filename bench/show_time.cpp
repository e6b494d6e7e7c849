// Usage: show_time PROGRAM [ARGUMENT...]
//
// Starts PROGRAM on the X display of $DISPLAY and prints, once its first window is mapped and drawn into,
// the milliseconds since the start, the program's peak resident memory in KiB and the milliseconds that its
// main thread spent on a processor ("123.4 56789 98.7"); then ends the program. The program needs nothing for
// this: the timer watches the X server from outside.
//
// The timer takes the window manager's place, so that it learns of a window before the window is mapped
// and can watch it for drawing (the Damage extension) from its first pixel. It maps and configures every
// window as asked. Another window manager on the display makes it fail.

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <memory>
#include <string>

namespace {

constexpr int kPatienceMs = 60'000;

double Milliseconds() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// The time that the program's main thread has spent on a processor, in milliseconds; -1 when it cannot be
// read. Less swayed than the elapsed time by other work on the machine.
double MainThreadCpuMs(pid_t program) {
  std::ifstream schedule("/proc/" + std::to_string(program) + "/schedstat");
  double nanoseconds = -1;
  schedule >> nanoseconds;
  return schedule ? nanoseconds / 1e6 : -1;
}

// VmHWM of /proc/PID/status, in KiB; -1 when it cannot be read.
long PeakResidentKiB(pid_t program) {
  std::ifstream status("/proc/" + std::to_string(program) + "/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmHWM:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
  return -1;
}

void End(pid_t program) {
  kill(program, SIGTERM);
  for (int waited = 0; waited < 200; ++waited) {
    if (waitpid(program, nullptr, WNOHANG) == program) return;
    usleep(10'000);
  }
  kill(program, SIGKILL);
  waitpid(program, nullptr, 0);
}

[[noreturn]] void Fail(const char* why, pid_t program = 0) {
  std::fprintf(stderr, "show_time: %s\n", why);
  if (program > 0) End(program);
  std::exit(1);
}

// Passes a window's wish for a new place, size or stacking on to the server unchanged.
void Configure(xcb_connection_t* connection, const xcb_configure_request_event_t& request) {
  std::array<std::uint32_t, 7> values{};
  size_t count = 0;
  const std::uint16_t mask = request.value_mask;
  if (mask & XCB_CONFIG_WINDOW_X) values[count++] = static_cast<std::uint32_t>(request.x);
  if (mask & XCB_CONFIG_WINDOW_Y) values[count++] = static_cast<std::uint32_t>(request.y);
  if (mask & XCB_CONFIG_WINDOW_WIDTH) values[count++] = request.width;
  if (mask & XCB_CONFIG_WINDOW_HEIGHT) values[count++] = request.height;
  if (mask & XCB_CONFIG_WINDOW_BORDER_WIDTH) values[count++] = request.border_width;
  if (mask & XCB_CONFIG_WINDOW_SIBLING) values[count++] = request.sibling;
  if (mask & XCB_CONFIG_WINDOW_STACK_MODE) values[count++] = request.stack_mode;
  xcb_configure_window(connection, request.window, mask, values.data());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: show_time PROGRAM [ARGUMENT...]\n");
    return 2;
  }
  xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(connection)) Fail("no X display");
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;

  const xcb_query_extension_reply_t* damage = xcb_get_extension_data(connection, &xcb_damage_id);
  if (!damage || !damage->present) Fail("the X server lacks the Damage extension");
  std::free(xcb_damage_query_version_reply(connection, xcb_damage_query_version(connection, 1, 1), nullptr));

  const std::uint32_t watch = XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
  if (std::unique_ptr<xcb_generic_error_t, decltype(&std::free)> refused{
          xcb_request_check(
              connection, xcb_change_window_attributes_checked(connection, root, XCB_CW_EVENT_MASK, &watch)),
          &std::free})
    Fail("another window manager runs on the display");

  const double start = Milliseconds();
  const pid_t program = fork();
  if (program < 0) Fail("cannot start a process");
  if (program == 0) {
    close(xcb_get_file_descriptor(connection));
    execvp(argv[1], argv + 1);
    std::perror(argv[1]);
    _exit(127);
  }

  xcb_window_t shown = XCB_NONE;
  bool mapped = false;
  pollfd x{xcb_get_file_descriptor(connection), POLLIN, 0};
  for (;;) {
    xcb_generic_event_t* event = xcb_poll_for_event(connection);
    if (!event) {
      if (xcb_connection_has_error(connection)) Fail("the X connection broke", program);
      if (waitpid(program, nullptr, WNOHANG) == program) Fail("the program ended before it showed a window");
      if (poll(&x, 1, 50) < 0 && errno != EINTR) Fail("cannot wait for the X server", program);
      if (Milliseconds() - start > kPatienceMs) Fail("no window was shown in time", program);
      continue;
    }
    const std::unique_ptr<xcb_generic_event_t, decltype(&std::free)> owned{event, &std::free};
    const std::uint8_t type = event->response_type & 0x7f;
    if (type == XCB_MAP_REQUEST) {
      const auto* request = reinterpret_cast<xcb_map_request_event_t*>(event);
      if (shown == XCB_NONE) {
        shown = request->window;
        xcb_damage_create(connection, xcb_generate_id(connection), shown, XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
      }
      xcb_map_window(connection, request->window);
    } else if (type == XCB_CONFIGURE_REQUEST) {
      Configure(connection, *reinterpret_cast<xcb_configure_request_event_t*>(event));
    } else if (type == XCB_MAP_NOTIFY) {
      mapped = mapped || reinterpret_cast<xcb_map_notify_event_t*>(event)->window == shown;
    } else if (type == damage->first_event + XCB_DAMAGE_NOTIFY) {
      const auto* drawn = reinterpret_cast<xcb_damage_notify_event_t*>(event);
      if (mapped && drawn->drawable == shown) {
        const double elapsed = Milliseconds() - start;
        const long peak = PeakResidentKiB(program);
        std::printf("%.1f %ld %.1f\n", elapsed, peak, MainThreadCpuMs(program));
        std::fflush(stdout);
        End(program);
        xcb_disconnect(connection);
        return peak < 0 ? 1 : 0;
      }
    }
    xcb_flush(connection);
  }
}
