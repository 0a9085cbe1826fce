#pragma once
// The points total and the task refresh of the points system: lists the
// fifteen tasks, pays each once (daily tasks once a day, beginner tasks once
// ever), keeps the total encrypted and shows the title the total has reached.
#include "app/shell/feature_context.h"

#include <QObject>

namespace penvox {

class PointsLedger : public QObject {
    Q_OBJECT
public:
    explicit PointsLedger(FeatureContext context);

    // Reads the stored total (start-up) and shows it.
    void load();
    // Stores the total, encrypted under the fixed key text.
    void store();
    void refreshTasks();

private:
    void showTotal();
    FeatureContext context_;
};

}  // namespace penvox
