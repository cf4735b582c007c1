/*
 * Opens a pseudo-terminal pair, keeps the slave side raw and open, and moves bytes on the
 * non-blocking master. The constructor's steps run in a fixed order, and each failure closes
 * whatever is already open before throwing. WaitForInput tells the serve loop what is ready; Read
 * and Write then never block on the master.
 */
#include "vkm-sim/PseudoTerminal.h"

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

namespace vkm::sim {
namespace {

[[noreturn]] void Fail(const std::string& what) {
  throw std::runtime_error(what + ": " + std::strerror(errno));
}

int PollTimeout(std::chrono::milliseconds timeout) {
  // Clamps the time-out to 0..60 000 ms for poll's int argument, so a negative time-out becomes 0,
  // an immediate check, rather than poll's wait forever.
  return static_cast<int>(std::max<long long>(0, std::min<long long>(timeout.count(), 60'000)));
}

}  // namespace

PseudoTerminal::PseudoTerminal() {
  master_ = posix_openpt(O_RDWR | O_NOCTTY);
  if (master_ < 0) Fail("posix_openpt");
  if (grantpt(master_) != 0 || unlockpt(master_) != 0) {
    // close may overwrite errno, so errno is saved for the message that Fail builds.
    const int saved = errno;
    close(master_);
    errno = saved;
    Fail("grantpt/unlockpt");
  }
  const char* name = ptsname(master_);
  if (name == nullptr) {
    close(master_);
    Fail("ptsname");
  }
  slavePath_ = name;

  slave_ = open(slavePath_.c_str(), O_RDWR | O_NOCTTY);
  if (slave_ < 0) {
    close(master_);
    Fail("open " + slavePath_);
  }
  // Raw from the start: an echoing line discipline would hand the replies
  // back to the simulator before any configurator has set up the port.
  termios settings{};
  if (tcgetattr(slave_, &settings) == 0) {
    cfmakeraw(&settings);
    // CLOCAL ignores the modem lines, CREAD enables reading, and clearing HUPCL keeps a closing
    // configurator from hanging up the line.
    settings.c_cflag |= CLOCAL | CREAD;
    settings.c_cflag &= static_cast<tcflag_t>(~HUPCL);
    cfsetispeed(&settings, B19200);
    cfsetospeed(&settings, B19200);
    tcsetattr(slave_, TCSANOW, &settings);
  }
  const int flags = fcntl(master_, F_GETFL);
  if (flags < 0 || fcntl(master_, F_SETFL, flags | O_NONBLOCK) != 0) {
    close(slave_);
    close(master_);
    Fail("fcntl");
  }
}

PseudoTerminal::~PseudoTerminal() {
  close(slave_);
  close(master_);
}

PseudoTerminal::Ready PseudoTerminal::WaitForInput(int wakeFd, int otherFd, std::chrono::milliseconds timeout) const {
  // poll() passes over entries with a negative descriptor.
  pollfd fds[3] = {{master_, POLLIN, 0}, {wakeFd, POLLIN, 0}, {otherFd, POLLIN, 0}};
  Ready ready;
  const int count = poll(fds, 3, PollTimeout(timeout));
  if (count < 0) {
    ready.woken = errno == EINTR;
    return ready;
  }
  if (count == 0) return ready;
  ready.terminal = (fds[0].revents & POLLIN) != 0;
  ready.woken = (fds[1].revents & POLLIN) != 0;
  // Any event counts here, so a closed or failed standard input is noticed and can then be read as
  // its end.
  ready.other = fds[2].revents != 0;
  // A hung-up line would report itself at once, over and over; pace it.
  if (!ready.terminal && !ready.woken && !ready.other) poll(nullptr, 0, 50);
  return ready;
}

std::size_t PseudoTerminal::Read(std::span<uint8_t> buffer) const {
  const ssize_t n = read(master_, buffer.data(), buffer.size());
  return n > 0 ? static_cast<std::size_t>(n) : 0;
}

std::size_t PseudoTerminal::Write(std::span<const uint8_t> bytes, std::chrono::milliseconds patience) const {
  std::size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t n = write(master_, bytes.data() + written, bytes.size() - written);
    if (n > 0) {
      written += static_cast<std::size_t>(n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) break;
    pollfd fd{master_, POLLOUT, 0};
    // Each stall waits up to `patience` afresh, so a reply written in several pieces can take
    // longer than `patience` in all; a write that returns 0 also comes here.
    if (poll(&fd, 1, PollTimeout(patience)) <= 0) break;
  }
  return written;
}

}  // namespace vkm::sim
