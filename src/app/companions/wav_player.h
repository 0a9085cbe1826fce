#pragma once
// The WAV player "录音播放器 v2.0", handed the recordings the open routine finds.
#include "app/shell/feature_context.h"

#include <QObject>
#include <QString>

namespace penvox {

class WavPlayer : public QObject {
    Q_OBJECT
public:
    explicit WavPlayer(FeatureContext context);

    // Opens the player on a recording.
    void open(const QString& path);

signals:
    void opened(const QString& path);

private:
    FeatureContext context_;
};

}  // namespace penvox
