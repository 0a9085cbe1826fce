// The translation window over the real editor: the selection it follows, the
// requests it sends (scripted by the fake platform, and for real against a
// local server standing in for the service), what it shows of the answers,
// and where "插入翻译结果" puts the translation.
#include "app_harness.h"
#include "tiny_http_server.h"

#include "app/companions/translation_window.h"
#include "app/forms/licence_window.h"
#include "app/forms/texts.h"
#include "platform/qt_platform.h"
#include "platform/qt_text.h"

#include <QComboBox>
#include <QElapsedTimer>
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

// --- the real network, against a local server ---------------------------------

class TranslationOverHttp : public TranslationTest {
protected:
    TranslationWindow* openAt(const TinyHttpServer& server) {
        platform.network = &network;
        auto* t = new TranslationWindow(window->features().insertions.tools(), platform, server.host(), window.get());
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
                                    QStringLiteral("127.0.0.1:%1").arg(closedPort), window.get());
    t->show();
    EXPECT_TRUE(QTest::qWaitFor([this] { return !platform.messages.isEmpty(); }, 8000));
    EXPECT_EQ(source(t), QStringLiteral("网络连接失败，请关闭后重试"));
}

}  // namespace
}  // namespace penvox::testing
