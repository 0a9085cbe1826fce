#pragma once
// The WAV player "录音播放器 v2.0", opened by the open routine on every .wav
// file the user opens (also through "WAV播放器" and by a drop).
#include "app/base/form_context.h"
#include "platform/dialogs.h"
#include "platform/sound.h"

#include <QObject>
#include <QString>

namespace penvox {

class PlayerWindow;

class WavPlayer : public QObject {
    Q_OBJECT
public:
    WavPlayer(FormContext context, Dialogs& dialogs, Sound& sound);

    // Hands the file to the player and opens its window, or plays it in
    // the window already open.
    PlayerWindow* open(const QString& path);

signals:
    void opened(const QString& path);

private:
    FormContext context_;
    Dialogs& dialogs_;
    Sound& sound_;
};

}  // namespace penvox
