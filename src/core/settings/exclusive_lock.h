#pragma once
// A short exclusive hold on a lock file, for a read-change-write of a value
// that several running copies of the program share (the points total): the
// second copy waits until the first has written, then reads what it wrote.
#include <string>

namespace penvox {

class ExclusiveLock {
public:
    // Waits for the hold on `lockPath` (created when missing). Without a lock
    // file (a folder that takes no file) nothing is held and nothing waits.
    explicit ExclusiveLock(const std::string& lockPath);
    ~ExclusiveLock();  // gives the hold up
    ExclusiveLock(const ExclusiveLock&) = delete;
    ExclusiveLock& operator=(const ExclusiveLock&) = delete;

    bool held() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

}  // namespace penvox
