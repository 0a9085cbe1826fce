#pragma once
// Every running copy of the program holds a shared lock on one lock file in
// the run directory for its whole run, so a copy that ends can tell whether
// it is the last one. Only the last leaves setting.ini read-only; the others'
// writes must keep reaching it.
#include <string>

namespace penvox {

class RunLock {
public:
    // Takes this copy's hold on `lockPath` (created when missing). Without a
    // lock file (a folder that takes no file) every copy counts as the last.
    explicit RunLock(const std::string& lockPath);
    ~RunLock();
    RunLock(const RunLock&) = delete;
    RunLock& operator=(const RunLock&) = delete;

    // Gives up this copy's hold; true when no other copy holds one. The answer
    // holds until the object is destroyed: a copy starting meanwhile waits.
    bool releaseAndCheckLast();

private:
    int fd_ = -1;
    bool released_ = false;
};

}  // namespace penvox
