#pragma once
// Themes, colours and header images: the colour picker's changed action that
// gives every themed control the background colour.
#include "app/shell/feature_context.h"

#include <QObject>

namespace penvox {

class Themes : public QObject {
    Q_OBJECT
public:
    explicit Themes(FeatureContext context);

    // The colour picker's changed action. The themed controls arrive with
    // the themes themselves; until then the colours stay as designed.
    void applyBackgroundColour();

private:
    FeatureContext context_;
};

}  // namespace penvox
