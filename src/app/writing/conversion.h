#pragma once
// "简体繁体转换" (in the edit menu, so only while writing): opens the
// conversion window.
#include "app/base/feature_context.h"

#include <QObject>

namespace penvox {

class ConversionWindow;

class Conversion : public QObject {
    Q_OBJECT
public:
    explicit Conversion(FeatureContext context);
    ConversionWindow* open();

private:
    FeatureContext context_;
};

}  // namespace penvox
