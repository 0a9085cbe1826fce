#include "app/companions/recorder.h"

#include "app/forms/frame_label.h"
#include "app/forms/pictures.h"
#include "app/forms/texts.h"
#include "app/writing/backup.h"
#include "app/writing/failed_write.h"
#include "core/documents/atomic_file.h"
#include "core/documents/wav_file.h"
#include "platform/qt_text.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>

namespace penvox {

Recorder::Recorder(FormContext context, Dialogs& dialogs, Clock& clock, Sound& sound, Backup& backup,
                   ActivityLog& activities)
    : context_(context), dialogs_(dialogs), clock_(clock), sound_(sound), backup_(backup), activities_(activities) {
    connect(context_.form.recordButton, &FrameLabel::leftPressed, this, &Recorder::buttonPressed);
    connect(context_.form.menu(MenuItem::StartRecording), &QAction::triggered, this, &Recorder::start);
}

QString Recorder::defaultName() const {
    const LocalDateTime now = clock_.now();
    return QStringLiteral("%1年%2月%3日by：Penvox录音").arg(now.year).arg(now.month).arg(now.day);
}

void Recorder::buttonPressed() {
    if (recording_) {
        finish();
        return;
    }
    // The menu opens under the button, its left edge at the button's.
    FrameLabel* button = context_.form.recordButton;
    context_.form.menus.voice->popup(button->mapToGlobal(QPoint(0, button->height() + 3)));
}

void Recorder::start() {
    if (recording_) return;
    // Without an input device nothing is recorded, and the writer is told why.
    if (!sound_.startRecording()) {
        dialogs_.messageBox(context_.form.window, texts::kProgramTitle, kNoMicrophone);
        return;
    }
    recording_ = true;
    QFile clip(QStringLiteral(":/sounds/record_start.wav"));
    if (clip.open(QIODevice::ReadOnly)) sound_.playSound(clip.readAll());
    showRecording(true);
    activities_.record(points::Activity::Recorded);
}

void Recorder::finish() {
    if (!recording_) return;
    recording_ = false;
    showRecording(false);
    save(sound_.stopRecording());
}

void Recorder::showRecording(bool recording) {
    context_.form.recordButton->setPixmap(pictures::pixmap(
        recording ? QStringLiteral("recording") : QStringLiteral("microphone"), context_.form.recordButton->size()));
}

void Recorder::save(const QByteArray& pcm) {
    const std::string wavFile =
        wav::fromPcm16Mono(std::string_view(pcm.constData(), static_cast<std::size_t>(pcm.size())), kSampleRate);
    FileDialog dialog;
    dialog.title = QStringLiteral("保存录音");
    dialog.directory = context_.state.dialogFolder();
    dialog.fileName = defaultName();
    dialog.filters = {{QStringLiteral("Penvox录音（*.wav）"), QStringLiteral("*.wav")}};
    dialog.defaultSuffix = QStringLiteral("wav");
    // A place that cannot be written is said, and another one asked for;
    // only a cancel drops the recording.
    for (;;) {
        const QString path = dialogs_.saveFileName(context_.form.window, dialog);
        if (path.isEmpty()) return;
        QString reason, version;
        if (!backup_.keepPreviousFile(path, &reason, &version)) {
            reason = QStringLiteral("原来的文件无法先留一份：%1").arg(reason);
        } else {
            // Kept first, so a folder that takes no new file lets it be written in place.
            const files::WriteReport report =
                files::write(localPath(path), wavFile, files::InPlace::AllowedOldContentKept);
            if (report.ok()) return;
            reason = QString::fromStdString(report.reason);
            if (report.failedHalfWay) reason += QStringLiteral("\r\n") + failedHalfWayText(report, version);
        }
        dialogs_.messageBox(context_.form.window, texts::kProgramTitle,
                            QStringLiteral("录音无法保存到 %1\r\n原因：%2\r\n请另选一个位置。")
                                .arg(QDir::toNativeSeparators(path), reason));
        dialog.directory = QFileInfo(path).absolutePath();
        dialog.fileName = QFileInfo(path).fileName();
    }
}

}  // namespace penvox
