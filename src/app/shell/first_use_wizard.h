#pragma once
// The first-use wizard "第一次使用", run by start-up while the main window is hidden.
#include "app/shell/feature_context.h"

#include <QObject>

namespace penvox {

class FirstUseWizard : public QObject {
    Q_OBJECT
public:
    explicit FirstUseWizard(FeatureContext context);

    // Runs the wizard modal; returns when it has closed.
    void run();

signals:
    void started();

private:
    FeatureContext context_;
};

}  // namespace penvox
