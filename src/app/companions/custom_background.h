#pragma once
// The custom editor background picture: applied at start-up, repainted under
// the editor whenever the editor's size or place changes.
#include "app/shell/feature_context.h"

#include <QObject>

namespace penvox {

class CustomBackground : public QObject {
    Q_OBJECT
public:
    explicit CustomBackground(FeatureContext context);

    // Applies the stored background setting; true when its picture mode is on.
    bool apply();
    // Paints the picture under the editor again.
    void repaint();
    // Whether the picture mode is on.
    bool active() const { return pictureMode_; }

signals:
    void repainted();

private:
    FeatureContext context_;
    bool pictureMode_ = false;
};

}  // namespace penvox
