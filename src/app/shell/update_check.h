#pragma once
// The update check: the newest version and the announcement on the page "技术支持".
#include "app/shell/feature_context.h"

#include <QObject>

namespace penvox {

class UpdateCheck : public QObject {
    Q_OBJECT
public:
    explicit UpdateCheck(FeatureContext context);

    void run();

signals:
    void started();

private:
    FeatureContext context_;
};

}  // namespace penvox
