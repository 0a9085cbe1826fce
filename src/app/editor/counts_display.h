#pragma once
// The counts of the editor's text, shown at every change of it: the current
// count in status-bar pane 0, and the detailed counts in the statistics
// window (or the gate's refusal, below the points it asks). A click on the
// status bar brings the window up.
#include "app/base/form_context.h"

#include <QObject>

namespace penvox {

class CountsDisplay : public QObject {
    Q_OBJECT
public:
    explicit CountsDisplay(FormContext context);

    // The editor's text changed.
    void textChanged();
    // The status bar was clicked.
    void openWindow();

signals:
    // The current count, once per change, for whoever follows it.
    void currentCountChanged(long long current);

private:
    FormContext context_;
};

}  // namespace penvox
