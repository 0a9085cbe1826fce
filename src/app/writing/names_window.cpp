#include "app/writing/names_window.h"
#include "app/forms/placed.h"

#include "app/base/app_state.h"
#include "app/forms/open_windows.h"
#include "app/forms/tab_pages.h"
#include "app/forms/texts.h"
#include "core/points/points_rules.h"
#include "core/writing/random_names.h"
#include "platform/clock.h"
#include "platform/desktop.h"
#include "platform/dialogs.h"
#include "platform/qt_text.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

namespace penvox {

namespace {

const QString kClosed = QStringLiteral("0积分开启本功能");
const QString kAnother = QStringLiteral("太奇葩了，换一个");
const QString kThatOne = QStringLiteral("就是TA了！");

QLabel* label(QWidget* page, const char16_t* name, const QString& text, QRect place) {
    auto* l = placed<QLabel>(page, QString::fromUtf16(name), place, text);
    l->setWordWrap(place.height() > 24);
    return l;
}

QPushButton* button(QWidget* page, const char16_t* name, const QString& text, QRect place) {
    return placed<QPushButton>(page, QString::fromUtf16(name), place, text);
}

QLineEdit* nameBox(QWidget* page, const char16_t* name, QRect place) {
    auto* box = placed<QLineEdit>(page, QString::fromUtf16(name), place, kClosed);
    box->setAlignment(Qt::AlignCenter);
    QFont font = box->font();
    font.setPointSizeF(font.pointSizeF() * 1.4);
    box->setFont(font);
    return box;
}

}  // namespace

NamesWindow::NamesWindow(AppState& state, Dialogs& dialogs, Desktop& desktop, Clock& clock, QWidget* parent)
    : QWidget(parent, Qt::Window), state_(state), dialogs_(dialogs), desktop_(desktop), clock_(clock) {
    setUpCompanionWindow(this, kTitle, QSize(582, 320));

    auto* tabs = placed<QTabWidget>(this, QStringLiteral("高级选择夹2"), QRect(0, 0, 576, 288));
    auto* people = new QWidget;
    auto* places = new QWidget;
    tabs->addTab(people, QStringLiteral("人物取名"));
    tabs->addTab(places, QStringLiteral("地点取名"));

    label(people, u"透明标签9",
          QStringLiteral("小说人物快速取名，可能会出现一大波奇葩的名字，但我相信多随机几次一定会有你想要的\r\n"
                         "无数个姓名库，只为充满想象力的你"),
          {44, 31, 488, 56});
    label(people, u"透明标签10", QStringLiteral("哇！一个超给力的名字！这个名字是："), {161, 88, 253, 24});
    person_ = nameBox(people, u"编辑框4", {176, 120, 224, 32});
    QPushButton* anotherPerson = button(people, u"保存设置8", kAnother, {169, 176, 109, 24});
    QPushButton* copyPerson = button(people, u"保存设置9", kThatOne, {296, 176, 109, 24});
    label(people, u"透明标签12", QStringLiteral("如果需要特定的姓氏，可以取代生成的姓名中的姓。"), {143, 256, 289, 19});

    label(places, u"透明标签15",
          QStringLiteral("小说地点随机生成，这个名字怎么就起的这么奇葩呢？奇葩的名字给充满想象力的你"),
          {64, 32, 448, 16});
    label(places, u"透明标签16", QStringLiteral("哇！一个超给力的地名！这个地名是："), {187, 85, 201, 24});
    place_ = nameBox(places, u"编辑框5", {164, 126, 151, 32});
    suffixes_ = placed<QComboBox>(places, QStringLiteral("组合框1"), QRect(324, 133, 72, 20));
    for (const std::string& suffix : names::placeSuffixes()) suffixes_->addItem(fromGbk(suffix));
    QPushButton* anotherPlace = button(places, u"保存设置13", kAnother, {159, 173, 109, 24});
    QPushButton* copyPlace = button(places, u"保存设置14", kThatOne, {303, 173, 109, 24});
    label(places, u"透明标签17", QStringLiteral("为了照顾新人作者，Penvox对于随机取名功能仅15积分开放，真是太棒了！~"),
          {31, 256, 549, 32});

    placeBelowTabRow(people);
    placeBelowTabRow(places);

    connect(anotherPerson, &QPushButton::clicked, this, &NamesWindow::makePersonName);
    connect(anotherPlace, &QPushButton::clicked, this, &NamesWindow::makePlaceName);
    connect(copyPerson, &QPushButton::clicked, this, [this] { copy(person_); });
    connect(copyPlace, &QPushButton::clicked, this, [this] { copy(place_); });
}

bool NamesWindow::allowed() {
    if (points::randomNamesAllowed(state_.pointsTotal)) return true;
    dialogs_.messageBox(this, texts::kProgramTitle, QString::fromUtf8(points::kRandomNamesRefusal));
    return false;
}

void NamesWindow::makePersonName() {
    if (!allowed()) return;
    person_->setText(fromGbk(names::personName([this] { return clock_.cycleCounter(); },
                                               [this](int low, int high) { return clock_.randomInt(low, high); })));
}

void NamesWindow::makePlaceName() {
    if (!allowed()) return;
    const int index = suffixes_->currentIndex();
    const std::string suffix = index >= 0 && index < static_cast<int>(names::placeSuffixes().size())
                                   ? names::placeSuffixes()[index]
                                   : std::string();
    place_->setText(
        fromGbk(names::placeName([this] { return clock_.cycleCounter(); },
                                 [this](int low, int high) { return clock_.randomInt(low, high); }, suffix)));
}

void NamesWindow::copy(QLineEdit* box) {
    desktop_.setClipboardText(box->text());
    dialogs_.messageBox(this, texts::kProgramTitle, QStringLiteral("复制成功"));
}

}  // namespace penvox
