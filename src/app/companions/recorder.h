#pragma once
// Recording from the microphone: the record button opens the menu "语音服务"
// while idle and ends a recording while one runs; "开始录音" starts one;
// the recording is saved as a WAV file where the user says, or dropped when
// the save dialog is cancelled.
#include "app/base/activity_log.h"
#include "app/base/form_context.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/sound.h"

#include <QObject>

namespace penvox {

class Backup;

class Recorder : public QObject {
    Q_OBJECT
public:
    Recorder(FormContext context, Dialogs& dialogs, Clock& clock, Sound& sound, Backup& backup,
             ActivityLog& activities);

    static constexpr int kSampleRate = 8000;
    static inline const QString kNoMicrophone =
        QStringLiteral("没有找到可以录音的麦克风。请接上麦克风（或在系统的声音设置里打开输入设备）后再试。");

    // A left press on the record button.
    void buttonPressed();
    void start();
    // Ends the recording running and offers to save it (also at shut-down).
    void finish();
    bool isRecording() const { return recording_; }
    // Today's proposed file name: "2017年5月1日by：Penvox录音".
    QString defaultName() const;

private:
    void showRecording(bool recording);
    void save(const QByteArray& pcm);

    FormContext context_;
    Dialogs& dialogs_;
    Clock& clock_;
    Sound& sound_;
    Backup& backup_;
    ActivityLog& activities_;
    bool recording_ = false;
};

}  // namespace penvox
