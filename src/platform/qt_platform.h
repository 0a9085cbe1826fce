#pragma once
// The running program's platform: Qt's dialogs, clipboard, network and
// multimedia, a profile file standing in for the registry, and X11 key grabs
// for the global hot keys.
#include "platform/platform.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <memory>

class QAudioOutput;
class QFile;
class QAudioSource;
class QBuffer;
class QDate;
class QMediaPlayer;
class QPagedPaintDevice;

namespace penvox {

class GlobalHotKeys;
class OutsideEndingWatch;
class ShortSounds;

// Qt's day of the week (1 = Monday ... 7 = Sunday) as the program counts it
// (1 = Sunday ... 7 = Saturday).
int weekdayOf(const QDate& date);

// The extension a save dialog adds for a filter's patterns ("*.pxt" gives
// "pxt"); empty when the filter has no single plain extension ("*.*").
QString suffixOfPatterns(const QString& patterns);

// Lays the lines out on the device, breaking each at the page width and
// starting a new page when one is full. Returns the number of pages, 0 when
// painting could not start.
int paintLines(QPagedPaintDevice& device, const QStringList& lines);

class QtPlatform final : public Platform {
public:
    // `registryFile` is the profile file that holds the registry value.
    explicit QtPlatform(QString registryFile);
    ~QtPlatform() override;
    QtPlatform(const QtPlatform&) = delete;
    QtPlatform& operator=(const QtPlatform&) = delete;

    Answer messageBox(QWidget* parent, const QString& title, const QString& text, Buttons buttons = Buttons::Ok,
                      BoxIcon icon = BoxIcon::None) override;
    QString openFileName(QWidget* parent, const FileDialog& dialog) override;
    QString saveFileName(QWidget* parent, const FileDialog& dialog) override;
    bool modalOpen() override;
    std::optional<QColor> chooseColour(QWidget* parent, const QColor& initial) override;

    QString clipboardText() override;
    void setClipboardText(const QString& text) override;
    void openUrl(const QString& url) override;
    void startProgram(const QString& program, const QStringList& arguments) override;

    LocalDateTime now() override;
    int randomInt(int low, int high) override;
    QString userName() override;
    std::uint64_t cycleCounter() override;
    void waitMs(int ms) override;
    void endProgram() override;
    void setOutsideEndingHandler(std::function<void(OutsideEnding how)> handler) override;

    QString registryValue() override;
    void setRegistryValue(const QString& value) override;

    void httpGet(const QString& url, int timeoutMs, QObject* context,
                 std::function<void(const QByteArray& body)> done) override;
    void httpPost(const QString& url, const QByteArray& contentType, const QByteArray& body, int timeoutMs,
                  QObject* context, std::function<void(const QByteArray& body)> done) override;
    void probeConnection(const QString& url, int timeoutMs, QObject* context,
                         std::function<void(bool reachable)> done) override;

    int registerHotKey(int virtualKey) override;
    void setHotKeyHandler(std::function<void(int id)> handler) override;

    void playSound(const QByteArray& wavImage) override;
    bool startRecording() override;
    QByteArray stopRecording() override;
    bool playFile(const QString& path) override;
    void pausePlayback() override;
    void resumePlayback() override;
    void stopPlayback() override;
    bool printLines(QWidget* parent, const QStringList& lines) override;

    // Picks Qt's FFmpeg media backend for the WAV player unless the user chose
    // one (QT_MEDIA_BACKEND): FFmpeg always comes with Qt Multimedia, while
    // the GStreamer backend plays nothing without GStreamer's plugins. Call
    // before the application object is made.
    static void chooseMediaBackend();

    // The largest answer httpGet and httpPost accept.
    static constexpr qint64 kMaxBodyBytes = 1024 * 1024;

private:
    // Counts the modal windows this platform has open itself.
    struct ModalScope;
    int openModals_ = 0;
    QString registryFile_;
    std::unique_ptr<GlobalHotKeys> hotKeys_;
    std::unique_ptr<OutsideEndingWatch> outsideEnding_;

    // Key sounds and the recorder's start sound.
    std::unique_ptr<ShortSounds> sounds_;

    // Recording: the source is declared after the buffer it writes into, so
    // it is destroyed before it.
    std::unique_ptr<QBuffer> recorded_;
    std::unique_ptr<QAudioSource> recorder_;

    // The WAV player.
    std::unique_ptr<QAudioOutput> playerOutput_;
    std::unique_ptr<QFile> playerFile_;  // the file being played, read by the player
    std::unique_ptr<QMediaPlayer> player_;
};

}  // namespace penvox
