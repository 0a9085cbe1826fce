// The translation window over the real editor: the selection it follows, the
// requests it sends (scripted by the fake platform, and for real against a
// local server standing in for the service), what it shows of the answers,
// and where "插入翻译结果" puts the translation.
#include "app_harness.h"
#include "libretranslate_stand_in.h"
#include "tiny_http_server.h"

#include "app/base/preferences.h"
#include "app/companions/translation_window.h"
#include "app/forms/licence_window.h"
#include "app/forms/texts.h"
#include "platform/qt_platform.h"
#include "platform/qt_text.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

namespace penvox::testing {
namespace {

const QString kTitle = QStringLiteral("Penvox划词翻译 v1.3");
const QString kHint = QStringLiteral("目前还没有选中的词，在软件中选中词语会自动翻译");
const QString kEndpoint = QStringLiteral(
    "http://api.microsofttranslator.com/v2/Http.svc/Translate?appId="
    "7A1C0E93B6D4F28E1B5C7A90D3E6F14B28C05A7E&text=");

QByteArray answer(const QByteArray& translation) {
    return "<string xmlns=\"http://schemas.microsoft.com/2003/10/Serialization/\">" + translation + "</string>";
}

class TranslationTest : public AppTest {
protected:
    void SetUp() override { startWindow(); }

    TranslationWindow* open() {
        menuItem(QStringLiteral("划词翻译"))->trigger();
        auto* translation = window->findChild<TranslationWindow*>(kTitle);
        EXPECT_NE(translation, nullptr);
        settle();  // the connection probe answers
        return translation;
    }
    void select(const QString& text, std::size_t start, std::size_t length) {
        window->editor().setText(toGbk(text));
        window->editor().setSelection(start, length);
    }
    void selectNothing() { window->editor().setSelection(window->editor().selectionStart(), 0); }
    static QPlainTextEdit* box(QWidget* translation, const QString& name) {
        return translation->findChild<QPlainTextEdit*>(name);
    }
    static QString source(QWidget* t) { return box(t, QStringLiteral("编辑框1"))->toPlainText(); }
    static QString result(QWidget* t) { return box(t, QStringLiteral("编辑框2"))->toPlainText(); }
    static QComboBox* pairs(QWidget* t) { return t->findChild<QComboBox*>(QStringLiteral("组合框1")); }
    static void insert(QWidget* t) {
        QTest::mouseClick(t->findChild<QPushButton*>(QStringLiteral("繁简转换按钮")), Qt::LeftButton);
    }
    // The requests to the translation service (start-up has its own).
    QStringList requests() const { return platform.httpRequests.filter(QStringLiteral("/v2/Http.svc/Translate")); }
    // A tick whose request is answered with `body`.
    void tickAnswered(TranslationWindow* t, const QByteArray& body) {
        t->tick();
        platform.answerPendingHttp(body);
    }
};

TEST_F(TranslationTest, TheWindowFollowsItsDesign) {
    TranslationWindow* t = open();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->windowTitle(), kTitle);
    EXPECT_EQ(t->size(), QSize(397, 309));
    EXPECT_EQ(source(t), kHint);
    EXPECT_TRUE(result(t).isEmpty());
    ASSERT_EQ(pairs(t)->count(), 24);
    EXPECT_EQ(pairs(t)->currentIndex(), 0);
    EXPECT_EQ(pairs(t)->itemText(0), QStringLiteral("中--->英"));
    EXPECT_EQ(pairs(t)->itemText(11), QStringLiteral("中--->印度尼西亚"));
    EXPECT_EQ(pairs(t)->itemText(23), QStringLiteral("印度尼西亚--->中"));
    EXPECT_EQ(t->findChild<QLabel*>(QStringLiteral("透明标签1"))->text(),
              QStringLiteral("划词翻译使用P穿越功能进行文本传输"));
    EXPECT_EQ(t->findChild<QPushButton*>(QStringLiteral("繁简转换按钮"))->text(), QStringLiteral("插入翻译结果"));
    auto* timer = t->findChild<QTimer*>(QStringLiteral("时钟1"));
    EXPECT_TRUE(timer->isActive());
    EXPECT_EQ(timer->interval(), 1000);
    EXPECT_EQ(platform.probes, QStringList{QStringLiteral("http://api.microsofttranslator.com/")});
    EXPECT_TRUE(platform.messages.isEmpty());
}

TEST_F(TranslationTest, ANewSelectionIsSentOnceWithThePairsFragment) {
    TranslationWindow* t = open();
    select(QStringLiteral("我说你好。"), 4, 4);  // "你好"
    t->tick();
    EXPECT_EQ(source(t), QStringLiteral("你好"));
    ASSERT_EQ(requests().size(), 1);
    EXPECT_EQ(requests()[0], kEndpoint + QStringLiteral("%E4%BD%A0%E5%A5%BD&from=zh-CHS&to=en"));
    // The window goes on while the service thinks; the answer fills the box.
    EXPECT_TRUE(t->requestPending());
    EXPECT_TRUE(result(t).isEmpty());
    platform.answerPendingHttp(answer("Hello"));
    EXPECT_EQ(result(t), QStringLiteral("Hello"));

    // The same selection again sends nothing, nor does a new pair alone.
    pairs(t)->setCurrentIndex(12);
    t->tick();
    t->tick();
    EXPECT_EQ(requests().size(), 1);
    // A new selection goes out with the pair chosen now.
    select(QStringLiteral("a b"), 0, 3);
    tickAnswered(t, answer("ab"));
    ASSERT_EQ(requests().size(), 2);
    EXPECT_EQ(requests()[1], kEndpoint + QStringLiteral("%61%20%62&from=en&to=zh-CHS"));
}

TEST_F(TranslationTest, WhileARequestIsPendingNoNewOneIsSent) {
    TranslationWindow* t = open();
    select(QStringLiteral("春天"), 0, 4);
    t->tick();
    select(QStringLiteral("秋天"), 0, 4);
    t->tick();
    t->tick();
    EXPECT_EQ(requests().size(), 1);
    EXPECT_EQ(source(t), QStringLiteral("春天"));
    platform.answerPendingHttp(answer("spring"));
    EXPECT_EQ(result(t), QStringLiteral("spring"));
    t->tick();
    EXPECT_EQ(requests().size(), 2);
    EXPECT_EQ(source(t), QStringLiteral("秋天"));
    // While 秋天's answer is on the way, "spring" is not 秋天's translation.
    EXPECT_TRUE(result(t).isEmpty());
    insert(t);
    EXPECT_EQ(window->editor().unicodeText(), QStringLiteral("秋天"));
}

TEST_F(TranslationTest, AnEmptySelectionKeepsTheLastWordOrShowsTheHint) {
    TranslationWindow* t = open();
    select(QStringLiteral("月亮"), 0, 4);
    tickAnswered(t, answer("moon"));
    selectNothing();
    t->tick();
    EXPECT_EQ(source(t), QStringLiteral("月亮"));
    EXPECT_EQ(result(t), QStringLiteral("moon"));
    // Cleared by hand: the hint comes back, with its leading space.
    box(t, QStringLiteral("编辑框1"))->clear();
    t->tick();
    EXPECT_EQ(source(t), QStringLiteral(" ") + kHint);
    EXPECT_EQ(requests().size(), 1);
}

TEST_F(TranslationTest, WhatTheAnswerShows) {
    const struct {
        const char* why;
        QByteArray body;
        QString shown;
    } cases[] = {
        {"plain", answer("Good morning"), QStringLiteral("Good morning")},
        {"carriage returns removed", answer("one&#xD;\ntwo&#xD;"), QStringLiteral("one\ntwo")},
        {"other references kept", answer("Tom &amp; Jerry"), QStringLiteral("Tom &amp; Jerry")},
        {"UTF-8 Chinese", answer("\xE4\xBD\xA0\xE5\xA5\xBD"), QStringLiteral("你好")},
        {"no opening tag", "Hello</string>", QString()},
        {"no closing tag", "<string xmlns=\"x\">Hello", QString()},
        {"failed request", QByteArray(), QString()},
    };
    TranslationWindow* t = open();
    int round = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        box(t, QStringLiteral("编辑框2"))->setPlainText(QStringLiteral("earlier"));
        select(QStringLiteral("词") + QString::number(++round), 0, 3);
        tickAnswered(t, c.body);
        EXPECT_EQ(result(t), c.shown);
    }
}

TEST_F(TranslationTest, TheIndonesianPairsSendNothingAndEmptyTheResult) {
    TranslationWindow* t = open();
    for (const int pair : {11, 23}) {
        box(t, QStringLiteral("编辑框2"))->setPlainText(QStringLiteral("earlier"));
        pairs(t)->setCurrentIndex(pair);
        select(QStringLiteral("早上") + QString::number(pair), 0, 6);
        t->tick();
        EXPECT_TRUE(result(t).isEmpty());
        EXPECT_FALSE(t->requestPending());
    }
    EXPECT_TRUE(requests().isEmpty());
}

TEST_F(TranslationTest, InsertingPutsTheTranslationBehindTheSelectedWord) {
    menuItem(QStringLiteral("临时文本"))->trigger();
    TranslationWindow* t = open();
    select(QStringLiteral("ABCD"), 1, 2);
    tickAnswered(t, answer("x"));
    insert(t);
    const QString expected = QStringLiteral("ABC（x【Penvox翻译】)D");
    EXPECT_EQ(window->editor().unicodeText(), expected);
    EXPECT_EQ(window->editor().selectionStart(), toGbk(expected.left(expected.size() - 1)).size());
    EXPECT_EQ(window->editor().selectionLength(), 0u);
    EXPECT_TRUE(t->isVisible());

    // Nothing to insert: nothing changes.
    box(t, QStringLiteral("编辑框2"))->clear();
    insert(t);
    EXPECT_EQ(window->editor().unicodeText(), expected);
}

TEST_F(TranslationTest, ANetworkThatCannotBeReachedStopsTheWindow) {
    platform.setReachable(false);
    platform.answerNextMessage(Answer::Ok, QStringLiteral("网络连接失败，请关闭后重试"));
    TranslationWindow* t = open();
    ASSERT_EQ(platform.messages.size(), 1);
    EXPECT_EQ(platform.messages[0].title, texts::kProgramTitle);
    EXPECT_EQ(source(t), QStringLiteral("网络连接失败，请关闭后重试"));
    EXPECT_FALSE(t->findChild<QTimer*>(QStringLiteral("时钟1"))->isActive());
    EXPECT_TRUE(t->isVisible());
}

TEST_F(TranslationTest, TheLabelOpensTheLicenceAndAClosedWindowTakesNoAnswer) {
    TranslationWindow* t = open();
    QTest::mousePress(t->findChild<QLabel*>(QStringLiteral("透明标签1")), Qt::LeftButton);
    auto* licence = window->findChild<LicenceWindow*>(QStringLiteral("许可协议"));
    ASSERT_NE(licence, nullptr);
    EXPECT_TRUE(licence->isVisible());
    EXPECT_FALSE(licence->isModal());
    licence->close();

    select(QStringLiteral("再见"), 0, 4);
    t->tick();
    t->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(window->findChild<TranslationWindow*>(kTitle), nullptr);
    platform.answerPendingHttp(answer("bye"));  // the window is gone: nothing happens
}

// --- a LibreTranslate server chosen in 设置 ------------------------------------

const QString kNoServer = QStringLiteral(
    "LibreTranslate 服务器的地址没有填写或无效，请在“设置”的“翻译服务”页填写，例如 http://127.0.0.1:5000");

class LibreTranslateChosen : public TranslationTest {
protected:
    void choose(const QString& address, const QString& key = {}) {
        Preferences& p = window->state().preferences;
        p.setTranslationService(Preferences::LibreTranslateServer);
        p.setTranslationServer(address);
        p.setTranslationApiKey(key);
    }
    QJsonObject sent(int index) const { return QJsonDocument::fromJson(platform.posts.at(index).body).object(); }
};

TEST_F(LibreTranslateChosen, TheSelectionIsPostedAsJsonAndItsTranslationInserted) {
    menuItem(QStringLiteral("临时文本"))->trigger();
    choose(QStringLiteral(" http://lt.example:5000/ "), QStringLiteral("k-1"));
    TranslationWindow* t = open();
    EXPECT_EQ(platform.probes, QStringList{QStringLiteral("http://lt.example:5000/")});
    EXPECT_TRUE(platform.messages.isEmpty());

    select(QStringLiteral("ABCD"), 1, 2);
    t->tick();
    ASSERT_EQ(platform.posts.size(), 1);
    EXPECT_EQ(platform.posts[0].url, QStringLiteral("http://lt.example:5000/translate"));
    EXPECT_EQ(platform.posts[0].contentType, QByteArray("application/json"));
    EXPECT_EQ(sent(0), (QJsonObject{{QStringLiteral("q"), QStringLiteral("BC")},
                                    {QStringLiteral("source"), QStringLiteral("zh")},
                                    {QStringLiteral("target"), QStringLiteral("en")},
                                    {QStringLiteral("format"), QStringLiteral("text")},
                                    {QStringLiteral("api_key"), QStringLiteral("k-1")}}));
    EXPECT_TRUE(requests().isEmpty());  // nothing goes to the designed service
    EXPECT_TRUE(t->requestPending());
    platform.answerPendingHttp(R"({"translatedText": "x"})");
    EXPECT_EQ(result(t), QStringLiteral("x"));
    // Once per selection, and inserted behind the word with the marker.
    t->tick();
    EXPECT_EQ(platform.posts.size(), 1);
    insert(t);
    EXPECT_EQ(window->editor().unicodeText(), QStringLiteral("ABC（x【Penvox翻译】)D"));

    // Without a key none is sent; paragraphs go as lines; the Indonesian
    // pairs, which the designed service lacks, have their codes here.
    window->state().preferences.setTranslationApiKey(QString());
    pairs(t)->setCurrentIndex(23);  // 印度尼西亚--->中
    select(QStringLiteral("Halo\r\nteman"), 0, 11);
    tickAnswered(t, R"({"translatedText": "\u4f60\u597d\n\u670b\u53cb"})");
    ASSERT_EQ(platform.posts.size(), 2);
    EXPECT_EQ(sent(1), (QJsonObject{{QStringLiteral("q"), QStringLiteral("Halo\nteman")},
                                    {QStringLiteral("source"), QStringLiteral("id")},
                                    {QStringLiteral("target"), QStringLiteral("zh")},
                                    {QStringLiteral("format"), QStringLiteral("text")}}));
    EXPECT_EQ(result(t), QStringLiteral("你好\n朋友"));

    // Back to the designed service: the next selection goes there.
    window->state().preferences.setTranslationService(Preferences::DesignedTranslation);
    pairs(t)->setCurrentIndex(0);
    select(QStringLiteral("月亮"), 0, 4);
    t->tick();
    EXPECT_EQ(requests().size(), 1);
    EXPECT_EQ(platform.posts.size(), 2);
}

TEST_F(LibreTranslateChosen, WhatTheAnswerShows) {
    const struct {
        const char* why;
        QByteArray body;
        QString shown;
    } cases[] = {
        {"a translation", R"({"translatedText": "Good morning"})", QStringLiteral("Good morning")},
        {"escapes, a character beyond GBK, CR LF",
         R"({"translatedText": "Caf\u00e9 \ud83d\ude00\r\nnext", "detectedLanguage": {"language": "zh"}})",
         QStringLiteral("Café 😀\nnext")},
        {"an error answer", R"({"error": "th is not supported"})", QString()},
        {"an error beside a text", R"({"error": "slow down", "translatedText": "y"})", QString()},
        {"a failed request or an error status", QByteArray(), QString()},
        {"no JSON", "<html><body>502 Bad Gateway</body></html>", QString()},
        {"no text in it", R"({"translatedText": ["a", "b"]})", QString()},
    };
    choose(QStringLiteral("http://127.0.0.1:5000"));
    TranslationWindow* t = open();
    int round = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        box(t, QStringLiteral("编辑框2"))->setPlainText(QStringLiteral("earlier"));
        select(QStringLiteral("词") + QString::number(++round), 0, 3);
        tickAnswered(t, c.body);
        EXPECT_EQ(result(t), c.shown);
        EXPECT_FALSE(t->requestPending());
    }
    EXPECT_EQ(platform.posts.size(), round);
}

TEST_F(LibreTranslateChosen, AnAddressThatNamesNoServerIsSaidAtOpening) {
    choose(QStringLiteral("  "));
    platform.answerNextMessage(Answer::Ok, kNoServer);
    TranslationWindow* t = open();
    ASSERT_EQ(platform.messages.size(), 1);
    EXPECT_EQ(platform.messages[0].title, texts::kProgramTitle);
    EXPECT_EQ(platform.messages[0].text, kNoServer);
    EXPECT_EQ(source(t), kNoServer);
    EXPECT_FALSE(t->findChild<QTimer*>(QStringLiteral("时钟1"))->isActive());
    EXPECT_TRUE(platform.probes.isEmpty());
    EXPECT_TRUE(t->isVisible());

    // An address spoiled while the window is open sends nothing either.
    t->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    choose(QStringLiteral("http://127.0.0.1:5000"));
    t = open();
    window->state().preferences.setTranslationServer(QStringLiteral("ftp://127.0.0.1"));
    box(t, QStringLiteral("编辑框2"))->setPlainText(QStringLiteral("earlier"));
    select(QStringLiteral("你好"), 0, 4);
    t->tick();
    EXPECT_TRUE(platform.posts.isEmpty());
    EXPECT_TRUE(result(t).isEmpty());
    EXPECT_FALSE(t->requestPending());
}

// --- the real network, against a local server ---------------------------------

// The designed service at `host`.
std::function<TranslationService()> designedAt(const QString& host) {
    return [host] {
        TranslationService service;
        service.host = host;
        return service;
    };
}

class TranslationOverHttp : public TranslationTest {
protected:
    TranslationWindow* openAt(const TinyHttpServer& server) {
        platform.network = &network;
        auto* t = new TranslationWindow(window->features().insertions.tools(), platform, designedAt(server.host()),
                                        window.get());
        t->show();
        EXPECT_TRUE(QTest::qWaitFor([&server] { return !server.requests.isEmpty(); }, 5000));  // the probe
        return t;
    }
    // Selects `word` and waits for its request to be answered or given up.
    void translate(TranslationWindow* t, const QString& word) {
        select(word, 0, toGbk(word).size());
        t->tick();
        EXPECT_TRUE(t->requestPending());
        EXPECT_TRUE(QTest::qWaitFor([t] { return !t->requestPending(); }, 15000));
    }
    QtPlatform network{QString{}};
};

TEST_F(TranslationOverHttp, AnswersSlowAnswersAndOversizedOnes) {
    TinyHttpServer server;
    ASSERT_TRUE(server.listening());
    server.route("/", {"200 OK", {}, "service", true});
    server.route("/v2/Http.svc/Translate", {"200 OK", "Content-Type: application/xml; charset=utf-8\r\n",
                                            answer("\xE4\xBD\xA0\xE5\xA5\xBD, Hello&#xD;"), true});
    TranslationWindow* t = openAt(server);
    EXPECT_TRUE(platform.messages.isEmpty());
    EXPECT_TRUE(t->findChild<QTimer*>(QStringLiteral("时钟1"))->isActive());

    // An answer.
    translate(t, QStringLiteral("你好"));
    EXPECT_EQ(server.requests.last(), QByteArray("/v2/Http.svc/Translate?appId=7A1C0E93B6D4F28E1B5C7A90D3E6F14B28C05A7E"
                                                 "&text=%E4%BD%A0%E5%A5%BD&from=zh-CHS&to=en"));
    EXPECT_EQ(result(t), QStringLiteral("你好, Hello"));

    // A slow answer within the bound still arrives; the window was free meanwhile.
    t->setRequestBound(3000);
    server.route("/v2/Http.svc/Translate", {"200 OK", {}, answer("slow"), true, false, 600});
    QElapsedTimer clock;
    clock.start();
    translate(t, QStringLiteral("慢"));
    EXPECT_GE(clock.elapsed(), 500);
    EXPECT_EQ(result(t), QStringLiteral("slow"));

    // Past the bound it is given up: an empty result, and the next word goes out.
    t->setRequestBound(300);
    server.route("/v2/Http.svc/Translate", {"200 OK", {}, answer("too late"), true, false, 2000});
    clock.restart();
    translate(t, QStringLiteral("更慢"));
    EXPECT_LT(clock.elapsed(), 1500);
    EXPECT_TRUE(result(t).isEmpty());

    // An answer larger than 1 MiB is refused.
    t->setRequestBound(10000);
    server.route("/v2/Http.svc/Translate", {"200 OK", {}, answer(QByteArray(QtPlatform::kMaxBodyBytes, 'x')), true});
    translate(t, QStringLiteral("大"));
    EXPECT_TRUE(result(t).isEmpty());
    EXPECT_EQ(server.requests.size(), 5);  // the probe and four words
}

// A LibreTranslate server on this machine (the project's stand-in, which
// demands a key and has no Thai): the window's requests as it takes them.
TEST_F(TranslationOverHttp, ALibreTranslateServerAnswersTheWindow) {
    LibreTranslateStandIn server(QStringLiteral("key-42"));
    ASSERT_TRUE(server.running());
    platform.network = &network;
    TranslationService service;
    service.kind = TranslationService::LibreTranslate;
    service.address = server.address() + QStringLiteral("/");
    service.apiKey = QStringLiteral("key-42");
    auto* t = new TranslationWindow(
        window->features().insertions.tools(), platform, [&service] { return service; }, window.get());
    t->show();

    translate(t, QStringLiteral("你好"));
    EXPECT_EQ(result(t), QStringLiteral("Hello"));
    pairs(t)->setCurrentIndex(23);  // 印度尼西亚--->中
    translate(t, QStringLiteral("Halo"));
    EXPECT_EQ(result(t), QStringLiteral("你好"));
    // A language the server has not: its error gives an empty result.
    pairs(t)->setCurrentIndex(4);  // 中--->泰
    translate(t, QStringLiteral("早上好"));
    EXPECT_TRUE(result(t).isEmpty());
    // A wrong key: refused, an empty result.
    pairs(t)->setCurrentIndex(0);
    service.apiKey = QStringLiteral("key-41");
    translate(t, QStringLiteral("月亮"));
    EXPECT_TRUE(result(t).isEmpty());
    service.apiKey = QStringLiteral("key-42");
    translate(t, QStringLiteral("春天"));
    EXPECT_EQ(result(t), QStringLiteral("spring"));

    EXPECT_EQ(platform.probes, QStringList{server.address() + QStringLiteral("/")});
    EXPECT_TRUE(platform.messages.isEmpty());  // the probe found the server
    EXPECT_EQ(platform.posts.size(), 5);
}

TEST_F(TranslationOverHttp, AServerThatIsNotThereFailsTheProbe) {
    quint16 closedPort = 0;
    {
        QTcpServer probe;
        ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
        closedPort = probe.serverPort();
    }
    platform.network = &network;
    platform.answerNextMessage(Answer::Ok, QStringLiteral("网络连接失败，请关闭后重试"));
    auto* t = new TranslationWindow(window->features().insertions.tools(), platform,
                                    designedAt(QStringLiteral("127.0.0.1:%1").arg(closedPort)), window.get());
    t->show();
    EXPECT_TRUE(QTest::qWaitFor([this] { return !platform.messages.isEmpty(); }, 8000));
    EXPECT_EQ(source(t), QStringLiteral("网络连接失败，请关闭后重试"));
}

}  // namespace
}  // namespace penvox::testing
