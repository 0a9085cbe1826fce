#pragma once
// The points total and the task refresh of the points system: lists the
// fifteen tasks, pays each once (daily tasks once a day, beginner tasks once
// ever), keeps the total encrypted and shows the title the total has reached.
// The features record what the writer did through it (ActivityLog).
#include "app/base/activity_log.h"
#include "app/base/form_context.h"
#include "app/base/points_page.h"
#include "platform/clock.h"

#include <QObject>

namespace penvox {

class PointsLedger : public QObject, public ActivityLog {
    Q_OBJECT
public:
    PointsLedger(FormContext context, const PointsPageView& page, Clock& clock);

    // Reads the stored total (start-up) and shows it.
    void load();
    // Stores the total, encrypted under the fixed key text.
    void store();
    void refreshTasks();
    void record(points::Activity activity) override;

private:
    // The stored total: what every running copy of the program shares.
    long long storedTotal() const;
    // A total kept where earlier versions kept it, taken into the run folder.
    void adoptEarlierTotal();
    // Pays a task's reward once: under a hold that other copies wait for,
    // the marker is looked at again, the stored total read, the points
    // added and written, and the marker set. False when another copy paid it.
    bool payReward(const SettingKey& reward, const QString& marker, int earned);
    void showTotal();
    void showTitle();
    // What the task's keys hold once it is done or paid: today's date stamp
    // for a daily task, "真" for a beginner task.
    QString markerOf(const points::Task& task) const;
    FormContext context_;
    PointsPageView page_;
    Clock& clock_;
};

}  // namespace penvox
