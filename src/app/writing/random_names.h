#pragma once
// "随机取名": opens the names window, which makes a person name and a place
// name as it opens.
#include "app/base/feature_context.h"

#include <QObject>

namespace penvox {

class NamesWindow;

class RandomNames : public QObject {
    Q_OBJECT
public:
    explicit RandomNames(FeatureContext context);
    NamesWindow* open();

private:
    FeatureContext context_;
};

}  // namespace penvox
