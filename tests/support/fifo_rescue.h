#pragma once
// Opens a FIFO from its writing end and closes it again, over and over, from
// a second after it is made until it goes: a reader waiting on the FIFO then
// reads an empty file and goes on, so a reader that waits fails its test
// instead of hanging it.
#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

namespace penvox::testing {

class FifoRescue {
public:
    explicit FifoRescue(std::string fifo)
        : thread_([this, fifo = std::move(fifo)] {
              for (int tick = 0; !done_; ++tick) {
                  std::this_thread::sleep_for(std::chrono::milliseconds(50));
                  if (tick < 20) continue;  // a second for the reader to refuse the FIFO
                  const int fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
                  if (fd >= 0) ::close(fd);
              }
          }) {}
    ~FifoRescue() {
        done_ = true;
        thread_.join();
    }
    FifoRescue(const FifoRescue&) = delete;
    FifoRescue& operator=(const FifoRescue&) = delete;

private:
    std::atomic<bool> done_{false};
    std::thread thread_;
};

}  // namespace penvox::testing
