#pragma once
// The day's writing milestones: at every change of a new text (not one read
// from a file), each of 1000, 8000, 20000 and 100000 characters the text has
// passed is recorded for today, once a day.
#include "app/base/activity_log.h"
#include "app/base/form_context.h"
#include "app/base/settings_file.h"

#include <QObject>

namespace penvox {

class WritingMilestones : public QObject {
    Q_OBJECT
public:
    WritingMilestones(FormContext context, ActivityLog& activities);

    // The editor's text changed.
    void textChanged();

private:
    FormContext context_;
    ActivityLog& activities_;
    const SettingsFile::KeyGroup days_;  // the day each milestone was last reached
};

}  // namespace penvox
