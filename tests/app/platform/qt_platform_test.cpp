// The real platform, as far as it can be exercised offscreen: pure helpers,
// the registry file, HTTP against local servers (a LibreTranslate stand-in
// among them), message boxes, and the application-wide form of the hot keys.
#include "platform/qt_platform.h"
#include "app/shell/application.h"
#include "core/documents/wav_file.h"
#include "libretranslate_stand_in.h"
#include "tiny_http_server.h"

#include <QAction>
#include <QApplication>
#include <QAudioBuffer>
#include <QAudioDecoder>
#include <QAudioDevice>
#include <QComboBox>
#include <QDate>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMediaDevices>
#include <QMessageBox>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTranslator>
#include <QtEndian>

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <set>

using penvox::Answer;
using penvox::BoxIcon;
using penvox::Buttons;
using penvox::QtPlatform;
using penvox::testing::CannedResponse;
using penvox::testing::LibreTranslateStandIn;
using penvox::testing::TinyHttpServer;

namespace {

// A GET through the platform, waited for here: the body, or nothing when no
// answer came at all (which the bound must never allow).
std::optional<QByteArray> fetch(QtPlatform& platform, const QString& url, int timeoutMs) {
    QObject context;
    std::optional<QByteArray> answer;
    platform.httpGet(url, timeoutMs, &context, [&answer](const QByteArray& body) { answer = body; });
    const bool came = QTest::qWaitFor([&answer] { return answer.has_value(); }, timeoutMs + 5000);
    (void)came;
    return answer;
}

// A POST of JSON through the platform, waited for here, as fetch() waits for a GET.
std::optional<QByteArray> post(QtPlatform& platform, const QString& url, const QByteArray& json, int timeoutMs) {
    QObject context;
    std::optional<QByteArray> answer;
    platform.httpPost(url, "application/json", json, timeoutMs, &context,
                      [&answer](const QByteArray& body) { answer = body; });
    const bool came = QTest::qWaitFor([&answer] { return answer.has_value(); }, timeoutMs + 5000);
    (void)came;
    return answer;
}

// Runs `act` on the dialog of type T as soon as it is shown modally.
template <typename T>
void whenModalShows(std::function<void(T*)> act) {
    auto* poll = new QTimer;
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, [poll, act] {
        if (auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget())) {
            poll->stop();
            poll->deleteLater();
            act(dialog);
        }
    });
    poll->start();
}

void whenMessageBoxShows(std::function<void(QMessageBox*)> act) { whenModalShows<QMessageBox>(std::move(act)); }

// The page count a PDF file declares in its page tree.
int pdfPages(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return -1;
    static const QRegularExpression count(QStringLiteral("/Count (\\d+)"));
    const QRegularExpressionMatch match = count.match(QString::fromLatin1(file.readAll()));
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

bool offscreen() { return QGuiApplication::platformName() != QLatin1String("xcb"); }

}  // namespace

// ---------------------------------------------------------------------------

TEST(QtPlatformClock, WeekdayCountsFromSunday) {
    const struct {
        QDate date;
        int weekday;
    } cases[] = {
        {QDate(2024, 1, 7), 1},   // Sunday
        {QDate(2024, 1, 8), 2},   // Monday
        {QDate(2024, 1, 12), 6},  // Friday
        {QDate(2024, 1, 13), 7},  // Saturday
        {QDate(2000, 1, 1), 7},   // Saturday
        {QDate(2017, 5, 1), 2},   // Monday
    };
    for (const auto& c : cases)
        EXPECT_EQ(penvox::weekdayOf(c.date), c.weekday) << c.date.toString(Qt::ISODate).toStdString();
}

TEST(QtPlatformClock, WaitKeepsHandlingEvents) {
    QtPlatform platform(QString{});
    bool timerRan = false;
    QTimer::singleShot(10, [&] { timerRan = true; });
    QElapsedTimer clock;
    clock.start();
    platform.waitMs(60);
    EXPECT_TRUE(timerRan);
    EXPECT_GE(clock.elapsed(), 55);
}

TEST(QtPlatformChance, RandomIntIsInclusiveAtBothEnds) {
    QtPlatform platform(QString{});
    std::set<int> seen;
    for (int i = 0; i < 600; ++i) {
        const int value = platform.randomInt(1, 3);
        ASSERT_GE(value, 1);
        ASSERT_LE(value, 3);
        seen.insert(value);
    }
    EXPECT_EQ(seen, (std::set<int>{1, 2, 3}));
    EXPECT_EQ(platform.randomInt(5, 5), 5);
    for (int i = 0; i < 50; ++i) {
        const int top = platform.randomInt(INT_MAX - 1, INT_MAX);
        EXPECT_GE(top, INT_MAX - 1);
        const int bottom = platform.randomInt(INT_MIN, INT_MIN + 1);
        EXPECT_LE(bottom, INT_MIN + 1);
    }
}

// ---------------------------------------------------------------------------

TEST(QtPlatformRegistry, ValueRoundTripsThroughTheFileInGbk) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("config/penvox/registry.ini"));  // folders not there yet
    {
        QtPlatform platform(file);
        EXPECT_EQ(platform.registryValue(), QString());
        platform.setRegistryValue(QStringLiteral("张三 road 7"));
        EXPECT_EQ(platform.registryValue(), QStringLiteral("张三 road 7"));
    }
    QFile raw(file);
    ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
    const QByteArray bytes = raw.readAll();
    EXPECT_TRUE(bytes.contains("[software\\penvox]")) << bytes.toStdString();
    EXPECT_TRUE(bytes.contains("dizhi=\xD5\xC5\xC8\xFD road 7")) << "the value is stored as GBK bytes";

    QtPlatform again(file);  // a later run reads what an earlier one wrote
    EXPECT_EQ(again.registryValue(), QStringLiteral("张三 road 7"));
    again.setRegistryValue(QStringLiteral("李四"));
    EXPECT_EQ(again.registryValue(), QStringLiteral("李四"));
}

// ---------------------------------------------------------------------------

TEST(QtPlatformHttp, AnswersFromALocalServer) {
    TinyHttpServer server;
    ASSERT_TRUE(server.listening());
    const QByteArray oneMiB(QtPlatform::kMaxBodyBytes, 'x');
    const QByteArray tooLarge(QtPlatform::kMaxBodyBytes + 1, 'y');
    server.route("/small", {"200 OK", "Content-Type: text/plain; charset=GBK\r\n", "\xC4\xE3\xBA\xC3 hello", true});
    server.route("/limit", {"200 OK", {}, oneMiB, true});
    server.route("/large", {"200 OK", {}, tooLarge, true});
    server.route("/large-unannounced", {"200 OK", {}, tooLarge, false});
    server.route("/moved", {"302 Found", "Location: /small\r\n", {}, true});
    server.route("/broken", {"500 Internal Server Error", {}, "stack trace", true});
    server.route("/empty", {"200 OK", {}, {}, true});

    const struct {
        const char* path;
        QByteArray expected;
    } cases[] = {
        {"/small", "\xC4\xE3\xBA\xC3 hello"},  // the body's bytes, untouched
        {"/limit", oneMiB},                    // exactly 1 MiB is still accepted
        {"/large", {}},                        // announced as too large
        {"/large-unannounced", {}},            // found too large while reading
        {"/moved", "\xC4\xE3\xBA\xC3 hello"},  // redirects are followed
        {"/broken", {}},                       // an error status gives nothing
        {"/missing", {}},
        {"/empty", {}},
    };
    QtPlatform platform(QString{});
    for (const auto& c : cases) {
        const std::optional<QByteArray> answer = fetch(platform, server.url(QString::fromLatin1(c.path)), 10000);
        ASSERT_TRUE(answer.has_value()) << c.path;
        const QByteArray& body = *answer;
        EXPECT_EQ(body.size(), c.expected.size()) << c.path;
        EXPECT_TRUE(body == c.expected) << c.path;
    }
}

TEST(QtPlatformHttp, FailsWithinTheTimeout) {
    QtPlatform platform(QString{});
    QElapsedTimer clock;

    // A port nobody listens on.
    quint16 closedPort = 0;
    {
        QTcpServer probe;
        ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
        closedPort = probe.serverPort();
    }
    clock.start();
    EXPECT_EQ(fetch(platform, QStringLiteral("http://127.0.0.1:%1/").arg(closedPort), 3000), QByteArray());
    EXPECT_LT(clock.elapsed(), 3000);

    // A server that accepts the connection and never answers.
    TinyHttpServer server;
    server.route("/silent", {"200 OK", {}, {}, true, true});
    clock.restart();
    // The window goes on meanwhile: the request runs in the background.
    QObject context;
    std::optional<QByteArray> answer;
    platform.httpGet(server.url(QStringLiteral("/silent")), 300, &context,
                     [&answer](const QByteArray& body) { answer = body; });
    EXPECT_LT(clock.elapsed(), 100);
    EXPECT_FALSE(answer.has_value());
    int ticks = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&ticks] { ++ticks; });
    ticker.start(20);
    EXPECT_TRUE(QTest::qWaitFor([&answer] { return answer.has_value(); }, 5000));
    EXPECT_EQ(answer, QByteArray());
    EXPECT_GE(clock.elapsed(), 250);
    EXPECT_LT(clock.elapsed(), 3000);
    EXPECT_GT(ticks, 5);  // events kept flowing while it waited
    // A request whose context is gone never calls back.
    bool called = false;
    {
        QObject gone;
        platform.httpGet(server.url(QStringLiteral("/silent")), 100, &gone,
                         [&called](const QByteArray&) { called = true; });
    }
    QTest::qWait(400);
    EXPECT_FALSE(called);

    // A host that cannot be resolved (no network here, or a reserved name).
    clock.restart();
    EXPECT_EQ(fetch(platform, QStringLiteral("http://penvox.invalid/check"), 2000), QByteArray());
    EXPECT_LT(clock.elapsed(), 3000);
}

// A request that runs out of time is called off: its connection is closed at
// once, not left open until the server gives up on it.
TEST(QtPlatformHttp, ARequestThatTimesOutClosesItsConnection) {
    QtPlatform platform(QString{});
    TinyHttpServer server;
    server.route("/silent", {"200 OK", {}, {}, true, true});
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(fetch(platform, server.url(QStringLiteral("/silent")), 300), QByteArray());
    ASSERT_EQ(server.connections, 1);
    EXPECT_TRUE(QTest::qWaitFor([&server] { return server.closedConnections == 1; }, 2000))
        << "the connection was still open " << clock.elapsed() << " ms after the request";
    // A server that takes the connection and never answers the TLS handshake.
    EXPECT_EQ(fetch(platform, QStringLiteral("https://%1/").arg(server.host()), 300), QByteArray());
    EXPECT_TRUE(QTest::qWaitFor([&server] { return server.closedConnections == 2; }, 2000))
        << "the TLS connection was still open";

    // The connectivity probe, too.
    std::optional<bool> reachable;
    QObject context;
    platform.probeConnection(server.url(QStringLiteral("/silent")), 300, &context,
                             [&reachable](bool answer) { reachable = answer; });
    EXPECT_TRUE(QTest::qWaitFor([&reachable] { return reachable.has_value(); }, 5000));
    EXPECT_EQ(reachable, std::optional<bool>(false));
    EXPECT_TRUE(QTest::qWaitFor([&server] { return server.closedConnections == 3; }, 2000));
}

TEST(QtPlatformHttp, RefusesWhatIsNotAWebAddress) {
    QtPlatform platform(QString{});
    for (const char* url : {"", "not a url", "file:///etc/hostname", "ftp://127.0.0.1/x", "http:///nohost"})
        EXPECT_EQ(fetch(platform, QString::fromLatin1(url), 1000), QByteArray()) << url;
}

// POSTs to a LibreTranslate-compatible server on this machine (the project's
// stand-in, once open and once demanding a key): a success gives the answer,
// an error status nothing.
TEST(QtPlatformHttp, PostsToALibreTranslateServer) {
    LibreTranslateStandIn open;
    LibreTranslateStandIn keyed(QStringLiteral("sekrit"));
    ASSERT_TRUE(open.running());
    ASSERT_TRUE(keyed.running());
    const struct {
        const char* why;
        const LibreTranslateStandIn& server;
        QByteArray json;
        QString translated;  // empty: the body is empty
    } cases[] = {
        {"a translation", open, R"({"q": "你好", "source": "zh", "target": "en", "format": "text"})",
         QStringLiteral("Hello")},
        {"with the key demanded", keyed,
         R"({"q": "Hello", "source": "en", "target": "zh", "format": "text", "api_key": "sekrit"})",
         QStringLiteral("你好")},
        {"no q (400)", open, R"({"source": "zh", "target": "en", "format": "text"})", {}},
        {"a language it has not (400)", open, R"({"q": "你好", "source": "zh", "target": "th"})", {}},
        {"no JSON (400)", open, "q=", {}},
        {"a wrong key (403)", keyed, R"({"q": "Hello", "source": "en", "target": "zh", "api_key": "guess"})", {}},
        {"no key (403)", keyed, R"({"q": "Hello", "source": "en", "target": "zh"})", {}},
    };
    QtPlatform platform(QString{});
    for (const auto& c : cases) {
        const std::optional<QByteArray> answer =
            post(platform, c.server.address() + QStringLiteral("/translate"), c.json, 10000);
        ASSERT_TRUE(answer.has_value()) << c.why;
        if (c.translated.isEmpty()) {
            EXPECT_EQ(*answer, QByteArray()) << c.why;
        } else {
            EXPECT_EQ(QJsonDocument::fromJson(*answer).object().value(QStringLiteral("translatedText")).toString(),
                      c.translated)
                << c.why << ": " << answer->toStdString();
        }
    }
}

// A POST is bounded as a GET is: 1 MiB, the timeout, a web address.
TEST(QtPlatformHttp, APostIsBoundedAsAGetIs) {
    TinyHttpServer server;
    ASSERT_TRUE(server.listening());
    const QByteArray oneMiB(QtPlatform::kMaxBodyBytes, 'x');
    server.route("/limit", {"200 OK", {}, oneMiB, true});
    server.route("/large", {"200 OK", {}, oneMiB + "y", false});
    server.route("/silent", {"200 OK", {}, {}, true, true});
    QtPlatform platform(QString{});
    const QByteArray json = R"({"q": "x"})";
    EXPECT_TRUE(post(platform, server.url(QStringLiteral("/limit")), json, 10000) == oneMiB);
    EXPECT_EQ(post(platform, server.url(QStringLiteral("/large")), json, 10000), QByteArray());
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(post(platform, server.url(QStringLiteral("/silent")), json, 300), QByteArray());
    EXPECT_LT(clock.elapsed(), 3000);
    EXPECT_EQ(server.requests, (QList<QByteArray>{"/limit", "/large", "/silent"}));
    for (const char* url : {"", "file:///etc/hostname", "http:///translate"})
        EXPECT_EQ(post(platform, QString::fromLatin1(url), json, 1000), QByteArray()) << url;
}

// ---------------------------------------------------------------------------

// Runs `act` on the file dialog as soon as it is shown modally.
void whenFileDialogShows(std::function<void(QFileDialog*)> act) {
    auto* poll = new QTimer;
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, [poll, act] {
        if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
            poll->stop();
            poll->deleteLater();
            act(dialog);
        }
    });
    poll->start();
}

penvox::FileDialog saveRequest(const QString& folder) {
    penvox::FileDialog request;
    request.title = QStringLiteral("保存文件");
    request.directory = folder;
    request.filters = {{QStringLiteral("文本文档（*.txt）"), QStringLiteral("*.txt")},
                       {QStringLiteral("Penvox加密文档（*.pxt）"), QStringLiteral("*.pxt")}};
    request.defaultSuffix = QStringLiteral("txt");
    return request;
}

TEST(QtPlatformFileDialog, TheExtensionFollowsTheChosenFilterAndLabelsAreAsDesigned) {
    QTemporaryDir folder;
    QtPlatform platform(QString{});
    struct Case {
        int filter;  // chosen in the dialog
        QString typed;
        QString expected;
    } cases[] = {
        {1, QStringLiteral("第一章"), QStringLiteral("第一章.pxt")},
        {0, QStringLiteral("第二章"), QStringLiteral("第二章.txt")},
        {1, QStringLiteral("三.txt"), QStringLiteral("三.txt")},  // a typed extension stays
    };
    for (const Case& c : cases) {
        QStringList labels;
        bool modal = false;
        whenFileDialogShows([&](QFileDialog* dialog) {
            modal = platform.modalOpen();
            auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
            for (int i = 0; types && i < types->count(); ++i) labels << types->itemText(i);
            if (types) {
                types->setCurrentIndex(c.filter);
                emit types->activated(c.filter);
            }
            auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            name->setText(c.typed);
            QMetaObject::invokeMethod(dialog, "accept");
        });
        const QString path = platform.saveFileName(nullptr, saveRequest(folder.path()));
        EXPECT_EQ(path, folder.path() + QLatin1Char('/') + c.expected) << c.typed.toStdString();
        // Exactly the designed texts, nothing appended.
        EXPECT_EQ(labels,
                  (QStringList{QStringLiteral("文本文档（*.txt）"), QStringLiteral("Penvox加密文档（*.pxt）")}));
        EXPECT_TRUE(modal);
    }
    EXPECT_FALSE(platform.modalOpen());
    EXPECT_EQ(penvox::suffixOfPatterns(QStringLiteral("*.pxt")), QStringLiteral("pxt"));
    EXPECT_EQ(penvox::suffixOfPatterns(QStringLiteral("*.txt;*.pxt")), QStringLiteral("txt"));
    EXPECT_EQ(penvox::suffixOfPatterns(QStringLiteral("*.*")), QString());
}

// Qt's own dialogs and buttons speak Chinese, and titles are the program's own.
TEST(QtPlatformLanguage, QtsButtonsAreChineseAndTitlesGetNothingAppended) {
    auto& app = *static_cast<QApplication*>(QCoreApplication::instance());
    const QString nameBefore = QApplication::applicationName();
    const QString displayBefore = QApplication::applicationDisplayName();
    QTranslator* translator = penvox::installQtTranslations(app);
    ASSERT_NE(translator, nullptr) << "Qt's Chinese translations are not installed";
    // Qt's own dialogs: the file dialog's buttons and labels.
    {
        QFileDialog dialog;
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        const QList<QPushButton*> buttons = dialog.findChildren<QPushButton*>();
        QStringList texts;
        for (QPushButton* button : buttons) texts << button->text();
        EXPECT_TRUE(texts.contains(QStringLiteral("取消"))) << texts.join(QLatin1Char(' ')).toStdString();
    }
    QApplication::removeTranslator(translator);
    delete translator;
    // The program's message boxes read 是, 否, 取消 and 确定 exactly.
    QtPlatform platform(QString{});
    QStringList shown;
    whenMessageBoxShows([&shown](QMessageBox* box) {
        for (QAbstractButton* button : box->buttons()) shown << button->text();
        box->button(QMessageBox::Cancel)->click();
    });
    platform.messageBox(nullptr, QStringLiteral("Penvox"), QStringLiteral("？"), Buttons::YesNoCancel);
    std::sort(shown.begin(), shown.end());
    QStringList expected{QStringLiteral("是"), QStringLiteral("否"), QStringLiteral("取消")};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(shown, expected);

    // The window system appends a display name to every title unless it is empty.
    penvox::configureApplication(app);
    EXPECT_EQ(QApplication::applicationName(), QStringLiteral("penvox"));
    EXPECT_TRUE(QApplication::applicationDisplayName().isEmpty());
    for (QTranslator* installed : app.findChildren<QTranslator*>()) {
        QApplication::removeTranslator(installed);
        delete installed;
    }
    QApplication::setApplicationName(nameBefore);
    QApplication::setApplicationDisplayName(displayBefore);
}

TEST(QtPlatformMessageBox, ReturnsThePressedButtonAndTreatsClosingAsTheSafeAnswer) {
    const struct {
        Buttons buttons;
        QMessageBox::StandardButton click;  // NoButton: close the box instead
        Answer expected;
    } cases[] = {
        {Buttons::Ok, QMessageBox::Ok, Answer::Ok},
        {Buttons::Ok, QMessageBox::NoButton, Answer::Ok},
        {Buttons::OkCancel, QMessageBox::Ok, Answer::Ok},
        {Buttons::OkCancel, QMessageBox::NoButton, Answer::Cancel},
        {Buttons::YesNo, QMessageBox::Yes, Answer::Yes},
        {Buttons::YesNo, QMessageBox::NoButton, Answer::No},
        {Buttons::YesNoCancel, QMessageBox::No, Answer::No},
        {Buttons::YesNoCancel, QMessageBox::NoButton, Answer::Cancel},
    };
    QtPlatform platform(QString{});
    for (const auto& c : cases) {
        whenMessageBoxShows([&c](QMessageBox* box) {
            if (c.click == QMessageBox::NoButton)
                box->close();
            else
                box->button(c.click)->click();
        });
        EXPECT_EQ(platform.messageBox(nullptr, QStringLiteral("标题"), QStringLiteral("正文"), c.buttons), c.expected)
            << static_cast<int>(c.buttons) << " " << c.click;
    }
}

TEST(QtPlatformMessageBox, ShowsTitleIconAndTextAsPlainText) {
    QtPlatform platform(QString{});
    QString title, text;
    Qt::TextFormat format = Qt::AutoText;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QList<QMessageBox::StandardButton> shown;
    whenMessageBoxShows([&](QMessageBox* box) {
        title = box->windowTitle();
        text = box->text();
        format = box->textFormat();
        icon = box->icon();
        for (QAbstractButton* button : box->buttons()) shown.append(box->standardButton(button));
        box->button(QMessageBox::Yes)->click();
    });
    EXPECT_EQ(platform.messageBox(nullptr, QStringLiteral("保存"), QStringLiteral("<b>a</b> 保存吗？"),
                                  Buttons::YesNoCancel, BoxIcon::Information),
              Answer::Yes);
    EXPECT_EQ(title, QStringLiteral("保存"));
    EXPECT_EQ(text, QStringLiteral("<b>a</b> 保存吗？"));
    EXPECT_EQ(format, Qt::PlainText);  // the writer's "<b>" is shown, not obeyed
    EXPECT_EQ(icon, QMessageBox::Information);
    std::sort(shown.begin(), shown.end());
    EXPECT_EQ(shown, (QList<QMessageBox::StandardButton>{QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel}));
}

// A window manager's title bar holds the title beside the window's icon and
// its buttons (minimise, maximise, close: about 24 pixels each), and cuts a
// title that does not fit. Each line the text was written with stays one
// line: a box as wide as the screen allows does not break it again.
TEST(QtPlatformMessageBox, IsWideEnoughForItsTitleAndForEachLineOfItsText) {
    const struct {
        const char16_t* title;
        const char16_t* text;
    } cases[] = {
        {u"Penvox", u"保存成功"},
        {u"记事本", u"找不到 “a”"},
        {u"信息：",
         u"很抱歉，本功能是个历史遗留问题，目前仅对500积分以上用户体验，使用本功能可能会造成\r\n"
         u"软件卡顿和各种不稳定的可能，我们可能在未来尝试修复该功能，如果无法修复\r\n就会删除本功能。"},
    };
    QtPlatform platform(QString{});
    for (const auto& c : cases) {
        const QString title = QString::fromUtf16(c.title), text = QString::fromUtf16(c.text);
        int width = 0, titleRoom = 0;
        QStringList brokenLines;
        whenMessageBoxShows([&](QMessageBox* box) {
            width = box->width();
            QFont bold = QApplication::font("QMdiSubWindowTitleBar");
            bold.setBold(true);
            titleRoom = QFontMetrics(bold).horizontalAdvance(title) + 4 * 24;
            auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
            for (const QString& line : QString(text).remove(QLatin1Char('\r')).split(QLatin1Char('\n')))
                if (label->fontMetrics().horizontalAdvance(line) > label->contentsRect().width()) brokenLines << line;
            box->button(QMessageBox::Ok)->click();
        });
        platform.messageBox(nullptr, title, text);
        EXPECT_GE(width, titleRoom) << title.toStdString();
        EXPECT_TRUE(brokenLines.isEmpty()) << brokenLines.join(QLatin1Char('|')).toStdString();
    }
    // A line longer than the screen is wide wraps inside a box the screen holds.
    const QString endless = QString(300, QChar(0x5B57));  // 字
    int width = 0;
    bool whole = false;
    whenMessageBoxShows([&](QMessageBox* box) {
        width = box->frameGeometry().width();
        auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        const QRect needed = label->fontMetrics().boundingRect(label->contentsRect(), Qt::TextWordWrap, endless);
        whole = needed.width() <= label->contentsRect().width() && needed.height() <= label->contentsRect().height();
        box->button(QMessageBox::Ok)->click();
    });
    platform.messageBox(nullptr, QStringLiteral("Penvox"), endless);
    EXPECT_LE(width, QGuiApplication::primaryScreen()->availableGeometry().width());
    EXPECT_TRUE(whole);
}

// ---------------------------------------------------------------------------

TEST(QtPlatformHotKeys, RegistrationGivesDistinctIdsAndRefusesTakenKeys) {
    if (!offscreen()) GTEST_SKIP() << "under X11 the keys are grabbed on the real server";
    QtPlatform platform(QString{});
    const int f8 = platform.registerHotKey(penvox::vk::F8);
    const int f9 = platform.registerHotKey(penvox::vk::F9);
    EXPECT_NE(f8, 0);
    EXPECT_NE(f9, 0);
    EXPECT_GT(f9, f8);
    EXPECT_EQ(platform.registerHotKey(penvox::vk::F8), 0) << "the program already holds F8";
    EXPECT_EQ(platform.registerHotKey(65), 0) << "only F1 to F12 are hot keys";
    EXPECT_GT(platform.registerHotKey(penvox::vk::F1), f9);
}

TEST(QtPlatformHotKeys, KeysWorkThroughoutTheApplication) {
    if (!offscreen()) GTEST_SKIP() << "under X11 the keys are grabbed on the real server";
    QtPlatform platform(QString{});
    const int f8 = platform.registerHotKey(penvox::vk::F8);
    const int f9 = platform.registerHotKey(penvox::vk::F9);
    ASSERT_EQ(platform.registerHotKey(penvox::vk::F8), 0);  // the first registration stays in force
    QList<int> fired;
    platform.setHotKeyHandler([&](int id) { fired.append(id); });

    QWidget window;
    auto* editor = new QLineEdit(&window);
    editor->setObjectName(QStringLiteral("editor"));
    auto* menuAction = new QAction(&window);
    menuAction->setShortcut(Qt::Key_F8);
    window.addAction(menuAction);
    int menuTriggered = 0;
    QObject::connect(menuAction, &QAction::triggered, [&] { ++menuTriggered; });
    window.show();
    window.activateWindow();
    editor->setFocus();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QLineEdit* focused = window.findChild<QLineEdit*>(QStringLiteral("editor"));
    ASSERT_NE(focused, nullptr);

    QKeyEvent press(QEvent::KeyPress, Qt::Key_F8, Qt::NoModifier);
    QApplication::sendEvent(focused, &press);
    EXPECT_EQ(fired, QList<int>{f8});
    EXPECT_TRUE(press.isAccepted());

    fired.clear();
    QTest::keyClick(focused, Qt::Key_F9);
    QTest::keyClick(focused, Qt::Key_F8);  // through the shortcut machinery, as a real key comes
    EXPECT_EQ(fired, (QList<int>{f9, f8}));
    EXPECT_EQ(menuTriggered, 0) << "the hot key comes before a shortcut on the same key";

    fired.clear();
    QTest::keyClick(focused, Qt::Key_F8, Qt::ShiftModifier);  // another key combination
    QTest::keyClick(focused, Qt::Key_F10);                    // not registered
    QTest::keyClick(focused, Qt::Key_A);
    EXPECT_TRUE(fired.isEmpty());
    EXPECT_EQ(focused->text(), QStringLiteral("a"));
}

// ---------------------------------------------------------------------------

// The recorder's WAV files are what Qt's own decoder reads: the format
// and every sample come back.
TEST(QtPlatformSound, TheRecordersWavFilesDecodeInQt) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    std::string pcm;
    for (int i = 0; i < 8000; ++i) {  // one second of a quiet 440 Hz tone
        const auto sample = static_cast<qint16>(std::lround(6000 * std::sin(2 * M_PI * 440 * i / 8000.0)));
        pcm += static_cast<char>(sample & 0xFF);
        pcm += static_cast<char>((sample >> 8) & 0xFF);
    }
    const QString path = dir.filePath(QStringLiteral("voice.wav"));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        const std::string wav = penvox::wav::fromPcm16Mono(pcm, 8000);
        file.write(wav.data(), static_cast<qint64>(wav.size()));
    }
    QAudioDecoder decoder;
    decoder.setSource(QUrl::fromLocalFile(path));
    QByteArray decoded;
    QAudioFormat format;
    bool finished = false, failed = false;
    QObject::connect(&decoder, &QAudioDecoder::bufferReady, [&] {
        const QAudioBuffer buffer = decoder.read();
        format = buffer.format();
        decoded.append(buffer.constData<char>(), buffer.byteCount());
    });
    QObject::connect(&decoder, &QAudioDecoder::finished, [&] { finished = true; });
    QObject::connect(&decoder, qOverload<QAudioDecoder::Error>(&QAudioDecoder::error), [&] { failed = true; });
    decoder.start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return finished || failed; }, 10000));
    ASSERT_FALSE(failed) << decoder.errorString().toStdString();
    EXPECT_EQ(format.sampleRate(), 8000);
    EXPECT_EQ(format.channelCount(), 1);
    EXPECT_EQ(format.sampleFormat(), QAudioFormat::Int16);
    EXPECT_EQ(decoded, QByteArray::fromStdString(pcm));
}

TEST(QtPlatformSound, KeySoundsNeverHoldUpTheCallerAndMissingFilesDoNotPlay) {
    QtPlatform platform(QString{});
    const QByteArray click = QByteArray::fromStdString(penvox::wav::fromPcm16Mono(std::string(800, '\0'), 8000));
    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < 200; ++i) platform.playSound(click);
    EXPECT_LT(clock.elapsed(), 2000);
    platform.playSound({});  // nothing to play is no fault either

    QTemporaryDir dir;
    EXPECT_FALSE(platform.playFile(dir.filePath(QStringLiteral("absent.wav"))));
    EXPECT_FALSE(platform.playFile(dir.path()));  // a folder is no sound file
    platform.pausePlayback();
    platform.resumePlayback();
    platform.stopPlayback();

    if (QMediaDevices::defaultAudioInput().isNull()) {
        EXPECT_FALSE(platform.startRecording()) << "no microphone, no recording";
        EXPECT_TRUE(platform.stopRecording().isEmpty());
    }
}

// ---------------------------------------------------------------------------

TEST(QtPlatformPrinting, LinesBreakAtThePageWidthAndFillPages) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    auto print = [&](const QString& name, const QStringList& lines) {
        const QString path = dir.filePath(name);
        QPdfWriter writer(path);
        writer.setPageSize(QPageSize(QPageSize::A4));
        const int pages = penvox::paintLines(writer, lines);
        return std::pair{pages, path};
    };

    const auto [fewPages, fewPath] =
        print(QStringLiteral("few.pdf"), {QStringLiteral("第一行"), QString(), QStringLiteral("third line")});
    EXPECT_EQ(fewPages, 1);
    EXPECT_EQ(pdfPages(fewPath), 1);

    QStringList many;
    for (int i = 0; i < 400; ++i) many << QStringLiteral("行 %1").arg(i);
    const auto [manyPages, manyPath] = print(QStringLiteral("many.pdf"), many);
    EXPECT_GT(manyPages, 2);
    EXPECT_EQ(pdfPages(manyPath), manyPages);

    // One paragraph far wider than the page: wrapped, it runs over pages;
    // cut off at the margin it would have stayed on one.
    const auto [longPages, longPath] = print(QStringLiteral("long.pdf"), {QString(20000, QChar(0x4E2D))});
    EXPECT_GT(longPages, 1);
    EXPECT_EQ(pdfPages(longPath), longPages);

    // Breaks inside an entry count as line breaks too.
    EXPECT_EQ(print(QStringLiteral("split.pdf"), {many.join(QStringLiteral("\r\n"))}).first, manyPages);
}

// The text pdftotext finds in a PDF file, page breaks as form feeds.
QString pdfText(const QString& path, const QStringList& options = {}) {
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"),
                    options + QStringList{QStringLiteral("-enc"), QStringLiteral("UTF-8"), path, QStringLiteral("-")});
    if (!pdftotext.waitForFinished(20000)) return {};
    return QString::fromUtf8(pdftotext.readAllStandardOutput());
}

// What copying from a printed PDF or searching it finds is what was printed:
// the ideographs that share their glyphs with radicals, full-width
// punctuation and spaces, digits after Latin letters, the spaces between
// words, compatibility ideographs with glyphs of their own, and the rarer
// characters that share glyphs with ordinary ones.
TEST(QtPlatformPrinting, APrintedPdfReadsBackAsThePrintedText) {
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "needs pdftotext (apt-get install poppler-utils)";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QStringList lines{
        QStringLiteral("文生月日一行，人山水火木金土。"),
        QStringLiteral("他说：“你好！”（见《文心雕龙》〈神思〉篇）；问？答、对"),
        QStringLiteral("一／二～三……四——五·六【七】「八」『九』"),
        QStringLiteral("全角空格　在中间，兀立不动。"),
        QStringLiteral("Chapter 12, page 345: ABC abc 2024年6月"),
        QStringLiteral("﨑﨟"),
        // The rarer characters that share those glyphs, typed as themselves.
        QStringLiteral("⼀⽂⺎〜∕\u2329\u232A"),
    };
    const QString pdf = dir.filePath(QStringLiteral("printed.pdf"));
    {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        ASSERT_EQ(penvox::paintLines(printer, lines), 1);
    }
    QStringList read = pdfText(pdf, {QStringLiteral("-raw")}).split(QLatin1Char('\n'));
    read.removeAll(QStringLiteral("\f"));
    read.removeAll(QString());
    ASSERT_EQ(read.size(), lines.size()) << read.join(QLatin1Char('\n')).toStdString();
    for (qsizetype i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(lines[i].toStdString());
        // pdftotext gives every blank (the ideographic space too) as a space.
        const QString printed = lines[i].simplified();
        const QString found = read[i].simplified();
        QString wrong;
        for (const QChar c : found)
            if (!printed.contains(c)) wrong += QStringLiteral(" U+%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
        EXPECT_EQ(found, printed) << "characters that were not printed:" << wrong.toStdString();
    }
}

TEST(QtPlatformPrinting, ThePrintDialogPrintsEveryLineInOrderOrNothingWhenCancelled) {
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "needs pdftotext (apt-get install poppler-utils)";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QtPlatform platform(QString{});
    QStringList lines{QStringLiteral("第一章 雪夜"), QString(),
                      QStringLiteral("窗外的雪落了一夜，天亮时院子里白茫茫一片。"),
                      QStringLiteral("Chapter one, in English too.")};
    for (int i = 1; i <= 120; ++i) lines << QStringLiteral("第%1行：夜深了。").arg(i);

    // The user chooses printing to a PDF file and confirms.
    const QString pdf = dir.filePath(QStringLiteral("打印.pdf"));
    whenModalShows<QPrintDialog>([&pdf](QPrintDialog* dialog) {
        auto* printers = dialog->findChild<QComboBox*>(QStringLiteral("printers"));
        ASSERT_NE(printers, nullptr);
        printers->setCurrentIndex(printers->count() - 1);  // "Print to File (PDF)"
        dialog->findChild<QLineEdit*>(QStringLiteral("filename"))->setText(pdf);
        dialog->accept();
    });
    ASSERT_TRUE(platform.printLines(nullptr, lines));
    const QString text = pdfText(pdf);
    ASSERT_FALSE(text.isEmpty()) << "nothing printed, or pdftotext failed";
    EXPECT_GT(text.count(QLatin1Char('\f')), 1) << "the lines run over several pages";
    qsizetype at = 0;
    for (const QString& line : lines) {
        if (line.isEmpty()) continue;
        const qsizetype found = text.indexOf(line, at);
        ASSERT_GE(found, 0) << "missing or out of order: " << line.toStdString();
        at = found + line.size();
    }

    // Cancelled: false, and no file.
    const QString cancelled = dir.filePath(QStringLiteral("cancelled.pdf"));
    whenModalShows<QPrintDialog>([&cancelled](QPrintDialog* dialog) {
        auto* printers = dialog->findChild<QComboBox*>(QStringLiteral("printers"));
        printers->setCurrentIndex(printers->count() - 1);
        dialog->findChild<QLineEdit*>(QStringLiteral("filename"))->setText(cancelled);
        dialog->reject();
    });
    EXPECT_FALSE(platform.printLines(nullptr, lines));
    EXPECT_FALSE(QFile::exists(cancelled));
}
