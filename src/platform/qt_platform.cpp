#include "platform/qt_platform.h"

#include "core/documents/atomic_file.h"
#include "core/settings/profile_file.h"
#include "core/settings/setting_keys.h"
#include "core/text/gbk_codec.h"
#include "platform/outside_ending.h"
#include "platform/print_font.h"
#include "platform/qt_text.h"
#include "platform/short_sounds.h"
#include "platform/x11_hotkeys.h"

#include <QApplication>
#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioOutput>
#include <QAudioSource>
#include <QBuffer>
#include <QClipboard>
#include <QColorDialog>
#include <QComboBox>
#include <QDate>
#include <QDateTime>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QMessageBox>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QScreen>
#include <QTextLayout>
#include <QTimer>
#include <QUrl>
#include <QtEndian>

#include <pwd.h>
#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <optional>

#if defined(__x86_64__) || defined(__i386__)
#include <x86intrin.h>
#endif

namespace penvox {

namespace {

constexpr int kRecordingRate = 8000;

}  // namespace

int weekdayOf(const QDate& date) { return date.dayOfWeek() % 7 + 1; }

QString suffixOfPatterns(const QString& patterns) {
    const QString first = patterns.section(QLatin1Char(';'), 0, 0).trimmed();
    if (!first.startsWith(QLatin1String("*.")) || first.size() < 3) return {};
    const QString suffix = first.mid(2);
    for (const QChar c : suffix)
        if (!c.isLetterOrNumber()) return {};
    return suffix;
}

struct QtPlatform::ModalScope {
    explicit ModalScope(QtPlatform& platform) : platform(platform) { ++platform.openModals_; }
    ~ModalScope() { --platform.openModals_; }
    QtPlatform& platform;
};

bool QtPlatform::modalOpen() { return openModals_ > 0 || QApplication::activeModalWidget() != nullptr; }

int paintLines(QPagedPaintDevice& device, const QStringList& lines) {
    // A face that holds every Chinese character, at a comfortable reading
    // size, whose glyphs read back as the printed characters when the
    // printout is a PDF that is copied from or searched. It outlives the
    // painter, which writes the fonts into the file when it ends.
    const PrintFont printFont;
    const QFont font = printFont.font(11);
    QPainter painter;
    if (!painter.begin(&device)) return 0;
    painter.setFont(font);
    const qreal pageWidth = device.width();
    const qreal pageHeight = device.height();
    const qreal emptyLineHeight = QFontMetricsF(font, &device).lineSpacing();
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);

    int pages = 1;
    qreal y = 0;
    // Moves down by `height`, starting a new page when the line would not
    // fit; the first line of a page is always placed, however tall.
    auto place = [&](qreal height) -> bool {
        if (y > 0 && y + height > pageHeight) {
            if (!device.newPage()) return false;
            ++pages;
            y = 0;
        }
        return true;
    };

    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    for (const QString& entry : lines) {
        for (const QString& text : entry.split(lineBreak)) {
            if (text.isEmpty()) {
                if (!place(emptyLineHeight)) return 0;
                y += emptyLineHeight;
                continue;
            }
            QTextLayout layout(text, font, &device);
            layout.setTextOption(option);
            layout.beginLayout();
            for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine())
                line.setLineWidth(pageWidth);
            layout.endLayout();
            for (int i = 0; i < layout.lineCount(); ++i) {
                const QTextLine line = layout.lineAt(i);
                if (!place(line.height())) return 0;
                line.draw(&painter, QPointF(0, y - line.y()));
                y += line.height();
            }
        }
    }
    return painter.end() ? pages : 0;
}

void QtPlatform::chooseMediaBackend() {
    if (qEnvironmentVariableIsEmpty("QT_MEDIA_BACKEND")) qputenv("QT_MEDIA_BACKEND", "ffmpeg");
}

QtPlatform::QtPlatform(QString registryFile)
    : registryFile_(std::move(registryFile)), hotKeys_(std::make_unique<GlobalHotKeys>()) {}

QtPlatform::~QtPlatform() { stopRecording(); }

// --- asking the user ----------------------------------------------------------

namespace {

// Room a window manager's title bar takes beside the title: the window's
// icon and its buttons (minimise, maximise, close), with some padding.
constexpr int kTitleBarButtons = 120;
// Room beside the text inside a message box: its margins and its icon.
constexpr int kBesideText = 100;

// A message box keeps each line its text was written with on one line, as
// far as the screen allows (Qt would break a long line again at half the
// screen's width), and is wide enough for the title bar a window manager
// draws above it to show the title whole (window managers cut a title to
// the frame's width).
void fitMessageBox(QMessageBox& box, QWidget* parent, const QString& title, const QString& text) {
    // Qt never makes a box wider than this on a screen of this width.
    const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    const int screenWidth = screen ? screen->availableGeometry().width() : 1024;
    const int most = screenWidth <= 1024 ? screenWidth : std::min(screenWidth - 480, 1000);
    if (auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
        int widest = 0;
        for (const QString& line : QString(text).remove(QLatin1Char('\r')).split(QLatin1Char('\n')))
            widest = std::max(widest, label->fontMetrics().horizontalAdvance(line));
        label->setMinimumWidth(std::min(widest, most - kBesideText));
    }
    // The buttons' row spans the box: its width sets the box's least width.
    if (auto* buttons = box.findChild<QDialogButtonBox*>(QStringLiteral("qt_msgbox_buttonbox"))) {
        QFont titleFont = QApplication::font("QMdiSubWindowTitleBar");
        titleFont.setBold(true);
        const QMargins margins = box.layout() ? box.layout()->contentsMargins() : QMargins();
        const int titleRoom = QFontMetrics(titleFont).horizontalAdvance(title) + kTitleBarButtons;
        buttons->setMinimumWidth(std::min(titleRoom, most) - margins.left() - margins.right());
    }
}

}  // namespace

Answer QtPlatform::messageBox(QWidget* parent, const QString& title, const QString& text, Buttons buttons,
                              BoxIcon icon) {
    const ModalScope modal(*this);
    QMessageBox box(parent);
    box.setWindowTitle(title);
    box.setTextFormat(Qt::PlainText);  // the text is never markup, whatever it holds
    box.setText(text);
    box.setIcon(icon == BoxIcon::Information ? QMessageBox::Information : QMessageBox::NoIcon);
    QMessageBox::StandardButtons standard;
    QMessageBox::StandardButton escape = QMessageBox::Ok;
    switch (buttons) {
    case Buttons::Ok:
        standard = QMessageBox::Ok;
        escape = QMessageBox::Ok;
        break;
    case Buttons::OkCancel:
        standard = QMessageBox::Ok | QMessageBox::Cancel;
        escape = QMessageBox::Cancel;
        break;
    case Buttons::YesNo:
        standard = QMessageBox::Yes | QMessageBox::No;
        escape = QMessageBox::No;
        break;
    case Buttons::YesNoCancel:
        standard = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
        escape = QMessageBox::Cancel;
        break;
    }
    box.setStandardButtons(standard);
    box.setEscapeButton(escape);
    // The buttons read as a Chinese writer expects them, whatever Qt's
    // translations give (they add keyboard hints: "是(&Y)").
    const struct {
        QMessageBox::StandardButton button;
        const char16_t* text;
    } labels[] = {{QMessageBox::Ok, u"确定"},
                  {QMessageBox::Cancel, u"取消"},
                  {QMessageBox::Yes, u"是"},
                  {QMessageBox::No, u"否"}};
    for (const auto& label : labels)
        if (QAbstractButton* button = box.button(label.button)) button->setText(QString::fromUtf16(label.text));
    // The writer can select and copy the text (a path, a reason) to pass it on.
    box.setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    fitMessageBox(box, parent, title, text);
    box.exec();
    QMessageBox::StandardButton pressed = box.standardButton(box.clickedButton());
    if (pressed == QMessageBox::NoButton) pressed = escape;
    switch (pressed) {
    case QMessageBox::Ok: return Answer::Ok;
    case QMessageBox::Yes: return Answer::Yes;
    case QMessageBox::No: return Answer::No;
    default: return Answer::Cancel;
    }
}

namespace {
// One dialog for both kinds, so the initial filter and default suffix apply.
// The filters show exactly their descriptions: their patterns are hidden.
// A save dialog's default suffix follows the filter the user chooses.
QString runFileDialog(QWidget* parent, const FileDialog& request, QFileDialog::AcceptMode mode) {
    QFileDialog dialog(parent, request.title, request.directory);
    dialog.setObjectName(QStringLiteral("文件对话框"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setAcceptMode(mode);
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    QStringList filters;
    QStringList suffixes;
    for (const FileFilter& filter : request.filters) {
        filters << QStringLiteral("%1 (%2)").arg(filter.description,
                                                 QString(filter.patterns).replace(QLatin1Char(';'), QLatin1Char(' ')));
        const QString suffix = suffixOfPatterns(filter.patterns);
        suffixes << (suffix.isEmpty() ? request.defaultSuffix : suffix);
    }
    dialog.setNameFilters(filters);
    const int first = request.filterIndex >= 0 && request.filterIndex < filters.size() ? request.filterIndex : 0;
    if (!filters.isEmpty()) dialog.selectNameFilter(filters[first]);
    if (mode == QFileDialog::AcceptSave) {
        dialog.setDefaultSuffix(suffixes.isEmpty() ? request.defaultSuffix : suffixes[first]);
        // The dialog's list of file types holds the filters in their order.
        if (auto* types = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo")))
            QObject::connect(types, &QComboBox::currentIndexChanged, &dialog, [&dialog, suffixes](int index) {
                if (index >= 0 && index < suffixes.size()) dialog.setDefaultSuffix(suffixes[index]);
            });
    }
    if (!request.fileName.isEmpty()) dialog.selectFile(request.fileName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().constFirst();
}
}  // namespace

QString QtPlatform::openFileName(QWidget* parent, const FileDialog& dialog) {
    const ModalScope modal(*this);
    return runFileDialog(parent, dialog, QFileDialog::AcceptOpen);
}

QString QtPlatform::saveFileName(QWidget* parent, const FileDialog& dialog) {
    const ModalScope modal(*this);
    return runFileDialog(parent, dialog, QFileDialog::AcceptSave);
}

std::optional<QColor> QtPlatform::chooseColour(QWidget* parent, const QColor& initial) {
    const ModalScope modal(*this);
    QColorDialog dialog(initial, parent);
    dialog.setObjectName(QStringLiteral("颜色对话框"));
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.selectedColor();
}

// --- desktop ------------------------------------------------------------------

QString QtPlatform::clipboardText() { return QGuiApplication::clipboard()->text(); }

void QtPlatform::setClipboardText(const QString& text) { QGuiApplication::clipboard()->setText(text); }

void QtPlatform::openUrl(const QString& url) {
    const QUrl parsed(url, QUrl::TolerantMode);
    QUrl target;
    if (parsed.isValid() && parsed.scheme().size() > 1)
        target = parsed;
    else if (QDir::isAbsolutePath(url) || QFileInfo::exists(url))
        target = QUrl::fromLocalFile(QFileInfo(url).absoluteFilePath());
    else
        target = QUrl::fromUserInput(url);  // "www.example.com" is a web page
    if (!target.isValid() || !QDesktopServices::openUrl(target))
        qWarning("penvox: could not open %s", qUtf8Printable(url));
}

void QtPlatform::startProgram(const QString& program, const QStringList& arguments) {
    if (!QProcess::startDetached(program, arguments)) qWarning("penvox: could not start %s", qUtf8Printable(program));
}

// --- clock, chance, user ---------------------------------------------------------

LocalDateTime QtPlatform::now() {
    const QDateTime current = QDateTime::currentDateTime();
    const QDate date = current.date();
    const QTime time = current.time();
    return LocalDateTime{date.year(),   date.month(),  date.day(),     time.hour(),
                         time.minute(), time.second(), weekdayOf(date)};
}

int QtPlatform::randomInt(int low, int high) {
    if (high < low) std::swap(low, high);
    return static_cast<int>(QRandomGenerator::global()->bounded(qint64(low), qint64(high) + 1));
}

QString QtPlatform::userName() {
    if (const passwd* entry = getpwuid(geteuid());
        entry != nullptr && entry->pw_name != nullptr && entry->pw_name[0] != '\0')
        return QString::fromLocal8Bit(entry->pw_name);
    return qEnvironmentVariable("USER");
}

std::uint64_t QtPlatform::cycleCounter() {
#if defined(__x86_64__) || defined(__i386__)
    return __rdtsc();
#else
    return static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
#endif
}

void QtPlatform::waitMs(int ms) {
    if (ms <= 0) {
        QCoreApplication::processEvents();
        return;
    }
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    timer.start(ms);
    loop.exec();
}

void QtPlatform::endProgram() { QCoreApplication::quit(); }

void QtPlatform::setOutsideEndingHandler(std::function<void(OutsideEnding how)> handler) {
    if (!outsideEnding_) outsideEnding_ = std::make_unique<OutsideEndingWatch>();
    outsideEnding_->setHandler(std::move(handler));
}

// --- the registry value ----------------------------------------------------------

QString QtPlatform::registryValue() {
    return fromGbk(
        profile::read(localPath(registryFile_), keys::kInstallationFolder.section, keys::kInstallationFolder.name));
}

void QtPlatform::setRegistryValue(const QString& value) {
    const QFileInfo file(registryFile_);
    QDir().mkpath(file.absolutePath());
    if (!profile::write(localPath(registryFile_), keys::kInstallationFolder.section, keys::kInstallationFolder.name,
                        toGbk(value)))
        qWarning("penvox: could not write %s", qUtf8Printable(registryFile_));
}

// --- network -------------------------------------------------------------------

namespace {

// One request in flight (a GET or a POST): reads at most one byte past the
// bound (enough to know the body is too large), gives up at the timeout, and
// answers once. Each request has a network manager of its own, which goes
// with it: a request called off in the middle of a TLS handshake keeps its
// connection in the manager's cache, open, until the manager itself is gone.
class HttpRequest : public QObject {
public:
    // `send` starts the request on the manager and returns its reply.
    HttpRequest(const std::function<QNetworkReply*(QNetworkAccessManager&)>& send, int timeoutMs, QObject* context,
                std::function<void(const QByteArray&)> done)
        : manager_(new QNetworkAccessManager(this)), context_(context), done_(std::move(done)) {
        reply_ = send(*manager_);
        timer_.setSingleShot(true);
        connect(&timer_, &QTimer::timeout, this, [this] {
            if (!reply_->isFinished()) fail();  // an answer complete at the last moment still counts
        });
        connect(reply_, &QNetworkReply::readyRead, this, &HttpRequest::collect);
        connect(reply_, &QNetworkReply::downloadProgress, this, [this](qint64, qint64 total) {
            if (total > QtPlatform::kMaxBodyBytes) fail();
        });
        connect(reply_, &QNetworkReply::finished, this, &HttpRequest::finish);
        timer_.start(std::max(timeoutMs, 0));
    }

private:
    void collect() {
        if (failed_) return;
        body_ += reply_->read(std::min(reply_->bytesAvailable(), QtPlatform::kMaxBodyBytes + 1 - body_.size()));
        if (body_.size() > QtPlatform::kMaxBodyBytes) fail();
    }
    void fail() {
        if (failed_) return;
        failed_ = true;
        reply_->abort();  // finish() follows
    }
    void finish() {
        if (answered_) return;
        answered_ = true;
        timer_.stop();
        collect();
        QByteArray body;
        const bool ok = !failed_ && reply_->error() == QNetworkReply::NoError &&
                        reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() < 400 &&
                        body_.size() <= QtPlatform::kMaxBodyBytes && reply_->bytesAvailable() == 0;
        if (ok) body = body_;
        if (context_ && done_) done_(body);
        deleteLater();  // the manager with it, and every connection it held
    }

    QNetworkAccessManager* manager_;
    QNetworkReply* reply_ = nullptr;
    QPointer<QObject> context_;
    std::function<void(const QByteArray&)> done_;
    QTimer timer_;
    QByteArray body_;
    bool failed_ = false;
    bool answered_ = false;
};

}  // namespace

namespace {

// The request for a web address (http or https, with a host), or nothing.
std::optional<QNetworkRequest> webRequest(const QString& url) {
    const QUrl target(url, QUrl::StrictMode);
    const QString scheme = target.scheme().toLower();
    if (!target.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")) ||
        target.host().isEmpty())
        return std::nullopt;
    QNetworkRequest request(target);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    return request;
}

// Not a web address: the answer is an empty body, still in the background.
void answerEmpty(QObject* context, const std::function<void(const QByteArray&)>& done) {
    QTimer::singleShot(0, context, [done] { done({}); });
}

}  // namespace

void QtPlatform::httpGet(const QString& url, int timeoutMs, QObject* context,
                         std::function<void(const QByteArray& body)> done) {
    const std::optional<QNetworkRequest> request = webRequest(url);
    if (!request) return answerEmpty(context, done);
    new HttpRequest([&request](QNetworkAccessManager& manager) { return manager.get(*request); }, timeoutMs, context,
                    std::move(done));
}

void QtPlatform::httpPost(const QString& url, const QByteArray& contentType, const QByteArray& body, int timeoutMs,
                          QObject* context, std::function<void(const QByteArray& body)> done) {
    std::optional<QNetworkRequest> request = webRequest(url);
    if (!request) return answerEmpty(context, done);
    request->setHeader(QNetworkRequest::ContentTypeHeader, contentType);
    new HttpRequest([&request, &body](QNetworkAccessManager& manager) { return manager.post(*request, body); },
                    timeoutMs, context, std::move(done));
}

void QtPlatform::probeConnection(const QString& url, int timeoutMs, QObject* context,
                                 std::function<void(bool reachable)> done) {
    const QUrl target(url, QUrl::StrictMode);
    if (!target.isValid() || target.host().isEmpty()) {
        QTimer::singleShot(0, context, [done] { done(false); });
        return;
    }
    // A manager of its own, gone with the probe, as for a GET.
    auto* manager = new QNetworkAccessManager;
    QNetworkReply* reply = manager->head(QNetworkRequest(target));
    auto* timer = new QTimer(manager);
    timer->setSingleShot(true);
    QObject::connect(timer, &QTimer::timeout, reply, &QNetworkReply::abort);
    QPointer<QObject> guard(context);
    QObject::connect(reply, &QNetworkReply::finished, manager, [manager, reply, guard, done] {
        // Any status at all means a server answered.
        const bool reachable = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid();
        manager->deleteLater();
        if (guard && done) done(reachable);
    });
    timer->start(std::max(timeoutMs, 0));
}

// --- global hot keys -----------------------------------------------------------

int QtPlatform::registerHotKey(int virtualKey) { return hotKeys_->registerKey(virtualKey); }

void QtPlatform::setHotKeyHandler(std::function<void(int id)> handler) { hotKeys_->setHandler(std::move(handler)); }

// --- sound ---------------------------------------------------------------------

void QtPlatform::playSound(const QByteArray& wavImage) {
    if (!sounds_) sounds_ = std::make_unique<ShortSounds>();
    sounds_->play(wavImage);
}

bool QtPlatform::startRecording() {
    stopRecording();
    const QAudioDevice device = QMediaDevices::defaultAudioInput();
    if (device.isNull()) return false;
    QAudioFormat format;
    format.setSampleRate(kRecordingRate);
    format.setChannelCount(1);
    format.setSampleFormat(QAudioFormat::Int16);
    if (!device.isFormatSupported(format)) return false;

    auto buffer = std::make_unique<QBuffer>();
    buffer->open(QIODevice::WriteOnly);
    auto source = std::make_unique<QAudioSource>(device, format);
    source->start(buffer.get());
    if (source->error() != QAudio::NoError) {
        source->stop();
        return false;
    }
    recorded_ = std::move(buffer);
    recorder_ = std::move(source);
    return true;
}

QByteArray QtPlatform::stopRecording() {
    if (!recorder_) return {};
    recorder_->stop();
    recorder_.reset();
    QByteArray pcm = recorded_->data();
    recorded_.reset();
    return pcm;
}

bool QtPlatform::playFile(const QString& path) {
    const QFileInfo info(path);
    if (!info.isFile()) return false;
    // Without an output device the player opens and plays nothing: the media
    // backend's audio thread is not to be started with nowhere to play.
    if (QMediaDevices::defaultAudioOutput().isNull()) {
        stopPlayback();
        return true;
    }
    if (!player_) {
        playerOutput_ = std::make_unique<QAudioOutput>();
        player_ = std::make_unique<QMediaPlayer>();
        player_->setAudioOutput(playerOutput_.get());
    }
    player_->stop();  // the same file again plays from its start
    player_->setSource(QUrl());
    // The player reads the file through a device of the program's own: the
    // media backend cannot open a file: address whose path is not ASCII
    // ("录音.wav"), and a recording's name is usually Chinese.
    // Only a regular file is opened, so nothing waits on a FIFO.
    const int fd = files::openForReading(localPath(info.absoluteFilePath()), nullptr);
    if (fd < 0) return false;
    auto file = std::make_unique<QFile>();
    if (!file->open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return false;
    }
    player_->setSourceDevice(file.get(), QUrl::fromLocalFile(info.absoluteFilePath()));
    playerFile_ = std::move(file);
    player_->play();
    return true;
}

void QtPlatform::pausePlayback() {
    if (player_) player_->pause();
}

void QtPlatform::resumePlayback() {
    if (player_ && playerFile_) player_->play();
}

void QtPlatform::stopPlayback() {
    if (!player_) return;
    player_->stop();
    player_->setSource(QUrl());  // the file is closed
    playerFile_.reset();
}

// --- printing ------------------------------------------------------------------

bool QtPlatform::printLines(QWidget* parent, const QStringList& lines) {
    const ModalScope modal(*this);
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, parent);
    if (dialog.exec() != QDialog::Accepted) return false;
    return paintLines(printer, lines) > 0 && printer.printerState() != QPrinter::Error;
}

}  // namespace penvox
