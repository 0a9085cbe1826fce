#pragma once
// Large-font mode: F2, the menu item "大字号模式（F2）" and the check box `大字体`.
#include "app/shell/feature_context.h"

#include <QObject>

namespace penvox {

class LargeFont : public QObject {
    Q_OBJECT
public:
    explicit LargeFont(FeatureContext context);

    // The switch of F2.
    void toggle();

private:
    FeatureContext context_;
};

}  // namespace penvox
