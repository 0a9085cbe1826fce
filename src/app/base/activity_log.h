#pragma once
// Where the features record what the writer did for the points tasks: the
// day a daily task was done, or that a beginner task was tried once. The
// task refresh reads these records and pays for them.
#include "core/points/points_rules.h"

namespace penvox {

class ActivityLog {
public:
    // Writes the activity's record: today's date stamp for a daily task, "真"
    // for a beginner task.
    virtual void record(points::Activity activity) = 0;

protected:
    ~ActivityLog() = default;
};

}  // namespace penvox
