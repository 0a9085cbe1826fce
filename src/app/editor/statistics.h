#pragma once
// The statistics handler: every change of the editor's text recounts it,
// updates status-bar pane 0 and the statistics window, writes the backup copy
// and records the day's milestones, in that order.
#include "app/base/form_context.h"
#include "app/base/settings_file.h"

#include <QObject>

namespace penvox {

class Backup;

class Statistics : public QObject {
    Q_OBJECT
public:
    Statistics(FormContext context, Backup& backup);

    // The editor's text changed.
    void textChanged();
    // The status bar was clicked.
    void openWindow();

private:
    FormContext context_;
    Backup& backup_;
    const SettingsFile::KeyGroup milestoneDays_;  // the day each milestone was last reached
};

}  // namespace penvox
