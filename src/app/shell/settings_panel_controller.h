#pragma once
// The settings panel at work: its OK action, which applies every setting to
// the window and saves it, and its cancel label.
#include "app/shell/feature_context.h"

#include <QObject>

namespace penvox {

class SettingsPanelController : public QObject {
    Q_OBJECT
public:
    explicit SettingsPanelController(FeatureContext context);

    // The OK action.
    void okAction();

signals:
    void okActionDone();

private:
    FeatureContext context_;
};

}  // namespace penvox
